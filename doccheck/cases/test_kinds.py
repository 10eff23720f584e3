"""The kinds' own rules, without the program or a debugger: each case is a
block as written, what was printed, and what the check must say, at which
line of the document. A block's fence is on line 8 of README.md in each."""

import os
import shutil
import tempfile
import unittest

from doccheck.core import diff, transcript
from doccheck.core.context import Context
from doccheck.kinds import console, cpp, debugger, last_digit, output

FENCE = 8


class Output(unittest.TestCase):
    # (written, printed, exit status, the lines named, in order; none: passes)
    CASES = [
        ("a\nb\n", "a\nb\n", 0, []),
        ("a\nb\n", "a\nb\n", 1, [8]),
        ("a\nb\n", "a\nb\n", 139, [8]),
        ("a\nb\n", "a\nc\n", 0, [10]),
        ("a\nb\n", "a\nc\n", 2, [10, 8]),
        ("ab ==  1, 2\n", "ab == 1, 2\n", 0, [9]),
        ("a\nb\n", "a\nb", 0, [11]),
        ("a\nb\n", "a\nb\n\n", 0, [11]),
        ("a\nb\n", "b\n", 0, [9]),
        ("a\nb\n", "a\r\nb\r\n", 0, [9]),
        ("a\nb\n", "", 0, [9]),
    ]

    def test_every_byte_and_a_status_of_0(self):
        for written, printed, status, named in self.CASES:
            with self.subTest(rule="output: every byte, exit status 0", written=written,
                              printed=printed, status=status):
                found = output.compare("README.md", FENCE, written, printed, status)
                self.assertEqual([problem.line for problem in found], named,
                                 "\n".join(map(str, found)))

    def test_the_diff_shows_the_document_as_written_at_its_lines(self):
        found = output.compare("README.md", FENCE, "Before swap ab ==  1, 2\n"
                               "After swap ab ==  2, 1\n",
                               "Before swap ab ==  1, 2\nAfter  swap ab ==  2, 1\n", 0)
        self.assertEqual(found[0].where, "README.md:10")
        self.assertEqual(found[0].diff.split("\n")[2:], [
            "@@ -9,2 +1,2 @@", " Before swap ab ==  1, 2", "-After swap ab ==  2, 1",
            "+After  swap ab ==  2, 1"])


MAIN = "void mySwap(int *aPtr, int *bPtr)\n{\n    const int tmp = *aPtr;\n" \
       "    *aPtr = *bPtr;\n    *bPtr = tmp;\n}\n"


class Excerpt(unittest.TestCase):
    # (excerpt, the line named; None: passes)
    CASES = [
        ("    *aPtr = *bPtr;\n    *bPtr = tmp;\n", None),
        ("void mySwap(int *aPtr, int *bPtr)\n{\n", None),
        (MAIN, None),
        ("    *bPtr = tmp;\n    *aPtr = *bPtr;\n", 10),
        ("    const int tmp = *aPtr;\n    *bPtr = tmp;\n", 10),
        ("*aPtr = *bPtr;\n", 9),
        ("    *aPtr = *bPtr;\n    *bPtr = tmp;\n}\n}\n", 12),
        ("    *aPtr = *bPtr;\n", None),
        ("    *aPtr = *b\n", 9),
        ("*bPtr;\n", 9),
        ("    *aPtr = *bPtr;\n*bPtr = tmp;\n", 10),
        ("", 8),
    ]

    def test_lines_of_main_cpp_whole_and_in_order(self):
        for excerpt, named in self.CASES:
            with self.subTest(rule="cpp: lines of main.cpp, whole and in order", excerpt=excerpt):
                found = cpp.compare("doc/lesson.md", FENCE, excerpt, MAIN)
                self.assertEqual(found[0].line if found else None, named,
                                 "\n".join(map(str, found)))

    # (excerpt, the diff's hunk: main.cpp's lines from the first that the
    # excerpt holds to the last, or its first lines where it holds none)
    DIFFS = [
        ("*bPtr;\n", ["@@ -9,1 +1,1 @@", "-*bPtr;", "+void mySwap(int *aPtr, int *bPtr)"]),
        ("{\n    *aPtr = *bPtr;\n    wrong;\n}\n", [
            "@@ -9,4 +2,5 @@", " {", "+    const int tmp = *aPtr;", "     *aPtr = *bPtr;",
            "-    wrong;", "+    *bPtr = tmp;", " }"]),
        ("{\n    wrong;\n    *aPtr = *bPtr;\n    *bPtr = tmp;\n", [
            "@@ -9,4 +2,4 @@", " {", "-    wrong;", "+    const int tmp = *aPtr;",
            "     *aPtr = *bPtr;", "     *bPtr = tmp;"]),
        ("{\n    *bPtr = tmp;\n", [
            "@@ -9,2 +2,4 @@", " {", "+    const int tmp = *aPtr;", "+    *aPtr = *bPtr;",
            "     *bPtr = tmp;"]),
        ("    *bPtr = tmp;\n}\n}\n", ["@@ -9,3 +5,2 @@", "     *bPtr = tmp;", " }", "-}"]),
        ("x\ny\nz\nw\nv\nu\nt\ns\n", ["@@ -9,8 +1,6 @@"] + ["-" + line for line in "xyzwvuts"]
         + ["+" + line for line in MAIN.splitlines()]),
    ]

    def test_the_diff_is_against_the_lines_of_main_cpp_nearest_the_excerpt(self):
        for excerpt, hunk in self.DIFFS:
            with self.subTest(rule="cpp: the diff against main.cpp", excerpt=excerpt):
                found = cpp.compare("doc/lesson.md", FENCE, excerpt, MAIN)
                self.assertEqual(found[0].diff.split("\n"), [
                    "--- doc/lesson.md as written", "+++ main.cpp"] + hunk)


class LastDigit(unittest.TestCase):
    """A wrong copy's value: the last digit of the last match changed, a 1
    to 2 and anything else to 1, every other byte kept."""

    CASES = [
        # (text, pattern or None for the last number of the text, the copy)
        ("a 1 b\n", None, "a 2 b\n"),
        ("a 7 b\n", None, "a 1 b\n"),
        ("12, 34\n", None, "12, 31\n"),
        ("x: 21 y\n", None, "x: 22 y\n"),
        ("$1 = 5\n$2 = 1\n$3 = 9", r"\$[0-9]+ = [0-9]+\n", "$1 = 5\n$2 = 2\n$3 = 9"),
    ]

    def test_the_last_digit_of_the_last_match_is_changed(self):
        for text, pattern, copy in self.CASES:
            with self.subTest(rule="a wrong copy's value", text=text, pattern=pattern):
                self.assertEqual(last_digit(text, pattern) if pattern else last_digit(text), copy)

    def test_a_text_without_a_value_is_refused(self):
        with self.assertRaisesRegex(ValueError, "no value to change in:\nnone here"):
            last_digit("none here")


class Console(unittest.TestCase):
    # (command's line, lines shown, lines printed, the line named; None: passes)
    CASES = [
        (9, ["x:  7"], ["x:  7"], None),
        (9, ["a", "b", "c"], ["a", "B", "c"], 11),
        (9, ["a", "b"], ["a"], 11),
        (9, ["a"], ["a", "b"], 11),
        (9, ["a", "..."], ["a", "b", "c"], None),
        (9, ["a", "...", "z"], ["a", "b"], 12),
        (9, [], [], 9),
        (9, [], ["printed"], 10),
        (20, ["&x: 0x[..]", "*p: 5"], ["&x: 0x7ffe", "*p: 6"], 22),
    ]

    def test_the_first_line_that_differs_is_named(self):
        for line, shown, printed, named in self.CASES:
            with self.subTest(rule="console: the line that differs", shown=shown,
                              printed=printed):
                problem, _ = console.compare("doc/lesson.md", line, "./x", shown, printed)
                self.assertEqual(problem.line if problem else None, named, str(problem))

    def test_the_diff_counts_the_documents_lines_and_shows_it_as_written(self):
        problem, _ = console.compare("doc/lesson.md", 69, "./x", [
            "&x: 0x[..]", "p:  0x[..]", "p == &x: true", "*p: 6", "x:  7"], [
            "&x: 0x7ffe1", "p:  0x7ffe1", "p == &x: true", "*p: 5", "x:  7"])
        self.assertEqual(problem.where, "doc/lesson.md:73")
        self.assertEqual(problem.diff.split("\n")[2:], [
            "@@ -70,5 +1,5 @@", " &x: 0x[..]", " p:  0x[..]", " p == &x: true", "-*p: 6",
            "+*p: 5", " x:  7"])


class ConsoleHides(unittest.TestCase):
    """What a ... in a console block may not stand for, the command run in
    sh: what it writes to standard output (the program's own, an echoed
    status), and a compiler's error on either stream."""

    CASES = [
        # (command, lines shown, lines printed, the line hidden, or None)
        ("echo said >&2", ["..."], ["said"], None),
        ("echo out; echo said >&2", ["..."], ["out", "said"], "out"),
        ("echo out; echo said >&2", ["out", "..."], ["out", "said"], None),
        ("false; echo $?", ["..."], ["1"], "1"),
        ("false; echo $?", ["...", "1"], ["1"], None),
        ("echo 'x.cpp:3:5: error: no' >&2", ["..."], ["x.cpp:3:5: error: no"],
         "x.cpp:3:5: error: no"),
        ("echo 'x.cpp:3:5: warning: w' >&2", ["..."], ["x.cpp:3:5: warning: w"], None),
        # A debugger's answers are its own, though it writes them to standard output.
        ("gdb -nx -batch -ex 'echo said\\n'", ["..."], ["said"], None),
    ]

    def test_a_dots_line_hides_no_output_status_or_error(self):
        shell = shutil.which("sh")
        if not shell:
            self.skipTest("there is no sh here")
        folder = tempfile.mkdtemp()
        try:
            for command, shown, printed, hidden in self.CASES:
                with self.subTest(rule="console: what ... may not hide", command=command):
                    if command.startswith("gdb ") and not shutil.which("gdb"):
                        self.skipTest("there is no gdb here")
                    _, pairs = transcript.align_indexes(shown, printed)
                    found = console.concealed(pairs, shown, printed, 10, shell, command,
                                              "doc/lesson.md:9", folder, dict(os.environ))
                    self.assertEqual(found[1] if found else None, hidden)
                    if found:
                        self.assertEqual(found[0], 10 + shown.index(transcript.ANY_LINES))
        finally:
            shutil.rmtree(folder)


class Debugger(unittest.TestCase):
    SESSION = ("(gdb) break mySwap\nBreakpoint 1 at 0x12b8: file learner/swap_demo/main.cpp, "
               "line 33.\n(gdb) run\nBreakpoint 1, mySwap (aPtr=0x7ffe5c, bPtr=0x7ffe58)\n"
               "    at learner/swap_demo/main.cpp:33\n33\t    const int tmp = *aPtr;\n"
               "(gdb) print tmp\n$1 = 1\n")

    def test_each_line_keeps_its_place_in_the_document(self):
        shown = debugger.lines_of(debugger.groups(self.SESSION, "(gdb) "), "(gdb) ", set())
        self.assertEqual([(line.number, neutral) for neutral, line in shown], [
            (1, "(gdb) break mySwap"),
            (2, "    Breakpoint 1 at 0x12b8: file main.cpp, line 33."),
            (3, "(gdb) run"),
            (4, "    Breakpoint 1, mySwap (aPtr=0x7ffe5c, bPtr=0x7ffe58) at main.cpp:33"),
            (6, "    33\t    const int tmp = *aPtr;"),
            (7, "(gdb) print tmp"),
            (8, "    $1 = 1"),
        ])
        self.assertEqual(shown[3][1].text, "Breakpoint 1, mySwap (aPtr=0x7ffe5c, bPtr=0x7ffe58)\n"
                         "    at learner/swap_demo/main.cpp:33")

    # (a transcript, its groups: command, and each answer's (number, text))
    GROUPS = [
        ("(gdb) run\nBefore swap\n\nBreakpoint 1, mySwap ()\n    at main.cpp:33\n(gdb) bt",
         [(None, []), ("run", [(2, "Before swap"), (3, ""),
                               (4, "Breakpoint 1, mySwap ()\n    at main.cpp:33")]), ("bt", [])]),
        ("(gdb) bt\n    at main.cpp:33\n", [(None, []), ("bt", [(2, "    at main.cpp:33")])]),
    ]

    def test_each_answer_goes_with_its_command_and_a_frame_is_one_line(self):
        for session, expected in self.GROUPS:
            with self.subTest(rule="debugger: answers under their commands", session=session):
                self.assertEqual([(command, [(line.number, line.text) for line in answered])
                                  for command, _, answered in debugger.groups(session, "(gdb) ")],
                                 expected)

    # (a line as the debugger printed it, as it is compared)
    NORMAL = [
        ("    at /home/learner/swap_demo/main.cpp:33:15\r", "    at main.cpp:33"),
        ("Process 4847 launched: '/tmp/build/swap_demo' (x86_64)", "Process <pid> launched: "
         "'swap_demo' (x86_64)"),
        ("x == 7  ", "x == 7"),
    ]

    def test_only_folders_columns_and_process_numbers_are_made_neutral(self):
        for line, neutral in self.NORMAL:
            with self.subTest(rule="debugger: what is made neutral", line=line):
                self.assertEqual(debugger.normal(line), neutral)

    # (a session, the numbers of its answers that print a variable at its
    # own declaration)
    LEFTOVER = [
        ("(gdb) print tmp\n$1 = 5\n33\t    const int tmp = *aPtr;\n(gdb) print tmp\n$2 = 0\n"
         "(gdb) p aPtr\n$3 = 0x1\n(gdb) next\n34\t    *aPtr = *bPtr;\n(gdb) p tmp\n$4 = 1\n", {2}),
        ("-> 33  \t    const int tmp = *aPtr;\n(lldb) p tmp\n(int) $0 = 0\n", {1}),
        # A line that the program prints is no command, whatever it says.
        ("33\t    const int tmp = *aPtr;\n(gdb) print tmp\n$1 = 0\nsaid: p tmp\n(gdb) print tmp\n"
         "$2 = 0\n", {1, 2}),
    ]

    def test_an_answer_of_leftover_bits_is_the_one_at_the_declaration(self):
        for session, leftover in self.LEFTOVER:
            prompt = session[session.index("("):session.index(")") + 2]
            with self.subTest(rule="debugger: leftover bits", session=session):
                self.assertEqual(debugger.leftover_answers(session, prompt, 1), leftover)


GDB_SESSION = """(gdb) break mySwap
Breakpoint 1 at 0x1149: file learner/swap_demo/main.cpp, line 33.
(gdb) run
Before swap ab ==  1, 2

Breakpoint 1, mySwap (aPtr=0x7ffe5c, bPtr=0x7ffe58)
    at learner/swap_demo/main.cpp:33
33\t    const int tmp = *aPtr;
(gdb) print aPtr
$1 = (int *) 0x7ffe5c
(gdb) print tmp
$2 = 32767
(gdb) next
34\t    *aPtr = *bPtr;
(gdb) print tmp
$3 = 1
"""
GDB_ANSWERS = """+break mySwap
Breakpoint 1 at 0x1149: file build/main.cpp, line 33.
+run
Before swap ab ==  1, 2

Breakpoint 1, mySwap (aPtr=0x7ffd10, bPtr=0x7ffd0c)
    at build/main.cpp:33
33\t    const int tmp = *aPtr;
+print aPtr
$1 = (int *) 0x7ffd10
+print tmp
$2 = 21845
+next
34\t    *aPtr = *bPtr;
+print tmp
$3 = 1
"""
OWN = {"Before swap ab ==  1, 2", "After  swap ab ==  2, 1"}


class Session(unittest.TestCase):
    """A gdb session against what gdb answered, its fence on line 249: the
    answer's own line is named; folders, addresses as such, and a value of
    leftover bits (tmp printed on the line that declares it) are neutral."""

    CASES = [
        # (what is changed in the session, into what, gdb's status, the lines named)
        ("", "", 0, []),
        ("$3 = 1", "$3 = 4", 0, [265]),
        ("$1 = (int *) 0x7ffe5c", "$1 = (int *) 0x7ffe58", 0, [259]),
        ("$2 = 32767", "$2 = 0", 0, []),
        ("34\t    *aPtr", "35\t    *aPtr", 0, [263]),
        ("(gdb) next\n", "(gdb) step\n", 0, [262]),
        ("Before swap ab ==  1, 2\n", "...\n", 0, [253]),
        ("$3 = 1\n", "...\n", 0, []),
        ("", "", 1, [249]),
        ("(gdb) break mySwap", "(gdb) break main", 0, [250]),
    ]

    def test_each_answer_is_compared_at_its_line(self):
        for old, new, status, named in self.CASES:
            with self.subTest(rule="gdb: an answer at its line", old=old, new=new, status=status):
                session = GDB_SESSION.replace(old, new, 1) if old else GDB_SESSION
                found = debugger.compare("doc/lesson.md:249", session, "gdb",
                                         (status, GDB_ANSWERS, ""), "+", 1, lambda: OWN)
                self.assertEqual([problem.line for problem in found], named,
                                 "\n".join(map(str, found)))

    def test_the_diff_shows_the_session_as_written_and_says_what_was_made_neutral(self):
        found = debugger.compare("doc/lesson.md:249", GDB_SESSION.replace("$3 = 1", "$3 = 4"),
                                 "gdb", (0, GDB_ANSWERS, ""), "+", 1, lambda: OWN)
        self.assertIn("addresses numbered by first appearance", found[0].message)
        self.assertEqual(found[0].where, "doc/lesson.md:265")
        self.assertEqual(found[0].diff.split("\n")[2:], [
            "@@ -262,4 +13,4 @@", " (gdb) next", " 34\t    *aPtr = *bPtr;", " (gdb) print tmp",
            "-$3 = 4", "+$3 = 1"])


    def test_a_command_is_shown_after_the_prompt_in_the_diff(self):
        found = debugger.compare("doc/lesson.md:249", GDB_SESSION.replace("next\n", "step\n"),
                                 "gdb", (0, GDB_ANSWERS, ""), "+", 1, lambda: OWN)
        self.assertEqual(found[0].diff.split("\n")[5:9], [
            " $2 = 32767", "-(gdb) step", "+(gdb) next", " 34\t    *aPtr = *bPtr;"])

    # (lines before the session, and before gdb's answers, the line named,
    # the diff's first hunk; the session is GDB_SESSION after them)
    BEFORE = [
        ("", "+set listsize 5\nlisted\n", None, None),
        ("Reading symbols from swap_demo...\n", "Reading symbols from swap_demo...\n"
         "+set listsize 5\n", 251, ["@@ -250,4 +1,5 @@", " Reading symbols from swap_demo...",
                                    "+(gdb) set listsize 5", " (gdb) break mySwap"]),
    ]

    def test_what_gdb_does_before_the_first_command_is_the_sessions_where_it_shows_it(self):
        for before, answered, named, hunk in self.BEFORE:
            with self.subTest(rule="gdb: before the first command", before=before):
                found = debugger.compare("doc/lesson.md:249", before + GDB_SESSION, "gdb",
                                         (0, answered + GDB_ANSWERS, ""), "+", 1, lambda: OWN)
                self.assertEqual([problem.line for problem in found], [named] if named else [])
                if hunk:
                    self.assertEqual(found[0].diff.split("\n")[2:6], hunk)

    def test_answers_without_a_last_newline_are_read_whole(self):
        self.assertEqual(debugger.compare("doc/lesson.md:249", GDB_SESSION, "gdb",
                                          (0, GDB_ANSWERS.rstrip("\n"), ""), "+", 1, lambda: OWN),
                         [])

    def test_a_session_whose_first_command_gdb_never_answered_is_missing_whole(self):
        found = debugger.compare("doc/lesson.md:249", GDB_SESSION.replace("break mySwap",
                                                                          "break main", 1),
                                 "gdb", (0, GDB_ANSWERS, ""), "+", 1, lambda: OWN)
        self.assertEqual(found[0].diff.split("\n")[2], "@@ -250,16 +1,0 @@")

    def test_what_lldb_says_of_the_process_as_it_happens_ends_its_commands_answer(self):
        session = ("(lldb) run\nProcess 4847 launched: '/x/swap_demo' (x86_64)\n"
                   "Before swap ab ==  1, 2\nProcess 4847 stopped\n(lldb) print tmp\n(int) $0 = 1\n")
        answered = ("(lldb) run\nBefore swap ab ==  1, 2\nProcess 999 launched: '/y/swap_demo' "
                    "(x86_64)\nProcess 999 stopped\n(lldb) print tmp\n(int) $0 = 1\n")
        for written, named in [(session, []),
                               (session.replace("Process 4847 launched: '/x/swap_demo' (x86_64)\n",
                                                ""), [89])]:
            with self.subTest(rule="lldb: the process's events", written=written):
                found = debugger.compare("doc/appendix.md:85", written, "lldb",
                                         (0, answered, ""), "(lldb) ", 0, lambda: OWN)
                self.assertEqual([problem.line for problem in found], named)

    def test_a_gdb_that_attaches_is_compared_from_the_programs_first_line(self):
        """As on arm64, where qemu starts the program and gdb attaches:
        what it says of the start before the program's first line is left
        out on both sides."""
        if not shutil.which("sh"):
            self.skipTest("there is no sh here")
        # The session as a gdb that starts the program shows it, and what one
        # that attaches answers: its own lines first, and no blank line
        # after the program's first.
        session = GDB_SESSION.replace("(gdb) run\n", "(gdb) run\nStarting program: x\n") \
            .replace("1, 2\n\n", "1, 2\n")
        answers = "Remote debugging using :1234\n" + GDB_ANSWERS.replace(
            "+run\n", "+run\nContinuing.\n").replace("1, 2\n\n", "1, 2\n")
        at_main = ("(gdb) break main\nBreakpoint 1 at 0x1: file main.cpp, line 12.\n(gdb) run\n"
                   "Starting program: x\n\nBreakpoint 1, main () at main.cpp:12\n")
        with tempfile.TemporaryDirectory() as folder:
            program = os.path.join(folder, "swap_demo")
            with open(program, "w", encoding="utf-8") as file:
                file.write("#!/bin/sh\nprintf 'Before swap ab ==  1, 2\\nAfter  swap ab ==  2, 1\\n'\n")
            os.chmod(program, 0o755)
            context = Context(None, tools={"debug_program": program, "gdb_attaches": True})
            for attach, written, answered, named in [
                    (True, session, answers, []),
                    (False, session, answers, [250]),
                    (True, session.replace("line 33.", "line 34."), answers, [251]),
                    (True, session.replace("$3 = 1", "$3 = 4"), answers, [265]),
                    # No line of the program's before the stop: nothing to start from.
                    (True, at_main, at_main.replace("(gdb) ", "+").replace(
                        "Starting program: x", "Continuing."), [253])]:
                with self.subTest(rule="gdb: attached", attach=attach, written=written[-20:]):
                    found = debugger.compare(
                        "doc/lesson.md:249", written, "gdb", (0, answered, ""), "+", 1,
                        lambda: OWN, (lambda grouped: debugger.attached(grouped, context))
                        if attach else None)
                    self.assertEqual([problem.line for problem in found], named)


class Hunks(unittest.TestCase):
    """The diff's hunks count the document's lines; a line that holds two
    of them (a frame that gdb breaks before "at") counts two."""

    def test_hunk_headers_count_the_documents_lines(self):
        written = ["a", "b\n    at c", "d", "e"]
        printed = ["a", "b\n    at c", "D", "e"]
        line, hunks = diff.at_lines(diff.pairs(written, printed), written, printed,
                                    [100, 101, 103, 104], 105)
        self.assertEqual(line, 103)
        self.assertEqual(hunks.split("\n"), ["@@ -100,5 +1,5 @@", " a", " b", "     at c",
                                             "-d", "+D", " e"])

    def test_far_apart_differences_are_hunks_of_their_own(self):
        written = [str(number) for number in range(20)]
        printed = ["x"] + written[1:19] + ["y"]
        line, hunks = diff.at_lines(diff.pairs(written, printed), written, printed,
                                    list(range(50, 70)), 70)
        self.assertEqual(line, 50)
        self.assertEqual([row for row in hunks.split("\n") if row.startswith("@@")],
                         ["@@ -50,4 +1,4 @@", "@@ -66,4 +17,4 @@"])


if __name__ == "__main__":
    unittest.main()
