"""The table of kinds, read from the package's kinds.md."""

import os

from . import tables
from .failure import raise_all

TABLE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "kinds.md"))
COLUMNS = tables.Columns("Info string", "Kind", "Test", "Timeout", "Wrong copy")


class Kind:
    def __init__(self, row):
        self.where = row.where
        self.info = row["Info string"].strip("`")
        self.name = row["Kind"]
        self.test = None if row["Test"] == "-" else row["Test"]
        self.timeout = None if row["Timeout"] == "-" else int(row["Timeout"])
        # What each wrong copy of its self-test is: the kind's module makes
        # as many, in this order.
        self.wrong = [] if row["Wrong copy"] == "-" else row["Wrong copy"].split("; ")


def table(path=TABLE):
    """Every kind, by its info string. A row fails, at its line, whose kind
    has no module, whose test has no timeout (or a timeout and no test),
    or whose wrong copies are not those that its module makes."""
    from .. import kinds as modules
    kinds = {}
    wrong = []
    for row in tables.one(path, COLUMNS):
        if row["Timeout"] != "-" and not row["Timeout"].isdigit():
            wrong.append("{}: the timeout is \"{}\", not seconds nor -".format(
                row.where, row["Timeout"]))
            continue
        kind = Kind(row)
        kinds[kind.info] = kind
        try:
            module = modules.module(kind.name)
        except ImportError:
            wrong.append("{}: no module doccheck/kinds/{}.py checks the kind {}".format(
                kind.where, kind.name, kind.name))
            continue
        if (kind.test is None) != (kind.timeout is None):
            wrong.append("{}: a test needs a timeout, and a timeout a test".format(kind.where))
        makes = hasattr(module, "wrong_copies") or hasattr(module, "wrong_copy")
        if kind.wrong and not (makes and kind.test):
            wrong.append("{}: names wrong copies, but its module makes none for a test of "
                         "its own".format(kind.where))
        elif makes and not kind.wrong:
            wrong.append("{}: its module makes wrong copies, which the row does not "
                         "name".format(kind.where))
    raise_all(wrong)
    return kinds


def of(kinds, info):
    """The kind of a block by its info string: its row in the table, or
    for a console block that names its compilers (console g++-12), the
    console row."""
    from . import compilers
    if info in kinds:
        return kinds[info]
    if info.split()[:1] == ["console"] and compilers.named(info):
        return kinds.get("console")
    return None
