"""A debugger session, replayed: the commands after each prompt run in the
debugger against the debug build, and the answers compared, each under the
command that produced it. Compared are the lines that `pattern` picks out
(values, source lines, frames, stops, the program's own output), with
paths, columns and process numbers left out and addresses numbered by
first appearance."""

import re

from ..core import addresses, diff
from ..core.failure import Failure, Skip
from ..core.run import run_kept, text

SOURCE_LINE = re.compile(r"^(-> +)?[0-9]+ *\t(.*)$")
PRINT = re.compile(r"^(p|print) ([A-Za-z_]+)$")


def normal(line):
    # lldb gives the program a terminal, which ends its lines in CR LF.
    line = line[:-1] if line.endswith("\r") else line
    line = re.sub(r"[^ `(]*/(main\.cpp)", r"\1", line)
    # Compilers place columns differently; lines are what matter.
    line = re.sub(r"(main\.cpp:[0-9]+):[0-9]+", r"\1", line)
    return re.sub(r"[Pp]rocess [0-9]+", "process <pid>", line)


def groups(transcript, prompt):
    """(command, lines answered) in order; lines before the first prompt go
    with the command None."""
    found = [(None, [])]
    for line in transcript.replace("\n    at ", " at ").split("\n"):
        if line.startswith(prompt):
            found.append((line[len(prompt):], []))
        else:
            found[-1][1].append(line)
    return found


def leftover_answers(session, prompt, first):
    """The numbers of the answers that print a variable while the debugger
    stands at the line that declares it: leftover bits, which nothing fixes."""
    leftover = set()
    number = first
    stands_at = ""
    for line in session.split("\n"):
        source = SOURCE_LINE.match(line)
        if source:
            stands_at = source.group(2)
        elif line.startswith(prompt):
            command = line[len(prompt):]
            printed = PRINT.match(command)
            if printed and re.search(r"[A-Za-z_] {} = ".format(printed.group(2)), stands_at):
                leftover.add(number)
            if re.match(r"^(p|print) ", command):
                number += 1
    return leftover


def compared(grouped, prompt, pattern, leftover):
    lines = []
    for command, answered in grouped:
        if command is None:
            continue
        lines.append(prompt + command)
        for line in answered:
            if re.match(pattern, line):
                line = normal(line)
                value = re.match(r"^(\([^)]*\) )?\$([0-9]+) = ", line)
                if value and int(value.group(2)) in leftover:
                    line = value.group(0) + "<leftover>"
                lines.append("    " + line)
    return addresses.number(lines)


def replay(block, where, context, name, pattern, first):
    debugger = context.tool(name)
    if not debugger:
        raise Skip("There is no {} for this build (none was found, or the program is "
                   "built for another system; on Debian: apt install {})".format(name, name))
    prompt = "({}) ".format(name)
    session = block["text"]
    shown = groups(session, prompt)
    commands = [command for command, _ in shown if command is not None]
    answers = len(re.findall(r"(^|\n)(\([^)\n]*\) )?\$[0-9]+ = ", session))
    if not commands or not answers:
        raise Failure(where, "the block holds no {}command, or no answer".format(prompt))
    program = context.tool("debug_program")
    if name == "gdb":
        # Each command echoed as +command, so that its answer can be told apart.
        command_line = [debugger, "-nx", "-batch", "-ex", "set trace-commands on"]
        for command in commands:
            command_line += ["-ex", command]
        echo = "+"
    else:
        command_line = [debugger, "--no-lldbinit", "--batch"]
        for command in commands:
            command_line += ["-o", command]
        echo = prompt
    status, out, err = run_kept(command_line + [program], where, context.tool("kept_runs"),
                                timeout=15)
    printed = text(out)
    replayed = [(command, lines) for command, lines in groups(printed, echo)]
    # What the debugger does before the first command given (lldb's target
    # create) is not the session's.
    while len(replayed) > 1 and replayed[1][0] != commands[0]:
        del replayed[1]
    leftover = leftover_answers(session, prompt, first)
    expected = compared(shown, prompt, pattern, leftover)
    got = compared([(command, lines) for command, lines in replayed], prompt, pattern, leftover)
    kept = sum(1 for line in expected if re.match(r"^    (\([^)]*\) )?\$[0-9]+ = ", line))
    if kept < answers:
        raise Failure(where, "{} answers, and only {} of them compared".format(answers, kept))
    if status == 0 and expected == got:
        return
    raise Failure(where, "{} exited with {}, and its answers differ from the session's "
                  "(each under its command; addresses numbered by first appearance)"
                  .format(name, status),
                  diff.unified(expected, got, "as written", "as replayed")
                  + ("\n{}'s error output:\n{}".format(name, text(err)) if status else ""))


def wrong_copy(text):
    from . import last_digit
    return last_digit(text, r"\$[0-9]+ = -?[0-9]+\n")
