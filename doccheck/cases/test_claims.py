"""The claims that a document's prose makes of its blocks (check.py claims),
rule by rule: each case is a small document, its claim and the blocks
around it, and what the check must make of the claim: pass it, refuse it,
or leave it alone, as speaking of no block that it can read."""

import os
import shutil
import stat
import tempfile
import unittest

from doccheck.checks import claims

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
    (NOT_COMPARED, "It compiles:", ("cpp", "    mySwap(&a, &b);")),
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
    (PASSES, "SIGPIPE ends it:", ("console", "$ { sleep 1; ./x; } | true; echo \"${PIPESTATUS[0]}\"\n141")),
    (REFUSED, "SIGSEGV ends it:", ("console", "$ { sleep 1; ./x; } | true; echo \"${PIPESTATUS[0]}\"\n141")),
    (REFUSED, "SIGNOPE ends it:", ("console", "$ ./x; echo $?\n139")),
    (PASSES, "SIGPIPE ends it, and a shell shows status 141.",),
    (REFUSED, "SIGABRT ends it, and a shell shows status 141.",),
    (REFUSED, "It stops with SIGSEGV; the shell shows status 139.", ("console", "$ ./x; echo $?\n134")),
    (NOT_COMPARED, "It stops with SIGSEGV:", ("console", "$ ./x\n139")),
    (REFUSED, "It stops with SIGSEGV:", ("console", "$ ./x; echo $?\n1")),
    (NOT_COMPARED, "Where SIGPIPE is ignored, the write fails:", ("console", "$ ./x; echo $?\n1")),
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


class Modes(Case):
    def test_each_mode_against_the_parameters_of_its_block(self):
        self.assert_cases(MODES)


class Verdicts(Case):
    def test_each_verdict_against_what_its_block_shows(self):
        self.assert_cases(VERDICTS)


class Signals(Case):
    def test_each_signal_against_the_status_shown(self):
        self.assert_cases(SIGNALS)


class Places(Case):
    def test_each_claim_against_the_nearest_block_of_its_section(self):
        self.assert_cases(PLACES)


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


if __name__ == "__main__":
    unittest.main()
