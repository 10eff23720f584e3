"""Every figure, $N and line number that a document's prose states is
covered: by a row of facts.txt, whose check measures it or which says what
it is that makes it no fact, or by a check of its own (a picture's values
and step numbers, in the picture and in its text alternative).
The prose is a Markdown document outside its fenced blocks, a manual page
outside its examples and comments, the text drawn in each picture that a
document shows, and the text of a page (doc/steps.html.in) between its
tags. A figure that nothing covers fails, naming its line."""

import os
import re

from ..core import index, markdown
from ..core.failure import problems
from . import facts

# A figure: $N, or digits, not where they are part of a name (x86-64,
# 1-set-to-zero.cpp).
TOKEN = re.compile(r"\$[0-9]+|(?<![\w.$])(?<!\w-)[0-9]+(?:\.[0-9]+)*(?!\w|-[A-Za-z])")
# A link's destination, which the links check follows.
DESTINATION = re.compile(r"\]\([^)\s]*")


def blank(text, start, end):
    """The text with [start, end) as spaces, its line ends kept."""
    return text[:start] + re.sub(r"[^\n]", " ", text[start:end]) + text[end:]


def prose(path, text):
    """The text, with all that is not prose blanked, offsets kept."""
    if path.endswith(".md"):
        text = markdown.outside_blocks(text)
        for match in reversed(list(DESTINATION.finditer(text))):
            text = blank(text, match.start(), match.end())
        return text
    if path.endswith((".html", ".html.in")):
        # What a reader sees: the text between the tags, less the scripts,
        # styles, comments and character references.
        for pattern in (r"<(script|style)\b.*?</\1>", r"<!--.*?-->", r"<[^>]*>", r"&#?\w+;"):
            for match in reversed(list(re.finditer(pattern, text, re.DOTALL))):
                text = blank(text, match.start(), match.end())
        return text
    if path.endswith(".svg"):
        # What a reader sees: the text of each <text>, but not the values
        # drawn in boxes nor a row's step number, which the picture's check
        # compares.
        for pattern in (r"<desc>.*?</desc>", r">-?[0-9]+</text>", r">After step [0-9]+:",
                        r"<[^>]*>"):
            for match in reversed(list(re.finditer(pattern, text, re.DOTALL))):
                text = blank(text, match.start(), match.end())
        return text
    # A manual page: its comments, examples and requests that set no text
    # are not prose.
    for match in reversed(list(re.finditer(
            r'(?m)^\.EX\n(.*\n)*?\.EE$|^\.(?!(TH|SH|SS|B|I|BR|IR|RB|RI|BI|IB) ).*$', text))):
        text = blank(text, match.start(), match.end())
    return text


def documents(root, documents_list, also_read):
    """The documents that documents.txt lists, the pictures they show, and
    those that the facts table reads too."""
    found = []
    for path, _, _ in index.pinned_lists(documents_list):
        found.append(path)
        if path.endswith(".md"):
            text = markdown.read(os.path.join(root, path))
            for _, _, picture in markdown.pictures(text):
                found.append(os.path.normpath(os.path.join(os.path.dirname(path), picture)))
    return found + [row["Also read"] for row in also_read]


def check(context):
    name = os.path.relpath(context.table, context.given_root or context.root)
    return covered_figures(context.root, context.documents, context.table, name)


def covered_figures(root, documents_list, facts_table, table_name):
    """Each figure of the documents' prose is one that a row of the facts
    table covers: a fact that it measures, or one that it says is not a
    fact, whose phrase must be found."""
    covered = {}
    wrong = []
    rows, also_read = facts.tables_of(facts_table, table_name)
    for row in rows:
        document, phrase = row["Document"], row["Phrase"]
        if "{}" not in phrase or not os.path.exists(os.path.join(root, document)):
            continue
        source = markdown.read(os.path.join(root, document))
        found = [match.start(1) for match in facts.pattern(phrase).finditer(source)]
        if not found and row["Measured by"] == facts.NOT_A_FACT:
            # The stages' checks find their own rows' phrases.
            wrong.append("{}: {} no longer says \"{}\"".format(row.where, document, phrase))
        covered.setdefault(document, set()).update(found)
    for document in documents(root, documents_list, also_read):
        source = markdown.read(os.path.join(root, document))
        shown = prose(document, source)
        if document.endswith(".md"):
            # The values of a picture's text alternative: its check compares them.
            for line, alt, _ in markdown.pictures(source):
                start = source.index(alt)
                shown = blank(shown, start, start + len(alt))
        for token in TOKEN.finditer(shown):
            figure = token.start() + token.group(0).startswith("$")
            if figure in covered.get(document, ()):
                continue
            line = markdown.line_of(source, token.start())
            wrong.append("{}:{}: {} is a figure that no row of {} covers\n    {}".format(
                document, line, token.group(0), table_name,
                source.split("\n")[line - 1].strip()))
    return problems(wrong)
