"""What a package declares, held to its table (cmake/contents/packages.fields):
the Debian package's control fields, and each package's file name and top
folder. The table's rows are package|field|for|value; "for" holds the
name=value words of the one build that a row is for (compiler=clang), and
the value may hold {name} for one of the build's values (version,
architecture, processor) and LOW..HIGH for a whole number in that range.
Every field that the package declares must have the one row of its build,
and every such row must be a field that it declares."""

import re

from ..core import tables
from ..core.failure import Failure, caught, raise_all

PLACEHOLDER = re.compile(r"\{([a-z]+)\}")
RANGE = re.compile(r"([0-9]+)\.\.([0-9]+)")
FIELD = re.compile(r"([!-9;-~]+):[ \t]*(.*)")


class Row:
    def __init__(self, where, package, field, only_for, value):
        self.where, self.package, self.field = where, package, field
        self.only_for, self.value = only_for, value


def rows(table):
    """Each row of the table, as a Row; a line that is no row fails."""
    found = []
    for number, line in tables.rows(table):
        parts = line.split("|", 3)
        where = "{}:{}".format(table, number)
        if len(parts) != 4 or not all(parts[:2]) or not parts[3]:
            raise Failure(where, "not package|field|for|value: " + line)
        found.append(Row(where, *parts))
    return found


def control(text, path):
    """(field, value) of each field of a control paragraph, as dpkg-deb
    --field prints it (into the file `path`), in order: a Description by
    its first line, any other field by its lines joined with a space."""
    fields = []
    for number, line in enumerate(text.rstrip("\n").split("\n"), 1):
        if line[:1] in (" ", "\t") and fields:
            if fields[-1][0] != "Description":
                fields[-1][1] += " " + line.strip()
            continue
        named = FIELD.fullmatch(line)
        if not named:
            raise Failure("{}:{}".format(path, number), "not a field of a control file: " + line)
        fields.append([named.group(1), named.group(2).rstrip()])
    return [tuple(field) for field in fields]


def applies(row, build):
    """Whether the row is for this build: each of its name=value words is
    one of the build's."""
    for word in row.only_for.split():
        name, equals, value = word.partition("=")
        if not equals or name not in build:
            raise Failure(row.where, '"{}" names none of this build\'s values ({})'.format(
                word, ", ".join(sorted(build))))
        if build[name] != value:
            return False
    return True


def expected(row, build):
    """The row's value with the build's values put in."""
    def value(placeholder):
        if placeholder.group(1) not in build:
            raise Failure(row.where, "{} is none of this build's values ({})".format(
                placeholder.group(0), ", ".join(sorted(build))))
        return build[placeholder.group(1)]
    return PLACEHOLDER.sub(value, row.value)


def matches(wanted, declared):
    bounds = RANGE.fullmatch(wanted)
    if bounds:
        return declared.isdigit() and int(bounds.group(1)) <= int(declared) <= int(bounds.group(2))
    return declared == wanted


def check(context):
    """What a package declares: its control fields, read from the control
    file that dpkg-deb --field printed, and what was measured of it (its
    file name, its top folder), each "field=value"; against the table's
    rows for the build whose values are given, each "name=value"."""
    declared = []
    if context.control:
        with open(context.control, encoding="utf-8") as file:
            declared = control(file.read(), context.control)
    declared += [tuple(item.split("=", 1)) for item in context.measured]
    build = dict(item.split("=", 1) for item in context.values)
    return caught(declares, context.table, context.package, declared, build, context.name)


def declares(table, package, declared, build, name):
    """`declared`: the (field, value) pairs that the package `name` declares;
    `build`: the values of the build that made it."""
    rows_of_build = {}
    wrong = []
    for row in rows(table):
        if row.package != package or not applies(row, build):
            continue
        if row.field in rows_of_build:
            wrong.append("{}: a second row of {} for this build, beside the one at line {}".format(
                row.where, row.field, rows_of_build[row.field].where.rpartition(":")[2]))
            continue
        rows_of_build[row.field] = row
    if not rows_of_build:
        raise Failure(table + ":1", "no row for the {} package".format(package))
    this_build = " ".join("{}={}".format(key, build[key]) for key in sorted(build))
    values = {}
    for field, value in declared:
        values.setdefault(field, []).append(value)
    for field, given in values.items():
        row = rows_of_build.get(field)
        where = row.where if row else table + ":1"
        if len(given) > 1:
            wrong.append("{}: {} declares {} {} times: {}".format(
                where, name, field, len(given), ", ".join('"{}"'.format(value) for value in given)))
        elif row is None:
            wrong.append('{}: {} declares {}: "{}", which no row gives for this build ({})'.format(
                where, name, field, given[0], this_build))
        elif not matches(expected(row, build), given[0]):
            wrong.append('{}: {} declares {}: "{}", where the table gives "{}"'.format(
                where, name, field, given[0], expected(row, build)))
    for field, row in rows_of_build.items():
        if field not in values:
            wrong.append('{}: {} declares no {}, where the table gives "{}"'.format(
                row.where, name, field, expected(row, build)))
    raise_all(wrong)
