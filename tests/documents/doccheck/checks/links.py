"""Every relative link of a Markdown file leads to a file, and every
#anchor to a heading of the file it names."""

import os

from ..core import markdown
from ..core.failure import Failure


def check(document, root=None):
    """`root`, when given, is the folder that failures name paths from."""
    text = markdown.read(document)
    shown = os.path.relpath(document, root) if root else document
    folder = os.path.dirname(document)
    wrong = []
    for line, target in markdown.links(text):
        if ":" in target.split("/")[0] and target.split(":")[0].isalpha():
            continue  # not relative
        file, _, anchor = target.partition("#")
        path = os.path.join(folder, file) if file else document
        if not os.path.exists(path):
            wrong.append("{}:{}: the link {} leads nowhere".format(shown, line, target))
        elif anchor and anchor not in markdown.anchors(markdown.read(path)):
            wrong.append("{}:{}: {} has no heading for the link {}".format(
                shown, line, os.path.relpath(path, root) if root else path, target))
    if wrong:
        where, _, message = wrong[0].partition(": ")
        raise Failure(where, message + "".join("\n" + more for more in wrong[1:]))
