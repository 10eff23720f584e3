"""A debugger session, replayed: the commands after each prompt run in the
debugger against the debug build, and every line that it answers compared,
each under the command that produced it. Only what differs from machine to
machine is made neutral: folders (a path keeps its last part), columns,
process numbers, and addresses, numbered by first appearance. A line ...
stands for any lines, but never for the program's own output or its exit."""

import re

from ..core import addresses, diff, transcript
from ..core.failure import Failure, Problem
from ..core.run import run, run_kept, text

SOURCE_LINE = re.compile(r"^(-> +)?[0-9]+ *\t(.*)$")
PRINT = re.compile(r"^(p|print) ([A-Za-z_]+)$")
ANSWER = re.compile(r"^(\([^)]*\) )?\$([0-9]+) = ")
FOLDERS = re.compile(r"(?<![\w.+~-])(?:[A-Za-z]:)?[\w.+~-]*(?:/[\w.+~-]*)*/(?=[\w.+~-])")
EXITED = re.compile(r"exited (normally|with (status|code))")
EVENT = re.compile(r"^Process <pid> (launched: .*|resuming)$")


def normal(line):
    """The line with what differs between machines made neutral."""
    line = FOLDERS.sub("", line)
    # Compilers place columns differently; lines are what matter.
    line = re.sub(r"(main\.cpp:[0-9]+):[0-9]+", r"\1", line)
    # lldb gives the program a terminal, which ends its lines in CR LF: the
    # CR goes with the spaces at the end.
    return re.sub(r"([Pp]rocess) [0-9]+", r"\1 <pid>", line).rstrip()


class Line:
    """A line of a session or of what the debugger printed: its text as it
    stands (a frame that gdb breaks before "at" is one line of two), and
    the number of its first line, in the document or in the output."""

    def __init__(self, text, number):
        self.text = text
        self.number = number


def groups(transcript, prompt, first=1):
    """(command, its Line, [Line answered]) in order; lines before the first
    prompt go with the command None. `first` is the number of the
    transcript's first line."""
    found = [(None, None, [])]
    lines = transcript.split("\n")
    if lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, first):
        if line.startswith("    at ") and found[-1][2]:
            found[-1][2][-1].text += "\n" + line
        elif line.startswith(prompt):
            found.append((line[len(prompt):], Line(line, number), []))
        else:
            found[-1][2].append(Line(line, number))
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
    """Every line, each answer under its command, as (neutral, Line): the
    line with what differs between machines made neutral, and as it
    stands; an answer of leftover bits as <leftover>. What lldb says of the
    process as it happens (launched, resuming) comes when it comes, before
    or after the program's own lines: it is compared at the end of its
    command's answer."""
    lines = []
    for command, said, answered in grouped:
        if command is not None:
            lines.append((prompt + command, Line(prompt + command, said.number)))
        events = []
        for line in answered:
            neutral = normal(line.text.replace("\n    at ", " at "))
            value = ANSWER.match(neutral)
            if value and int(value.group(2)) in leftover:
                neutral = value.group(0) + "<leftover>"
            if EVENT.match(neutral):
                events.append(("    " + neutral, line))
                continue
            lines.append((neutral if neutral == transcript.ANY_LINES else "    " + neutral, line))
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
    kept = [(None, None, [])]
    for command, said, answered in grouped[1:]:
        texts = [line.text for line in answered]
        if command == "run" and first in texts:
            answered = answered[texts.index(first):]
        kept.append((command, said, answered))
    return kept


MADE_NEUTRAL = ("compared with folders, columns and process numbers left out, and "
                "addresses numbered by first appearance")


def replay(block, where, context, name, command_line, echo, first):
    """Runs `command_line` (the debugger's, less the program), whose output
    gives each command after `echo`, and compares it with the session;
    returns the problems."""
    prompt = "({}) ".format(name)
    session = block["text"]
    shown = groups(session, prompt)
    commands = [command for command, _, _ in shown if command is not None]
    if not commands or not re.search(r"(^|\n)(\([^)\n]*\) )?\$[0-9]+ = ", session):
        raise Failure(where, "the block holds no {}command, or no answer".format(prompt))
    program = context.tool("debug_program")
    for command in commands:
        command_line += ["-ex" if name == "gdb" else "-o", command]
    status, out, err = run_kept(command_line + [program], where, context.tool("kept_runs"),
                                timeout=15)

    def own():
        output = run(context.emulator() + [program], where, timeout=context.allowed(5))[1]
        return set(normal(line) for line in text(output).split("\n") if line)

    attach = (lambda grouped: attached(grouped, context)) if context.tools.get("gdb_attaches") \
        else None
    return compare(where, session, name, (status, text(out), text(err)), echo, first, own, attach)


def compare(where, session, name, answered, echo, first, own, attach=None):
    """The problems of the session, the block at `where`, against what the
    debugger answered, (status, output, error output), its commands given
    after `echo`: at the first answer that differs, or at a ... that stands
    for what the program printed (own(), its lines, made neutral) or how it
    exited. `attach`, for a gdb that attaches to a program that an emulator
    started, leaves out what only a gdb that starts it says."""
    status, out, err = answered
    prompt = "({}) ".format(name)
    shown = groups(session, prompt)
    commands = [command for command, _, _ in shown if command is not None]
    replayed = groups(out, echo)
    for _, said, _ in replayed[1:]:
        said.text = prompt + said.text[len(echo):]
    # What the debugger does before the first command given (lldb's target
    # create) is the session's only where it shows lines before that command.
    while len(replayed) > 1 and replayed[1][0] != commands[0]:
        _, said, lines = replayed.pop(1)
        if shown[0][2]:
            replayed[0][2].extend([said] + lines)
    if attach:
        shown, replayed = attach(shown), attach(replayed)
    leftover = leftover_answers(session, prompt, first)
    expected = lines_of(shown, prompt, leftover)
    got = lines_of(replayed, prompt, leftover)
    keys = [key for key, _ in expected]
    matched, pairs = transcript.align_indexes(without_addresses(keys),
                                              without_addresses([key for key, _ in got]),
                                              any_text=False)
    # The addresses, numbered along the lines compared on each side.
    compared = [(i, j) for i, j in pairs if i is not None and j is not None
                and keys[i] != transcript.ANY_LINES]
    numbered = dict(zip((i for i, _ in compared), addresses.number([keys[i] for i, _ in compared])))
    numbered_got = dict(zip((j for _, j in compared),
                            addresses.number([got[j][0] for _, j in compared])))
    same = all(numbered[i] == numbered_got[j] for i, j in compared)
    document, fence = name_of(where), int(where.rpartition(":")[2])
    if status == 0 and matched and same:
        printed = None
        for i, j in pairs:
            if i is None or j is None or keys[i] != transcript.ANY_LINES:
                continue
            printed = own() if printed is None else printed
            line = got[j][0].strip()
            if transcript.must_show(line, printed) or EXITED.search(line):
                return [Problem(document, fence + expected[i][1].number, "this ... stands for "
                                "what the program printed or how it exited, which a session "
                                "must show:\n" + got[j][1].text)]
        return []
    line, hunks = diff.at_lines(
        pairs, [shown_line.text for _, shown_line in expected],
        [got_line.text for _, got_line in got],
        [shown_line.number + fence for _, shown_line in expected], fence + len(session.split("\n")),
        equal=lambda i, j: numbered[i] == numbered_got[j])
    if line is None:
        line = fence
    return [Problem(document, line, "{} exited with {}, and its answers differ from the "
                    "session's ({})".format(name, status, MADE_NEUTRAL),
                    "--- {} as written\n+++ as replayed\n{}".format(document, hunks)
                    + ("\n{}'s error output:\n{}".format(name, err) if status else ""))]


def name_of(where):
    return where.rpartition(":")[0]


def wrong_copies(text):
    """The session with its last answer changed, and with the line that its
    first answer names changed (a line that is neither a value, a frame nor
    source)."""
    from . import last_digit
    answer = last_digit(text, r"\$[0-9]+ = -?[0-9]+\n")
    first = re.search(r"main\.cpp:[0-9]+|line [0-9]+", text)
    return [answer, last_digit(text[:first.end()]) + text[first.end():]]
