"""What a transcript shows, matched against what was printed: in a line,
[..] stands for any text; a line that is only ... stands for any lines."""

import re

ANY_LINES = "..."
ANY_TEXT = "[..]"


def _pattern(line, any_text=True):
    parts = [re.escape(part) for part in (line.split(ANY_TEXT) if any_text else [line])]
    return re.compile(".*".join(parts) + r"\Z", re.DOTALL)


def align(expected, printed, any_text=True):
    """Aligns the lines a transcript shows with those printed, with the
    fewest lines left unmatched. Returns (matched, pairs): matched is true
    when every line matches; pairs lists (shown, printed) in order, where a
    shown line that matched nothing has printed None, a printed line that
    nothing shown matched has shown None, and lines that a ... covers are
    paired with that ... . Without `any_text`, [..] is only itself."""
    matched, indexes = align_indexes(expected, printed, any_text)
    return matched, [(None if i is None else expected[i], None if j is None else printed[j])
                     for i, j in indexes]


def align_indexes(expected, printed, any_text=True):
    """align(), as (index shown, index printed) pairs, so that a failure can
    name each line where it stands."""
    patterns = [None if line == ANY_LINES else _pattern(line, any_text) for line in expected]
    n, m = len(expected), len(printed)
    # cost[i][j]: the fewest unmatched lines aligning expected[i:] with printed[j:].
    cost = [[0] * (m + 1) for _ in range(n + 1)]
    for j in range(m - 1, -1, -1):
        cost[n][j] = cost[n][j + 1] + 1
    for i in range(n - 1, -1, -1):
        cost[i][m] = cost[i + 1][m] + (0 if patterns[i] is None else 1)
        for j in range(m - 1, -1, -1):
            if patterns[i] is None:
                cost[i][j] = min(cost[i + 1][j], cost[i][j + 1])
                continue
            best = min(cost[i + 1][j], cost[i][j + 1]) + 1
            if patterns[i].match(printed[j]):
                best = min(best, cost[i + 1][j + 1])
            cost[i][j] = best
    pairs = []
    i = j = 0
    while i < n or j < m:
        if i < n and patterns[i] is None:
            if j < m and cost[i][j] == cost[i][j + 1]:
                pairs.append((i, j))
                j += 1
            else:
                pairs.append((i, None))  # where the ... ends
                i += 1
        elif i < n and j < m and patterns[i].match(printed[j]) \
                and cost[i][j] == cost[i + 1][j + 1]:
            pairs.append((i, j))
            i += 1
            j += 1
        elif i < n and cost[i][j] == cost[i + 1][j] + 1:
            pairs.append((i, None))
            i += 1
        else:
            pairs.append((None, j))
            j += 1
    return cost[0][0] == 0, pairs


def rewritten(pairs):
    """The transcript updated to what was printed, its wildcards kept where
    they still match."""
    out = []
    for shown, printed in pairs:
        if shown is None:
            out.append(printed)
        elif shown == ANY_LINES:
            if printed is None:
                out.append(ANY_LINES)
        elif printed is not None:
            out.append(shown)
    return out


# What a ... may never stand for: a compiler's or a linker's error line, as
# GCC, Clang and the linkers print them (file:line: error:, file:line:col:
# error:, error:, fatal error:, undefined reference, ld returned, Clang's
# count). (The program's own output and an exit status are told apart by
# how they were printed: see kinds/console.py's concealed().)
ERROR_LINE = re.compile(r"(^|: )(fatal )?error: |undefined reference to |(^|: )ld returned "
                        r"|^[0-9]+ errors? generated\.$")


def must_show(line, also=()):
    """Whether a ... may not hide `line`: a compiler's error line, or one
    of the lines in `also` (the program's own output, an exit status)."""
    return bool(ERROR_LINE.search(line)) or line in also
