"""Runs files of cases by their dotted names, from the folder that their
CTest test runs them from; fails when one fails. With --trace FILE, it
notes in FILE, as JSON, each [path, line] of the --mutated files and
folders that the cases ran.

Usage: cases.py [--trace FILE --mutated PATH...] -- NAME..."""

import json
import os
import sys
import threading
import unittest


def main(arguments):
    split = arguments.index("--")
    options, names = arguments[:split], arguments[split + 1:]
    trace = options[options.index("--trace") + 1] if "--trace" in options else None
    sys.path.insert(0, os.getcwd())
    if not trace:
        return run(names)

    mutated = [os.path.abspath(path) for path in options[options.index("--mutated") + 1:]]
    ran, theirs = set(), {}

    def ours(path):
        if path not in theirs:
            theirs[path] = any(path == named or path.startswith(named + os.sep)
                               for named in mutated)
        return theirs[path]

    def line(frame, event, _):
        if event == "line":
            ran.add((frame.f_code.co_filename, frame.f_lineno))
        return line

    def call(frame, event, _):
        if event == "call" and ours(frame.f_code.co_filename):
            # The frame's first line too: a def's own, or a module's.
            ran.add((frame.f_code.co_filename, frame.f_lineno))
            return line
        return None

    threading.settrace(call)
    sys.settrace(call)
    try:
        status = run(names)
    finally:
        sys.settrace(None)
        threading.settrace(None)
    with open(trace, "w", encoding="utf-8") as file:
        json.dump(sorted(ran), file)
    return status


def run(names):
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=0).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
