"""mySwap traced in gdb: on entry and after each of its three steps, the
values as (aPtr, bPtr, a, b, tmp), a pointer shown as &a or &b and tmp as -
before its lifetime starts, and the statement of each step."""

import re

from .failure import Failure
from .run import run_kept, text

ROW = ["up", "print a", "print b", "print &a", "print &b", "down",
       "print aPtr", "print bPtr", "print tmp"]


def mySwap(context, where):
    """([row for entry, after 1, 2, 3], [statement of step 1, 2, 3])."""
    return traced(context.debugger("gdb"), context.tool("debug_program"),
                  context.tool("kept_runs"), where)


def traced(gdb, program, kept_runs, where):
    command = [gdb, "-nx", "-batch", "-ex", "break mySwap", "-ex", "run"]
    for step in range(4):
        if step:
            command += ["-ex", "next"]
        for line in ROW:
            command += ["-ex", line]
    status, out, err = run_kept(command + [program], where, kept_runs, timeout=15)
    values, statements, shown = [], [], ""
    for line in text(out).split("\n"):
        value = re.match(r"^\$[0-9]+ = (\([^)]*\) )?(.*)$", line)
        source = re.match(r"^[0-9]+\t +(.*)$", line)
        if value:
            values.append(value.group(2))
        elif source:
            shown = source.group(1)
        elif line.startswith("#1 "):
            statements.append(shown)  # the line each stop was at, seen before up
    if status != 0 or len(values) != 28 or len(statements) != 4:
        raise Failure(where, "gdb could not trace mySwap:\n" + text(out) + text(err))
    rows = []
    for step in range(4):
        a, b, a_at, b_at, aPtr, bPtr, tmp = values[step * 7:step * 7 + 7]
        names = {a_at: "&a", b_at: "&b"}
        rows.append((names.get(aPtr, aPtr), names.get(bPtr, bPtr), a, b,
                     "-" if step == 0 else tmp))
    return rows, statements[:3]


NAMES = ("aPtr", "bPtr", "a", "b", "tmp")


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
