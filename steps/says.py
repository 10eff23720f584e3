"""What the page says at each step of a trace (gdb_trace.py), made by rules
from the trace alone, in the words that the page's sentence check reads
(tests/page/sentences.py): what ran ("`line` ran", "`line` called `f`",
"`line` ended `f`", "`line` ended `f`, and `main` went on to call `g`", or
"... `f` again", whose new frame takes the old one's place), then each
claim, joined by "; ": a frame that is new
or gone, an if's or a loop's test that was false, a new frame's
variables, one declared without a value that is alive but unset, each
change with its old value, a pointer left dangling by a frame that is
gone, each line printed, and the exit status once the program has exited.
Each line of the source (its code, without a trailing comment) or of the
output is quoted as Markdown quotes code (code_span). Where the trace
ends early, the first step's sentence opens by saying why, and where a
signal stopped the program, the last step says so too."""

import re

UNKNOWN = "unknown"
# The characters that a C++ character literal writes with a backslash.
ESCAPES = {"\0": "\\0", "\t": "\\t", "\n": "\\n", "\r": "\\r", "'": "\\'", "\\": "\\\\"}


def char_literal(char):
    """A char as C++ writes it: 'y', ' ', '\\n'; any other that is not
    printable ASCII by its code, '\\x7f'."""
    if char in ESCAPES:
        return "'" + ESCAPES[char] + "'"
    if not " " <= char <= "~":
        return "'\\x{:02x}'".format(ord(char))
    return "'" + char + "'"


def value_text(variable):
    """A variable's value as the page writes it (see valueText in the
    page's script)."""
    value = variable["value"]
    if value is None:
        return UNKNOWN
    if "points_at" in variable:
        target = variable["points_at"]
        if target:
            return "&" + target["name"] + ("[{}]".format(target["index"]) if "index" in target
                                           else "")
        if variable.get("dangling"):
            return "dangling"
        return "null" if int(value, 16) == 0 else value
    if isinstance(value, list):
        return "{" + ", ".join(value_text({"value": element}) for element in value) + "}"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        return char_literal(value)
    return str(value)


def code_span(text):
    """Text in backticks, as Markdown quotes code: fenced by one backtick
    more than the longest run of them in it, and with a space inside each
    end where it begins or ends with a backtick, or with a space at both
    ends, which the reading would otherwise take off ("``a`b``",
    "`` `a ``", "`  a `")."""
    fence = "`" * (max(len(run) for run in re.findall("`*", text)) + 1)
    padded = text.startswith("`") or text.endswith("`") or \
        text.startswith(" ") and text.endswith(" ") and text.strip(" ") != ""
    return fence + (" " + text + " " if padded else text) + fence


def code_of(line):
    """A line of the source as a sentence quotes it: stripped, and without
    a trailing `//` comment, which never runs; a `//` inside a
    string or a char literal is kept ("a//b", '/'), and so is a digit
    separator's quote, 1'000, which opens no literal."""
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
    than blanks and comments: the line above those ends with the block's
    `{`. Where it is not, the lines between make no code (`int *p;`), for
    gdb's first stop in a function is at the first line that does."""
    above = number - 1
    while above > 0 and code_of(source_lines[above - 1]) == "":
        above -= 1
    return above > 0 and code_of(source_lines[above - 1]).endswith("{")


def block_end(source_lines, number):
    """The line where the block that line `number` opens, with the `{`
    that ends it, is closed: where its braces first balance again, as
    `} else {` closes an if's block. None where it never does. Braces in
    literals and comments are not counted."""
    depth = 0
    for at in range(number, len(source_lines) + 1):
        code = re.sub(r"'(?:\\.|[^'\\])'|\"(?:\\.|[^\"\\])*\"", "",
                      code_of(source_lines[at - 1]))
        for char in code:
            depth += {"{": 1, "}": -1}.get(char, 0)
            if depth == 0 and char == "}":
                return at
    return None


def passed_over(source_lines, ran, following):
    """What a line just run, of an if or a loop that opens a block, did
    where the line next (`following`, in the same frame) lies outside the
    block: its test was false. None where it is no such line, or the block
    runs."""
    code = code_of(source_lines[ran - 1])
    kind = re.fullmatch(r"(if|for|while) \(.*\) \{", code)
    if not kind:
        return None
    end = block_end(source_lines, ran)
    if end is None or ran < following <= end:
        return None
    return "its block is passed over" if kind[1] == "if" else "the loop ends"


def listed(names):
    """`a`, `a` and `b`, `a`, `b` and `c`."""
    quoted = ["`{}`".format(name) for name in names]
    return quoted[0] if len(quoted) == 1 else ", ".join(quoted[:-1]) + " and " + quoted[-1]


def signal_named(stopped):
    """SIGSEGV (Segmentation fault), or SIGSEGV where its meaning is not known."""
    return stopped["signal"] + (" ({})".format(stopped["meaning"]) if "meaning" in stopped
                                else "")


def why_stopped(stopped, count, line):
    if stopped["why"] == "input":
        return "This page stops at step {}, for the program reads its standard input, which " \
               "the page cannot give it. ".format(count)
    if stopped["why"] == "signal":
        return "This page stops at step {}, for the program stopped with {} as it ran line " \
               "{}. ".format(count, signal_named(stopped), line)
    if stopped["why"] == "stops":
        return "This page stops at step {}, for the program ran on past {} stops. ".format(
            count, stopped["stops"])
    return "This page stops at step {}, for `{}` is of the type `{}`, which it does not " \
           "draw. ".format(count, stopped["name"], stopped["type"])


def frame_key(frame):
    """What tells one frame from another: its function, and the call that
    made it (which a trace kept from before the calls were counted lacks)."""
    return frame["function"], frame.get("call")


def sentence(steps, index, source_lines):
    """The sentence of step `index` (from 0)."""
    step = steps[index]
    previous = steps[index - 1] if index else None
    now = [frame_key(frame) for frame in step["frames"]]
    before = [frame_key(frame) for frame in previous["frames"]] if previous else []
    kept = 0
    while kept < min(len(now), len(before)) and now[kept] == before[kept]:
        kept += 1
    new, gone = now[kept:], before[kept:]
    claims = []
    if previous is None and first_line(source_lines, step["line"]):
        opening = "gdb stands at `{}`'s first line, which has not run yet".format(now[-1][0])
    elif previous is None:
        opening = "gdb stands at line {}, the first line of `{}` that runs code, which has not " \
                  "run yet".format(step["line"], now[-1][0])
    else:
        code = code_span(code_of(source_lines[previous["line"] - 1]))
        if len(new) == 1 and not gone:
            opening = "{} called `{}`".format(code, new[0][0])
            claims.append("its frame is new")
            claims.append("`{}` waits on the call".format(now[-2][0]))
        elif len(gone) == 1 and not new:
            opening = "{} ended `{}`".format(code, gone[0][0])
            held = [variable["name"] for variable in previous["frames"][-1]["variables"]]
            if held:
                claims.append("its frame, with {}, is gone".format(listed(held)))
            if now and step["frames"][-1]["line"] > previous["frames"][-2]["line"]:
                claims.append("`{}` goes on after the call".format(now[-1][0]))
        elif len(gone) == len(new) == 1 and kept:
            # A call's argument was a call, or a line made two calls: the
            # one ended, and the caller's line went on to the other, between
            # two stops.
            again = new[0][0] == gone[0][0]
            opening = "{} ended `{}`, and `{}` went on to call `{}`{}".format(
                code, gone[0][0], now[-2][0], new[0][0], " again" if again else "")
            held = [variable["name"] for variable in previous["frames"][-1]["variables"]]
            if held:
                claims.append("its frame, with {}, is gone".format(listed(held)))
            if again:
                claims.append("a new frame of `{}` takes its place".format(new[0][0]))
        else:
            opening = "{} ran".format(code)
            test = not new and not gone and passed_over(source_lines, previous["line"],
                                                        step["line"])
            if test:
                claims.append("its test was false, so " + test)
    old = {}
    for depth, frame in enumerate(previous["frames"] if previous else []):
        for variable in frame["variables"]:
            old[depth, frame_key(frame), variable["name"]] = variable
    unborn, unset = [], []
    # Each change as [name, old, new, the references that name it too,
    # where it refers to]; the changes of the variables, by frame and name.
    changes, targets = [], {}
    for depth, frame in enumerate(step["frames"]):
        for variable in frame["variables"]:
            was = old.get((depth, frame_key(frame), variable["name"]))
            if variable.get("unset") and not (was or {}).get("unset"):
                unset.append(variable["name"])
            elif was is None:
                if variable["value"] is None:
                    unborn.append(variable["name"])
                else:
                    claims.append("`{}` holds {}".format(variable["name"], value_text(variable)))
            elif was["value"] != variable["value"]:
                change = [variable["name"], value_text(was), value_text(variable), [],
                          variable.get("refers_to")]
                changes.append(change)
                claims.append(change)
                if "refers_to" not in variable:
                    targets[frame["function"], variable["name"]] = change
            elif value_text(variable) == "dangling" != value_text(was):
                claims.append("`{}` is left dangling".format(variable["name"]))
    # An int changed through a reference is one change, said once, of the
    # variable that the reference names.
    for change in changes:
        target = change[4] and "index" not in change[4] and \
            targets.get((change[4]["frame"], change[4]["name"]))
        if target and target[1:3] == change[1:3]:
            target[3].append(change[0])
            claims = [claim for claim in claims if claim is not change]
    claims = [claim if isinstance(claim, str) else "`{}` changed from {} to {}{}".format(
        claim[0], claim[1], claim[2], " (also named {})".format(listed(claim[3])) if claim[3]
        else "") for claim in claims]
    if len(unborn) == 1:
        claims.append("`{}` is not yet alive".format(unborn[0]))
    elif unborn:
        claims.append("{} already have their storage, but are not yet alive, so their bits "
                      "are leftovers, shown as unknown".format(listed(unborn)))
    if unset:
        claims.append("{} {} alive but unset, so {} bits are leftovers, shown as unknown".format(
            listed(unset), "is" if len(unset) == 1 else "are", "its" if len(unset) == 1
            else "their"))
    printed = step["output"][len(previous["output"]) if previous else 0:]
    claims += ["it printed " + code_span(line) if line else "it printed an empty line"
               for line in printed.splitlines()]
    if step.get("exit_status") is not None:
        claims.append("the program exited with status {}".format(step["exit_status"]))
    # The first step's leading sentence says so where it is the last too.
    if step.get("stopped", {}).get("why") == "signal" and index:
        claims.append("here the program stopped with {} as it ran line {}, the line marked "
                      "next".format(signal_named(step["stopped"]), step["line"]))
    if previous is None and not claims:
        claims.append("`{}` has no variables".format(now[-1][0]))
    said = opening + ": " + "; ".join(claims) + "." if claims else opening + "."
    stopped = steps[-1].get("stopped")
    if index == 0 and stopped:
        said = why_stopped(stopped, len(steps), steps[-1]["line"]) + said
    return said


def sentences(steps, source_lines):
    return [sentence(steps, index, source_lines) for index in range(len(steps))]
