"""The lesson's transcripts of swap_demo_steps replayed as a learner in a
Debian root where the package is installed: the program above each one
saved as x.cpp in a folder of the learner's, and each command run there by
bash as that user, in the plain environment of a login, with both streams
on one channel; what it printed is matched with the lines under it by the
document checks' own rules. The page that it wrote must then step into
every function that the program defines, from main.

    replay.py --index INDEX --root ROOT --folder FOLDER -- LEARNER...

FOLDER is the learner's folder, as the root sees it; it must be there.
LEARNER... are the words that run a command, given after them, as the
learner in the root: chroot, the user, the environment and bash -c.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys

from doccheck.core import index
from doccheck.kinds import console

LESSON = "doc/lesson.md"
# A definition's first line, at the start of a line as the lesson writes
# them: a return type and a name, then its parameters, and no ; that would
# make it a declaration.
DEFINED = re.compile(r"^[A-Za-z_][\w:<>]*(?:[\s*&]+[A-Za-z_][\w:<>]*)*?[\s*&]+(\w+)\s*\([^;]*$")
TIMEOUT = 120


def transcripts(entries):
    """Each console block of the lesson that runs swap_demo_steps, with the
    program above it."""
    found = []
    for block in index.document(entries, LESSON)["blocks"]:
        if block["kind"] == "console" and any(
                console.STEPS.match(command) for _, command, _ in console.commands(block["text"])):
            found.append((block, index.block(entries, LESSON, block["source"])["text"]))
    if not found:
        sys.exit(f"{LESSON} gives no transcript of swap_demo_steps")
    return found


def as_learner(arguments, command):
    """What the command printed, run in the learner's folder by the words
    that run a command as the learner."""
    done = subprocess.run(arguments.learner + [f"cd {arguments.folder} && exec 2>&1; {command}"],
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, timeout=TIMEOUT)
    printed = done.stdout.decode("utf-8", "replace").split("\n")
    if printed[-1] == "":
        printed.pop()
    return printed


def page_of(words):
    """Where swap_demo_steps, given these words, writes its page."""
    if "-o" in words[:-1]:
        return words[words.index("-o") + 1]
    source = next(word for word in words if word.endswith(".cpp"))
    return source[:-len(".cpp")] + ".html"


def steps_of(page):
    found = re.search(r'<script type="application/json" id="steps">(.*?)</script>', page,
                      re.DOTALL)
    if not found:
        sys.exit("the page holds no steps")
    return json.loads(found[1])["steps"]


def functions_defined(source):
    return [found[1] for found in map(DEFINED.match, source.split("\n")) if found]


def check_page(path, source, named):
    """The faults of the page that the command wrote from `source`, at
    `path`, which the learner calls `named`."""
    if not os.path.isfile(path):
        return [f"no page was written: there is no {named}"]
    with open(path, encoding="utf-8") as file:
        steps = steps_of(file.read())
    faults = []
    first = [frame["function"] for frame in steps[0]["frames"]] if steps else []
    if first != ["main"]:
        faults.append(f"its first step's frames are {first}, not main's alone")
    entered = {frame["function"] for step in steps for frame in step["frames"]}
    for function in functions_defined(source):
        if function not in entered:
            faults.append(f"no step stands in {function}, which x.cpp defines")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--index", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("learner", nargs="+", help="the words that run a command, the last "
                        "word, in bash as the learner")
    arguments = parser.parse_args()
    folder = os.path.join(arguments.root, arguments.folder.lstrip("/"))
    owner = os.stat(folder)
    faults = []
    for block, source in transcripts(index.load(arguments.index)):
        program = os.path.join(folder, "x.cpp")
        with open(program, "w", encoding="utf-8") as file:
            file.write(source)
        os.chown(program, owner.st_uid, owner.st_gid)
        for offset, command, shown in console.commands(block["text"]):
            line = block["line"] + 1 + offset
            # A page left by the transcript before is not this command's.
            page = page_of(shlex.split(command)[1:]) if console.STEPS.match(command) else None
            if page and os.path.exists(os.path.join(folder, page)):
                os.remove(os.path.join(folder, page))
            printed = as_learner(arguments, command)
            for text in printed:
                print(f"{LESSON}:{line}: {text}")
            problem, _ = console.compare(LESSON, line, command, shown, printed)
            if problem:
                faults.append(str(problem))
            if page:
                faults += [f"{LESSON}:{line}: $ {command}: {fault}" for fault in check_page(
                    os.path.join(folder, page), source, os.path.join(arguments.folder, page))]
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
