"""```console: each "$ " command run as a reader's shell runs it (bash, or
else sh), both streams on one channel, in a folder that holds the program
above as x.cpp and, as build/, the build folder under test; then what it
printed matched with the lines under it (see core/transcript.py)."""

import os
import re
import shutil
import subprocess
import tempfile

from ..core import addresses, diff, rewrite, transcript
from ..core.failure import Failure, Skip
from ..core.run import run, text
from . import last_digit

TOOLS = re.compile(r"^(g\+\+|clang\+\+|gdb|lldb) ")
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


def concealed(pairs, shell, command, where, folder, environment):
    """Fails when a ... stands for a compiler's error line, or for a line
    that the command writes to standard output (the program's own output,
    an exit status that echo shows; a debugger's, though, is its own): run
    again, without standard error, to tell which those are. Addresses may
    differ from run to run."""
    if transcript.hidden(pairs, lambda line: True) is None:
        return
    out = ()
    if transcript.hidden(pairs, transcript.must_show) is None and not DEBUGGERS.match(command):
        _, out, _ = run([shell, "-c", command], where, timeout=20, cwd=folder,
                        env=environment, stderr=subprocess.DEVNULL)
        out = [addresses.ADDRESS.sub("0x", line) for line in text(out).split("\n") if line]
    found = transcript.hidden(pairs, lambda line: transcript.must_show(
        addresses.ADDRESS.sub("0x", line), out))
    if found:
        index, line = found
        file, number = where.rsplit(":", 1)
        raise Failure("{}:{}".format(file, int(number) + 1 + index),
                      "this ... stands for a line that a transcript must show (a "
                      "compiler's error, the program's output, an exit status):\n" + line)


def check(block, where, context, document=None):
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
        document_line = int(where.rsplit(":", 1)[1])
        updated = []
        for offset, command, shown in steps:
            tool = TOOLS.match(command)
            if tool and not shutil.which(tool.group(1)):
                raise Skip("There is no {} here (on Debian: apt install {})".format(
                    tool.group(1), PACKAGES[tool.group(1)]))
            at = "{}:{}".format(where.rsplit(":", 1)[0], document_line + 1 + offset)
            _, printed, _ = run([shell, "-c", "exec 2>&1; " + command], at,
                                timeout=20, cwd=folder, env=environment,
                                stderr=subprocess.STDOUT)
            printed = text(printed).split("\n")
            if printed[-1] == "":
                printed.pop()
            matched, pairs = transcript.align(shown, printed)
            updated.append("$ " + command)
            if matched and shown:
                concealed(pairs, shell, command, at, folder, environment)
                updated.extend(shown)
                continue
            if document and rewrite.wanted():
                updated.extend(transcript.rewritten(pairs))
                continue
            raise Failure(at, "$ {}\nprinted what the block does not show "
                          "(a line that [..] or ... matched is shown as printed)".format(command),
                          diff.unified(transcript.shown_as_printed(pairs), printed,
                                       "as written", "as printed") or "(nothing shown)")
        if document and rewrite.wanted():
            new_text = "\n".join(updated) + "\n"
            if new_text != block["text"]:
                rewrite.block(document, block["line"], new_text)
    finally:
        shutil.rmtree(folder)


def wrong_copies(text):
    """The block with its last digit changed, and with the last line that a
    ... may not stand for (an error, or a line of digits as echo $? shows)
    shown as ... instead."""
    lines = text.split("\n")
    kept = [index for index, line in enumerate(lines)
            if transcript.must_show(line) or re.match(r"^[0-9]+$", line)]
    hidden = kept[-1] if kept else len(lines) - 2
    return [last_digit(text), "\n".join(lines[:hidden] + [transcript.ANY_LINES] + lines[hidden + 1:])]
