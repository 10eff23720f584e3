"""The claims that a document's prose makes of its blocks (doccheck claims),
rule by rule: each case is a small document, its claim and the blocks
around it, and what the check must make of the claim: pass it, refuse it,
or leave it alone, as speaking of no block that it can read."""

import argparse
import contextlib
import io
import os
import shutil
import signal
import stat
import sys
import tempfile
import unittest

from doccheck.checks import claims
from doccheck.core.context import Context
from doccheck.core.failure import Skip

PASSES, REFUSED, NOT_COMPARED = "passes", "refused", "not compared"


def document(*parts):
    """A Markdown document under a heading: a str is a paragraph (a heading
    if it starts with #), an (info, text) pair a fenced block."""
    text = "# A lesson\n\n"
    for part in parts:
        if isinstance(part, tuple):
            text += "```{}\n{}\n```\n\n".format(*part)
        else:
            text += part + "\n\n"
    return text


def outcome(path, text):
    found = claims.claims(path, text)
    if found.wrong:
        return REFUSED
    return PASSES if found.compared else NOT_COMPARED


class Case(unittest.TestCase):
    def assert_cases(self, cases, path="doc/lesson.md"):
        for expected, *parts in cases:
            with self.subTest(parts=parts):
                self.assertEqual(outcome(path, document(*parts)), expected)


# A passing mode, against the parameters of the function of the block.
MODES = [
    (PASSES, "This is called *passing by value*:", ("cpp", "void valueSwap(int x, int y)\n{\n}")),
    (REFUSED, "This is called *passing by reference*:", ("cpp", "void valueSwap(int x, int y);")),
    (REFUSED, "This is called *passing by address*:", ("cpp", "void valueSwap(int x, int y);")),
    (PASSES, "It is *passing by address*, or *by pointer*:", ("cpp", "void mySwap(int *a, int *b);")),
    (REFUSED, "It is *passing by address*, or *by reference*:", ("cpp", "void mySwap(int *a, int *b);")),
    (REFUSED, "This is called *passing by value*:", ("cpp", "void mySwap(int *aPtr, int *bPtr);")),
    (PASSES, "This is called *passing by reference*:", ("cpp", "void refSwap(int &x, int &y);")),
    (REFUSED, "This is called *passing by value*:", ("cpp", "void refSwap(int &x, int &y);")),
    (REFUSED, "This is called *passing\nby address*:", ("cpp", "void refSwap(int &x, int &y);")),
    (PASSES, "This is called *by reference*:", ("cpp", "void f(int *&first, int *&second);")),
    (PASSES, "This is called *by reference*:", ("cpp", "void f(std::string &&moved);")),
    (PASSES, "This is called *by address*:", ("cpp", "void f(int **first, const int *second);")),
    (REFUSED, "This is called *by value*:", ("cpp", "void f(int x, int *y);")),
    (PASSES, "This is called *by address*:", ("cpp", "int main(int argc, char **argv)\n{\n}\n\nvoid f(int *x) {}")),
    (NOT_COMPARED, "This is called *by value*:", ("cpp", "int main()\n{\n    f(1);\n}")),
    (NOT_COMPARED, "A pointer is passed by value, as an int is:", ("cpp", "void f(int *x);")),
    # A console that shows a declaration is no block of code.
    (PASSES, "This is *by value*:", ("console", "$ cat f.h\nvoid f(int *x);"), ("cpp", "void f(int x);")),
    # A function with no parameters passes nothing.
    (PASSES, "This is *by address*:", ("cpp", "int g();\nint h(void);\nvoid f(int *x);")),
]

# A verdict, against the kind of the block and what its transcript answers.
ERROR = "x.cpp:1:1: error: 'y' was not declared in this scope"
WARNING = "x.cpp:2:5: warning: unused variable 'r' [-Wunused-variable]"
VERDICTS = [
    (PASSES, "The compiler refuses the call:", ("console", "$ g++ x.cpp\n" + ERROR)),
    (REFUSED, "The compiler accepts the call:", ("console", "$ g++ x.cpp\n" + ERROR)),
    (REFUSED, "It compiles:", ("console", "$ g++ x.cpp\n" + ERROR)),
    (PASSES, "It does not compile:", ("console", "$ g++ x.cpp\n" + ERROR)),
    (PASSES, "lldb refuses it:", ("console", "$ lldb -o 'break f'\ninvalid command 'breakpoint f'.")),
    (REFUSED, "lldb accepts it:", ("console", "$ lldb -o 'break f'\ninvalid command 'breakpoint f'.")),
    (PASSES, "It compiles without a word:", ("console", "$ g++ x.cpp && ./x\n1")),
    (REFUSED, "It compiles without a word:", ("console", "$ g++ x.cpp\n" + WARNING)),
    (REFUSED, "GCC warns:", ("console", "$ g++ x.cpp && ./x\n1")),
    (PASSES, "GCC warns, and it compiles:", ("console", "$ g++ x.cpp\n" + WARNING)),
    (REFUSED, "GCC refuses it:", ("console", "$ g++ x.cpp\n" + WARNING)),
    (PASSES, "It does not compile, and GCC warns too:", ("console", "$ g++ x.cpp\n{}\n{}".format(ERROR, WARNING))),
    (PASSES, "It compiles:", ("console", "$ g++ x.cpp && ./x\nx.cpp:7:19: runtime error: overflow")),
    (PASSES, "Only the call is refused.", ("console", "$ g++ x.cpp\n" + ERROR)),
    (REFUSED, "Only the call is refused.", ("console", "$ g++ x.cpp\n" + WARNING)),
    (PASSES, "It does not compile:", ("cpp compile_fail", "int main() { y; }"), ("console", "$ g++ x.cpp\n" + ERROR)),
    (REFUSED, "It compiles:", ("cpp compile_fail", "int main() { y; }"), ("console", "$ g++ x.cpp\n" + ERROR)),
    (REFUSED, "It compiles:", ("cpp compile_fail", "int main() { y; }")),
    (REFUSED, "It compiles:", ("cpp compile_fail", "int main() { y; }"), ("console", "$ g++ x.cpp\n...")),
    (REFUSED, "It does not compile:", ("cpp", "int main()\n{\n}"), ("output", "")),
    (PASSES, "It compiles:", ("cpp", "int main()\n{\n}"), ("output", "")),
    (PASSES, "It compiles, and GCC warns:", ("cpp undefined", "int main()\n{\n}"), ("console", "$ g++ x.cpp\n" + WARNING)),
    # Its sentences speak of the commands in order, the last of all those left.
    (PASSES, "Plain, it compiles without a word. Optimised, GCC warns:", ("console", "$ g++ x.cpp\n$ g++ -O2 x.cpp\n" + WARNING)),
    (REFUSED, "Plain, GCC warns. Optimised, it compiles without a word:", ("console", "$ g++ x.cpp\n$ g++ -O2 x.cpp\n" + WARNING)),
    (PASSES, "GCC warns, optimised or not:", ("console", "$ g++ x.cpp\n{0}\n$ g++ -O2 x.cpp\n{0}".format(WARNING))),
    (REFUSED, "GCC warns, optimised or not:", ("console", "$ g++ x.cpp\n{}\n$ g++ -O2 x.cpp".format(WARNING))),
    (NOT_COMPARED, "It compiles:", ("sh", "g++ x.cpp")),
    # A console block that names its compilers is read as a plain one.
    (PASSES, "Clang warns:", ("console clang++-14", "$ clang++ x.cpp\n" + WARNING)),
    (REFUSED, "It compiles without a word:", ("console g++-12 clang++-14", "$ g++ x.cpp\n" + WARNING)),
    (REFUSED, "It compiles:", ("cpp compile_fail", "int main() { y; }"), ("console g++-12", "$ g++ x.cpp\n...")),
    (NOT_COMPARED, "It compiles:", ("cpp", "    mySwap(&a, &b);")),
    (NOT_COMPARED, "It compiles:", ("cpp", "    mySwap(&a, &b);"), ("output", "")),
    (NOT_COMPARED, "It compiles:", ("cpp", "int main()\n{\n}")),
    # A program's transcript is the first console or output after it.
    (PASSES, "It compiles:", ("cpp", "int main()\n{\n}"), ("cpp", "    f();"), ("output", "")),
    (PASSES, "It compiles:", ("console", "Built with:\n$ g++ x.cpp")),
    # A sentence with no verdict speaks of no command.
    (PASSES, "Plain, it compiles without a word. The next build is optimised. GCC warns. At -O3, it "
     "compiles without a word.", ("console", "$ g++ x.cpp\n$ g++ -O2 x.cpp\n{}\n$ g++ -O3 x.cpp".format(WARNING))),
    # One sentence more than the commands speaks of the last alone.
    (PASSES, "Plain, it compiles without a word. Optimised, GCC warns. It warns at -O3 too.",
     ("console", "$ g++ x.cpp\n$ g++ -O2 x.cpp\n" + WARNING)),
    # A heading makes no claim.
    (NOT_COMPARED, "## When GCC warns", ("console", "$ g++ x.cpp\n" + ERROR)),
]

# A signal that ends a program, against the status shown.
SIGNALS = [
    (PASSES, "It stops with the signal SIGSEGV:", ("console", "$ ./x; echo $?\n[..]Segmentation fault[..]\n139")),
    (REFUSED, "It stops with the signal SIGFPE:", ("console", "$ ./x; echo $?\n[..]Segmentation fault[..]\n139")),
    (PASSES, "It stops with SIGABRT:", ("console", "$ g++ -ftrapv x.cpp && ./x; echo $?\n[..]Aborted[..]\n134")),
    (REFUSED, "It stops with SIGSEGV:", ("console", "$ g++ -ftrapv x.cpp && ./x; echo $?\n[..]Aborted[..]\n134")),
    (PASSES, "SIGFPE ends it:", ("console", "$ ./x; echo $?\n136")),
    (PASSES, "SIGILL ends it:", ("console", "$ ./x; echo $?\n132")),
    (REFUSED, "SIGILL ends it:", ("console", "$ ./x; echo $?\n136")),
    (PASSES, "Clang's build stops with SIGILL:", ("console clang++-14", "$ clang++ -ftrapv x.cpp && ./x; echo $?\n132")),
    (REFUSED, "Clang's build stops with SIGABRT:", ("console clang++-14", "$ clang++ -ftrapv x.cpp && ./x; echo $?\n132")),
    (PASSES, "SIGPIPE ends it:", ("console", "$ { sleep 1; ./x; } | true; echo \"${PIPESTATUS[0]}\"\n141")),
    (REFUSED, "SIGSEGV ends it:", ("console", "$ { sleep 1; ./x; } | true; echo \"${PIPESTATUS[0]}\"\n141")),
    (REFUSED, "SIGNOPE ends it:", ("console", "$ ./x; echo $?\n139")),
    (PASSES, "SIGPIPE ends it, and a shell shows status 141.",),
    (REFUSED, "SIGABRT ends it, and a shell shows status 141.",),
    (REFUSED, "It stops with SIGSEGV; the shell shows status 139.", ("console", "$ ./x; echo $?\n134")),
    (NOT_COMPARED, "It stops with SIGSEGV:", ("console", "$ ./x\n139")),
    (REFUSED, "It stops with SIGSEGV:", ("console", "$ ./x; echo $?\n1")),
    (NOT_COMPARED, "Where SIGPIPE is ignored, the write fails:", ("console", "$ ./x; echo $?\n1")),
    # Only a status above 128 is a signal's.
    (PASSES, "The shell shows status 128 + 11: SIGSEGV ends it.", ("console", "$ ./x; echo $?\n139")),
]

# Which block a claim speaks of: the next of its section, else the last.
PLACES = [
    (REFUSED, "It compiles:", ("console", "$ g++ a.cpp\n" + ERROR), ("console", "$ g++ b.cpp")),
    (PASSES, ("console", "$ g++ a.cpp\n" + ERROR), "It compiles:", ("console", "$ g++ b.cpp")),
    (REFUSED, ("console", "$ g++ a.cpp\n" + ERROR), "It compiles:"),
    (PASSES, ("console", "$ g++ a.cpp"), "It compiles:", "## Another section", ("console", "$ g++ b.cpp\n" + ERROR)),
    (NOT_COMPARED, "It compiles:", "## Another section", ("console", "$ g++ b.cpp\n" + ERROR)),
    (NOT_COMPARED, ("console", "$ g++ b.cpp\n" + ERROR), "### A question", "It compiles:"),
    (PASSES, "It compiles:", ("sh", "g++ x.cpp"), ("console", "$ g++ x.cpp")),
    (REFUSED, "It stops with SIGSEGV:", ("console", "$ g++ x.cpp"), ("console", "$ ./x; echo $?\n134")),
]

# The same, in documents as written, without the blank lines around
# each part, or with no heading.
REFUSING = "```console\n$ g++ x.cpp\n" + ERROR + "\n```\n"
PLACES_AS_WRITTEN = [
    (REFUSED, REFUSING + "\nIt compiles:\n"),
    (NOT_COMPARED, "It compiles:\n\n## Another section\n\n" + REFUSING),
    (PASSES, "# A\n\nIt compiles:\n```console\n$ g++ a.cpp\n```\n\n" + REFUSING),
    (NOT_COMPARED, "# A\n\nIt compiles:\n## Another section\n\n" + REFUSING),
    (NOT_COMPARED, "# A\n\nSIGPIPE ends it.\n\nA shell shows status 134.\n"),
    (PASSES, "# A\n\nSIGPIPE ends it, with status 141."),
]


# Where the check finds each claim, and what it says of each that is wrong:
# (the document, its text, the claims compared, those that speak of no
# block, each as (line, words), and the problems).
PAGE = ".TH X 1\n.SH DESCRIPTION\n"
FOUND = [
    ("doc/lesson.md", document("It\ncompiles:", ("console", "$ g++ x.cpp")),
     [(4, "compiles")], [], []),
    ("doc/lesson.md", document("It\nis\nbuilt\nwith\nno\noptions,\nand\nGCC warns\non\nit:",
                               ("console", "$ g++ x.cpp\n" + WARNING)),
     [(10, "warns")], [], []),
    ("doc/lesson.md", document("This is called *passing\nby value*:", ("cpp", "void f(int x);")),
     [(3, "*passing by value*")], [], []),
    ("doc/lesson.md", document("It compiles, and SIGSEGV ends it, as *by value*.", ("sh", "make")),
     [], [(3, "*by value*"), (3, "compiles"), (3, "SIGSEGV")], []),
    ("doc/lesson.md", document("It is *passing by value*:", ("cpp", "void f(int x, int *y);")),
     [(3, "*passing by value*")], [],
     ["doc/lesson.md:3: it says \"passing by value\", but f's parameters (line 5) are passed in "
      "more than one way"]),
    ("doc/lesson.md", document("It is *by reference*:",
                               ("cpp", "int main()\n{\n}\n\nvoid valueSwap(int x, int y);")),
     [(3, "*by reference*")], [],
     ["doc/lesson.md:3: it says \"by reference\", but valueSwap (the block at line 5) takes its "
      "parameters by value"]),
    ("doc/lesson.md", document("It compiles:", ("cpp undefined", "int main()\n{\n}"),
                               ("console", "$ g++ x.cpp\n" + ERROR)),
     [(3, "compiles")], [],
     ["doc/lesson.md:3: it says \"compiles\", but the block that it speaks of (line 5) shows "
      "`g++ x.cpp` (line 11) refused"]),
    ("doc/lesson.md", document("GCC warns:", ("cpp", "int main()\n{\n}"), ("output", "")),
     [(3, "warns")], [],
     ["doc/lesson.md:3: it says \"warns\", but the block that it speaks of (line 5) shows the "
      "program, which the output block at line 11 shows run accepted"]),
    ("doc/lesson.md", document("SIGNOPE ends it:", ("console", "$ ./x; echo $?\n139")),
     [(3, "SIGNOPE")], [], ["doc/lesson.md:3: SIGNOPE is no signal that this check knows"]),
    # The program without a transcript speaks of nothing: the next block does.
    ("doc/lesson.md", document("It compiles:", ("cpp", "int main()\n{\n}"),
                               ("cpp compile_fail", "int main() { y; }"),
                               ("console", "$ g++ x.cpp\n" + ERROR)),
     [(3, "compiles")], [],
     ["doc/lesson.md:3: it says \"compiles\", but the block that it speaks of (line 11) shows "
      "`g++ x.cpp` (line 15) refused"]),
    ("doc/lesson.md", document("It stops with SIGSEGV, status 134 and status 136.",
                               ("console", "$ ./x; echo $?\n134\n$ ./y; echo $?\n136")),
     [(3, "SIGSEGV")], [],
     ["doc/lesson.md:3: it says SIGSEGV, whose status is 139 (128 + 11), but the paragraph "
      "states 134, 136",
      "doc/lesson.md:3: it says SIGSEGV, whose status is 139 (128 + 11), but the transcript at "
      "line 5 shows 134, 136"]),
    # A manual page: its paragraphs, between requests, and its examples,
    # which are not prose, nor blocks that a rule reads.
    ("doc/x.1.in", PAGE + "It\nis\nbuilt\nwith\nno\noptions,\nand\nGCC warns\non\nit:\n.EX\n"
     "$ ./x; echo $?\nIt compiles\n139\n.EE\nSIGSEGV ends it.\n.PP\nA shell shows status 139.\n",
     [], [(10, "warns"), (18, "SIGSEGV")], []),
    ("doc/x.1.in", PAGE + "\\fBSIGPIPE\\fP ends it, with status 141.\nIt compiles without\\ a word.\n",
     [(3, "SIGPIPE")], [(4, "compiles"), (4, "without a word")], []),
    ("doc/x.1.in", PAGE + "SIGSEGV ends it:\n.EX\n$ ./x\n.EE\nA shell shows status 139.\n"
     ".\\\" It compiles, and SIGPIPE ends it.\n", [], [(3, "SIGSEGV")], []),
    ("doc/x.1.in", PAGE + "SIGSEGV ends it.\n.SH EXIT STATUS\nA shell shows status 139.\n",
     [], [(3, "SIGSEGV")], []),
] + [
    ("doc/x.1.in", PAGE + ".{} SIGPIPE\nends it, with status 141.\n".format(macro),
     [(3, "SIGPIPE")], [], [])
    for macro in ("B", "I", "BR", "IR", "RB", "RI", "BI", "IB")
]


class Found(unittest.TestCase):
    def test_each_claim_at_its_line_and_what_is_said_of_it(self):
        for path, text, compared, unplaced, wrong in FOUND:
            with self.subTest(text=text):
                found = claims.claims(path, text)
                self.assertEqual((found.compared, found.unplaced, found.wrong),
                                 (compared, unplaced, wrong))


class Modes(Case):
    def test_each_mode_against_the_parameters_of_its_block(self):
        self.assert_cases(MODES)


class Verdicts(Case):
    def test_each_verdict_against_what_its_block_shows(self):
        self.assert_cases(VERDICTS)


class Signals(Case):
    def test_each_signal_against_the_status_shown(self):
        self.assert_cases(SIGNALS)

    @unittest.skipUnless(sys.platform.startswith("linux"), "the numbers are Linux's")
    def test_each_signal_by_its_number_here(self):
        for name in ("SIGHUP", "SIGINT", "SIGQUIT", "SIGILL", "SIGTRAP", "SIGABRT", "SIGBUS",
                     "SIGFPE", "SIGKILL", "SIGUSR1", "SIGSEGV", "SIGUSR2", "SIGPIPE", "SIGALRM",
                     "SIGTERM"):
            status = 128 + signal.Signals[name].value
            with self.subTest(name=name):
                self.assertEqual(outcome("doc/lesson.md", document(
                    "{} ends it, and a shell shows status {}.".format(name, status))), PASSES)


class Places(Case):
    def test_each_claim_against_the_nearest_block_of_its_section(self):
        self.assert_cases(PLACES)

    def test_each_claim_of_a_document_as_written(self):
        for expected, text in PLACES_AS_WRITTEN:
            with self.subTest(text=text):
                self.assertEqual(outcome("doc/lesson.md", text), expected)


class ManualPages(unittest.TestCase):
    """A manual page named with its section, in a manual page's SEE ALSO,
    against man, or else against the program of that name. Pages that
    man-db itself installs, and programs of a folder of the test's own."""

    CASES = [
        (PASSES, ".BR man (1)"),
        (REFUSED, ".BR man (8)"),
        (PASSES, ".BR mandb (8),"),
        (REFUSED, ".BR mandb (1),"),
        (REFUSED, ".IR mandb (5)"),
        (REFUSED, "with \\fBman\\fP(5) and"),
        (PASSES, "with \\fBman\\fP(1) and"),
        (PASSES, ".BR swapdemo-bin-only (1)"),
        (REFUSED, ".BR swapdemo-bin-only (8)"),
        (PASSES, ".BR swapdemo-sbin-only (8)"),
        (REFUSED, ".BR swapdemo-sbin-only (1)"),
        ("not read here", ".BR swapdemo-nowhere (1)"),
        (NOT_COMPARED, ".BR man"),
    ]

    def setUp(self):
        if shutil.which("man") is None:
            self.skipTest("no man here")
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        for sub, name in (("bin", "swapdemo-bin-only"), ("sbin", "swapdemo-sbin-only")):
            os.mkdir(os.path.join(folder, sub))
            program = os.path.join(folder, sub, name)
            with open(program, "w") as file:
                file.write("#!/bin/sh\n")
            os.chmod(program, stat.S_IRWXU)
        path = os.environ["PATH"]
        os.environ["PATH"] = os.pathsep.join([os.path.join(folder, "bin"),
                                              os.path.join(folder, "sbin"), path])
        self.addCleanup(os.environ.__setitem__, "PATH", path)

    def test_each_section_against_man_or_the_program(self):
        for expected, line in self.CASES:
            with self.subTest(line=line):
                found = claims.claims("doc/page.1.in", ".SH SEE ALSO\n" + line + "\n")
                got = (REFUSED if found.wrong else "not read here" if found.unread
                       else PASSES if found.compared else NOT_COMPARED)
                self.assertEqual(got, expected)

    def test_what_it_says_of_a_wrong_section(self):
        found = claims.claims("doc/page.1.in", ".SH SEE ALSO\n.BR swapdemo-sbin-only (1)\n"
                              "with \\fBmandb\\fP(1) and\n")
        self.assertEqual(found.wrong, [
            "doc/page.1.in:2: it names swapdemo-sbin-only(1), but man has no page of it, and {} is "
            "in section 8".format(shutil.which("swapdemo-sbin-only")),
            "doc/page.1.in:3: it names mandb(1), but man finds it in section 8"])

    def test_a_section_that_a_page_names_with_a_suffix(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        os.mkdir(os.path.join(folder, "man1"))
        with open(os.path.join(folder, "man1", "swapdemo-suffixed.1ssl"), "w") as file:
            file.write(".TH SWAPDEMO-SUFFIXED 1ssl\n")
        manpath = os.environ.get("MANPATH")
        os.environ["MANPATH"] = folder
        self.addCleanup(lambda: os.environ.pop("MANPATH") if manpath is None
                        else os.environ.__setitem__("MANPATH", manpath))
        for expected, line in [(PASSES, ".BR swapdemo-suffixed (1ssl)"),
                               (REFUSED, ".BR swapdemo-suffixed (8)")]:
            with self.subTest(line=line):
                found = claims.claims("doc/page.1.in", ".SH SEE ALSO\n" + line + "\n")
                self.assertEqual(REFUSED if found.wrong else PASSES if found.compared else None,
                                 expected)

    def test_without_man_the_sections_are_not_read(self):
        os.environ["PATH"] = os.environ["PATH"].split(os.pathsep)[0]  # the test's bin alone
        with self.assertRaisesRegex(Skip, "^not read here: the manual pages' sections, "
                                    "for want of man"):
            claims.check_text("doc/page.1.in", ".SH SEE ALSO\n.BR man (1)\n")
        self.assertEqual(claims.check_text("doc/page.1.in", ".SH SEE ALSO\nNo page.\n").unread, [])

    def test_each_section_is_turned_in_a_copy_of_its_own(self):
        text = ".SH SEE ALSO\n.BR man (1),\n.BR mandb (8),\nwith \\fBman\\fP(1) and\n"
        copies = claims.turned("doc/page.1.in", text)
        self.assertEqual([line for line, _ in copies], [2, 3, 4])
        for _, copy in copies:
            self.assertTrue(claims.claims("doc/page.1.in", copy).wrong, copy)


class WrongCopies(unittest.TestCase):
    def test_each_claim_compared_is_turned_in_a_copy_of_its_own(self):
        text = document("This is called *passing\nby value*, and it compiles:",
                        ("cpp", "void f(int x);"),
                        ("console", "$ g++ x.cpp; ./x; echo $?\n139"),
                        "It stops with SIGSEGV.", "## Elsewhere", "It compiles.")
        copies = claims.turned("doc/lesson.md", text)
        self.assertEqual([line for line, _ in copies], [3, 4, 15])
        for _, copy in copies:
            self.assertEqual(outcome("doc/lesson.md", copy), REFUSED)

    def test_a_claim_of_reference_or_of_sigabrt_is_turned_too(self):
        text = document("It is *by reference*:", ("cpp", "void f(int &x);"),
                        "SIGABRT ends it, with status 134.")
        copies = claims.turned("doc/lesson.md", text)
        self.assertEqual([line for line, _ in copies], [3, 9])
        for _, copy in copies:
            self.assertEqual(outcome("doc/lesson.md", copy), REFUSED)


class FrontDoor(unittest.TestCase):
    """check(context), as the front door runs it: the problems, named from
    the root; the claims that speak of no block, printed, but not for a
    wrong copy; and the wrong copies, each refused."""

    def test_the_document_and_its_wrong_copies(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        os.mkdir(os.path.join(root, "doc"))
        path = os.path.join(root, "doc", "lesson.md")
        with open(path, "w", encoding="utf-8") as file:
            file.write(document("It is *by value*:", ("cpp", "void f(int *x);"), "## Run",
                                "It compiles:"))
        context = Context(None, given=argparse.Namespace(document=path, root=root))
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            found = claims.check(context)
            copies = claims.wrong_copies(context)
            refused = [[str(problem) for problem in claims.check(copy)] for _, copy in copies]
        self.assertEqual([str(problem) for problem in found], [
            "doc/lesson.md:3: it says \"by value\", but f (the block at line 5) takes its "
            "parameters by address"])
        self.assertEqual(printed.getvalue(), "doc/lesson.md:11: \"compiles\" speaks of no block "
                         "of its section that the check reads: not compared\n")
        self.assertEqual(([what for what, _ in copies], refused), (["the claim on line 3"], [[
            "doc/lesson.md:3: it says \"by reference\", but f (the block at line 5) takes its "
            "parameters by address"]]))


if __name__ == "__main__":
    unittest.main()
