"""The checker's tables (doccheck/kinds.md, tests/documents/documents.txt,
facts.txt and commands.txt, cmake/contents/packages.fields), all in one
form: Markdown pipe tables, with prose above them.

    | Document | Phrase | Quantity | Measured by |
    |---|---|---|---|
    | README.md | `a = {}` and | a | test |

A table starts at a header row, which names its columns, followed by a
delimiter row; each line after them that starts with | is one row of the
table, up to a blank line (a line that does not start with | and is not
blank, such as a row of another form, fails). The same header may come again
further down, under prose of its own: its rows are more rows of the same
table. A file may hold tables of more than one set of columns (a reader
names each set that it reads). A cell is trimmed of the spaces around
it; in it, \\| stands for |, and every other character for itself.

A reader gives each table's columns and the columns that key a row; the
loader fails, each at its line ("table:line: why"), on a header that
names a column that the reader does not know or leaves one out, on a row
with too few or too many cells, on a second row of one key, and on a
header without rows, or a table that is not there (unless the reader
lets it be absent). Whether a row matches what it speaks of, its reader
checks."""

import re

from .failure import raise_all

DELIMITER = re.compile(r"^\|(\s*:?-+:?\s*\|)+\s*$")


class Columns:
    """What a reader reads of one table: its columns, in order, and those
    of them that key a row (one row each)."""

    def __init__(self, *names, key=None, optional=False):
        self.names = names
        self.key = tuple(key or names[:1])
        self.optional = optional


class Row:
    """A row: its line, and each cell by its column's name."""

    def __init__(self, table, line, cells):
        self.table, self.line, self.cells = table, line, cells

    @property
    def where(self):
        return "{}:{}".format(self.table, self.line)

    def __getitem__(self, column):
        return self.cells[column]

    def __repr__(self):
        return "Row({!r}, {}, {!r})".format(self.table, self.line, self.cells)


def cells(text):
    """The cells of one table line, which starts with |, trimmed, with \\|
    read as |."""
    inner = text.strip()[1:]
    if inner.endswith("|") and not inner.endswith("\\|"):
        inner = inner[:-1]
    return [cell.strip().replace("\\|", "|") for cell in re.split(r"(?<!\\)\|", inner)]


def lines(path):
    with open(path, encoding="utf-8") as file:
        return [line.rstrip("\n") for line in file]


def load(path, *tables, name=None):
    """The rows of each table that `tables` (each a Columns) describe, as a
    list of lists of Row, one per table; `name` is how the problems name
    the file (its path unless given)."""
    name = name or path
    found = [[] for _ in tables]
    keys = [{} for _ in tables]
    wrong = []
    current = None     # the index of the table whose rows follow, or None
    header_lines = {}  # the index of each table: the line of its first header
    text = lines(path) + [""]   # a blank line ends the last table
    header_at, has_rows = None, False   # the line of the current header, and whether rows follow it
    number = 0
    while number < len(text):
        line = text[number]
        number += 1
        if not line.startswith("|"):
            if current is not None and line.strip():
                wrong.append("{}:{}: a line in a table that is no row (a row starts with |, "
                             "and prose stands a blank line away): {}".format(name, number, line))
            if current is not None and current >= 0 and not has_rows:
                wrong.append("{}:{}: a header with no rows under it".format(name, header_at))
            current = None
            continue
        if current is not None:
            if current < 0:
                continue   # rows of a header that was wrong
            has_rows = True
            table = tables[current]
            row = cells(line)
            if len(row) != len(table.names):
                wrong.append("{}:{}: {} cells, where the header at line {} names {} columns "
                             "({}): {}".format(name, number, len(row), header_lines[current],
                                               len(table.names), ", ".join(table.names), line))
                continue
            values = dict(zip(table.names, row))
            key = tuple(values[column] for column in table.key)
            if key in keys[current]:
                wrong.append("{}:{}: a second row of {}, beside the one at line {}".format(
                    name, number, " | ".join(key), keys[current][key]))
                continue
            keys[current][key] = number
            found[current].append(Row(name, number, values))
            continue
        # A header, which the delimiter row must follow (a header is never
        # the last line: that is the blank one).
        header = cells(line)
        if not DELIMITER.match(text[number]):
            wrong.append("{}:{}: a table's header, with no delimiter row (|---|) under it: "
                         "{}".format(name, number, line))
            current = -1
            continue
        number += 1   # past the delimiter row
        current = -1
        for index, table in enumerate(tables):
            if tuple(header) == table.names:
                current = index
                header_lines.setdefault(index, number - 1)
                header_at, has_rows = number - 1, False
                break
        else:
            wrong.append("{}:{}: {}".format(name, number - 1, header_problem(header, tables)))
    for index, table in enumerate(tables):
        # A table that is not there, unless a wrong header may be its own.
        if index not in header_lines and not wrong and not table.optional:
            wrong.append("{}:1: no table has the header {}".format(name, " | ".join(table.names)))
    raise_all(wrong)
    return found


def header_problem(header, tables):
    """Why a header is none of the tables': the columns that it names and
    none of them has, or those of the nearest that it leaves out."""
    known = {column for table in tables for column in table.names}
    unknown = [column for column in header if column not in known]
    if unknown:
        return "no column is called {}; the columns are: {}".format(
            ", ".join('"{}"'.format(column) for column in unknown),
            "; ".join(" | ".join(table.names) for table in tables))
    nearest = max(tables, key=lambda table: len(set(header) & set(table.names)))
    missing = [column for column in nearest.names if column not in header]
    if missing:
        return "the header leaves out the column {}: {}".format(
            ", ".join('"{}"'.format(column) for column in missing), " | ".join(nearest.names))
    return "the header's columns are out of order or given twice: {}, where they are {}".format(
        " | ".join(header), " | ".join(nearest.names))


def one(path, columns, name=None):
    """The rows of the one table of a file."""
    return load(path, columns, name=name)[0]
