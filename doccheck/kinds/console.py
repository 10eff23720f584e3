"""```console: each "$ " command run as a reader's shell runs it (bash, or
else sh), both streams on one channel, in a folder that holds the program
above as x.cpp and, as build/, the build folder under test, with the
checkout's swap_demo_steps first on PATH; then what it printed matched
with the lines under it (see core/transcript.py). Checked with another
compiler than it is written with (core/compilers.py), each command that
starts a compiler starts that one instead."""

import os
import re
import shutil
import subprocess
import tempfile

from ..core import addresses, compilers, diff, rewrite, transcript
from ..core.failure import Failure, Problem, Skip, caught
from ..core.run import run, text

TOOLS = re.compile(r"^(g\+\+|clang\+\+|gdb|lldb) ")
# The page maker, as the checkout has it (steps/): it runs the program in gdb.
STEPS = re.compile(r"^swap_demo_steps ")
# The Debian package that brings each.
PACKAGES = {"g++": "g++", "clang++": "clang", "gdb": "gdb", "lldb": "lldb"}
DEBUGGERS = re.compile(r"^(gdb|lldb) ")
USES_BUILD = re.compile(r"(^|[ ;{(])build/")
UNSET = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "GCC_COLORS")


def commands(block_text):
    """(offset of the command's line in the block, command, lines shown)."""
    found = []
    for offset, line in enumerate(block_text.split("\n")[:-1]):
        if line.startswith("$ "):
            found.append((offset, line[2:], []))
        elif found:
            found[-1][2].append(line)
    return found


def concealed(pairs, shown, printed, first, shell, command, at, folder, environment):
    """The line of the first ... that stands for a compiler's error line, or
    for a line that the command writes to standard output (the program's
    own output, an exit status that echo shows; a debugger's, though, is its
    own), with that line; or None. Run again, without standard error, to
    tell which those are. Addresses may differ from run to run. `pairs`
    aligns `shown`, whose first line is the document's line `first`, with
    `printed`."""
    covered = [(i, printed[j]) for i, j in pairs
               if i is not None and j is not None and shown[i] == transcript.ANY_LINES]
    if not covered:
        return None
    out = ()
    if not any(transcript.must_show(line) for _, line in covered) and not DEBUGGERS.match(command):
        _, out, _ = run([shell, "-c", command], at, timeout=20, cwd=folder,
                        env=environment, stderr=subprocess.DEVNULL)
        out = [addresses.ADDRESS.sub("0x", line) for line in text(out).split("\n") if line]
    for i, line in covered:
        if transcript.must_show(addresses.ADDRESS.sub("0x", line), out):
            return first + i, line
    return None


def compare(document, line, command, shown, printed):
    """The problem of a command on the document's `line`, whose lines shown
    under it differ from those printed, at the first line that differs; or
    None. Returns (problem, pairs)."""
    matched, pairs = transcript.align_indexes(shown, printed)
    if matched and shown:
        return None, pairs
    if not shown and not printed:
        return Problem(document, line, "$ {} shows no line under it: each command of a "
                       "transcript shows what it prints".format(command)), pairs
    numbers = list(range(line + 1, line + 1 + len(shown)))
    first, hunks = diff.at_lines(pairs, shown, printed, numbers, line + 1 + len(shown))
    return Problem(document, first, "$ {} (line {}) printed what the block does not show"
                   .format(command, line), "--- {} as written\n+++ as printed\n{}".format(
                       document, hunks)), pairs


def check(context):
    return caught(replay, context.block, context.where, context, context.write_back)


def replay(block, where, context, document=None):
    shell = shutil.which("bash") or shutil.which("sh")
    if not shell:
        raise Skip("There is no POSIX shell here to run the commands")
    steps = commands(block["text"])
    if not steps:
        raise Failure(where, "the block holds no \"$ \" command")
    folder = tempfile.mkdtemp(prefix="console.")
    try:
        if block.get("source_text") is not None:
            with open(os.path.join(folder, "x.cpp"), "w", encoding="utf-8") as file:
                file.write(block["source_text"])
        if USES_BUILD.search(block["text"]):
            os.symlink(context.build_folder(), os.path.join(folder, "build"))
        environment = {name: value for name, value in os.environ.items() if name not in UNSET}
        environment["LC_ALL"] = "C.UTF-8"
        if any(STEPS.match(written) for _, written, _ in steps):
            environment["PATH"] = context.path("steps") + os.pathsep + environment.get("PATH", "")
        name, _, document_line = where.rpartition(":")
        document_line = int(document_line)
        updated = []
        for offset, written, shown in steps:
            command = written
            if block.get("compiler"):
                command = compilers.run_with(written, block["compiler"])
            tool = TOOLS.match(command)
            needed = tool.group(1) if tool else "gdb" if STEPS.match(command) else None
            if needed and not shutil.which(needed):
                raise Skip("There is no {} here (on Debian: apt install {})".format(
                    needed, PACKAGES[needed]))
            command_line = document_line + 1 + offset
            at = "{}:{}".format(name, command_line)
            _, printed, _ = run([shell, "-c", "exec 2>&1; " + command], at,
                                timeout=20, cwd=folder, env=environment,
                                stderr=subprocess.STDOUT)
            printed = text(printed).split("\n")
            if printed[-1] == "":
                printed.pop()
            problem, pairs = compare(name, command_line, command, shown, printed)
            updated.append("$ " + written)
            if problem is None:
                hidden = concealed(pairs, shown, printed, command_line + 1, shell, command,
                                   at, folder, environment)
                if hidden:
                    raise Failure("{}:{}".format(name, hidden[0]), "this ... stands for a line "
                                  "that a transcript must show (a compiler's error, the "
                                  "program's output, an exit status):\n" + hidden[1])
                updated.extend(shown)
                continue
            if document and rewrite.wanted():
                updated.extend(transcript.rewritten(
                    [(None if i is None else shown[i], None if j is None else printed[j])
                     for i, j in pairs]))
                continue
            raise Failure(None, problems=[problem])
        if document and rewrite.wanted():
            new_text = "\n".join(updated) + "\n"
            if new_text != block["text"]:
                rewrite.block(document, block["line"], new_text)
    finally:
        shutil.rmtree(folder)

