"""What a document's debugger sessions show, by name, for the prose that
refers to them: "gdb: line after next 1" (the source line that the first
next stops at), "gdb: line after break mySwap" (the line that its answer
names), "gdb: $ of print aPtr at line 33" (the number of the answer to
that command while the session stands at line 33), and "lldb: first $".
and of the compilers' transcripts, "compiler: line of error MESSAGE" (the
line that the first error with that message names). The sessions and the
transcripts themselves are replayed by their own tests."""

import re

from . import markdown

LINE = re.compile(r"^(?:(?:-> +)?([0-9]+) *\t|.*, line ([0-9]+)\.$)")
ANSWER = re.compile(r"^(?:\([^)]*\) )?\$([0-9]+) = ")
ERROR = re.compile(r"(?m)^[^ :]+:([0-9]+):[0-9]+: error: (.*)$")


def quantities(path):
    found = {}
    if not path.endswith(".md"):
        return found
    for block in markdown.blocks(markdown.read(path)):
        if block.info == "console":
            for line, message in ERROR.findall(block.text):
                found.setdefault("compiler: line of error " + message, line)
        if block.info not in ("gdb", "lldb") or block.info + ": first $" in found:
            continue
        debugger, prompt = block.info, "({}) ".format(block.info)
        seen = {}
        stands_at = None
        for line in block.text.replace("\n    at ", " at ").split("\n"):
            if line.startswith(prompt):
                command = line[len(prompt):]
                seen[command] = seen.get(command, 0) + 1
                count = seen[command]
                continue
            if not seen:
                continue
            at = LINE.match(line)
            if at and (debugger == "gdb" or at.group(1) is None or line.startswith("->")):
                stands_at = at.group(1) or at.group(2)
                for name in ("{}: line after {} {}".format(debugger, command, count),
                             "{}: line after {}".format(debugger, command)):
                    found.setdefault(name, stands_at)
            answer = ANSWER.match(line)
            if answer:
                found.setdefault(debugger + ": first $", answer.group(1))
                found.setdefault("{}: $ of {} at line {}".format(debugger, command, stands_at),
                                 answer.group(1))
    return found
