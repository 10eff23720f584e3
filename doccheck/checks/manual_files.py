"""Each file that the manual page's FILES section names under share/ is
in `root`: with prefix /usr/, those of the Debian package; with none, those
of the archive and of cmake --install, under their prefix."""

import os
import re

from ..core import markdown
from ..core.failure import Failure, caught


def check(context):
    return caught(names_installed, context.page, context.root, context.prefix or "")


def names_installed(page, root, prefix):
    text = markdown.read(page)
    section = re.search(r"\n\.SH FILES\n(.*?)(\n\.SH |\Z)", text, re.DOTALL)
    if not section:
        raise Failure(page + ":1", "the page has no FILES section")
    start = markdown.line_of(text, section.start(1))
    count = 0
    for offset, line in enumerate(section.group(1).split("\n")):
        named = re.match(r"^\.IR? ([^ ]+)", line)
        if not named:
            continue
        path = named.group(1).replace("\\-", "-")
        if path.startswith(prefix + "share/"):
            count += 1
            if not os.path.exists(os.path.join(root, path[len(prefix):])):
                raise Failure("{}:{}".format(page, start + offset),
                              "the page names {}, which is not in {}".format(path, root))
    if not count:
        raise Failure(page + ":1", "the page names no file under {}share/".format(prefix))
