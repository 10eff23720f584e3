"""The one reader of the documents' Markdown: their fenced blocks, the
heading each stands under, their pictures and their links."""

import re

FENCE = re.compile(r"^(`{3,})(.*)$")
HEADING = re.compile(r"^(#+) (.*)$")
PICTURE = re.compile(r"!\[([^\]]+)\]\(([^)\s]+\.svg)\)")
LINK = re.compile(r"\]\(([^)\s]+)\)")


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
    """The text with every fenced block blanked, line numbers kept: where
    links and pictures are looked for."""
    lines = text.split("\n")
    inside = None
    for index, line in enumerate(lines):
        fence = FENCE.match(line)
        if inside is None and fence:
            inside = fence.group(1)
            lines[index] = ""
        elif inside is not None:
            if line == inside:
                inside = None
            lines[index] = ""
    return "\n".join(lines)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def pictures(text):
    """(line, text alternative, path) of each SVG picture."""
    prose = outside_blocks(text)
    return [(line_of(prose, match.start()), match.group(1), match.group(2))
            for match in PICTURE.finditer(prose)]


def links(text):
    """(line, target) of each inline link."""
    prose = outside_blocks(text)
    return [(line_of(prose, match.start()), match.group(1))
            for match in LINK.finditer(prose)]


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
