"""The diffs that a failure shows (core/diff.py): every byte visible, the
context that diff gives, and hunk headers that count the document's lines,
a ... of a transcript shown once for all the lines it stands for."""

import unittest

from doccheck.core import diff


class Visible(unittest.TestCase):
    # (a line, as a diff shows it)
    CASES = [
        ("ab ==  1, 2", "ab ==  1, 2"),
        ("a\tb", "a\tb"),
        ("a\r", "a\\r"),
        ("\x00\x1f", "\\x00\\x1f"),
        ("\x7f~", "\\x7f~"),
        ("\x1b[0m", "\\x1b[0m"),
    ]

    def test_each_line(self):
        for line, shown in self.CASES:
            with self.subTest(line=line):
                self.assertEqual(diff.visible(line), shown)


class Split(unittest.TestCase):
    # (text, or a list of lines; the lines shown)
    CASES = [
        ("a\nb\n", ["a", "b"]),
        ("a\nb", ["a", "b", diff.NO_NEWLINE]),
        ("", []),
        ("\n", [""]),
        (["a\r", "b"], ["a\\r", "b"]),
    ]

    def test_each_text(self):
        for text, lines in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(diff.split(text), lines)


class Unified(unittest.TestCase):
    LINES = "".join("{}\n".format(number) for number in range(1, 10))

    # (written, printed, the diff)
    CASES = [
        (LINES, LINES, ""),
        (LINES, LINES.replace("5\n", "five\n"),
         "--- as written\n+++ as printed\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8"),
        ("a\n", "a", "--- as written\n+++ as printed\n@@ -1 +1,2 @@\n a\n+" + diff.NO_NEWLINE),
    ]

    def test_each_case(self):
        for written, printed, shown in self.CASES:
            with self.subTest(written=written, printed=printed):
                self.assertEqual(diff.unified(written, printed, "as written", "as printed"),
                                 shown)


class AtLines(unittest.TestCase):
    """at_lines(): the first line that differs, and the hunks, each header
    counting the document's lines on the written side and the printed
    lines on the other."""

    def test_each_case(self):
        twelve = [str(number) for number in range(12)]
        cases = [
            # (what the case is, at_lines' arguments, the line, the diff)
            ("a ... that stands for three lines is one line written, three printed",
             ([(0, 0), (1, 1), (2, 2), (2, 3), (2, 4), (2, None), (3, None), (None, 5)],
              ["a", "b", "...", "e"], ["a", "b", "c", "d", "x", "E"], [10, 11, 12, 13], 14),
             13, "@@ -10,4 +1,6 @@\n a\n b\n ...\n-e\n+E"),
            ("a pair that equal() refuses is a line taken out and one put in",
             ([(0, 0)], ["a"], ["A"], [7], 8, lambda i, j: False), 7, "@@ -7,1 +1,1 @@\n-a\n+A"),
            ("lines printed under a block that shows none are at the line after it",
             ([(None, 0), (None, 1)], [], ["x", "y"], [], 42), 42, "@@ -42,0 +1,2 @@\n+x\n+y"),
            ("two changes six lines apart are one hunk",
             (diff.pairs(twelve, ["x"] + twelve[1:6] + ["y"] + twelve[7:]), twelve,
              ["x"] + twelve[1:6] + ["y"] + twelve[7:], list(range(50, 62)), 62),
             50, "@@ -50,10 +1,10 @@\n-0\n+x\n 1\n 2\n 3\n 4\n 5\n-6\n+y\n 7\n 8\n 9"),
            ("two changes seven lines apart are a hunk each",
             (diff.pairs(twelve, ["x"] + twelve[1:7] + ["y"] + twelve[8:]), twelve,
              ["x"] + twelve[1:7] + ["y"] + twelve[8:], list(range(50, 62)), 62),
             50, "@@ -50,4 +1,4 @@\n-0\n+x\n 1\n 2\n 3\n@@ -54,7 +5,7 @@\n 4\n 5\n 6\n-7\n+y"
             "\n 8\n 9\n 10"),
            ("nothing differs", ([(0, 0)], ["a"], ["a"], [3], 4), None, ""),
        ]
        for name, arguments, line, shown in cases:
            with self.subTest(name):
                self.assertEqual(diff.at_lines(*arguments), (line, shown))


if __name__ == "__main__":
    unittest.main()
