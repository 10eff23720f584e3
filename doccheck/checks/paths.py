"""Each path into build/ that a document's commands use is a folder that a
command before it, or the same one, makes with -B, or a file directly in
one: the commands in its sh blocks and after the $ of its console blocks."""

import posixpath
import re

from ..core.failure import Failure, caught


def commands(document):
    found = []
    for block in document["blocks"]:
        for offset, line in enumerate(block["text"].split("\n")[:-1]):
            if block["kind"] == "sh":
                found.append((block["line"] + 1 + offset, line))
            elif block["kind"] == "console" and line.startswith("$ "):
                found.append((block["line"] + 1 + offset, line[2:]))
    return found


def check(context):
    return caught(folders_made, context.entry)


def folders_made(document):
    made = set()
    for line, command in commands(document):
        words = re.sub(r"[;|&(){}<>\"]", " ", " {} ".format(command))
        made.update(posixpath.normpath(folder) for folder in re.findall(r" -B ([^ ]+)", words))
        for path in re.findall(r" ((?:\./)?build(?:/[^ ]*)?)", words):
            path = posixpath.normpath(path)
            if path not in made and posixpath.dirname(path) not in made:
                raise Failure("{}:{}".format(document["path"], line),
                              "no command before this one makes the folder that {} is in:\n{}"
                              .format(path, command))
