# Run by gdb (gdb -nx -batch -x trace.py PROGRAM), with SWAP_DEMO_TRACE_INTO
# naming the JSON file to write: the program stepped a line at a time from
# main's first line until main has returned, and at every stop the line gdb
# stands at, the frames of main.cpp's functions, each variable's type,
# address and value, and the output written so far; then the program run to
# its exit, and a last stop with no line and no frame, the status that it
# exited with and all that it wrote.
import json
import os
import shlex
import tempfile

import gdb

into = os.environ["SWAP_DEMO_TRACE_INTO"]
# The program runs in the environment that it would have without this script.
gdb.execute("unset environment SWAP_DEMO_TRACE_INTO")
gdb.execute("set pagination off")
gdb.execute("set confirm off")

source = gdb.lookup_global_symbol("main").symtab.fullname()


def ours(frame):
    """The frame's line in main.cpp, or None when it runs elsewhere."""
    sal = frame.find_sal()
    if sal.symtab is None or sal.symtab.fullname() != source:
        return None
    return sal


def variables(frame, line):
    """The frame's parameters, then its locals in the order they are
    declared. A local whose declaration has not run yet holds leftover
    bits, which nothing fixes: its value is None. (main.cpp has no loop,
    so a declaration below the line has not run.)"""
    found = []
    block = frame.block()
    while block is not None:
        found += [s for s in block if s.is_argument or s.is_variable]
        if block.function is not None:
            break
        block = block.superblock
    found.sort(key=lambda s: (not s.is_argument, s.line))
    shown = []
    for symbol in found:
        value = frame.read_var(symbol)
        entry = {
            "name": symbol.name,
            "type": str(symbol.type),
            "address": hex(int(value.address)),
        }
        pointer = symbol.type.strip_typedefs().code == gdb.TYPE_CODE_PTR
        if not symbol.is_argument and line <= symbol.line:
            entry["value"] = None
        elif pointer:
            entry["value"] = hex(int(value))
        else:
            entry["value"] = int(value)
        if pointer:
            entry["points_at"] = None  # see pointers()
        shown.append(entry)
    return shown


def stack(frame):
    """The frame and those that called it, innermost first."""
    while frame is not None:
        yield frame
        frame = frame.older()


def frames():
    """main.cpp's frames, outermost first."""
    found = []
    for frame in stack(gdb.newest_frame()):
        sal = ours(frame)
        if sal is not None:
            found.append({"function": frame.name(), "line": sal.line,
                          "variables": variables(frame, sal.line)})
    found.reverse()
    return found


def pointers(steps):
    """Each pointer's target, by the address of the variable it holds."""
    for step in steps:
        where = {}
        for frame in step["frames"]:
            for variable in frame["variables"]:
                where[variable["address"]] = {"frame": frame["function"],
                                              "name": variable["name"]}
        for frame in step["frames"]:
            for variable in frame["variables"]:
                if "points_at" in variable and variable["value"] is not None:
                    variable["points_at"] = where.get(variable["value"])


with tempfile.TemporaryDirectory() as folder:
    output = os.path.join(folder, "output")
    gdb.execute("break main", to_string=True)
    gdb.execute("run > " + shlex.quote(output), to_string=True)
    steps = []
    returned = False  # from a library's function, to the line that called it
    while gdb.selected_inferior().pid:
        frame = gdb.newest_frame()
        sal = ours(frame)
        if sal is None:
            # A library's code, with line information (or none): leave it,
            # unless main has returned, which ends the trace.
            if not any(ours(f) for f in stack(frame)):
                break
            gdb.execute("finish", to_string=True)
            returned = True
            continue
        # The start of a line is a stop, as gdb's own `step` shows it; but
        # back from a library's function, the line that called it goes on.
        goes_on = returned and steps and sal.line == steps[-1]["line"]
        if sal.pc == frame.pc() and not goes_on:
            with open(output, encoding="utf-8") as printed:
                steps.append({"line": sal.line, "frames": frames(),
                              "output": printed.read()})
        gdb.execute("step", to_string=True)
        returned = False
    # Past main, the C library flushes and exits; gdb keeps the status.
    if gdb.selected_inferior().pid:
        gdb.execute("continue", to_string=True)
    if gdb.selected_inferior().pid:
        raise gdb.GdbError("the program stopped after main returned, and did not exit")
    with open(output, encoding="utf-8") as printed:
        steps.append({"line": None, "exit_status": int(gdb.parse_and_eval("$_exitcode")),
                      "frames": [], "output": printed.read()})
pointers(steps)
with open(into, "w", encoding="utf-8") as written:
    json.dump({"source": os.path.basename(source), "steps": steps}, written, indent=1)
