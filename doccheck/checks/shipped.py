"""Each file or folder that a document's sentence of what a package holds
names in inline code is in that package, unpacked in `root`; or, `lacking`,
each that a sentence of what it lacks names is not. The sentence
is the one that holds `phrase` (plain words, wherever its lines break); a
name is a code span of one word that is not an option, found as a path of
the package or the end of one (`examples/main.cpp` in
usr/share/doc/swap-demo), a <placeholder> standing for any one folder's
or file's name. `rename`, "old=new", reads every old in the names as new,
for a package that the document says is named so."""

import os
import re

from ..core import markdown
from ..core.failure import Failure, caught, raise_all

# Where a sentence ends: a full stop that prose, not code, holds, or an
# empty line.
SENTENCE_END = re.compile(r"[.!?](?=\s|$)|\n[ \t]*\n")


def sentence(text, phrase, document):
    """(start, end) of the sentence that holds the phrase, as offsets."""
    prose = markdown.prose(text)
    words = r"\s+".join(re.escape(word) for word in phrase.split())
    found = re.search(words, prose)
    if not found:
        raise Failure(document + ":1", 'no longer says "{}", the sentence of what a package '
                      "holds".format(phrase))
    start = 0
    for end in SENTENCE_END.finditer(prose, 0, found.start()):
        start = end.end()
    after = SENTENCE_END.search(prose, found.end())
    return start, after.end() if after else len(prose)


def names(text, start, end):
    """(line, name) of each code span of one word, not an option, in the
    text from start to end."""
    code = markdown.outside_blocks(text)
    spans = [(markdown.line_of(code, span.start()), span.group(0).strip("`").strip())
             for span in markdown.CODE_SPAN.finditer(code, start, end)]
    return [(line, name) for line, name in spans
            if name and not re.search(r"\s", name) and not name.startswith("-")]


def renamed(name, rename):
    old, _, new = (rename or "=").partition("=")
    return name.replace(old, new) if old else name


def pattern(name):
    """A name, as a pattern of the paths that hold it."""
    pieces = re.split(r"<[^>/]*>", name.lstrip("/"))
    return re.compile("(?:.*/)?" + "[^/]+".join(re.escape(piece) for piece in pieces))


def check(context):
    return caught(holds, context.document, context.sentence, context.root, context.rename,
                  context.lacking)


def holds(document, phrase, root, rename=None, lacking=False):
    text = markdown.read(document)
    start, end = sentence(text, phrase, document)
    named = names(text, start, end)
    if not named:
        raise Failure("{}:{}".format(document, markdown.line_of(text, start)),
                      "the sentence of what the package holds names no file in inline code")
    held = [os.path.relpath(os.path.join(top, name), root).replace(os.sep, "/")
            for top, folders, files in os.walk(root) for name in folders + files]
    wrong = []
    for line, name in named:
        read = renamed(name, rename)
        found = [path for path in held if pattern(read).fullmatch(path)]
        shown = "" if read == name else " (read as `{}`)".format(read)
        if lacking and found:
            wrong.append("{}:{}: `{}`{} is named as what the package lacks, and {} holds {}"
                         .format(document, line, name, shown, root, ", ".join(sorted(found))))
        elif not lacking and not found:
            wrong.append("{}:{}: `{}`{} is named as what the package holds, and {} has no "
                         "such file or folder".format(document, line, name, shown, root))
    raise_all(wrong)
