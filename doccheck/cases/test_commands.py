"""A command, option or path of the prose, found in a block (doccheck
commands) only where the block holds it whole: a part of a longer word
there is another option, or another file. And the check as the front door
runs it, on a folder of documents and a table: what it says of each span
that nothing runs, of each row that is not needed or whose file does not
hold what it says, and of each row whose document no longer gives it."""

import argparse
import os
import shutil
import tempfile
import unittest

from doccheck.checks import commands
from doccheck.core.context import Context

# (whether the block holds it, the block's text, the prose's code)
CASES = [
    (True, "g++ -std=c++11 -Wall -O2 -o x x.cpp", "-O2"),
    (False, "g++ -std=c++11 -Wall -O2 -o x x.cpp", "-O"),
    (True, "g++ -O -o x x.cpp", "-O"),
    (False, "g++ -std=c++11 -o x x.cpp", "-std=c++1"),
    (False, "g++ -Wall-extra x.cpp", "-Wall"),
    (False, "g++ --Wall x.cpp", "-Wall"),
    (True, "x.cpp:7:12: error: invalid conversion [-fpermissive]", "-fpermissive"),
    (True, "cmake --build build --config Release", "--config Release"),
    (True, "cmake --install build --prefix=/usr/local", "--prefix"),
    (True, "gdb -q build/debug/swap_demo\n", "build/debug/swap_demo"),
    (False, "wine build/swap_demo.exe", "build/swap_demo"),
    (False, "build/swap_demo_debug", "build/swap_demo"),
    (True, "lldb --batch -o 'break mySwap' build/swap_demo", "break mySwap"),
    (True, "$ ./x; echo $?", "echo $?"),
]


class WholeWords(unittest.TestCase):
    def test_a_block_holds_a_span_only_whole(self):
        for expected, block, code in CASES:
            with self.subTest(block=block, code=code):
                self.assertEqual(commands.holds_whole(block, code), expected)


# The documents of the folder, and the table: its rows start at line 8.
FILES = {
    "documents.txt": "| Document | Name | Blocks |\n|---|---|---|\n| doc/x.md | X | sh |\n"
                     "| doc/x.1 | Page |  |\n",
    "doc/x.md": "Run `cmake -B build`, or `ctest` alone, then `build/swap_demo`\nwith `-O2`, "
                "`--verbose` and `build/other`.\n\n```sh\ncmake -B build\n```\n",
    "doc/x.1": ".SH EXAMPLES\n.B build/page\nruns it, and \\fBbuild/inline\\fP too:\n.EX\n"
               "build/held\n.EE\n.B build/held\nagain.\n",
    "tests/x.sh": "build/swap_demo\n",
}
HEADER = ("| Command |\n|---|\n| cmake |\n| ctest |\n\n| Document | Code | Checked by | What it holds | How |\n"
          "|---|---|---|---|---|\n")
ROWS = ("| doc/x.md | build/swap_demo | tests/x.sh | build/swap_demo | runs it |\n"
        "| doc/x.md | -O2 | not tested |  | the compiler's |\n"
        "| doc/y.md | --zeta | z.sh | --zeta | z |\n"
        "| doc/x.md | --alpha | a.sh | --alpha | a |\n"
        "| doc/x.md | build/other | tests/x.sh | build/other | runs it |\n")
RUN_OR_CHECKED = [
    "doc/x.md:2: `--verbose` is a command, option or path that no block of the document holds "
    "and no row of commands.txt says what runs or checks",
    "commands.txt:12: tests/x.sh does not hold build/other, which the row says runs or checks "
    "`build/other`",
    "doc/x.1:2: `build/page` is a command, option or path that no block of the document holds "
    "and no row of commands.txt says what runs or checks",
    "doc/x.1:3: `build/inline` is a command, option or path that no block of the document holds "
    "and no row of commands.txt says what runs or checks",
    "commands.txt:10: doc/y.md gives `--zeta` nowhere in its prose, or a block holds it: the row "
    "is not needed",
    "commands.txt:11: doc/x.md gives `--alpha` nowhere in its prose, or a block holds it: the row "
    "is not needed",
]
SCANNED_ROWS = ("| doc/y.md | cmake -B build | z.sh | cmake | z |\n"
                "| doc/x.md | cmake -B gone | a.sh | cmake | a |\n"
                "| doc/x.1 | build/page | not tested |  | why |\n")
SCANNED = ["commands.txt:8: doc/y.md is no file of the project",
           "commands.txt:9: doc/x.md no longer gives `cmake -B gone`"]


class Folder(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        for path, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
            with open(os.path.join(self.root, path), "w", encoding="utf-8") as file:
                file.write(text)

    def table(self, rows):
        path = os.path.join(self.root, "commands.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write(HEADER + rows)
        return path

    def test_each_span_that_nothing_runs_and_each_row_not_needed(self):
        context = Context(None, given=argparse.Namespace(
            root=self.root, documents=os.path.join(self.root, "documents.txt"),
            table=self.table(ROWS)))
        self.assertEqual([str(problem) for problem in commands.check(context)], RUN_OR_CHECKED)

    def test_a_wrong_copy_reads_the_files_that_rows_name_from_its_given_root(self):
        copy = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, copy)
        shutil.copytree(os.path.join(self.root, "doc"), os.path.join(copy, "doc"))
        shutil.copy(os.path.join(self.root, "documents.txt"), copy)
        context = Context(None, given=argparse.Namespace(
            root=copy, documents=os.path.join(copy, "documents.txt"), table=self.table(ROWS)),
            given_root=self.root)
        self.assertEqual([str(problem) for problem in commands.check(context)], RUN_OR_CHECKED)

    def test_each_row_whose_document_no_longer_gives_it(self):
        self.assertEqual([str(problem) for problem in commands.scanned(
            self.table(SCANNED_ROWS), "commands.txt", self.root)], SCANNED)


if __name__ == "__main__":
    unittest.main()
