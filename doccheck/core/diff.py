"""Unified diffs with every byte visible: spaces and tabs as they are, a
carriage return as \\r, any other control character as \\xNN, and a last
line without its line end marked as diff marks it."""

import difflib

NO_NEWLINE = "\\ No newline at end of file"


def visible(line):
    """One line, without its line feed, with invisible bytes spelt out."""
    out = []
    for char in line:
        if char == "\r":
            out.append("\\r")
        elif char != "\t" and (ord(char) < 32 or ord(char) == 127):
            out.append("\\x{:02x}".format(ord(char)))
        else:
            out.append(char)
    return "".join(out)


def split(text):
    """The lines of `text` as shown in a diff: each visible, and a final
    line that lacks its line feed followed by diff's marker."""
    if isinstance(text, list):
        return [visible(line) for line in text]
    lines = [visible(line) for line in text.split("\n")]
    if lines[-1] == "":
        lines.pop()
    elif text:
        lines.append(NO_NEWLINE)
    return lines


def unified(written, printed, written_name, printed_name):
    """The diff from what a document writes to what was printed; empty when
    they are the same. Either side may be text or a list of shown lines."""
    lines = difflib.unified_diff(split(written), split(printed),
                                 written_name, printed_name, lineterm="", n=3)
    return "\n".join(lines)
