"""```text steps: the table of mySwap's steps, each row's values (aPtr bPtr
a b tmp) and label compared with mySwap traced in gdb."""

import re

from ..core import diff, trace
from ..core.failure import Failure
from . import last_digit

ROW = re.compile(r"^(.*[^ ]) +([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+)$")


def labels(statements):
    return ["on entry"] + ["after {}: {}".format(step + 1, statement)
                           for step, statement in enumerate(statements)]


def rows_as_text(labelled):
    return ["{}  |  {}".format(label, " ".join(values)) for label, values in labelled]


def check(block, where, context, document=None):
    traced, statements = trace.mySwap(context, where)
    written = []
    for line in block["text"].split("\n")[1:-1]:  # after the heading
        row = ROW.match(line)
        if not row:
            raise Failure(where, "a row without a label and five values: " + line)
        written.append((row.group(1), row.group(2, 3, 4, 5, 6)))
    expected = rows_as_text(written)
    got = rows_as_text(zip(labels(statements), traced))
    if expected != got:
        raise Failure(where, "the table's rows, as label | aPtr bPtr a b tmp, are not "
                      "those of mySwap traced in gdb",
                      diff.unified(expected, got, "as written", "as traced"))


def wrong_copy(text):
    return last_digit(text)
