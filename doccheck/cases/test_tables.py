"""The tables' one form, read by doccheck/core/tables.py, and what each
table's reader adds to it. Each case is a small table, one line of data:
lines parted by "/", read as two tables, one of the columns A | B keyed
by A, and one of the column C that may be absent; the loader must read
it to the rows given, or refuse it with the problems given, each at its
line, and no others."""

import os
import tempfile
import unittest

from doccheck.checks import commands, facts
from doccheck.core import index, kinds, tables
from doccheck.core.failure import Failure

AB = tables.Columns("A", "B")
C = tables.Columns("C", optional=True)
HEAD = "| A | B |/|---|---|/"

# (rule, the table's lines parted by "/", the rows of A | B as (line, A, B)
# and of C as (line, C), or the problem that refuses it, or a tuple of the
# problems).
CASES = [
    ("a header, a delimiter and rows", HEAD + "| 1 | x |/| 2 | y |",
     [(3, "1", "x"), (4, "2", "y")]),
    ("prose above and between", "Prose./ /" + HEAD + "| 1 | x |/ /More./ /" + HEAD + "| 2 | y |",
     [(5, "1", "x"), (11, "2", "y")]),
    ("cells trimmed, an empty cell", HEAD + "|  1  |  |", [(3, "1", "")]),
    ("\\| as a | of the cell", HEAD + "| 1 | x \\| y |", [(3, "1", "x | y")]),
    ("a \\ before other than |", HEAD + "| 1 | \\fB {} \\ |", [(3, "1", "\\fB {} \\")]),
    ("no outer pipes at the row's end", HEAD + "| 1 | x", [(3, "1", "x")]),
    ("no spaces beside the pipes", HEAD + "|1|x|", [(3, "1", "x")]),
    ("an aligned delimiter", "| A | B |/|:--|--:|/| 1 | x |", [(3, "1", "x")]),
    ("the other table beside it", HEAD + "| 1 | x |/ /| C |/|---|/| c |",
     [(3, "1", "x"), (7, "c")]),
    ("an unknown column", "| A | B | D |/|---|---|---|/| 1 | x | y |",
     'table:1: no column is called "D"'),
    ("a column left out", "| A |/|---|/| 1 |", 'table:1: the header leaves out the column "B"'),
    ("columns out of order", "| B | A |/|---|---|/| x | 1 |",
     "table:1: the header's columns are out of order"),
    ("a column twice", "| A | A | B |/|---|---|---|/| 1 | 1 | x |",
     "table:1: the header's columns"),
    ("a header without its delimiter", "| A | B |/| 1 | x |",
     "table:1: a table's header, with no delimiter row"),
    ("a header without its delimiter, over a row too long", "| A | B |/| 1 | x | y |",
     "table:1: a table's header, with no delimiter row"),
    ("an unknown column, over rows of any form", "| A | D |/|---|---|/| 1 |/| 1 | x |",
     'table:1: no column is called "D"'),
    ("a row with a cell too few", HEAD + "| 1 |", "table:3: 1 cells, where the header at line 1"),
    ("a row with a cell too many", HEAD + "| 1 | x | y |",
     "table:3: 3 cells, where the header at line 1 names 2 columns"),
    ("a | not written \\|", HEAD + "| 1 | x | y |", "table:3: 3 cells"),
    ("a row twice", HEAD + "| 1 | x |/| 1 | y |",
     "table:4: a second row of 1, beside the one at line 3"),
    ("a row three times", HEAD + "| 1 | x |/| 1 | y |/| 1 | z |",
     ("table:4: a second row of 1, beside the one at line 3",
      "table:5: a second row of 1, beside the one at line 3")),
    ("a row too short, then that row whole", HEAD + "| 1 |/| 1 | x |", "table:3: 1 cells"),
    ("a row twice, in two parts", HEAD + "| 1 | x |/ /" + HEAD + "| 1 | y |",
     "table:7: a second row of 1, beside the one at line 3"),
    ("a header without rows", HEAD + " /Prose.", "table:1: a header with no rows under it"),
    ("a part without rows", HEAD + "| 1 | x |/ /" + HEAD + " /Prose.",
     "table:5: a header with no rows under it"),
    ("a header without rows, at the end", HEAD.rstrip("/"), "table:1: a header with no rows"),
    ("no table of the columns", "Prose alone.", "table:1: no table has the header A | B"),
    ("a row of another form", HEAD + "| 1 | x |/1|y", "table:4: a line in a table that is no row"),
]


def read(lines):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "table")
        with open(path, "w", encoding="utf-8") as file:
            file.write("\n".join(line.strip() for line in lines.split("/")) + "\n")
        found = tables.load(path, AB, C, name="table")
    return ([(row.line, row["A"], row["B"]) for row in found[0]]
            + [(row.line, row["C"]) for row in found[1]])


class Loader(unittest.TestCase):
    def test_each_case(self):
        for rule, lines, expected in CASES:
            with self.subTest(rule):
                try:
                    found = read(lines)
                except Failure as failure:
                    self.assertIsInstance(expected, (str, tuple), "refused: {}".format(failure))
                    wanted = (expected,) if isinstance(expected, str) else expected
                    said = [str(problem) for problem in failure.problems]
                    self.assertEqual(len(said), len(wanted), said)
                    for problem, part in zip(said, wanted):
                        self.assertIn(part, problem)
                    continue
                self.assertEqual(found, expected)


class Readers(unittest.TestCase):
    """What a table's reader refuses beyond the form: each case a table's
    text and the problem, at its line."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        with open(os.path.join(self.root, "x.md"), "w", encoding="utf-8") as file:
            file.write("It prints a = 1.\n\nRun `cmake -B build` and `man x`.\n")

    def problems(self, read, text):
        path = os.path.join(self.root, "table")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text.replace("/", "\n") + "\n")
        try:
            return [str(problem) for problem in read(path)]
        except Failure as failure:
            return [str(problem) for problem in failure.problems]

    def assert_cases(self, read, cases):
        for text, expected in cases:
            with self.subTest(text=text):
                found = self.problems(read, text)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(expected in problem for problem in found),
                                    "{!r} in none of {}".format(expected, found))

    def test_facts(self):
        head = "| Document | Phrase | Quantity | Measured by |/|---|---|---|---|/"
        self.assert_cases(lambda path: facts.scanned(path, "table", self.root), [
            (head + "| x.md | a = {} | a | test |", None),
            (head + "| x.md | a = {} | a | tested |", 'table:3: "tested" is no stage'),
            (head + "| x.md | b = {} | b | test |", 'table:3: x.md no longer says "b = {}"'),
            (head + "| y.md | a = {} | a | test |", "table:3: y.md is no file of the project"),
            (head + "| x.md | a = {} | a | test |/| x.md | a = {} | b | not a fact |",
             "table:4: a second row of x.md | a = {}"),
        ])

    def test_commands(self):
        head = ("| Command |/|---|/| cmake |/ /| Document | Code | Checked by | What it holds |"
                " How |/|---|---|---|---|---|/")
        self.assert_cases(lambda path: commands.scanned(path, "table", self.root), [
            (head + "| x.md | cmake -B build | x.md | cmake | why |", None),
            (head + "| x.md | man x | not tested |  | why |", None),
            (head + "| x.md | man x | not tested | man | why |", "table:7: not a file"),
            (head + "| x.md | man x | x.md |  | why |", "table:7: not a file"),
            (head + "| x.md | man y | not tested |  | why |",
             "table:7: x.md no longer gives `man y`"),
            ("| Document | Code | Checked by | What it holds | How |/|---|---|---|---|---|/"
             "| x.md | man x | not tested |  | why |", "table:1: no table has the header Command"),
        ])

    def test_documents(self):
        head = "| Document | Name | Blocks |/|---|---|---|/"
        self.assert_cases(lambda path: index.unlisted_rows(path, self.root, "table"), [
            (head + "| x.md | X | sh |", None),
            (head + "| y.md | Y | sh |", "table:3: y.md is no file of the project"),
            (head + "| x.md | X | sh |/| x.md | Y | sh |", "table:4: a second row of x.md"),
            (head + "| x.md | X |", "table:3: 2 cells, where the header at line 1 names 3"),
        ])

    def test_kinds(self):
        head = "| Info string | Kind | Test | Timeout | Wrong copy |/|---|---|---|---|---|/"
        self.assert_cases(lambda path: kinds.table(path) and [], [
            (head + "| `gdb` | gdb | Gdb | 30 | its last answer; its line |", None),
            (head + "| `sh` | sh | - | - | - |", None),
            (head + "| `gdb` | gdb | Gdb | 30 | - |", "table:3: its module makes wrong copies"),
            (head + "| `sh` | sh | - | - | its last line |", "table:3: names wrong copies"),
            (head + "| `cpp` | cpp | Cpp | 10 | its last line |", "table:3: names wrong copies"),
            (head + "| `sh` | shell | - | - | - |", "table:3: no module doccheck/kinds/shell.py"),
            (head + "| `cpp` | cpp | Cpp | - | - |", "table:3: a test needs a timeout"),
            (head + "| `cpp` | cpp | Cpp | ten | - |", 'table:3: the timeout is "ten"'),
        ])


class WrongCopies(unittest.TestCase):
    """A block's self-test makes the copies that its kind's row names, each
    named as the row names it; a row that names more or fewer fails there."""

    SESSION = ("(gdb) break mySwap\nBreakpoint 1 at 0x12b8: file main.cpp, line 33.\n"
               "(gdb) print a\n$1 = 1\n")

    def copies(self, names):
        from doccheck.__main__ import Block
        from doccheck.core.context import Context
        from doccheck.kinds import gdb
        row = type("Row", (), {"where": "kinds.md:5", "wrong": names})()
        context = Context(None, block={"text": self.SESSION, "line": 1})
        return [name for name, _ in Block(gdb, row).wrong_copies(context)]

    def test_each_case(self):
        for names, expected in (
                (["its answer changed", "its line changed"],
                 ["the block's copy with its answer changed",
                  "the block's copy with its line changed"]),
                (["its answer changed"], "kinds.md:5: names 1 wrong copies"),
                (["one", "two", "three"], "kinds.md:5: names 3 wrong copies")):
            with self.subTest(names=names):
                try:
                    found = self.copies(names)
                except Failure as failure:
                    self.assertIsInstance(expected, str, str(failure))
                    self.assertIn(expected, str(failure))
                    continue
                self.assertEqual(found, expected)


if __name__ == "__main__":
    unittest.main()
