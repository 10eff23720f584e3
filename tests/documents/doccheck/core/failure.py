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


class Skip(Exception):
    """A check that cannot run here, for want of a tool: CTest reports it
    as skipped, with the reason."""


# What CTest is told (SKIP_RETURN_CODE) means "skipped".
SKIPPED = 77
