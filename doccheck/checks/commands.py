"""Every command, option and path that a document's prose gives in inline
code (or, in a manual page, in bold or italics) is run or checked: a block of the same document holds it (an
sh block, which .ci/documents runs, or a block that a test replays), or a
row of commands.txt names the file that runs or checks it and what that
file holds of it (which must be there), or says why it is not tested. A
span is a command, an option or a path when it begins with an option, holds
a / or a ~, or is one of the commands that the table lists with words after
it; a block holds it when it holds it whole, not as a part of a longer word
(`-O` is not in `-O2`)."""

import os
import re

from ..core import index, markdown, tables
from ..core.failure import Failure, problems

OPTION = re.compile(r"^--?[A-Za-z]")
# What a block's word goes on with: the span must end where the word does,
# so that `-O` is not taken for a block's `-O2`, nor `build/swap` for its
# `build/swap_demo`.
WORD_GOES_ON = r"[\w.+-]"
UNCHECKED_KINDS = ("text",)


def table(path):
    """([command words], {(document, span): (line, file, holds, how)})."""
    words, rows = [], {}
    for number, line in tables.rows(path):
        if line.startswith("commands:"):
            words += line.split()[1:]
            continue
        # The code may hold | itself.
        document, _, rest = line.partition("|")
        parts = rest.rsplit("|", 2)
        if len(parts) == 3 and parts[1] != "not tested":
            parts = rest.rsplit("|", 3)
        if len(parts) < 3 or parts[0] == "":
            raise Failure("{}:{}".format(path, number), "not document|code|file|what "
                          "it holds|how, nor document|code|not tested|why: " + line)
        rows[(document, parts[0])] = (number, parts[1], parts[2] if len(parts) == 4
                                      else "", parts[-1])
    return words, rows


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
    words, rows = table(table_path)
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
            if file == "not tested":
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

