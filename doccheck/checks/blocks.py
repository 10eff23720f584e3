"""A document's blocks as a whole: each fence's info string is a kind in
kinds.md, each program's run is shown, and the info strings, in order, are
those that documents.txt pins for it."""

from ..core import diff
from ..core.failure import problems


def check(context):
    """The problems of the document's entry in the index, context.entry."""
    document = context.entry
    path = document["path"]
    wrong = ["{}:{}".format(path, problem) for problem in document["problems"]]
    found = [block["info"] for block in document["blocks"]]
    pinned = ""
    if found != document["pinned"]:
        wrong.append("{}:1: its blocks are not those that tests/documents/documents.txt "
                     "pins for it; change the list if the document is meant to change"
                     .format(path))
        pinned = diff.unified(document["pinned"], found, "as pinned", "as written")
    found = problems(wrong)
    if found and pinned:
        found[-1].diff = pinned
    return found

