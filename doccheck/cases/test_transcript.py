"""The transcript matcher (core/transcript.py), rule by rule: each case is
the lines that a transcript shows, "|" between lines, those printed, and
whether they match. [..] stands for any text within a line, a line that is
only ... for any lines; everything else is itself, byte for byte."""

import unittest

from doccheck.core import transcript

MATCHES, REFUSED = "matches", "refused"


def lines(text):
    return [] if text == "" else text.split("|")


class Table(unittest.TestCase):
    """A table of (expected, shown, printed) cases, one subtest each, named
    by its rule and its case."""

    def assert_table(self, rule, cases, any_text=True):
        for expected, shown, printed in cases:
            with self.subTest(rule=rule, shown=shown, printed=printed):
                matched, _ = transcript.align(lines(shown), lines(printed), any_text)
                self.assertEqual(MATCHES if matched else REFUSED, expected,
                                 "{}: {!r} against {!r}".format(rule, shown, printed))


class Anchoring(Table):
    def test_a_line_matches_whole_from_its_start_to_its_end(self):
        self.assert_table("anchored at both ends", [
            (MATCHES, "x:  7", "x:  7"),
            (REFUSED, "x:  7", "x:  70"),
            (REFUSED, "x:  7", "x:  7 "),
            (REFUSED, "x:  7", "ax:  7"),
            (REFUSED, "x:  7", " x:  7"),
            (MATCHES, "[..] 7", "x:  7"),
            (REFUSED, "[..] 7", "x:  71"),
            (REFUSED, "x [..]", "y x 1"),
        ])


class AnyText(Table):
    def test_any_text_stands_for_any_run_of_characters_within_one_line(self):
        self.assert_table("[..] within a line", [
            (MATCHES, "&x: 0x[..]", "&x: 0x7ffe3c1c"),
            (MATCHES, "&x: 0x[..]", "&x: 0x"),
            (MATCHES, "a[..]", "a"),
            (MATCHES, "a[..]b[..]c", "a1b2c"),
            (REFUSED, "a[..]b[..]c", "a1c2b"),
            (REFUSED, "&x: 0x[..]", "&y: 0x7ffe3c1c"),
            (REFUSED, "a[..]b", "a|b"),
            (MATCHES, "a.c (x)+", "a.c (x)+"),
            (REFUSED, "a.c (x)+", "abc (x)+"),
            (REFUSED, "a.c (x)+", "a.c xx"),
        ])

    def test_without_any_text_a_bracket_is_only_itself(self):
        self.assert_table("[..] as itself", [
            (MATCHES, "v[..]", "v[..]"),
            (REFUSED, "v[..]", "v[0]"),
        ], any_text=False)


class Spaces(Table):
    def test_each_space_is_a_space_and_runs_are_kept(self):
        self.assert_table("runs of spaces", [
            (MATCHES, "ab ==  1, 2", "ab ==  1, 2"),
            (REFUSED, "ab ==  1, 2", "ab == 1, 2"),
            (REFUSED, "ab == 1, 2", "ab ==  1, 2"),
            (REFUSED, "ab == 1, 2", "ab ==   1, 2"),
            (REFUSED, "a b", "a\tb"),
            (REFUSED, "a\tb", "a    b"),
            (REFUSED, "x", "x\r"),
        ])


class Order(Table):
    def test_lines_match_in_their_order_and_none_is_left_over(self):
        self.assert_table("line order", [
            (MATCHES, "a|b|c", "a|b|c"),
            (REFUSED, "a|b|c", "a|c|b"),
            (REFUSED, "a|b", "b|a"),
            (REFUSED, "a|b", "a"),
            (REFUSED, "a", "a|b"),
            (REFUSED, "a", ""),
            (REFUSED, "", "a"),
            (MATCHES, "", ""),
            (REFUSED, "a|a", "a"),
        ])


class AnyLines(Table):
    def test_a_line_of_three_dots_stands_for_any_lines(self):
        self.assert_table("... for any lines", [
            (MATCHES, "a|...|d", "a|b|c|d"),
            (MATCHES, "a|...|b", "a|b"),
            (MATCHES, "...", ""),
            (MATCHES, "...", "x|y"),
            (MATCHES, "...|x", "w|x"),
            (REFUSED, "...|x", "x|y"),
            (REFUSED, "x|...", "w|x"),
            (REFUSED, "a|...|d", "d|a"),
            (REFUSED, "a|...|d", "a|b|c"),
            (MATCHES, "a|...|c|...|e", "a|b|c|d|e"),
            (REFUSED, "a|...|c|...|e", "a|b|d|e"),
            (REFUSED, "a ...", "a b"),
            (MATCHES, "a ...", "a ..."),
        ])


class NeverHidden(unittest.TestCase):
    """What a ... may never stand for: a compiler's or the linker's error,
    in every form that GCC, Clang and the linkers print."""

    CASES = [
        (True, "x.cpp:7:12: error: invalid conversion from 'int' to 'int*' [-fpermissive]"),
        (True, "x.cpp:7: error: expected ';' before '}' token"),
        (True, "error: linker command failed with exit code 1 (use -v to see invocation)"),
        (True, "clang++: error: linker command failed with exit code 1"),
        (True, "x.cpp:1:10: fatal error: nothing.h: No such file or directory"),
        (True, "fatal error: no input files"),
        (True, "/usr/bin/ld: x.o: in function `main': x.cpp:(.text+0x9): undefined reference "
               "to `f()'"),
        (True, "x.cpp:(.text+0x9): undefined reference to `f()'"),
        (True, "collect2: error: ld returned 1 exit status"),
        (True, "ld returned 1 exit status"),
        (True, "ld.lld: error: undefined symbol: f()"),
        (True, "1 error generated."),
        (True, "2 errors generated."),
        (False, "x.cpp:7:12: warning: unused variable 'x' [-Wunused-variable]"),
        (False, "x.cpp: In function 'int main()':"),
        (False, "    7 |     int *p = x;"),
        (False, "      |              ^"),
        (False, "terror: not a compiler's word"),
        (False, "1 warning generated."),
    ]

    def test_error_lines_must_be_shown(self):
        for expected, line in self.CASES:
            with self.subTest(rule="error lines a ... may not hide", line=line):
                self.assertEqual(transcript.must_show(line), expected, line)

    def test_lines_of_the_programs_own_are_named_too(self):
        output = ["Before swap ab ==  1, 2", "0"]
        for expected, line in [(True, "Before swap ab ==  1, 2"), (True, "0"),
                               (False, "Before swap"), (False, "Starting program: x")]:
            with self.subTest(rule="the program's output, an echoed status", line=line):
                self.assertEqual(transcript.must_show(line, output), expected, line)


class Aligned(unittest.TestCase):
    """How the lines shown are paired with those printed, which the diff
    shows and the failure's line is read from: the fewest lines left alone,
    and a ... paired with each line it stands for, then with None where it
    ends."""

    CASES = [
        # (shown, printed, the pairs)
        ("a", "b|a|a", [(None, "b"), ("a", "a"), (None, "a")]),
        ("a|b", "a|c", [("a", "a"), ("b", None), (None, "c")]),
        ("a|...|d", "a|b|c|d", [("a", "a"), ("...", "b"), ("...", "c"), ("...", None),
                                ("d", "d")]),
        ("...|x", "x", [("...", None), ("x", "x")]),
    ]

    def test_each_case(self):
        for shown, printed, pairs in self.CASES:
            with self.subTest(shown=shown, printed=printed):
                self.assertEqual(transcript.align(lines(shown), lines(printed))[1], pairs)


class Rewritten(unittest.TestCase):
    """A transcript written back as printed (SWAP_DEMO_OVERWRITE): its
    wildcards kept where they still match, once each."""

    CASES = [
        # (shown, printed, as written back)
        ("a|...|d", "a|b|c|d", "a|...|d"),
        ("a|...|d", "a|b|e", "a|..."),
        ("x: [..]|y", "x: 1|z", "x: [..]|z"),
        ("a|b", "a", "a"),
    ]

    def test_each_case(self):
        for shown, printed, written in self.CASES:
            with self.subTest(shown=shown, printed=printed):
                pairs = transcript.align(lines(shown), lines(printed))[1]
                self.assertEqual("|".join(transcript.rewritten(pairs)), written)


if __name__ == "__main__":
    unittest.main()
