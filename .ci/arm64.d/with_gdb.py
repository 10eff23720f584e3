"""Runs the tests of a build whose names match a pattern, as CTest would,
with the document checker's tools file naming another gdb: the tests that
a cross build reports as skipped, for want of a gdb that runs its programs.
A test that sets up a fixture (Trace.Program, which traces the program
for the others) runs before those that require it. Fails unless there is
such a test and each passes (a skip is a failure).
Usage: with_gdb.py BUILD PATTERN GDB"""

import json
import os
import re
import subprocess
import sys
import tempfile


def main(build, pattern, gdb):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    tests = [test for test in json.loads(listing)["tests"] if re.search(pattern, test["name"])]
    tests.sort(key=lambda test: not any(p["name"] == "FIXTURES_SETUP"
                                        for p in test.get("properties", [])))
    if not tests:
        sys.exit("{} has no test that matches {}".format(build, pattern))
    made = {}
    failed = []
    for test in tests:
        command = list(test["command"])
        at = command.index("--tools") + 1
        if command[at] not in made:
            with open(command[at], encoding="utf-8") as file:
                tools = json.load(file)
            tools["gdb"] = gdb
            # It attaches to a program that qemu has started: see remote in
            # doccheck/kinds/debugger.py.
            tools["gdb_attaches"] = True
            tools["kept_runs"] = ""
            handle, made[command[at]] = tempfile.mkstemp(suffix=".json")
            with os.fdopen(handle, "w", encoding="utf-8") as file:
                json.dump(tools, file)
        command[at] = made[command[at]]
        folder = next((p["value"] for p in test.get("properties", [])
                       if p["name"] == "WORKING_DIRECTORY"), build)
        status = subprocess.run(command, cwd=folder).returncode
        print("{}: {}".format(test["name"], "passed" if status == 0 else "FAILED ({})".format(status)))
        if status != 0:
            failed.append(test["name"])
    for path in made.values():
        os.remove(path)
    if failed:
        sys.exit("failed with {}: {}".format(gdb, ", ".join(failed)))


if __name__ == "__main__":
    main(*sys.argv[1:])
