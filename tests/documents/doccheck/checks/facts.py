"""Every figure that a document states, checked against what measures it.
facts.txt holds one row per figure: document|phrase|quantity|measured by,
where {} in the phrase stands for the figure and a space for any spaces
and line ends. "measured by" names the test command (test) or the CI stage
that alone can measure it; each passes its measurements to this check."""

import os
import re
import shutil
import tempfile

from ..core import markdown
from ..core.failure import Failure
from ..core.run import run, text

STAGES = ("test", "bench/run", ".ci/releases", ".ci/packages", ".ci/arm64")
UNITS = {"millions": 1e6, "thousands": 1e3}
FIGURE = r"(-?[0-9]+(?:\.[0-9]+)*)"


def rows(table):
    """(line, document, phrase, quantity, stage) of each row; the phrase may
    hold | itself: the first | and the last two part the row."""
    found = []
    with open(table, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            document, _, rest = line.partition("|")
            parts = rest.rsplit("|", 2)
            if len(parts) != 3 or parts[2] not in STAGES:
                raise Failure("{}:{}".format(table, number), "not document|phrase|quantity|"
                              "stage, with a stage of {}: {}".format(", ".join(STAGES), line))
            found.append((number, document, parts[0], parts[1], parts[2]))
    return found


def measure(context):
    """What the test command can measure: the program's output and status,
    what a shell shows for its failures and signals, and what the build asks."""
    where = "tests/documents/facts.txt"
    program = context.emulator() + [context.program]
    status, out, _ = run(program, where)
    lines = out.split(b"\n")
    if len(lines) != 3 or lines[2]:
        raise Failure(where, "{} printed no two lines:\n{}".format(program[-1], text(out)))
    line_bytes = len(lines[0]) + 1
    values = re.search(r"== +(-?[0-9]+), (-?[0-9]+)\r?\n", text(out))
    measured = {"a": values.group(1), "b": values.group(2), "success status": str(status)}
    if context.tools.get("windows"):  # text streams write CR LF there
        measured.update({"windows line bytes": line_bytes, "windows bytes": len(out),
                         "line bytes": line_bytes - 1})
    else:
        measured.update({"line bytes": line_bytes, "windows line bytes": line_bytes + 1,
                         "windows bytes": len(out) + 2})
    sh = shutil.which("sh")
    if sh:
        quoted = " ".join("'{}'".format(part) for part in program)
        measured["write error status"] = run([sh, "-c", quoted + " >&-"], where)[0]
        for signal in ("PIPE", "SEGV"):
            shown = run([sh, "-c", "sh -c 'kill -{} $$'; echo $?".format(signal)], where)[1]
            measured["SIG{} status".format(signal)] = text(shown).strip()
            number = run([sh, "-c", 'n=1; while [ "$(kill -l $n)" != {} ]; do n=$((n + 1)); '
                          'done; echo $n'.format(signal)], where)[1]
            measured["SIG{} number".format(signal)] = text(number).strip()
    measured["minimum CMake"] = context.tool("minimum_cmake")
    measured["minimum GoogleTest"] = context.tool("minimum_googletest")
    return {name: str(value) for name, value in measured.items()}


def close(figure, measured, unit, tolerance):
    """Within `tolerance` of the measured value, give or take the figure's
    rounding as written (0.13 stands for 0.125 to 0.135)."""
    places = len(figure.partition(".")[2])
    slack = tolerance * measured + 0.5 * 10 ** -places * unit
    return float(figure) > 0 and abs(float(figure) * unit - measured) <= slack


def check(table, root, stage, measured, tolerance=0.0, table_name=None):
    table_name = table_name or table
    wrong = []
    for number, document, phrase, quantity, row_stage in rows(table):
        if row_stage != stage:
            continue
        name, _, unit_name = quantity.partition(", ")
        unit = UNITS.get(unit_name, 1)
        where = "{}:{}".format(table_name, number)
        if name not in measured:
            wrong.append("{}: {} measures nothing called \"{}\"".format(where, stage, name))
            continue
        source = markdown.read(os.path.join(root, document))
        pattern = re.escape(phrase).replace(r"\ ", " ").replace(" ", r"\s+")
        pattern = pattern.replace(re.escape("{}"), FIGURE)
        found = re.search(pattern, source)
        if not found:
            wrong.append("{}: {} no longer says \"{}\" (the row is {})".format(
                document, where.split(":")[0], phrase, where))
            continue
        line = "{}:{}".format(document, markdown.line_of(source, found.start(1)))
        figure, value = found.group(1), measured[name]
        if tolerance and unit_name in UNITS or tolerance and "." in value:
            good = close(figure, float(value), unit, tolerance)
        else:
            good = figure == value
        if not good:
            wrong.append("{}: says {} for {}, which {} measures as {} (the row is {})\n"
                         "-{}\n+{}".format(line, figure, quantity, stage, value, where,
                                           found.group(0), found.group(0).replace(figure, value, 1)))
    if wrong:
        where, _, message = wrong[0].partition(": ")
        raise Failure(where, message + "".join("\n" + more for more in wrong[1:]))


def wrong_root(table, root):
    """A copy of the documents that the test command's rows name, with the
    figure of the first row changed."""
    from ..kinds import last_digit
    copy = tempfile.mkdtemp(prefix="facts.")
    first = True
    for _, document, phrase, _, stage in rows(table):
        if stage != "test":
            continue
        target = os.path.join(copy, document)
        if not os.path.exists(target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy(os.path.join(root, document), target)
        if first:
            first = False
            source = markdown.read(target)
            pattern = re.escape(phrase).replace(r"\ ", " ").replace(" ", r"\s+")
            found = re.search(pattern.replace(re.escape("{}"), FIGURE), source)
            with open(target, "w", encoding="utf-8") as file:
                file.write(source[:found.start(1)] + last_digit(found.group(1))
                           + source[found.end(1):])
    return copy
