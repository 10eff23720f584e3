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
    else:
        lines.append(NO_NEWLINE)
    return lines


def unified(written, printed, written_name, printed_name):
    """The diff from what a document writes to what was printed; empty when
    they are the same. Either side may be text or a list of shown lines."""
    lines = difflib.unified_diff(split(written), split(printed),
                                 written_name, printed_name, lineterm="", n=3)
    return "\n".join(lines)


def pairs(written, printed):
    """(index written, index printed) of each line of the two, in order, as
    difflib aligns them: a line of one side alone has None for the other."""
    found = []
    matcher = difflib.SequenceMatcher(None, written, printed, autojunk=False)
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal":
            found += list(zip(range(i1, i2), range(j1, j2)))
        else:
            found += [(i, None) for i in range(i1, i2)] + [(None, j) for j in range(j1, j2)]
    return found


ANY_LINES = "..."


def at_lines(pairs, written, printed, numbers, end, equal=None, context=3, printed_first=1):
    """The first line that differs, and a diff from what a document writes
    to what was printed whose hunk headers count the document's lines.
    `pairs` aligns written with printed (index, or None for a line of one
    side alone; a ... of a transcript paired with each line it stands for);
    `numbers[i]` is the document's line of written[i], and `end` the line
    after the last written one; `equal(i, j)`, where
    given, says whether a pair of lines is the same after all. Each side is
    shown as it stands: a line may hold several of the document's lines.
    Returns (line, diff), or (None, "") when nothing differs."""
    def lines(j):
        return 0 if j is None else len(printed[j].split("\n"))

    rows = []  # (mark, text, index written or None, lines printed)
    for i, j in pairs:
        if i is not None and written[i] == ANY_LINES:
            if rows and rows[-1][2] == i:
                rows[-1] = rows[-1][:3] + (rows[-1][3] + lines(j),)
            else:
                rows.append((" ", written[i], i, lines(j)))
        elif i is not None and j is not None and (equal is None or equal(i, j)):
            rows.append((" ", written[i], i, lines(j)))
        elif i is not None and j is not None:
            rows += [("-", written[i], i, 0), ("+", printed[j], None, lines(j))]
        elif i is not None:
            rows.append(("-", written[i], i, 0))
        else:
            rows.append(("+", printed[j], None, lines(j)))
    changed = [at for at, row in enumerate(rows) if row[0] != " "]
    if not changed:
        return None, ""
    first = _line_of(rows, changed[0], numbers, end)
    hunks, start = [], None
    for at in changed:
        if start is not None and at - last <= 2 * context:
            last = at
            continue
        if start is not None:
            hunks.append((start, last))
        start = last = at
    hunks.append((start, last))
    out = []
    for start, last in hunks:
        low, high = max(0, start - context), min(len(rows), last + context + 1)
        shown = rows[low:high]
        old = sum(len(text.split("\n")) for mark, text, _, _ in shown if mark != "+")
        new = sum(count for _, _, _, count in shown)
        new_first = printed_first + sum(count for _, _, _, count in rows[:low])
        out.append("@@ -{},{} +{},{} @@".format(_line_of(rows, low, numbers, end), old,
                                                new_first, new))
        for mark, text, _, _ in shown:
            out += [mark + visible(line) for line in text.split("\n")]
    return first, "\n".join(out)


def _line_of(rows, at, numbers, end):
    """The document's line of rows[at]: a written line's own, and for a
    line printed alone, the line of the next written one, else `end`."""
    for _, _, index, _ in rows[at:]:
        if index is not None:
            return numbers[index]
    return end
