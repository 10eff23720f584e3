"""Every command, option and path that a document's prose gives in inline
code (or, in a manual page, in bold or italics) is run or checked: a block of the same document holds it (an
sh block, which .ci/documents runs, or a block that a test replays), or a
row of commands.txt names the file that runs or checks it and what that
file holds of it (which must be there), or says why it is not tested. A
span is a command, an option or a path when it begins with an option, holds
a / or a ~, or is one of the commands that the table lists (its table of
one column, Command) with words after it; a block holds it when it holds
it whole, not as a part of a longer word (`-O` is not in `-O2`)."""

import os
import re

from ..core import index, markdown, tables
from ..core.failure import problems, raise_all

OPTION = re.compile(r"^--?[A-Za-z]")
# What a block's word goes on with: the span must end where the word does,
# so that `-O` is not taken for a block's `-O2`, nor `build/swap` for its
# `build/swap_demo`.
WORD_GOES_ON = r"[\w.+-]"
UNCHECKED_KINDS = ("text",)


COLUMNS = tables.Columns("Document", "Code", "Checked by", "What it holds", "How",
                         key=("Document", "Code"), optional=True)
# The commands that make a span with words after them a command.
COMMANDS = tables.Columns("Command")
NOT_TESTED = "not tested"


def table(path, name=None):
    """([command words], {(document, code): (line, file, holds, how)}). A
    row fails, at its line, that names a file and not what it holds, or
    that is not tested and says what a file holds."""
    rows, words = tables.load(path, COLUMNS, COMMANDS, name=name)
    wrong = []
    found = {}
    for row in rows:
        tested = row["Checked by"] != NOT_TESTED
        if tested != bool(row["What it holds"]) or not row["How"]:
            wrong.append("{}: not a file, what it holds and how, nor \"{}\", nothing that "
                         "a file holds and why: {} | {} | {}".format(
                             row.where, NOT_TESTED, row["Checked by"], row["What it holds"],
                             row["How"]))
        found[(row["Document"], row["Code"])] = (row.line, row["Checked by"],
                                                 row["What it holds"], row["How"])
    raise_all(wrong)
    return [row["Command"] for row in words], found


def scanned(path, name, root):
    """The problems of the table, read when the documents are scanned: a
    row fails, at its line, whose document does not give its code."""
    wrong = []
    for (document, code), (line, _, _, _) in sorted(table(path, name)[1].items(),
                                                    key=lambda item: item[1][0]):
        source = os.path.join(root, document)
        if not os.path.isfile(source):
            wrong.append("{}:{}: {} is no file of the project".format(name, line, document))
            continue
        text = markdown.read(source)
        found = spans(text) if document.endswith(".md") else roff_spans(text)
        if code not in (span for _, span in found):
            wrong.append("{}:{}: {} no longer gives `{}`".format(name, line, document, code))
    return problems(wrong)


def roff_spans(text):
    """(line, words) of each bold or italic run of a manual page: a macro's
    (.B, .IR, ...) first argument, or a \\fB...\\fP, as a reader sees it."""
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        macro = re.match(r"^\.(B|I|BR|IR|RB|RI|BI|IB) (.*)$", line)
        runs = [re.match(r"(?:\\ |\S)*", macro.group(2)).group(0)] if macro else []
        runs += re.findall(r"\\f[BI](.*?)\\f[PR]", line)
        found += [(number, run.replace("\\-", "-").replace("\\ ", " ")) for run in runs]
    return found


def spans(text):
    """(line, code) of each inline code span of the prose."""
    prose = markdown.outside_blocks(text)
    return [(markdown.line_of(prose, match.start()), re.sub(r"\s+", " ", match.group(2)).strip())
            for match in re.finditer(r"(`+)(?!`)(.+?)(?<!`)\1(?!`)", prose, re.DOTALL)]


def holds_whole(block, code):
    """Whether a block holds `code` as a whole word, or words."""
    return re.search(r"(?<!{0}){1}(?!{0})".format(WORD_GOES_ON, re.escape(code)), block) is not None


def is_command(code, words):
    return bool(OPTION.match(code) or "/" in code or "~" in code
                or " " in code and code.split(" ")[0] in words)


def check(context):
    """`context.given_root`, for a wrong copy, is where the files that rows
    name are."""
    files_root = context.given_root or context.root
    return run_or_checked(context.root, context.documents, context.table,
                          os.path.relpath(context.table, files_root), files_root)


def run_or_checked(root, documents_list, table_path, table_name, files_root=None):
    """`files_root`, when given, is where the files that rows name are."""
    words, rows = table(table_path, table_name)
    used = set()
    wrong = []
    for path, _, _ in index.pinned_lists(documents_list):
        text = markdown.read(os.path.join(root, path))
        if path.endswith(".md"):
            blocks = [block.text for block in markdown.blocks(text)
                      if block.info not in UNCHECKED_KINDS]
            found = spans(text)
        else:
            blocks = [block.text for block in markdown.roff_examples(text)]
            found = roff_spans(text)
        for line, code in found:
            if not is_command(code, words) or any(holds_whole(block, code) for block in blocks):
                continue
            row = rows.get((path, code))
            if row is None:
                wrong.append("{}:{}: `{}` is a command, option or path that no block of the "
                             "document holds and no row of {} says what runs or checks"
                             .format(path, line, code, table_name))
                continue
            used.add((path, code))
            number, file, holds, how = row
            if file == NOT_TESTED:
                continue
            checker = os.path.join(files_root or root, file)
            if not os.path.isfile(checker) or holds not in markdown.read(checker):
                wrong.append("{}:{}: {} does not hold {}, which the row says runs or checks "
                             "`{}`".format(table_name, number, file, holds, code))
    for (path, code), (number, _, _, _) in sorted(rows.items(), key=lambda item: item[1][0]):
        if (path, code) not in used:
            wrong.append("{}:{}: {} gives `{}` nowhere in its prose, or a block holds it: "
                         "the row is not needed".format(table_name, number, path, code))
    return problems(wrong)

