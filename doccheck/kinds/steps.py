"""```text steps: the table of mySwap's steps. Its columns are read by their
headings: each names a variable of mySwap or main (aPtr, bPtr, a, b, tmp),
and one such as "a (*aPtr)" says too that a is what aPtr points at. Each
row's label and values are compared with mySwap traced in gdb."""

import re

from ..core import diff, trace
from ..core.failure import Failure, Problem, caught
from . import last_digit

NAMES = ("aPtr", "bPtr", "a", "b", "tmp")
HEADING = re.compile(r"^([A-Za-z_]+)(?: \(\*([A-Za-z_]+)\))?$")


def labels(statements):
    return ["on entry"] + ["after {}: {}".format(step + 1, statement)
                           for step, statement in enumerate(statements)]


def rows_as_text(labelled):
    return ["{}  |  {}".format(label, " ".join(values)) for label, values in labelled]


def columns(heading, where):
    """The variable that each column's heading names, in order."""
    names = []
    for cell in re.findall(r"\S+(?: \S+)*", heading):
        named = HEADING.match(cell)
        if not named or named.group(1) not in NAMES or named.group(1) in names:
            raise Failure(where, "the heading \"{}\" names none of {}, or one named "
                          "before".format(cell, ", ".join(NAMES)))
        names.append((named.group(1), named.group(2)))
    if sorted(name for name, _ in names) != sorted(NAMES):
        raise Failure(where, "the table's headings are not the columns {}".format(", ".join(NAMES)))
    return names


def check(context):
    return caught(compare, context.block, context.where, context)


def compare(block, where, context):
    traced, statements = trace.mySwap(context, where)
    document, _, fence = where.rpartition(":")
    fence = int(fence)
    heading = "{}:{}".format(document, fence + 1)
    lines = block["text"].split("\n")[:-1]
    heads = columns(lines[0], heading)
    traced = [dict(zip(NAMES, values)) for values in traced]
    for name, pointer in heads:
        if pointer and any(row[pointer] != "&" + name for row in traced):
            raise Failure(heading, "the heading \"{} (*{})\" says that {} points at {}, which "
                          "the trace does not show".format(name, pointer, pointer, name))
    written = []
    for number, line in enumerate(lines[1:], fence + 2):
        words = line.split()
        if len(words) <= len(heads):
            raise Failure("{}:{}".format(document, number),
                          "a row without a label and a value under each heading: " + line)
        values = words[-len(heads):]
        label = re.match(r"^(.*?)\s+" + r"\s+".join(map(re.escape, values)) + r"\s*$", line).group(1)
        written.append((label, values))
    expected = rows_as_text(written)
    got = rows_as_text(zip(labels(statements), ([row[name] for name, _ in heads] for row in traced)))
    if expected == got:
        return []
    # Each row as written beside the row as traced, at the row's line.
    rows = lines[1:]
    numbers = list(range(fence + 2, fence + 2 + len(rows)))
    line, hunks = diff.at_lines(diff.pairs(expected, got), rows, got, numbers,
                                fence + 2 + len(rows))
    return [Problem(document, line, "the table's rows, as label | {}, are not those of mySwap "
                    "traced in gdb".format(" ".join(name for name, _ in heads)),
                    "--- {} as written\n+++ as traced, as label  |  values\n{}".format(
                        document, hunks))]


def wrong_copy(text):
    return last_digit(text)
