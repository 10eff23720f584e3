"""The checks' tables (facts.txt, commands.txt, documents.txt, the
packages' fields): text files of one row a line, with comments (#) and
blank lines between the rows."""


def rows(path):
    """(line number, text) of each row of the table at `path`: every line
    but the blank ones and the comments, without its line end."""
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield number, line
