"""Every figure that a document states, checked against what measures it.
facts.txt holds one row per figure: document|phrase|quantity|measured by,
where {} in the phrase stands for the figure and a space for any spaces
and line ends. "measured by" names the test command (test) or the CI stage
that alone can measure it; each passes its measurements to this check."""

import os
import re
import shutil
import tempfile

from ..core import markdown, tables
from ..core.failure import Failure, caught, problems
from ..core.run import TIMEOUT, run, text

STAGES = ("test", "trace", "bench/run", ".ci/releases", ".ci/packages", ".ci/arm64", "not measured")
UNITS = {"millions": 1e6, "thousands": 1e3}
FIGURE = r"(-?[0-9]+(?:\.[0-9]+)*)"


def pattern(phrase):
    """The phrase as a regular expression: a space for any spaces and line
    ends, {} for the figure, its group 1."""
    found = re.escape(phrase).replace(r"\ ", " ").replace(" ", r"\s+")
    return re.compile(found.replace(re.escape("{}"), FIGURE))


def rows(table):
    """(line, document, phrase, quantity, stage) of each row; the phrase may
    hold | itself: the first | and the last two part the row."""
    found = []
    for number, line in tables.rows(table):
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
    status, out, _ = run(program, where, timeout=context.allowed(TIMEOUT))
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
        measured["write error status"] = run([sh, "-c", quoted + " >&-"], where,
                                             timeout=context.allowed(TIMEOUT))[0]
        for signal in ("PIPE", "SEGV"):
            shown = run([sh, "-c", "sh -c 'kill -{} $$'; echo $?".format(signal)], where)[1]
            measured["SIG{} status".format(signal)] = text(shown).strip()
            number = run([sh, "-c", 'n=1; while [ "$(kill -l $n)" != {} ]; do n=$((n + 1)); '
                          'done; echo $n'.format(signal)], where)[1]
            measured["SIG{} number".format(signal)] = text(number).strip()
        # What a shell adds to a signal's number to show a status.
        measured["signal status offset"] = str(int(measured["SIGPIPE status"])
                                               - int(measured["SIGPIPE number"]))
    # Where this build has no lldb, what the documents say of its version
    # goes unmeasured (CI has one).
    measured["lldb version"] = None
    if context.tool("lldb"):
        said = text(run([context.tool("lldb"), "--version"], where)[1])
        measured["lldb version"] = re.search(r"version ([0-9]+)", said).group(1)
    measured["minimum CMake"] = context.tool("minimum_cmake")
    measured["minimum GoogleTest"] = context.tool("minimum_googletest")
    return {name: None if value is None else str(value) for name, value in measured.items()}


def close(figure, measured, unit, tolerance):
    """Within `tolerance` of the measured value, give or take the figure's
    rounding as written (0.13 stands for 0.125 to 0.135)."""
    places = len(figure.partition(".")[2])
    slack = tolerance * measured + 0.5 * 10 ** -places * unit
    return float(figure) > 0 and abs(float(figure) * unit - measured) <= slack


def as_written(figure, measured, unit):
    """The measured value as the figure is written: in its unit, with as
    many decimals."""
    places = len(figure.partition(".")[2])
    return "{:.{}f}".format(measured / unit, places)


def not_tested(source, subject):
    """Whether the document says, in one sentence, that what it says of
    `subject` is not tested."""
    text = re.sub(r"\s+", " ", source)
    return any("not tested" in sentence and subject in sentence
               for sentence in re.split(r"(?<=[.!?])\s", text))


def check(context):
    """The rows of one stage, context.stage. The test command measures
    those of "test", and, in gdb, those of "trace": mySwap's steps, and what
    the documents' debugger sessions show; a CI stage gives its own
    measurements, each "quantity=value"."""
    measured = dict(item.split("=", 1) for item in context.measured or ())
    session = None
    if context.stage == "test":
        measured.update(measure(context))
    elif context.stage == "trace":
        from ..core import sessions, trace
        measured.update(trace.quantities(*trace.mySwap(context, context.table)))
        session = lambda document: sessions.quantities(  # noqa: E731
            os.path.join(context.root, document))
    table_name = os.path.relpath(context.table, context.given_root or context.root)
    return caught(figures, context.table, context.root, context.stage, measured,
                  context.tolerance or 0.0, table_name, session)


def figures(table, root, stage, measured, tolerance=0.0, table_name=None, session=None):
    """Each row of the stage, at every place in its document that its phrase
    matches. `session(document)`, for the trace stage, gives what the
    document's debugger sessions show."""
    table_name = table_name or table
    wrong = []
    said = {}
    for number, document, phrase, quantity, row_stage in rows(table):
        if row_stage != stage:
            continue
        name, _, unit_name = quantity.partition(", ")
        unit = UNITS.get(unit_name, 1)
        where = "{}:{}".format(table_name, number)
        source = markdown.read(os.path.join(root, document))
        found = list(pattern(phrase).finditer(source))
        if not found:
            wrong.append("{}: {} no longer says \"{}\" (the row is {})".format(
                document, where.split(":")[0], phrase, where))
            continue
        if stage == "not measured":
            subject = quantity.partition(":")[0]
            if not not_tested(source, subject):
                wrong.append("{}:{}: says what no test here measures ({}), and no sentence "
                             "of it says that what it says of {} is not tested (the row is {})"
                             .format(document, markdown.line_of(source, found[0].start()),
                                     quantity, subject, where))
            continue
        known = dict(measured)
        if session:
            known.update(session(document))
        if "{}" not in phrase:
            # A phrase that says what a measured thing is, as "step 1: code".
            name, _, claim = quantity.partition(": ")
            line = "{}:{}".format(document, markdown.line_of(source, found[0].start()))
            if known.get(name) != claim:
                wrong.append("{}: says \"{}\", which the row gives as {}, but {} measures "
                             "{} as {} (the row is {})".format(line, phrase, quantity, stage, name,
                                                               known.get(name, "nothing"), where))
            said.setdefault(document, []).append((found[0].start(), name, line))
            continue
        if name not in known:
            wrong.append("{}: {} measures nothing called \"{}\"".format(where, stage, name))
            continue
        if known[name] is None:
            continue  # not measurable here, for want of a tool
        for match in found:
            line = "{}:{}".format(document, markdown.line_of(source, match.start(1)))
            figure, value = match.group(1), known[name]
            if unit_name == "exact":
                good = figure == value
            elif tolerance and unit_name in UNITS or tolerance and "." in value:
                good = close(figure, float(value), unit, tolerance)
                value = as_written(figure, float(value), unit)
            else:
                good = figure == value
            if not good:
                wrong.append("{}: says {} for {}, which {} measures as {} (the row is {})\n"
                             "-{}\n+{}".format(line, figure, quantity, stage, value, where,
                                               match.group(0), match.group(0).replace(figure, value, 1)))
    # Such phrases come in the order of what they name (step 1, 2, 3).
    for document, claims in said.items():
        order = [line for _, _, line in sorted(claims, key=lambda claim: claim[1])]
        if order != [line for _, _, line in sorted(claims)]:
            wrong.append("{}: tells of {} in another order than they come (the rows say "
                         "{})".format(sorted(claims)[0][2], ", ".join(name for _, name, _ in sorted(claims)),
                                      ", ".join(name for _, name, _ in sorted(claims, key=lambda c: c[1]))))
    return problems(wrong)


def wrong_root(table, root, stage="test"):
    """A copy of the documents that the stage's rows name, with the figure
    of its first row changed."""
    from ..kinds import last_digit
    copy = tempfile.mkdtemp(prefix="facts.")
    first = True
    for _, document, phrase, _, row_stage in rows(table):
        if row_stage != stage:
            continue
        target = os.path.join(copy, document)
        if not os.path.exists(target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy(os.path.join(root, document), target)
        if first and stage == "not measured":
            # The document no longer says what is not tested.
            first = False
            source = markdown.read(target).replace("not tested", "tested")
            with open(target, "w", encoding="utf-8") as file:
                file.write(source)
        elif first:
            first = False
            source = markdown.read(target)
            found = pattern(phrase).search(source)
            with open(target, "w", encoding="utf-8") as file:
                file.write(source[:found.start(1)] + last_digit(found.group(1))
                           + source[found.end(1):])
    return copy


def wrong_copies(context):
    """The documents with the figure of the stage's first row changed, or,
    for what is not measured, no longer said to be untested."""
    return [("the first row's figure", context.but(
        root=wrong_root(context.table, context.root, context.stage),
        given_root=context.root))]
