"""A debugger session, replayed: the commands after each prompt run in the
debugger against the debug build, and every line that it answers compared,
each under the command that produced it. Only what differs from machine to
machine is made neutral: folders (a path keeps its last part), columns,
process numbers, and addresses, numbered by first appearance. A line ...
stands for any lines, but never for the program's own output or its exit."""

import re

from ..core import addresses, diff, transcript
from ..core.failure import Failure
from ..core.run import run, run_kept, text

SOURCE_LINE = re.compile(r"^(-> +)?[0-9]+ *\t(.*)$")
PRINT = re.compile(r"^(p|print) ([A-Za-z_]+)$")
ANSWER = re.compile(r"^(\([^)]*\) )?\$([0-9]+) = ")
FOLDERS = re.compile(r"(?<![\w.+~-])(?:[A-Za-z]:)?[\w.+~-]*(?:/[\w.+~-]*)*/(?=[\w.+~-])")
EXITED = re.compile(r"exited (normally|with (status|code))")
EVENT = re.compile(r"^Process <pid> (launched: .*|resuming)$")


def normal(line):
    """The line with what differs between machines made neutral."""
    # lldb gives the program a terminal, which ends its lines in CR LF.
    line = line[:-1] if line.endswith("\r") else line
    line = FOLDERS.sub("", line)
    # Compilers place columns differently; lines are what matter.
    line = re.sub(r"(main\.cpp:[0-9]+):[0-9]+", r"\1", line)
    return re.sub(r"([Pp]rocess) [0-9]+", r"\1 <pid>", line).rstrip()


def groups(transcript, prompt):
    """(command, lines answered) in order; lines before the first prompt go
    with the command None."""
    found = [(None, [])]
    lines = transcript.replace("\n    at ", " at ").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for line in lines:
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


def lines_of(grouped, prompt, leftover):
    """Every line, each answer under its command, made neutral; an answer
    of leftover bits as <leftover>. What lldb says of the process as it
    happens (launched, resuming) comes when it comes, before or after the
    program's own lines: it is compared at the end of its command's answer."""
    lines = []
    for command, answered in grouped:
        if command is not None:
            lines.append(prompt + command)
        events = []
        for line in answered:
            line = normal(line)
            value = ANSWER.match(line)
            if value and int(value.group(2)) in leftover:
                line = value.group(0) + "<leftover>"
            if EVENT.match(line):
                events.append("    " + line)
                continue
            lines.append(line if line == transcript.ANY_LINES else "    " + line)
        lines += events
    return lines


def without_addresses(lines):
    return [addresses.ADDRESS.sub("<address>", line) for line in lines]


def tool(context, name):
    return context.debugger(name)


def attached(grouped, context):
    """The session less what only a gdb that starts the program says, for a
    gdb that attaches to one that an emulator started (.ci/arm64): what it
    says before the first command, and its answer to run before the
    program's first line."""
    output = run(context.emulator() + [context.tool("debug_program")], "",
                 timeout=context.allowed(5))[1]
    first = text(output).split("\n")[0]
    kept = [(None, [])]
    for command, answered in grouped[1:]:
        if command == "run" and first in answered:
            answered = answered[answered.index(first):]
        kept.append((command, answered))
    return kept


def replay(block, where, context, name, command_line, echo, first):
    """Runs `command_line` (the debugger's, less the program), whose output
    gives each command after `echo`, and compares it with the session."""
    prompt = "({}) ".format(name)
    session = block["text"]
    shown = groups(session, prompt)
    commands = [command for command, _ in shown if command is not None]
    if not commands or not re.search(r"(^|\n)(\([^)\n]*\) )?\$[0-9]+ = ", session):
        raise Failure(where, "the block holds no {}command, or no answer".format(prompt))
    program = context.tool("debug_program")
    for command in commands:
        command_line += ["-ex" if name == "gdb" else "-o", command]
    status, out, err = run_kept(command_line + [program], where, context.tool("kept_runs"),
                                timeout=15)
    replayed = groups(text(out), echo)
    # What the debugger does before the first command given (lldb's target
    # create) is the session's only where it shows lines before that command.
    while len(replayed) > 1 and replayed[1][0] != commands[0]:
        command, answered = replayed.pop(1)
        if shown[0][1]:
            replayed[0][1].extend([echo + command] + answered)
    if context.tools.get("gdb_attaches"):
        shown, replayed = attached(shown, context), attached(replayed, context)
    leftover = leftover_answers(session, prompt, first)
    expected = lines_of(shown, prompt, leftover)
    got = lines_of(replayed, prompt, leftover)
    matched, pairs = transcript.align(without_addresses(expected), without_addresses(got),
                                      any_text=False)
    # The addresses, numbered along the lines compared on each side.
    written = [line for line in expected if line != transcript.ANY_LINES]
    printed = [got[index] for index in _compared(pairs)]
    if status == 0 and matched and addresses.number(written) == addresses.number(printed):
        output = run(context.emulator() + [program], where, timeout=context.allowed(5))[1]
        own = set(normal(line) for line in text(output).split("\n") if line)
        concealed = transcript.hidden(pairs, lambda line: transcript.must_show(
            line.strip(), own) or bool(EXITED.search(line)))
        if concealed is None:
            return
        index, line = concealed
        nth = expected[:index + 1].count(transcript.ANY_LINES)
        offset = [number for number, written in enumerate(session.split("\n"))
                  if written == transcript.ANY_LINES][nth - 1]
        raise Failure("{}:{}".format(where.rsplit(":", 1)[0], int(where.rsplit(":", 1)[1]) + 1 + offset),
                      "this ... stands for what the program printed or how it exited, "
                      "which a session must show:\n" + line.strip())
    raise Failure(where, "{} exited with {}, and its answers differ from the session's "
                  "(each under its command; folders, columns and process numbers "
                  "left out, addresses numbered by first appearance)".format(name, status),
                  diff.unified(addresses.number(written), addresses.number(_shown(pairs, got)),
                               "as written", "as replayed")
                  + ("\n{}'s error output:\n{}".format(name, text(err)) if status else ""))


def _compared(pairs):
    """The indexes of the printed lines that a written line (not a ...)
    matched."""
    indexes, at = [], 0
    for shown, printed in pairs:
        if printed is None:
            continue
        if shown is not None and shown != transcript.ANY_LINES:
            indexes.append(at)
        at += 1
    return indexes


def _shown(pairs, got):
    """What was printed, less the lines that a ... stood for: the side of
    the diff that the written lines are compared with."""
    lines, at = [], 0
    for shown, printed in pairs:
        if printed is None:
            continue
        if shown != transcript.ANY_LINES:
            lines.append(got[at])
        at += 1
    return lines


def wrong_copies(text):
    """The session with its last answer changed, and with the line that its
    first answer names changed (a line that is neither a value, a frame nor
    source)."""
    from . import last_digit
    answer = last_digit(text, r"\$[0-9]+ = -?[0-9]+\n")
    first = re.search(r"main\.cpp:[0-9]+|line [0-9]+", text)
    return [answer, last_digit(text[:first.end()]) + text[first.end():]]
