"""How a check ends when it does not pass: with problems, each at the line
of a document that is wrong, or skipped, for want of a tool."""


class Problem:
    """A difference between a document and what was measured: the
    document, its line (None where no one line is wrong), what differs,
    and a diff to show, or ""."""

    def __init__(self, document, line, message, diff=""):
        self.document = document
        self.line = line
        self.message = message
        self.diff = diff

    @classmethod
    def at(cls, where, message, diff=""):
        """The problem at `where`, "document:line" or a document alone."""
        document, _, line = where.rpartition(":")
        if not document or not line.isdigit():
            return cls(where, None, message, diff)
        return cls(document, int(line), message, diff)

    @property
    def where(self):
        return self.document if self.line is None else "{}:{}".format(self.document, self.line)

    def __str__(self):
        text = self.message if self.document is None else "{}: {}".format(self.where, self.message)
        if self.diff:
            text += "\n" + self.diff
        return text

    def __repr__(self):
        return "Problem({!r}, {!r}, {!r})".format(self.document, self.line, self.message)


class Failure(Exception):
    """Raised where a check cannot go on: its problems, one at `where`
    ("document:line") unless given as a list."""

    def __init__(self, where, message=None, diff="", problems=None):
        if problems is None:
            # Failure(message) alone names no place: a check of no document.
            problems = [Problem(None, None, where, diff) if message is None
                        else Problem.at(where, message, diff)]
        self.problems = problems
        super().__init__(str(self))

    def __str__(self):
        return "\n".join(str(problem) for problem in self.problems)


def problems(wrong):
    """Problems of lines "document:line: message", each maybe followed by
    lines of its own."""
    found = []
    for text in wrong:
        where, _, message = text.partition(": ")
        found.append(Problem.at(where, message))
    return found


def raise_all(wrong):
    """Fails with every one of `wrong`, each "document:line: message"; does
    nothing when there is none."""
    if wrong:
        raise Failure(None, problems=problems(wrong))


def caught(check, *arguments):
    """The problems of `check`, which returns them (a list, or None for
    none) or raises Failure at the first that stops it."""
    try:
        return list(check(*arguments) or [])
    except Failure as failure:
        return failure.problems


class Skip(Exception):
    """A check that cannot run here, for want of a tool: CTest reports it
    as skipped, with the reason."""


class TurnedOff(Exception):
    """A check that could run here but was turned off: its tool is here,
    and the build's tools.json names none. It fails, with or without
    --wrong, where a Skip would let the test command end in success on
    checks that did not run."""


class Unknown(LookupError):
    """A call that names a document, block, picture, stage, kind or heading
    that is not there: a slip of the caller's, not a difference in a
    document. The message names the ones that are there; the front door
    answers it as it answers a misspelt option."""


# What CTest is told (SKIP_RETURN_CODE) means "skipped".
SKIPPED = 77
# A call that the checker cannot take, as argparse answers one.
USAGE = 2
