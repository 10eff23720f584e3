"""How a check ends when it does not pass."""


class Failure(Exception):
    """A difference between a document and what was measured. `where` is
    "document:line"; `diff`, when given, is a unified diff to show."""

    def __init__(self, where, message, diff=""):
        super().__init__(message)
        self.where = where
        self.message = message
        self.diff = diff

    def __str__(self):
        text = "{}: {}".format(self.where, self.message)
        if self.diff:
            text += "\n" + self.diff
        return text


def raise_all(wrong):
    """Fails with every one of `wrong`, each "document:line: message", at
    the place of the first; does nothing when there is none."""
    if wrong:
        where, _, message = wrong[0].partition(": ")
        raise Failure(where, message + "".join("\n" + more for more in wrong[1:]))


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
