"""Every figure, $N and line number that a document's prose states is
covered: by a row of facts.txt, whose check measures it, by a check of its
own (a picture's values and step numbers, in the picture and in its text
alternative), or by a row of words.txt, which says why it is not a fact.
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


def not_facts(table):
    """(line, document, phrase, reason) of each row of words.txt."""
    found = []
    with open(table, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if line and not line.startswith(("#", "documents:")):
                document, phrase, reason = (line.split("|", 1)[0],) + tuple(
                    line.split("|", 1)[1].rsplit("|", 1))
                found.append((number, document, phrase, reason))
    return found


def more_documents(table):
    """The documents that words.txt names on its line "documents:"."""
    with open(table, encoding="utf-8") as file:
        return [path for line in file if line.startswith("documents:")
                for path in line.split()[1:]]


def documents(root, documents_list, table):
    """The documents that documents.txt lists, the pictures they show, and
    those that words.txt adds."""
    found = []
    for path, _, _ in index.pinned_lists(documents_list):
        found.append(path)
        if path.endswith(".md"):
            text = markdown.read(os.path.join(root, path))
            for _, _, picture in markdown.pictures(text):
                found.append(os.path.normpath(os.path.join(os.path.dirname(path), picture)))
    return found + more_documents(table)


def check(context):
    names = [os.path.relpath(path, context.given_root or context.root)
             for path in (context.table, context.words)]
    return covered_figures(context.root, context.documents, context.table, context.words, names)


def covered_figures(root, documents_list, facts_table, words_table, table_names):
    covered = {}
    wrong = []
    for _, document, phrase, _, _ in facts.rows(facts_table):
        if "{}" in phrase and os.path.exists(os.path.join(root, document)):
            source = markdown.read(os.path.join(root, document))
            for match in facts.pattern(phrase).finditer(source):
                covered.setdefault(document, set()).add(match.start(1))
    for number, document, phrase, reason in not_facts(words_table):
        source = markdown.read(os.path.join(root, document))
        found = list(facts.pattern(phrase).finditer(source))
        if not found:
            wrong.append("{}: {} no longer says \"{}\" (the row is {}:{})".format(
                document, table_names[1], phrase, table_names[1], number))
        covered.setdefault(document, set()).update(match.start(1) for match in found)
    for document in documents(root, documents_list, words_table):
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
            wrong.append("{}:{}: {} is a figure that no row of {} checks, nor of {} "
                         "excuses\n    {}".format(
                             document, line, token.group(0), table_names[0], table_names[1],
                             source.split("\n")[line - 1].strip()))
    return problems(wrong)

