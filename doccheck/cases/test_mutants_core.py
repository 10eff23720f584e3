"""What the checks' small readers must do that the document checks lean
on, case by case where a mutant of them lived: a run kept and given again
without running, and none kept without a folder; what a build's
tools.json gives a check; a block found by
its line among others; the status that says "skipped", as the build tells
CTest; where a problem is, read from "document:line"; addresses numbered
from 1 in the order they first appear, one number for one address however
many digits it is written with."""

import json
import os
import re
import sys
import tempfile
import unittest

from doccheck.core import addresses, index, run
from doccheck.core.context import Context
from doccheck.core.failure import SKIPPED, Problem, Unknown

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)

PROCESS_ID = "import os; print(os.getpid())"


class KeptOrRunAgain(unittest.TestCase):
    # (the folder that keeps the runs: "kept" in a fresh folder, or "" for
    # none; whether the second run must answer as the first)
    CASES = [
        ("kept", True),
        ("", False),
    ]

    def test_each_case(self):
        for kept, same in self.CASES:
            with self.subTest(kept=kept), tempfile.TemporaryDirectory() as folder:
                program = os.path.join(folder, "program.py")
                with open(program, "w", encoding="utf-8") as file:
                    file.write(PROCESS_ID)
                command = [sys.executable, "-S", program]
                keep = os.path.join(folder, kept) if kept else ""
                first = run.run_kept(command, "test", keep)
                second = run.run_kept(command, "test", keep)
                self.assertEqual(first[0], 0)
                self.assertEqual(first == second, same, (first, second))


class ToolsFile(unittest.TestCase):
    # (tools.json, or None for none; the source folder and program given;
    # the context's source folder and program)
    CASES = [
        ({"source_dir": "/src", "program": "/b/swap_demo"}, None, None, "/src", "/b/swap_demo"),
        ({"source_dir": "/src", "program": "/b/swap_demo"}, "/mine", "/b/mine", "/mine",
         "/b/mine"),
        ({}, None, None, ".", None),
        (None, "/mine", None, "/mine", None),
    ]

    def test_each_case(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "tools.json")
            for tools, source_dir, program, source_dir_is, program_is in self.CASES:
                with self.subTest(tools=tools, source_dir=source_dir, program=program):
                    if tools is not None:
                        with open(path, "w", encoding="utf-8") as file:
                            json.dump(dict(tools, gdb="/usr/bin/gdb"), file)
                    context = Context(path if tools is not None else None, source_dir, program)
                    self.assertEqual((context.source_dir, context.program),
                                     (source_dir_is, program_is))
                    self.assertEqual(context.tool("gdb"), "/usr/bin/gdb" if tools is not None
                                     else "")


class ContextCopy(unittest.TestCase):
    """A wrong copy's context (but()): the values given replaced, every
    other one kept, the context it was made from unchanged."""

    def test_a_copy_replaces_only_what_it_is_given(self):
        context = Context(None, "/src", "/b/swap_demo", block={"text": "a\n"}, write_back="a.md")
        copy = context.but(block={"text": "b\n"}, write_back=None)
        self.assertEqual((copy.block, copy.write_back, copy.source_dir, copy.program),
                         ({"text": "b\n"}, None, "/src", "/b/swap_demo"))
        self.assertEqual((context.block, context.write_back), ({"text": "a\n"}, "a.md"))


class AllowedTime(unittest.TestCase):
    # (tools.json's emulator, whether a run may take longer than it would
    # natively)
    CASES = [([], False), ([""], False), (["wine"], True), (["qemu-aarch64", "-L", "/usr"], True)]

    def test_a_run_through_an_emulator_may_take_longer(self):
        for emulator, longer in self.CASES:
            with self.subTest(emulator=emulator):
                allowed = Context(None).but(tools={"emulator": emulator}).allowed(20)
                self.assertEqual(allowed > 20, longer, allowed)
                self.assertGreaterEqual(allowed, 20)


class BlockAtLine(unittest.TestCase):
    ENTRY = {"path": "doc/a.md", "blocks": [{"line": 3, "text": "one"}, {"line": 9, "text": "two"}]}
    # (line, the block's text, or None where none starts there)
    CASES = [(3, "one"), (9, "two"), (4, None)]

    def test_each_line(self):
        for line, text in self.CASES:
            with self.subTest(line=line):
                if text is None:
                    with self.assertRaises(Unknown):
                        index.at_line(self.ENTRY, "blocks", line)
                    continue
                self.assertEqual(index.at_line(self.ENTRY, "blocks", line)["text"], text)


class SkippedStatus(unittest.TestCase):
    # The files that tell CTest which status of a check means skipped.
    TOLD = ["tests/documents/CMakeLists.txt"]

    def test_the_build_tells_ctest_the_status_that_a_skipped_check_ends_with(self):
        for path in self.TOLD:
            with self.subTest(path=path), open(os.path.join(ROOT, path), encoding="utf-8") as file:
                told = re.findall(r"SKIP_RETURN_CODE ([0-9]+)", file.read())
            self.assertTrue(told, path + " tells CTest of no status")
            self.assertEqual(set(told), {str(SKIPPED)})


class ProblemAt(unittest.TestCase):
    # ("document:line" as a check gives it, the problem's document and line)
    CASES = [
        ("doc/lesson.md:12", "doc/lesson.md", 12),
        ("doc/lesson.md", "doc/lesson.md", None),
        ("doc/lesson.md:the table", "doc/lesson.md:the table", None),
        (":12", ":12", None),
    ]

    def test_each_place(self):
        for where, document, line in self.CASES:
            with self.subTest(where=where):
                problem = Problem.at(where, "differs")
                self.assertEqual((problem.document, problem.line), (document, line))


class AddressesNumbered(unittest.TestCase):
    # (lines as a debugger printed them, as numbered)
    CASES = [
        (["a at 0x7ffc1c, b at 0x7ffc20"], ["a at <address 1>, b at <address 2>"]),
        (["0x1c", "0x0000001c 0x2a"], ["<address 1>", "<address 1> <address 2>"]),
        (["no address"], ["no address"]),
    ]

    def test_each_case(self):
        for lines, numbered in self.CASES:
            with self.subTest(lines=lines):
                self.assertEqual(addresses.number(lines), numbered)


if __name__ == "__main__":
    unittest.main()
