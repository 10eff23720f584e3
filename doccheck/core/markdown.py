"""The one reader of the documents' Markdown: their fenced blocks, the
heading each stands under, their pictures and their links."""

import re

FENCE = re.compile(r"^(`{3,})(.*)$")
HEADING = re.compile(r"^(#+) (.*)$")
# A link's destination, bare or in <>, and its title in "", '' or ().
DESTINATION = r"\(\s*(?:<([^>\n]*)>|([^)\s]+))(?:\s+(?:\"[^\"]*\"|'[^']*'|\([^)]*\)))?\s*\)"
PICTURE = re.compile(r"!\[([^\]]+)\]" + DESTINATION)
LINK = re.compile(r"\]" + DESTINATION)
DEFINITION = re.compile(r"^ {0,3}\[([^\]]+)\]:[ \t]*(?:<([^>\n]*)>|(\S+))", re.MULTILINE)
REFERENCE = re.compile(r"\]\[([^\]]*)\]")
# A link as a reader meets it: [words] within a paragraph, then its
# destination, a [label], or neither (a shortcut, if its words are a label).
USE = re.compile(r"(?<!!)\[((?:(?!\n[ \t]*\n)[^\[\]])+)\](?:" + DESTINATION
                 + r"|\[([^\]\n]*)\])?")
CODE_SPAN = re.compile(r"(`+)(?!`).+?(?<!`)\1(?!`)", re.DOTALL)


class Block:
    """A fenced block: `line` is its opening fence's line, counted from 1;
    `info` the fence's info string; `text` what it holds, each line ended
    by a line feed."""

    def __init__(self, line, info, text, heading):
        self.line = line
        self.info = info
        self.text = text
        self.heading = heading


def read(path):
    """A document's text, with Unix line ends."""
    with open(path, encoding="utf-8", newline="") as file:
        return file.read().replace("\r\n", "\n")


def blocks(text):
    """The fenced blocks of a Markdown text, in order. A block without its
    closing fence raises ValueError naming the line."""
    found = []
    lines = text.split("\n")
    heading = ""
    index = 0
    while index < len(lines):
        line = lines[index]
        fence = FENCE.match(line)
        title = HEADING.match(line)
        if title:
            heading = line
        if not fence:
            index += 1
            continue
        ticks, info = fence.group(1), fence.group(2).strip()
        end = index + 1
        while end < len(lines) and lines[end] != ticks:
            end += 1
        if end == len(lines):
            raise ValueError("{}: the ```{} block has no end".format(index + 1, info))
        body = "".join(part + "\n" for part in lines[index + 1:end])
        found.append(Block(index + 1, info, body, heading))
        index = end + 1
    return found


def roff_examples(text):
    """A manual page's examples, between .EX and .EE, as blocks of output."""
    found = []
    lines = text.split("\n")
    for index, line in enumerate(lines):
        if line == ".EX" and ".EE" in lines[index:]:
            end = lines.index(".EE", index)
            body = "".join(part + "\n" for part in lines[index + 1:end])
            found.append(Block(index + 1, "output", body, ""))
    return found


def outside_blocks(text):
    """The text with every fenced block blanked, each character of it a
    space, so that offsets and line numbers are kept."""
    lines = text.split("\n")
    inside = None
    for index, line in enumerate(lines):
        fence = FENCE.match(line)
        if inside is None and fence:
            inside = fence.group(1)
            lines[index] = " " * len(line)
        elif inside is not None:
            if line == inside:
                inside = None
            lines[index] = " " * len(line)
    return "\n".join(lines)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def prose(text):
    """The text with every fenced block and code span blanked, line numbers
    kept: where links and pictures are looked for."""
    return CODE_SPAN.sub(lambda span: re.sub(r"[^\n]", " ", span.group(0)),
                         outside_blocks(text))


def code_after(text, phrase):
    """The code span that follows `phrase` in the prose (its words however
    the lines break), or None: what a sentence names ("to test,
    `libgtest-dev python3`")."""
    words = r"\s+".join(re.escape(word) for word in phrase.split())
    code = outside_blocks(text)
    for found in re.finditer(words + r"\s+", code):
        span = CODE_SPAN.match(code, found.end())
        if span:
            return re.sub(r"\s+", " ", span.group(0).strip("`").strip())
    return None


def pictures(text):
    """(line, text alternative, path) of each SVG picture."""
    return [(line_of(text, match.start()), text[match.start(1):match.end(1)],
             match.group(2) or match.group(3))
            for match in PICTURE.finditer(prose(text))
            if (match.group(2) or match.group(3)).endswith(".svg")]


def section_of(text, line):
    """(line, heading) of the heading that the line stands under, a
    Markdown heading or a manual page's .SH, or (0, "") above the first."""
    found = (0, "")
    for number, each in enumerate(outside_blocks(text).split("\n")[:line - 1], start=1):
        if HEADING.match(each) or each.startswith(".SH "):
            found = (number, each)
    return found


def label(name):
    return re.sub(r"\s+", " ", name).strip().lower()


def links(text):
    """(line, target) of each link: inline (its destination bare or in <>,
    with or without a title), and each reference definition, which the
    reference links, collapsed and shortcut, lead through."""
    text = prose(text)
    found = [(line_of(text, match.start()), match.group(1) or match.group(2))
             for match in LINK.finditer(text)]
    found += [(line_of(text, match.start()), match.group(2) or match.group(3))
              for match in DEFINITION.finditer(text)]
    return sorted(found)


def uses(text):
    """(line, words, target) of each link where it is used, its words as
    written, code spans and all: inline (its destination bare or in <>, with
    or without a title), and by reference, full ([words][label]), collapsed
    ([label][]) or shortcut ([label]), through its label's definition. A
    reference with no definition is left out: undefined_references names it."""
    blanked = prose(text)
    defined = {}
    starts = set()  # where each definition's [label] opens
    for match in DEFINITION.finditer(blanked):
        defined.setdefault(label(match.group(1)), match.group(2) or match.group(3))
        starts.add(match.start(1) - 1)
    found = []
    for match in USE.finditer(blanked):
        if match.start() in starts:
            continue
        words = text[match.start(1):match.end(1)]
        if match.group(2) is not None or match.group(3) is not None:
            target = match.group(2) if match.group(2) is not None else match.group(3)
        else:
            name = match.group(4) or text[match.start(1):match.end(1)]
            target = defined.get(label(name))
            if target is None:
                continue
        found.append((line_of(blanked, match.start()), words, target))
    return found


def undefined_references(text):
    """(line, label) of each reference link, [text][label] or [label][],
    whose label no definition gives."""
    text = prose(text)
    defined = set(label(match.group(1)) for match in DEFINITION.finditer(text))
    found = []
    for match in REFERENCE.finditer(text):
        name = match.group(1)
        if not name:  # collapsed: the link text is the label
            name = text[text.rindex("[", 0, match.start()) + 1:match.start()]
        if label(name) not in defined:
            found.append((line_of(text, match.start()), name))
    return found


def anchors(text):
    """The anchors that the headings give, as GitHub makes them: lower case,
    spaces as hyphens, other punctuation dropped."""
    found = []
    for line in outside_blocks(text).split("\n"):
        title = HEADING.match(line)
        if title:
            anchor = re.sub(r"[^a-z0-9 _-]", "", title.group(2).lower())
            found.append(anchor.replace(" ", "-"))
    return found
