"""Each path into build/ that a document's commands use is a folder that a
command before it, or the same one, makes with -B, or a file directly in
one: the commands in its sh blocks and after the $ of its console blocks."""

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
    made = []
    for line, command in commands(document):
        words = re.sub(r"[;|&(){}<>\"]", " ", " {} ".format(command))
        made += [re.sub(r"^(\./)?", "", folder) for folder in re.findall(r" -B ([^ ]+)", words)]
        for path in re.findall(r" ((?:\./)?build(?:/[^ ]*)?)", words):
            path = re.sub(r"^\./", "", path).rstrip("/")
            folders = [folder for folder in made if (path + "/").startswith(folder + "/")]
            longest = max(folders, key=len) if folders else None
            if not longest or "/" in path[len(longest) + 1:]:
                raise Failure("{}:{}".format(document["path"], line),
                              "no command before this one makes the folder that {} is in:\n{}"
                              .format(path, command))

