"""The program traced in gdb, once per build: `doccheck trace` (the CTest
fixture Trace.Program) runs steps/gdb_trace.py, the tracer that the
swap_demo_steps command ships with, in gdb on the debug build and
writes the trace where the build's tools.json names it ("trace"), with the
SHA-256 of the program that it traced; the step table, the picture, the
traced facts and the page's tests read it. Of a trace's shape, see
steps/gdb_trace.py.

mySwap's rows are a function over the trace: on entry and after each of
its three steps, the values as (aPtr, bPtr, a, b, tmp), a pointer shown as
&a or &b and tmp as - before its lifetime starts, and the statement of each
step."""

import hashlib
import json
import os
import tempfile

from .failure import Failure
from .run import run, text

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                      "steps", "gdb_trace.py")
# A trace of this program takes about a second; a gdb that has not ended in
# this many is hung.
TIMEOUT = 30


def digest(path):
    with open(path, "rb") as program:
        return hashlib.sha256(program.read()).hexdigest()


def traced(gdb, program, where, attached=False, timeout=TIMEOUT, early=False):
    """The program stepped in gdb: the trace, with the program's digest. A
    gdb that fails, or writes no trace, is a Failure with what it said; so
    is a trace that does not end at the program's exit, or, with `early`,
    at a stop that it gives the reason of (a signal, its stops all made,
    input, a type not drawn: a page may end so; the documents' program must
    exit)."""
    with tempfile.TemporaryDirectory(prefix="trace.") as folder:
        into = os.path.join(folder, "trace.json")
        environment = dict(os.environ, SWAP_DEMO_TRACE_INTO=into)
        if attached:
            environment["SWAP_DEMO_TRACE_ATTACHED"] = "1"
        status, out, err = run([gdb, "-nx", "-batch", "-x", SCRIPT, program], where,
                               timeout=timeout, env=environment)
        if status != 0 or not os.path.exists(into):
            raise Failure(where, "gdb could not trace {} (status {}):\n{}{}".format(
                program, status, text(out), text(err)))
        with open(into, encoding="utf-8") as file:
            trace = json.load(file)
    last = trace["steps"][-1] if trace["steps"] else None
    if last is None or last["line"] is not None and not (early and last.get("stopped")):
        raise Failure(where, "gdb stopped nowhere in {}, or not at its exit{}".format(
            program, " nor where it says why it stopped" if early else ""))
    trace["program_sha256"] = digest(program)
    return trace


def write(context, where):
    """Traces the build's debug program into the file that tools.json names."""
    trace = traced(context.debugger("gdb"), context.tool("debug_program"), where,
                   attached=bool(context.tools.get("gdb_attaches")),
                   timeout=context.allowed(TIMEOUT))
    into = context.tool("trace")
    # Each writer its own file, renamed over the trace whole: tests that
    # trace at once (the planted faults' checks) never read half of one.
    descriptor, written = tempfile.mkstemp(dir=os.path.dirname(into), suffix=".new")
    with os.fdopen(descriptor, "w", encoding="utf-8") as file:
        json.dump(trace, file, indent=1)
    os.replace(written, into)
    return trace


def load(path, program, where):
    """The trace at `path`, which must be of `program` as it is now: one
    left from an earlier build is refused, not read."""
    try:
        with open(path, encoding="utf-8") as file:
            trace = json.load(file)
    except OSError as error:
        raise Failure(where, "there is no trace of the program ({}): the test Trace.Program "
                      "writes it".format(error))
    if trace.get("program_sha256") != digest(program):
        raise Failure(where, "{} is a trace of another build of {}: the test Trace.Program "
                      "traces it again".format(path, program))
    return trace


def of_build(context, where):
    """The build's trace; skipped where the build has no gdb that runs its
    program, as Trace.Program is."""
    context.debugger("gdb")
    return load(context.tool("trace"), context.tool("debug_program"), where)


NAMES = ("aPtr", "bPtr", "a", "b", "tmp")


def mySwap_rows(trace, source_lines, where):
    """([row for entry, after 1, 2, 3], [statement of step 1, 2, 3]): the
    stops in mySwap, each with main's a and b beside mySwap's variables."""
    stops = [step for step in trace["steps"]
             if step["frames"] and step["frames"][-1]["function"] == "mySwap"]
    if len(stops) != 4:
        raise Failure(where, "the trace stops {} times in mySwap, not on entry and after "
                      "each of three steps".format(len(stops)))
    rows = []
    for step in stops:
        main, swap = step["frames"][0], step["frames"][-1]
        found = {v["name"]: v for v in main["variables"] if v["name"] in ("a", "b")}
        found.update((v["name"], v) for v in swap["variables"])
        row = []
        for name in NAMES:
            variable = found.get(name)
            if variable is None:
                raise Failure(where, "the trace has no {} where it stops in mySwap".format(name))
            target = variable.get("points_at")
            if "points_at" in variable and target is not None and target["frame"] == "main":
                row.append("&" + target["name"])
            elif variable["value"] is None:
                row.append("-")
            else:
                row.append(str(variable["value"]))
        rows.append(tuple(row))
    statements = [source_lines[step["line"] - 1].strip() for step in stops[:3]]
    return rows, statements


def mySwap(context, where):
    """mySwap's rows and statements in the build's trace of main.cpp."""
    trace = of_build(context, where)
    with open(context.path("main.cpp"), encoding="utf-8") as source:
        lines = source.read().split("\n")
    return mySwap_rows(trace, lines, where)


def quantities(rows, statements):
    """What the prose may say of the trace, by name: "on entry a", "after
    step 2 b", "step that changes tmp", "step after which a and b are equal",
    "steps", "step 1", its statement in main.cpp, and "step of *bPtr = tmp;"."""
    found = {"steps": str(len(rows) - 1)}
    for step, statement in enumerate(statements, 1):
        found["step {}".format(step)] = statement
        found["step of " + statement] = str(step)
    for step, row in enumerate(rows):
        for name, value in zip(NAMES, row):
            found["{} {}".format("on entry" if step == 0 else "after step {}".format(step),
                                 name)] = value
    for index, name in enumerate(NAMES):
        for step in range(1, len(rows)):
            if rows[step][index] != rows[step - 1][index]:
                found.setdefault("step that changes " + name, str(step))
    for step in range(1, len(rows)):
        if rows[step][2] == rows[step][3]:
            found.setdefault("step after which a and b are equal", str(step))
    return found
