"""```cpp without a main: lines of main.cpp, as they stand there. (A block
with a main is a program, built as a target of its own.)"""

import difflib
import re

from ..core import diff, markdown
from ..core.failure import Failure


def check(block, where, context, document=None):
    source = markdown.read(context.path("main.cpp"))
    excerpt = block["text"]
    if excerpt and ("\n" + source).find("\n" + excerpt) >= 0:
        return
    # The diff against the lines of main.cpp most like the block.
    lines = source.splitlines(keepends=True)
    size = len(excerpt.splitlines())
    best = max(range(max(1, len(lines) - size + 1)), key=lambda start: difflib.SequenceMatcher(
        None, excerpt, "".join(lines[start:start + size])).ratio())
    nearest = "".join(lines[best:best + size])
    raise Failure(where, "these lines are not in main.cpp as the block shows them",
                  diff.unified(excerpt, nearest, "as written",
                               "main.cpp:{}".format(best + 1)))


def wrong_copy(text):
    return re.sub("int", "long", text)
