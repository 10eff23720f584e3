"""No path from outside the project: a file of the project may name the
system's own folders (what the program, its packages and its tests use)
and its own files, never a folder of the machine it was written on (a
home, a workspace, a mounted disk), which no reader or CI machine has."""

import os
import re
import subprocess

from ..core.failure import caught, raise_all

# The first folders of an absolute path, as a Unix system or a Mac lays them
# out: those the system owns, which the project may name, and the others,
# which belong to a machine or a person.
SYSTEM = {"usr", "etc", "dev", "proc", "var", "tmp", "bin", "sbin", "lib", "lib64", "sys", "run"}
ELSEWHERE = {"home", "root", "work", "workspace", "builds", "data", "opt", "srv", "mnt", "media",
             "scratch", "nix", "snap", "github", "Users", "Volumes", "private"}
# The documents' stand-in for a reader's own copy of the project, in the
# debugger transcripts: the project itself, not a folder of this machine.
READERS_COPY = "/home/learner/swap_demo"

# This rule's own cases, which hold such paths as the data they are.
CASES = "doccheck/cases/test_outside.py"

# A path begins where nothing joins it to what comes before: not after a
# letter, a digit, a dot, a slash or a variable, quoted or not ("$work/home"
# and "$work"/home are relative).
# A path ends at a space, a quote, a bracket or a separator of a list of
# paths (PATH=/usr/bin:/bin holds two).
UNIX_PATH = re.compile(r"(?<![\w.~/$}\-])(?<![\w}]\")/([A-Za-z0-9._-]+)((?:/[^\s'\"`<>|),;:]*)?)")
# A file: address names a path after its two slashes.
FILE_ADDRESS = re.compile(r"\bfile://(?=/)")
WINDOWS_PATH = re.compile(r"\b[A-Za-z]:\\(?:Users|Documents and Settings)\\", re.IGNORECASE)


def outside(line):
    """The paths from outside the project that `line` names."""
    found = []
    for match in UNIX_PATH.finditer(FILE_ADDRESS.sub("file: ", line)):
        path = match.group(0)
        readers = path == READERS_COPY or path.startswith(READERS_COPY + "/")
        if match.group(1) in ELSEWHERE and not readers:
            found.append(path)
    found.extend(match.group(0) for match in WINDOWS_PATH.finditer(line))
    return found


def tracked(root):
    """The project's files: those that git tracks, or, outside a clone,
    every file but the build folders' and npm's."""
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, check=True).stdout
        return [path for path in listed.decode().split("\0") if path]
    except (OSError, subprocess.CalledProcessError):
        pass
    paths = []
    for folder, folders, files in os.walk(root):
        folders[:] = [name for name in folders if name not in (".git", "build", "node_modules")]
        paths.extend(os.path.relpath(os.path.join(folder, name), root) for name in files)
    return sorted(paths)


def check(context):
    return caught(names_none, context.root)


def names_none(root):
    """Fails at each line of a project file that names a path from outside
    it; files that are not text are passed over."""
    wrong = []
    for path in tracked(root):
        if path == CASES:
            continue
        try:
            with open(os.path.join(root, path), encoding="utf-8") as file:
                lines = file.read().splitlines()
        except (UnicodeDecodeError, OSError):
            continue
        planted = path.startswith("tests/faults/") and path.endswith(".diff")
        for number, line in enumerate(lines, 1):
            # A planted fault's added lines hold such a path on purpose.
            if planted and line.startswith("+"):
                continue
            for found in outside(line):
                wrong.append("{}:{}: names {}, a path outside the project that is not the "
                             "system's own ({})".format(path, number, found,
                                                        ", ".join("/" + name for name in sorted(SYSTEM))))
    raise_all(wrong)
