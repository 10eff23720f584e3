"""The steps of doc/steps.html, and the trace of the program that they must
match: gdb steps the program (steps/gdb_trace.py), and what a page
must show at each stop is worked out from that trace alone.

    steps.py check  --program P --trace T --data doc/steps.json --source main.cpp [--gdb G]
    steps.py record --program P --data doc/steps.json [--gdb G]
    steps.py links  --program P --trace T --document doc/lesson.md --source main.cpp [--gdb G]

`check` compares the committed steps with the build's trace of P, T (the
test Trace.Program writes it, and one of another build of P is refused),
and each step's sentence with what the step did. `record` traces P afresh
in gdb and writes that trace into the
steps, keeping the sentence of each step; check them after it. `links` checks that the
document links to the page, and that each link to a step, #step=N, in any
form that the document checks read (inline, or by reference through a
definition), names in backticks the line that has just run at step N.

It reads the documents as the document checker does, with its package: run
it with the project's root on PYTHONPATH (PYTHONPATH=. from the root).
"""
import argparse
import copy
import json
import os
import re
import shutil
import sys

from doccheck.core import addresses, markdown
from doccheck.core import trace as traces
from doccheck.core.failure import SKIPPED, Failure

import sentences

# What the page writes for a variable that is not yet alive.
UNKNOWN = sentences.UNKNOWN


def not_checked(why):
    """Ends a check that cannot run here, saying why, with the status that
    CTest shows as skipped, as the document checks do."""
    print(f"not checked: {why}.")
    sys.exit(SKIPPED)


def find_gdb(given):
    gdb = given or shutil.which("gdb")
    if not gdb:
        not_checked("gdb is missing (on Debian: apt install gdb)")
    return gdb


def trace(arguments, early=False):
    """The program's stops (see steps/gdb_trace.py): from the
    build's trace, which the test Trace.Program wrote, with --trace; else
    from gdb, run here (record, or a program of a test's own), which must
    end at the program's exit, or, with `early`, may end where it says why
    it stopped (a signal, its stops all made, input, a type not drawn)."""
    gdb = find_gdb(arguments.gdb)
    if arguments.trace:
        return traces.load(arguments.trace, arguments.program, arguments.program)["steps"]
    return traces.traced(gdb, arguments.program, arguments.program, early=early)["steps"]


# The characters that a C++ character literal writes with a backslash.
ESCAPES = {"\0": "\\0", "\t": "\\t", "\n": "\\n", "\r": "\\r", "'": "\\'", "\\": "\\\\"}


def char_literal(char):
    """'y', ' ', '\\n', '\\''; any other that is not printable ASCII by
    its code, '\\x7f'."""
    if char in ESCAPES:
        return "'" + ESCAPES[char] + "'"
    if not " " <= char <= "~":
        return "'\\x{:02x}'".format(ord(char))
    return "'" + char + "'"


def value_text(variable):
    """A variable's value as the page writes it: unknown before it is
    initialised; for a pointer, &name where it points at a variable, with
    [index] at an array's element, null where it holds 0, dangling where
    the variable that it pointed at is gone, else the address it holds; an
    array's elements as {1, 2, 3}; true or false; a char as C++ writes it."""
    value = variable["value"]
    if value is None:
        return UNKNOWN
    if "points_at" in variable:
        target = variable["points_at"]
        if target:
            return "&" + target["name"] + ("[{}]".format(target["index"]) if "index" in target
                                           else "")
        if variable.get("dangling"):
            return "dangling"
        return "null" if int(value, 16) == 0 else value
    if isinstance(value, list):
        return "{" + ", ".join(value_text({"value": element}) for element in value) + "}"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        return char_literal(value)
    return str(value)


def views(steps):
    """What the page must show at each stop: the next line (None once the
    program has exited, with its status) and the one just run, the lines of
    the callers that wait on a call, each frame with its call, its line and
    variables (value, the value before this step where it changed, where an
    arrow leads, the variable's address and the one a pointer holds; those
    of a frame that another call made in the place of one of the same
    function are new, not changed), and the output so far."""
    shown = []
    for index, step in enumerate(steps):
        before = steps[index - 1] if index else None
        old = {}
        for depth, frame in enumerate(before["frames"] if before else []):
            for variable in frame["variables"]:
                old[depth, frame["function"], frame.get("call"), variable["name"]] = variable
        frames = []
        for depth, frame in enumerate(step["frames"]):
            variables = []
            for variable in frame["variables"]:
                was = old.get((depth, frame["function"], frame.get("call"), variable["name"]))
                changed = was is not None and was["value"] != variable["value"]
                pointer = "points_at" in variable
                variables.append({
                    "name": variable["name"],
                    "type": variable["type"],
                    "value": value_text(variable),
                    "was": value_text(was) if changed else None,
                    "new": before is not None and was is None,
                    "arrow": variable["points_at"] if pointer else None,
                    "address": variable["address"],
                    "holds": variable["value"] if pointer else None,
                    # Another name for a variable, and what a dangling pointer lost.
                    "alias": (variable.get("refers_to") or {}).get("name"),
                    "dangling": (variable.get("dangling") or {}).get("name"),
                    # Alive, but declared without a value and never set since.
                    "unset": bool(variable.get("unset")),
                })
            frames.append({"function": frame["function"], "call": frame.get("call"),
                           "line": frame["line"], "variables": variables})
        shown.append({"step": index + 1, "next": step["line"],
                      "ran": before["line"] if before else None,
                      "waiting": sorted({frame["line"] for frame in step["frames"][:-1]}),
                      "exit_status": step.get("exit_status"),
                      "stopped": step.get("stopped"),
                      "frames": frames, "output": step["output"]})
    return shown


def number_addresses(shown):
    """A copy of the views with every address numbered in the order it first
    appears, as the document checks number them, so that runs at other
    addresses compare equal as long as equal addresses stay equal."""
    return json.loads(addresses.number([json.dumps(shown)])[0])


class Numbering:
    """Addresses numbered in the order in which a reader meets them, for a
    page read step by step, in any order, against a run of its program
    that put its variables elsewhere: the walk keeps one numbering for the
    page and one for the trace, and numbers a view of each at every step,
    in the same order, so that the two agree where the page's equal
    addresses are the trace's equal ones and its unequal ones unequal (the
    same address printed twice must be printed twice, as one number)."""

    def __init__(self):
        self.seen = {}

    def number(self, value, meet=False):
        """`value` (a view, a list of them, a sentence) with each address
        that this numbering has met as <address-N>, one word, which the
        sentence rules read as a value; with `meet`, each that it has not
        met is met, in the order of value's JSON with its keys sorted, and
        given the next number; without, it stays as it is written."""
        def name(match):
            address = int(match.group(0), 16)
            if meet:
                self.seen.setdefault(address, len(self.seen) + 1)
            return f"<address-{self.seen[address]}>" if address in self.seen else match.group(0)
        return json.loads(addresses.ADDRESS.sub(name, json.dumps(value, sort_keys=True)))


def without_addresses(shown):
    shown = copy.deepcopy(shown)
    for view in shown:
        for frame in view["frames"]:
            for variable in frame["variables"]:
                variable["address"] = variable["holds"] = None
    return shown


def same_names(faults, where, what, kind, given, traced, key):
    """Whether two lists name the same things in the same order; a fault
    where they do not."""
    names, wanted = [item[key] for item in given], [item[key] for item in traced]
    if names != wanted:
        faults.append(f"{where}: {what} has the {kind} {names}, the trace {wanted}")
    return names == wanted


def view_faults(given, traced, what):
    """Where the views that `what` gives differ from the traced ones, a
    message for each difference."""
    faults = []
    if len(given) != len(traced):
        faults.append(f"{what} has {len(given)} steps, the trace {len(traced)}")
    for one, other in zip(given, traced):
        at = f"step {other['step']}"
        for key in ("step", "next", "ran", "waiting", "exit_status", "stopped", "output"):
            # The walk reads no "stopped" from the page, which says it in words.
            if one.get(key) != other.get(key):
                faults.append(f"{at}: {what} has {key} {one.get(key)!r}, the trace "
                              f"{other.get(key)!r}")
        if not same_names(faults, at, what, "frames", one["frames"], other["frames"],
                          "function"):
            continue
        for frame, traced_frame in zip(one["frames"], other["frames"]):
            where = f"{at}, {frame['function']}"
            if frame["line"] != traced_frame["line"]:
                faults.append(f"{where}: {what} has line {frame['line']}, the trace "
                              f"{traced_frame['line']}")
            if not same_names(faults, where, what, "variables", frame["variables"],
                              traced_frame["variables"], "name"):
                continue
            for variable, traced_variable in zip(frame["variables"], traced_frame["variables"]):
                for key, value in traced_variable.items():
                    if key in variable and variable[key] != value:
                        faults.append(f"{where}'s {variable['name']}: {what} has {key} "
                                      f"{variable[key]!r}, the trace {value!r}")
    return faults


# The phrases of a sentence that state a value, with or without backticks
# around the values, as the sentence rules read a value: "`a` changed from 1
# to 2", "`aPtr` holds &a", "`mark` holds 'y'".
CHANGED = re.compile(r"`(\w+)` changed from " + sentences.VALUE + " to " + sentences.VALUE
                     + r"(?: \(also named " + sentences.NAMES + r"\))?")
HOLDS = re.compile(r"`(\w+)` holds " + sentences.VALUE)


def sentence_faults(traced_views, index, sentence, source_lines):
    """What the sentence of step `index` (from 0) gets wrong about the
    traced step. Each claim that it makes must be true, and each of its
    words read by a rule (sentences.py); and it must say all that the step
    did: it quotes the line just run; it names every change as "`x` changed
    from old to new", and a pointer whose variable is gone as "`p` is left
    dangling"; a new frame's variables that have a value as "`x`
    holds value"; it quotes each line printed; once the program has
    exited, it gives the status; at the last step of a trace that a signal
    ended, it says so; and where an if's or a loop's test was false, it says
    that the block is passed over or the loop ends."""
    view = traced_views[index]
    previous = traced_views[index - 1] if index else None
    faults = sentences.faults(traced_views, index, sentence, source_lines)
    if view["ran"] is not None:
        ran = sentences.code_span(sentences.code_of(source_lines[view["ran"] - 1]))
        if ran not in sentence:
            faults.append(f"it does not quote the line just run, {ran}")
    variables = [v for frame in view["frames"] for v in frame["variables"]]
    # A change said once for the int and the references that name it.
    said = {(name, old, new) for found, old, new, also in CHANGED.findall(sentence)
            for name in [found] + sentences.names(also)}
    for v in variables:
        if v["was"] and (v["name"], v["was"], v["value"]) not in said:
            faults.append(f"it does not say \"`{v['name']}` changed from {v['was']} to "
                          f"{v['value']}\"")
    shown_before = {(depth, sentences.frame_key(frame), v["name"]): v["value"]
                    for depth, frame in enumerate(previous["frames"] if previous else [])
                    for v in frame["variables"]}
    for depth, frame in enumerate(view["frames"]):
        for v in frame["variables"]:
            before = shown_before.get((depth, sentences.frame_key(frame), v["name"]))
            if v["value"] == "dangling" and before not in (None, "dangling") and \
                    not v["was"] and f"`{v['name']}` is left dangling" not in sentence:
                faults.append(f"it does not say \"`{v['name']}` is left dangling\"")
    held = set(HOLDS.findall(sentence))
    for v in variables:
        if v["new"] and v["value"] != UNKNOWN and (v["name"], v["value"]) not in held:
            faults.append(f"it does not say \"`{v['name']}` holds {v['value']}\"")
    printed = view["output"][len(previous["output"]) if previous else 0:]
    for line in printed.splitlines():
        quoted = sentences.code_span(line)
        if quoted not in sentence if line else "it printed an empty line" not in sentence:
            faults.append(f"it does not quote the line printed, {quoted}" if line else
                          "it does not say \"it printed an empty line\"")
    status = view["exit_status"]
    if status is not None and f"the program exited with status {status}" not in sentence:
        faults.append(f"it does not say \"the program exited with status {status}\"")
    # At a first step that is the last, the leading sentence says it.
    if (view["stopped"] or {}).get("why") == "signal" and previous and \
            "here the program stopped with " not in sentence:
        faults.append("it does not say that here the program stopped with "
                      f"{view['stopped']['signal']}")
    # A test that was false, in the frame that stays: main.cpp's page says
    # its own if's in its own words.
    step = sentences.Step(traced_views, index, source_lines)
    if previous and view["next"] and step.keys(previous) == step.keys(view):
        for kinds, wanted in (("if", ("its block is passed over", "the error branch is passed "
                                    "over")), ("for|while", ("the loop ends",))):
            try:
                skipped = not step.branch(kinds)
            except sentences.Wrong:
                continue
            if skipped and not any(words in sentence for words in wanted):
                faults.append(f"it does not say that the test was false, so {wanted[0]}")
    return faults


def all_sentence_faults(traced_views, sentences_given, source_lines):
    found = []
    for index in range(len(traced_views)):
        sentence = sentences_given[index] if index < len(sentences_given) else ""
        for fault in sentence_faults(traced_views, index, sentence, source_lines):
            found.append(f"step {index + 1}: \"{sentence}\": {fault}")
    return found


def check(arguments):
    traced = views(trace(arguments))
    with open(arguments.data, encoding="utf-8") as data:
        steps = json.load(data)["steps"]
    with open(arguments.source, encoding="utf-8") as source:
        source_lines = source.read().splitlines()
    faults = view_faults(number_addresses(views(steps)), number_addresses(traced),
                         arguments.data)
    faults += all_sentence_faults(traced, [s.get("says", "") for s in steps], source_lines)
    if faults:
        raise Failure(f"{arguments.data} does not match the program traced in gdb "
                    f"(run steps.py record to trace it again):\n" + "\n".join(faults))
    print(f"{arguments.data}: {len(steps)} steps, as traced")


def dump(steps):
    """The steps as JSON, a variable to a line."""
    def text(value):
        return json.dumps(value, ensure_ascii=False)
    written = []
    for step in steps:
        frames = []
        for frame in step["frames"]:
            variables = ",\n".join("     " + text(v) for v in frame["variables"])
            frames.append(f'   {{"function": {text(frame["function"])}, "line": {frame["line"]}, '
                          f'"variables": [\n{variables}]}}')
        frames = ",\n".join(frames)
        status = f', "exit_status": {step["exit_status"]}' if "exit_status" in step else ""
        written.append(f'  {{"line": {text(step["line"])}{status},\n   "says": {text(step["says"])},\n'
                       f'   "frames": [{chr(10) if frames else ""}{frames}],\n'
                       f'   "output": {text(step["output"])}}}')
    return '{"steps": [\n' + ",\n".join(written) + "\n]}\n"


# A link's target into the page, and the step it names if any.
PAGE_TARGET = re.compile(r"steps\.html(?:#step=(\d+))?")


def links(arguments):
    traced = views(trace(arguments))
    with open(arguments.source, encoding="utf-8") as source:
        source_lines = source.read().splitlines()
    found = []  # each link into the page: its line, its words, and its step or None
    for line, words, target in markdown.uses(markdown.read(arguments.document)):
        into = PAGE_TARGET.fullmatch(target)
        if into:
            found.append((line, " ".join(words.split()), into.group(1)))
    if not found:
        raise Failure(f"{arguments.document} does not link to steps.html")
    faults = []
    for line, text, number in found:
        if not number:
            continue
        at = f"{arguments.document}:{line}: [{text}]"
        if not 1 <= int(number) <= len(traced):
            faults.append(f"{at} leads to step {number}, and the page has {len(traced)} steps")
            continue
        ran = traced[int(number) - 1]["ran"]
        code = "`" + source_lines[ran - 1].strip() + "`" if ran else None
        if code not in text:
            faults.append(f"{at} leads to step {number}, after {code or 'nothing'} has run")
    if faults:
        raise Failure("\n".join(faults))
    print(f"{arguments.document}: {len(found)} links to the page, each to the step it names")


def record(arguments):
    traced = trace(arguments)
    sentences = []
    if os.path.exists(arguments.data):
        with open(arguments.data, encoding="utf-8") as data:
            sentences = [s.get("says", "") for s in json.load(data)["steps"]]
    for index, step in enumerate(traced):
        step["says"] = sentences[index] if index < len(sentences) else ""
    with open(arguments.data, "w", encoding="utf-8") as data:
        data.write(dump(traced))
    print(f"{arguments.data}: {len(traced)} steps recorded; check each sentence")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("command", choices=["check", "record", "links"])
    parser.add_argument("--gdb")
    parser.add_argument("--trace", help="the build's trace, as Trace.Program wrote it")
    parser.add_argument("--program", required=True)
    parser.add_argument("--data")
    parser.add_argument("--source")
    parser.add_argument("--document")
    parser.add_argument("--skip", help="why this build cannot run the check")
    arguments = parser.parse_args()
    if arguments.skip:
        not_checked(arguments.skip)
    try:
        {"check": check, "record": record, "links": links}[arguments.command](arguments)
    except Failure as fault:
        sys.exit(str(fault))


if __name__ == "__main__":
    main()
