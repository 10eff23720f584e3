"""A document's blocks as a whole: each fence's info string is a kind in
kinds.md, each program's run is shown, and the info strings, in order, are
those that documents.txt pins for it."""

from ..core import diff
from ..core.failure import Failure


def check(document):
    path = document["path"]
    if document["problems"]:
        first = document["problems"][0]
        line, _, message = first.partition(": ")
        raise Failure("{}:{}".format(path, line), message + "".join(
            "\n{}:{}".format(path, more) for more in document["problems"][1:]))
    found = [block["info"] for block in document["blocks"]]
    if found != document["pinned"]:
        raise Failure("{}:1".format(path), "its blocks are not those that "
                      "tests/documents/documents.txt pins for it; change the list if "
                      "the document is meant to change",
                      diff.unified(document["pinned"], found, "as pinned", "as written"))
