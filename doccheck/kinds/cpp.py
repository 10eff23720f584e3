"""```cpp without a main: lines of main.cpp, as they stand there. (A block
with a main is a program, built as a target of its own.)"""

import difflib

from ..core import diff, markdown
from ..core.failure import Problem


def check(context):
    return compare(context.document, context.line, context.block["text"],
                   markdown.read(context.path("main.cpp")))


def compare(document, fence, excerpt, source):
    """The problems of an excerpt, the block whose fence is on line `fence`,
    of main.cpp's text `source`: none when its lines stand there, whole and
    in order."""
    if excerpt and ("\n" + source).find("\n" + excerpt) >= 0:
        return []
    # The diff against the lines of main.cpp from the first that the block
    # holds to the last, else (where it holds none) against as many of its
    # first lines.
    lines = source.splitlines()
    written = diff.split(excerpt)
    size = len(written)
    held = [block for block in difflib.SequenceMatcher(
        None, written, lines, autojunk=False).get_matching_blocks() if block.size]
    if held:
        best, end = held[0].b, held[-1].b + held[-1].size
    else:
        best, end = 0, size
    nearest = lines[best:end]
    line, hunks = diff.at_lines(diff.pairs(written, nearest), written, nearest,
                                list(range(fence + 1, fence + 1 + size)), fence + 1 + size,
                                printed_first=best + 1)
    return [Problem(document, line or fence, "these lines are not in main.cpp as the block "
                    "shows them, whole and in order", "--- {} as written\n+++ main.cpp\n{}"
                    .format(document, hunks))]

