"""A document's blocks as a whole: each fence's info string is a kind in
kinds.md, each program's run is shown, and the info strings, in order, are
those that documents.txt pins for it."""

from ..core import diff
from ..core.failure import Failure


def check(document):
    path = document["path"]
    wrong = ["{}:{}".format(path, problem) for problem in document["problems"]]
    found = [block["info"] for block in document["blocks"]]
    pinned = ""
    if found != document["pinned"]:
        wrong.append("{}:1: its blocks are not those that tests/documents/documents.txt "
                     "pins for it; change the list if the document is meant to change"
                     .format(path))
        pinned = diff.unified(document["pinned"], found, "as pinned", "as written")
    if wrong:
        where, _, message = wrong[0].partition(": ")
        raise Failure(where, message + "".join("\n" + more for more in wrong[1:]), pinned)
