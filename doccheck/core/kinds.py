"""The table of kinds, read from the package's kinds.md."""

import os

TABLE = os.path.join(os.path.dirname(__file__), "..", "kinds.md")


class Kind:
    def __init__(self, info, name, test, needs, timeout, wrong):
        self.info = info
        self.name = name
        self.test = None if test == "-" else test
        self.needs = needs
        self.timeout = None if timeout == "-" else int(timeout)
        self.wrong = wrong


def table(path=TABLE):
    """Every kind, by its info string."""
    kinds = {}
    with open(path, encoding="utf-8") as file:
        rows = [line for line in file if line.startswith("| `")]
    for row in rows:
        cells = [cell.strip() for cell in row.strip().strip("|").split("|")]
        kind = Kind(cells[0].strip("`"), *cells[1:])
        kinds[kind.info] = kind
    return kinds
