"""Each sentence of the page's steps, read claim by claim and each claim
compared with the traced step.

A sentence opens with what the step did, "`line` ran", "`line` called
`f`", "`}` ended `f`" (at the last step, `main`, and the program exited)
or, at the first step, "gdb stands at `f`'s first
line, which has not run yet" (or, where lines that make no code come
first, `int *p;`, "gdb stands at line N, the first line of `f` that runs
code, ..."), then a colon; then claims, joined by ", so ",
", and ", " and ", "; " or ", ", up to its full stop (an opening alone,
"`line` ran.", claims nothing more). Where the trace ends before the
program exits, the first step's sentence is led by one that says where and
why: "This page stops at step N, for the program ran on past 500 stops."
or "..., for `s` is of the type `std::string`, which it does not draw." or
"..., for the program reads its standard input, which the page cannot give
it." or "..., for the program stopped with SIGSEGV (Segmentation fault) as
it ran line N." Each phrase below is a
claim, with the rule that compares it with the trace: the values, which
variable changed (with the references that name it), what was printed,
which branch ran, whose test was false, which frame is new or gone. A
sentence that holds words that no phrase reads fails, for what it says
there is not checked.

The names in a claim are in backticks; a variable is named by its name,
and where several frames have one of that name (a recursion), by the
innermost of them, as the function that runs there sees it. A line of the
source (its code, without a trailing comment: code_of) or of the output
is quoted as Markdown quotes code: in a fence of
one backtick more than the longest run of them in it, with a space inside
each end where it begins or ends with a backtick, or with a space at both
ends (code_span), and read back so (SPAN, quoted). A frame is told from
another by its function and the call that made it, so that a frame that a
call made in the place of one of the same function, between two stops,
is a new one. `faults` gives a sentence's faults.
"""
import re


class Wrong(Exception):
    """A claim that the trace contradicts, or one that cannot be read."""


# What the page writes for a variable that is not yet alive, whose storage
# holds leftover bits that gdb would print as a value.
UNKNOWN = "unknown"

NAME = r"`(\w+)`"
NAMES = r"(`\w+`(?:(?:, | and )`\w+`)*)"
CODE = r"`([^`]+)`"
# A quoted line: a fence of backticks, the text, and a run of as many; one
# claim holds one at most.
SPAN = r"(?P<fence>`+)(?!`)(?P<code>.+?)(?<!`)(?P=fence)(?!`)"
# A value as the page writes it: 1, unknown, &a, null; backticks around it or not.
# An array's value is its elements in braces: {1, 2, 3}; a char's is quoted,
# as C++ writes it: 'y', ' ', ',', '\n', '\x7f'.
VALUE = r"`?(\{[^`{}]*\}|'(?:\\(?:x[0-9a-f]{2}|.)|[^'\\])'|[^`\s,;:]+?)`?(?=$|[\s,;:]|\.$)"
# A signal, with its meaning where the C library knows it: SIGSEGV (Segmentation fault).
SIGNAL = r"(SIG[A-Z0-9]+)(?: \(([^()]+)\))?"
CONNECTORS = (", so ", ", and ", "; ", ", ", " and ")


def names(text):
    return re.findall(r"`(\w+)`", text)


def code_span(text):
    """Text in backticks, as Markdown quotes code: "`a`", "``a`b``",
    "`` `a ``", "`  a  `" (a space at both ends, which quoted() takes off)."""
    fence = "`" * (max(len(run) for run in re.findall("`*", text)) + 1)
    padded = text.startswith("`") or text.endswith("`") or \
        text.startswith(" ") and text.endswith(" ") and text.strip(" ") != ""
    return fence + (" " + text + " " if padded else text) + fence


def quoted(match):
    """The text of the SPAN that a match holds: one space off each end
    where it has one at both and is not all spaces."""
    text = match["code"]
    if text.startswith(" ") and text.endswith(" ") and text.strip(" "):
        return text[1:-1]
    return text


def code_of(line):
    """A line of the source as a sentence quotes it: stripped, and without
    a trailing `//` comment; a `//` in a string or a char literal is kept,
    and a digit separator's quote, 1'000, opens no literal."""
    quote = None
    at = 0
    while at < len(line):
        char = line[at]
        if quote:
            if char == "\\":
                at += 1
            elif char == quote:
                quote = None
        elif char in "\"'":
            token = re.search(r"\w*$", line[:at]).group()
            if not (char == "'" and token[:1].isdigit()):
                quote = char
        elif line.startswith("//", at):
            return line[:at].strip()
        at += 1
    return line.strip()


def first_line(source_lines, number):
    """Whether line `number` is the first of its block that holds more
    than blanks and comments: the line above those ends with a `{`."""
    above = number - 1
    while above > 0 and code_of(source_lines[above - 1]) == "":
        above -= 1
    return above > 0 and code_of(source_lines[above - 1]).endswith("{")


def block_end(source_lines, number):
    """The line that closes the block that line `number` opens: where its
    braces first balance again, as `} else {` closes an if's block, with
    those in literals and comments not counted; None where none does."""
    depth = 0
    for at in range(number, len(source_lines) + 1):
        code = re.sub(r"'(?:\\.|[^'\\])'|\"(?:\\.|[^\"\\])*\"", "",
                      code_of(source_lines[at - 1]))
        for char in code:
            depth += {"{": 1, "}": -1}.get(char, 0)
            if depth == 0 and char == "}":
                return at
    return None


def frame_key(frame):
    """What tells one frame from another: its function, and the call that
    made it (which a trace kept from before the calls were counted lacks)."""
    return frame["function"], frame.get("call")


class Step:
    """A traced step (a view of steps.views), with what a sentence's claims
    refer back to: the function that its opening names, the variables
    that its last claim named, and the value that it says a function
    returned."""

    def __init__(self, views, index, source_lines):
        self.views, self.index, self.source_lines = views, index, source_lines
        self.view = views[index]
        self.previous = views[index - 1] if index else None
        self.following = views[index + 1] if index + 1 < len(views) else None
        self.function = None
        self.named = []
        self.result = None

    def line(self, number):
        """The line's code, as a sentence quotes it (code_of)."""
        return code_of(self.source_lines[number - 1])

    def variable(self, name, view=None):
        found = []
        for frame in (view or self.view)["frames"]:
            here = [v for v in frame["variables"] if v["name"] == name]
            found = here or found
        if len(found) != 1:
            raise Wrong(f"`{name}` is the name of {len(found)} variables at this step, not one")
        return found[0]

    def pointee(self, pointer):
        """The variable that a pointer points at."""
        arrow = self.variable(pointer)["arrow"]
        if not arrow:
            raise Wrong(f"`{pointer}` points at no variable")
        return self.variable(arrow["name"])

    def changed(self):
        """The variables that this step changed."""
        return [v for frame in self.view["frames"] for v in frame["variables"] if v["was"]]

    def printed(self):
        return self.view["output"][len(self.previous["output"]) if self.previous else 0:]

    def functions(self, view):
        return [frame["function"] for frame in view["frames"]] if view else []

    def keys(self, view):
        return [frame_key(frame) for frame in view["frames"]] if view else []

    def branch(self, kinds="if"):
        """Whether the line just run opens an if's block (or a loop's, of
        `kinds`), and whether the line next is inside that block, its
        closing brace too (where the block's locals are destroyed): the
        branch runs."""
        ran = self.view["ran"]
        if ran is None or not re.fullmatch(r"(?:" + kinds + r") \(.*\) \{", self.line(ran)):
            raise Wrong(f"the line just run, {ran}, does not open an if's block"
                        if kinds == "if" else f"the line just run, {ran}, does not open a loop")
        end = block_end(self.source_lines, ran)
        if end is None:
            raise Wrong(f"the block that line {ran} opens does not end")
        return ran < self.view["next"] <= end


def expect(condition, fault):
    if not condition:
        raise Wrong(fault)


def quotes_line_run(step, code):
    ran = step.view["ran"]
    expect(ran is not None, "nothing has run at this step")
    expect(step.line(ran) == code, f"the line just run, {ran}, is `{step.line(ran)}`, "
                                   f"not `{code}`")


# The openings: what the step did.
def stands_at(step, match):
    step.function = match[1]
    expect(step.previous is None, "this is not the first step: a line has run")
    expect(step.functions(step.view)[-1:] == [match[1]],
           f"gdb stands in `{step.functions(step.view)[-1]}`, not `{match[1]}`")
    expect(first_line(step.source_lines, step.view["next"]),
           f"line {step.view['next']} is not `{match[1]}`'s first line: lines that make no "
           "code come before it")


def stands_at_code(step, match):
    """gdb's first stop, past the lines that make no code, `int *p;`."""
    number, function = int(match[1]), match[2]
    expect(step.previous is None, "this is not the first step: a line has run")
    # The first step has one frame.
    expect(step.functions(step.view) == [function],
           f"gdb stands in `{step.functions(step.view)[-1]}`, not `{function}`")
    expect(step.view["next"] == number, f"gdb stands at line {step.view['next']}, not {number}")


def frames_were(step):
    """The frames of the step before and of this one, each its function
    and call, as a fault names them."""
    return f"the frames were {step.keys(step.previous)} and are {step.keys(step.view)}"


def ran(step, match):
    quotes_line_run(step, quoted(match))
    expect(step.keys(step.previous) == step.keys(step.view), f"{frames_were(step)}: one is new "
                                                             "or gone")


def called(step, match):
    function = match[3]
    step.function = function
    quotes_line_run(step, quoted(match))
    before, now = step.keys(step.previous), step.keys(step.view)
    expect(now and now[:-1] == before and now[-1][0] == function,
           f"{frames_were(step)}, not a new frame of `{function}`")


def ended(step, match):
    function = match[3]
    step.function = function
    quotes_line_run(step, quoted(match))
    before, now = step.keys(step.previous), step.keys(step.view)
    expect(before and before[:-1] == now and before[-1][0] == function,
           f"{frames_were(step)}, not `{function}`'s frame gone")


def ended_then_called(step, match):
    ended_function, caller, function, again = match[3], match[4], match[5], match[6]
    step.function = ended_function
    quotes_line_run(step, quoted(match))
    before, now = step.keys(step.previous), step.keys(step.view)
    expect(len(now) >= 2 and now[-2][0] == caller and before[:-1] == now[:-1]
           and before[-1][0] == ended_function and now[-1][0] == function
           and before[-1] != now[-1],
           f"{frames_were(step)}, not `{ended_function}`'s frame gone and `{caller}`'s call "
           f"of `{function}` new")
    expect(not again or function == ended_function, f"`{function}` is not called again: "
                                                    f"the call that ended was `{ended_function}`")


# The claims.
def changed(step, match):
    name, old, new, also = match.groups()
    variable = step.variable(name)
    expect(variable["was"] is not None, f"`{name}` did not change at this step")
    expect((variable["was"], variable["value"]) == (old, new),
           f"`{name}` changed from {variable['was']} to {variable['value']}, not from {old} "
           f"to {new}")
    # The references that name it, each changed with it.
    for other in names(also or ""):
        reference = step.variable(other)
        expect(reference["alias"] == name and variable["alias"] is None,
               f"`{other}` is not a reference to `{name}`")
        expect((reference["was"], reference["value"]) == (old, new),
               f"`{other}` changed from {reference['was']} to {reference['value']}")
    step.named = [name]


def first_value(step, match):
    expect(len(step.named) == 1, "\"its first value\" follows no change of one variable")
    variable = step.variable(step.named[0])
    expect(variable["was"] == UNKNOWN, f"`{step.named[0]}` had the value {variable['was']} before")


def printed(step, match):
    lines = step.printed().splitlines()
    expect(quoted(match) in lines, f"the step printed {lines}, not {match[0][len('it printed '):]}")


def printed_empty(step, match):
    lines = step.printed().splitlines()
    expect("" in lines, f"the step printed {lines}, and none is empty")


def flushed(step, match):
    # The page's output is a terminal's, which the C library writes out a
    # line at a time: there a line ended with '\n' reaches the output at
    # its step too. But the same line sent to a file or a pipe waits in
    # memory, as the lesson teaches; "flushed the line" says what the
    # line's own code does wherever its output goes, so it belongs to
    # std::endl alone.
    expect(step.printed().endswith("\n"), "the step printed no whole line that reached the "
                                          "output")
    ran = step.view["ran"]
    expect(ran is not None and "std::endl" in step.line(ran),
           f"no line that ran at this step ends its line with `std::endl`, so none flushed it "
           f"(line {ran})")


def frame_new(step, match):
    expect(step.function and step.functions(step.view)[-1:] == [step.function]
           and len(step.view["frames"]) > len(step.functions(step.previous)),
           "no frame is new at this step")


def parameters(step, match):
    frame_new(step, match)
    # At a frame's first stop its locals have no value yet; its parameters do.
    given = [v for v in step.view["frames"][-1]["variables"] if v["value"] != UNKNOWN]
    pointed = [(v["arrow"] or {}).get("name") for v in given]
    expect(pointed == names(match[1]), f"`{step.function}`'s parameters point at {pointed}, "
                                       f"not at {names(match[1])}")


def holds(step, match):
    value = step.variable(match[1])["value"]
    expect(value == match[2], f"`{match[1]}` holds {value}, not {match[2]}")
    step.named = [match[1]]


def no_value(step, match):
    step.named = names(match[1]) or [match[1]]
    for name in step.named:
        value = step.variable(name)["value"]
        expect(value == UNKNOWN, f"`{name}` has the value {value}")
        expect(not step.variable(name).get("unset"), f"`{name}` is alive: it was declared "
                                                 "without a value, and is unset")


def unset(step, match):
    step.named = names(match[1])
    expect((len(step.named) == 1) == (match[2] == "is"), f"\"{match[2]}\" for "
                                                          f"{len(step.named)} variables")
    for name in step.named:
        variable = step.variable(name)
        expect(variable["value"] == UNKNOWN and variable.get("unset"),
               f"`{name}` is not alive and unset: it holds {variable['value']}" +
               ("" if variable.get("unset") else ", not yet alive"))


def leftovers(step, match):
    expect(step.named, "\"their bits\" follows no variables")
    for name in step.named:
        value = step.variable(name)["value"]
        expect(value == UNKNOWN, f"`{name}` has the value {value}, not leftover bits")
    expect((len(step.named) == 1) == (match[1] == "its"), f"\"{match[1]} bits\" for "
                                                          f"{len(step.named)} variables")


def only_change(step, pointee):
    """The one variable that the step changed, which must be `pointee`."""
    changes = step.changed()
    expect([v["name"] for v in changes] == [pointee["name"]],
           f"the step changed {[v['name'] for v in changes]}, not `{pointee['name']}` alone")


def read_through(step, match):
    kind, pointer, target = match.groups()
    read = step.pointee(pointer)
    expect(read["name"] == target, f"`{pointer}` points at `{read['name']}`, not `{target}`")
    expect(read["type"] == kind, f"`{target}`'s type is `{read['type']}`, not `{kind}`")
    changes = step.changed()
    expect(len(changes) == 1 and changes[0]["value"] == read["value"],
           f"the step did not copy `{target}`'s {read['value']} into one variable")


def copied_between(step, match):
    kind, source, destination = match.groups()
    read, written = step.pointee(source), step.pointee(destination)
    for variable in (read, written):
        expect(variable["type"] == kind, f"`{variable['name']}`'s type is "
                                         f"`{variable['type']}`, not `{kind}`")
    only_change(step, written)
    expect(written["value"] == read["value"], f"`{written['name']}` holds {written['value']}, "
                                              f"and `{read['name']}` {read['value']}")


def copied_into(step, match):
    source, kind, destination = match.groups()
    read, written = step.variable(source), step.pointee(destination)
    expect(written["type"] == kind, f"`{written['name']}`'s type is `{written['type']}`, "
                                    f"not `{kind}`")
    only_change(step, written)
    expect(written["value"] == read["value"], f"`{written['name']}` holds {written['value']}, "
                                              f"and `{source}` {read['value']}")


def both_hold(step, match):
    step.named = names(match[1])
    expect(len(step.named) == 2, f"\"both\" names {len(step.named)} variables")
    for name in step.named:
        value = step.variable(name)["value"]
        expect(value == match[2], f"`{name}` holds {value}, not {match[2]}")


def only_keeps(step, match):
    name, value = match.groups()
    expect(step.variable(name)["value"] == value, f"`{name}` holds "
                                                  f"{step.variable(name)['value']}, not {value}")
    others = [v["name"] for frame in step.view["frames"] for v in frame["variables"]
              if v["name"] != name and v["value"] == value]
    expect(not others, f"{others} hold {value} too")
    expect(any(v["was"] == value for v in step.changed()),
           f"the step overwrote no {value}")


def exchanged(step, match):
    pair = names(match[1])
    expect(len(pair) == 2, f"an exchange of {len(pair)} variables")

    def valued(view, name):
        held = [v for frame in view["frames"] for v in frame["variables"] if v["name"] == name]
        return len(held) == 1 and held[0]["value"] != UNKNOWN
    first = next((view for view in step.views if all(valued(view, n) for n in pair)), None)
    expect(first is not None, f"`{pair[0]}` and `{pair[1]}` never both have a value")
    then = [step.variable(n, first)["value"] for n in pair]
    now = [step.variable(n)["value"] for n in pair]
    expect(then[0] != then[1] and now == then[::-1],
           f"`{pair[0]}` and `{pair[1]}` held {then} first, and hold {now} now")


def gone(step, match):
    expect(step.function and step.previous, "\"its frame\" follows no function")
    before, now = step.keys(step.previous), step.keys(step.view)
    # In a recursion, the innermost of its frames: the one at that depth
    # stands no more, and those that called it do.
    depths = [depth for depth, key in enumerate(before) if key[0] == step.function]
    depth = depths[-1] if depths else None
    expect(depths and now[:depth] == before[:depth] and now[depth:depth + 1] != [before[depth]],
           f"`{step.function}`'s frame is not gone")
    held = [v["name"] for v in step.previous["frames"][depth]["variables"]]
    expect(held == names(match[1]), f"`{step.function}`'s frame held {held}, not "
                                    f"{names(match[1])}")


def takes_place(step, match):
    before, now = step.keys(step.previous), step.keys(step.view)
    expect(now and len(now) == len(before) and now[:-1] == before[:-1]
           and now[-1][0] == before[-1][0] == match[1] and now[-1] != before[-1],
           f"{frames_were(step)}, not a frame of `{match[1]}` made in the place of one of the "
           "same function")


def goes_on(step, match):
    function = match[1]
    now, before = step.view["frames"], (step.previous or {"frames": []})["frames"]
    expect(len(before) >= 2 and before[-2]["function"] == function
           and [f["function"] for f in now][-1:] == [function],
           f"`{function}` is not the caller that a call returned to")
    expect(now[-1]["line"] > before[-2]["line"],
           f"`{function}` stands at line {now[-1]['line']}, not after the call at line "
           f"{before[-2]['line']}")


def lines_written(step, match):
    output = step.view["output"]
    expect(len(output.splitlines()) == 2 and output.endswith("\n"),
           f"the output so far is {len(output.splitlines())} lines, not two whole ones")


def failed(step, match):
    stream, passed = match[1], match[2] == " not"
    ran = step.view["ran"]
    expect(ran is not None and step.line(ran) == f"if (!{stream}) {{",
           f"the line just run does not test `{stream}`")
    expect(step.branch() != passed, f"the branch for a failed `{stream}` "
                                    f"{'runs' if step.branch() else 'is passed over'}")


def test_false(step, match):
    loop = match[1] == "the loop ends"
    expect(step.keys(step.previous) == step.keys(step.view), f"{frames_were(step)}: the line "
                                                             "next is in another frame")
    expect(not step.branch("for|while" if loop else "if"),
           f"the {'loop' if loop else 'if'}'s block runs: line {step.view['next']} is next")


def stopped_here(step, match):
    """The last step of a trace that a signal ended: where, and with which."""
    stopped = step.view["stopped"]
    said = dict({"why": "signal", "signal": match[1]}, **({"meaning": match[2]} if match[2]
                                                          else {}))
    expect(stopped == said, f"the program stopped for {stopped}, not for {said}")
    expect(int(match[3]) == step.view["next"], f"the line marked next is {step.view['next']}, "
                                               f"not {match[3]}")


def branch(step, match):
    runs = match[1] == "runs"
    expect(step.branch() == runs, f"the if's branch {'runs' if step.branch() else 'is passed over'}"
                                  f": line {step.view['next']} is next")


def result(step, match):
    value, function = match.groups()
    ran = step.view["ran"]
    expect(ran is not None and step.line(ran) == f"return {value};",
           f"the line just run does not return {value}")
    expect(step.functions(step.view)[-1:] == [function], f"`{function}` is not the function "
                                                         "that returned")
    step.function = function
    step.result = value


def exit_status(step, match):
    function = match[1]
    expect(step.functions(step.view) == [function], f"`{function}` is not the one frame left, "
                                                    "whose result is the exit status")
    expect(step.line(step.view["next"]) == "}", f"the line next, {step.view['next']}, is not "
                                                "a }")
    following = step.following
    expect(following is not None and following["next"] is None,
           "the program goes on after the } next")
    expect(str(following["exit_status"]) == step.result,
           f"the program exited with status {following['exit_status']}, not with "
           f"`{function}`'s result, {step.result or 'which no claim gives'}")


def waits(step, match):
    function = match[1]
    callers = step.functions(step.view)[:-1]
    expect(callers[-1:] == [function], f"`{function}` is not the caller of the function that "
                                       f"runs; the callers are {callers}")


def no_variables(step, match):
    frames = [f for f in step.view["frames"] if f["function"] == match[1]]
    expect(frames, f"`{match[1]}` has no frame at this step")
    held = [v["name"] for v in frames[-1]["variables"]]
    expect(not held, f"`{match[1]}` has the variables {held}")


def stops_here(views, match):
    """The leading sentence of a trace that ends early: at its last step,
    and why."""
    last = views[-1]
    stopped = last.get("stopped")
    expect(stopped is not None, "the trace does not end early: the program exited")
    expect(int(match[1]) == len(views), f"the page has {len(views)} steps, not {match[1]}")
    if match[6] is not None:
        said = dict({"why": "signal", "signal": match[6]},
                    **({"meaning": match[7]} if match[7] else {}))
        expect(stopped == said, f"the trace ends for {stopped}, not for {said}")
        expect(int(match[8]) == last["next"], f"the program stopped as it ran line "
                                              f"{last['next']}, not {match[8]}")
    elif match[5] is not None:
        expect(stopped == {"why": "input"}, f"the trace ends for {stopped}, not where the "
                                            "program reads its standard input")
    elif match[2] is not None:
        expect(stopped == {"why": "stops", "stops": int(match[2])},
               f"the trace ends for {stopped}, not past {match[2]} stops")
    else:
        expect(stopped == {"why": "type", "name": match[3], "type": match[4]},
               f"the trace ends for {stopped}, not for `{match[3]}`'s type `{match[4]}`")


def dangling(step, match):
    value = step.variable(match[1])["value"]
    expect(value == "dangling", f"`{match[1]}` holds {value}")
    expect(step.previous is not None and step.variable(match[1], step.previous)["value"]
           != "dangling", f"`{match[1]}` was dangling already")


def exited(step, match):
    status = step.view["exit_status"]
    expect(status is not None, "the program has not exited at this step")
    expect(not step.view["frames"], "a frame is left, so the program has not exited")
    expect(match[1] == str(status), f"the program exited with status {status}, not {match[1]}")


OPENINGS = [
    (r"gdb stands at " + NAME + r"'s first line, which has not run yet", stands_at),
    (r"gdb stands at line (\d+), the first line of " + NAME + r" that runs code, which has "
     r"not run yet", stands_at_code),
    (SPAN + r" ran", ran),
    (SPAN + r" called " + NAME, called),
    (SPAN + r" ended " + NAME, ended),
    (SPAN + r" ended " + NAME + r", and " + NAME + r" went on to call " + NAME + "( again)?",
     ended_then_called),
]

CLAIMS = [
    (NAME + r" changed from " + VALUE + r" to " + VALUE + r"(?: \(also named " + NAMES + r"\))?",
     changed),
    (r"its first value", first_value),
    (r"it printed " + SPAN, printed),
    (r"it printed an empty line", printed_empty),
    (r"flushed the line", flushed),
    (r"its frame is new", frame_new),
    (r"its parameters start as copies of the addresses of " + NAMES, parameters),
    (NAME + r" holds " + VALUE, holds),
    (NAME + r" is not yet alive", no_value),
    (NAMES + r" already have their storage, but are not yet alive", no_value),
    (r"(its|their) bits are leftovers, shown as " + UNKNOWN, leftovers),
    (NAMES + r" (is|are) alive but unset", unset),
    (r"its test was false, so (its block is passed over|the loop ends)", test_false),
    (r"here the program stopped with " + SIGNAL + r" as it ran line (\d+), the line marked next",
     stopped_here),
    (r"it read the " + CODE + " that " + NAME + r" points at, " + NAME, read_through),
    (r"the " + CODE + " that " + NAME + r" points at was copied into the one that " + NAME
     + " points at", copied_between),
    (NAME + r" was copied into the " + CODE + " that " + NAME + " points at", copied_into),
    (NAMES + r" now both hold " + VALUE, both_hold),
    (r"only " + NAME + r" keeps the " + VALUE, only_keeps),
    (NAMES + r" are exchanged", exchanged),
    (r"with " + NAMES + r" exchanged", exchanged),
    (r"its frame, with " + NAMES + r", is gone", gone),
    (r"a new frame of " + NAME + r" takes its place", takes_place),
    (NAME + r" goes on after the call", goes_on),
    (NAME + r" waits on the call", waits),
    (r"the program exited with status " + VALUE, exited),
    (NAME + r" has no variables", no_variables),
    (NAME + r" is left dangling", dangling),
    (r"both lines were written", lines_written),
    (CODE + r" has( not)? failed", failed),
    (r"the error branch (is passed over|runs)", branch),
    (VALUE + r" is " + NAME + r"'s result", result),
    (r"the status that the program exits with once the `}` that is next has ended " + NAME
     + r"'s frame", exit_status),
]


STOPS = re.compile(r"This page stops at step (\d+), for (?:the program ran on past (\d+) stops|"
                   + NAME + r" is of the type " + CODE + r", which it does not draw|"
                   r"(the program reads its standard input), which the page cannot give it|"
                   r"the program stopped with " + SIGNAL + r" as it ran line (\d+))\. ")


def longest(rules, sentence, at):
    """The rule whose phrase is longest at `at`, and its match; None."""
    found = [(match, check) for pattern, check in rules
             for match in [re.compile(pattern).match(sentence, at)] if match]
    return max(found, key=lambda pair: pair[0].end(), default=None)


def claims(sentence):
    """The sentence read: its claims, each (phrase's match, rule), and the
    words that no rule reads, or None."""
    read = []
    found = longest(OPENINGS, sentence, 0)
    if not found:
        return read, sentence
    read.append(found)
    at = found[0].end()
    if sentence[at:] == ".":
        return read, None
    if not sentence.startswith(": ", at):
        return read, sentence[at:]
    at += 2
    while True:
        found = longest(CLAIMS, sentence, at)
        if not found:
            return read, sentence[at:]
        read.append(found)
        at = found[0].end()
        if sentence[at:] == ".":
            return read, None
        joined = next((c for c in CONNECTORS if sentence.startswith(c, at)), None)
        if not joined:
            return read, sentence[at:]
        at += len(joined)


def faults(views, index, sentence, source_lines):
    """What the sentence of step `index` (from 0) claims wrongly, and the
    words of it that no rule reads."""
    step = Step(views, index, source_lines)
    found = []
    stops = STOPS.match(sentence)
    if stops:
        try:
            expect(index == 0, "only the first step says where the page stops")
            stops_here(views, stops)
        except Wrong as wrong:
            found.append(f"\"{stops[0].strip()}\": {wrong}")
        sentence = sentence[stops.end():]
    elif index == 0 and views[-1].get("stopped"):
        found.append(f"it does not say where and why the page stops, as the trace ends "
                     f"early: {views[-1]['stopped']}")
    read, unread = claims(sentence)
    for match, check in read:
        try:
            check(step, match)
        except Wrong as wrong:
            found.append(f"\"{match[0]}\": {wrong}")
    if unread is not None:
        found.append(f"no rule reads what it claims in {unread!r}")
    return found
