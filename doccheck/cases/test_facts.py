"""The figures of a document against what a stage measured
(checks/facts.py): each figure at every place that its row's phrase
matches, exactly, or, given a tolerance, within it and the figure's
rounding in the row's unit; a phrase that names what a step does; what is
not measured and said to be untested; and the measurements of the test
command and of the trace, which the check makes itself. Each case is a
document, its rows and what the stage measured, and the problems that it
must give, each at its line, and no others."""

import argparse
import os
import shutil
import stat
import tempfile
import unittest
from unittest import mock

from doccheck.checks import facts
from doccheck.core.context import Context
from doccheck.core.failure import caught

HEAD = "| Document | Phrase | Quantity | Measured by |\n|---|---|---|---|\n"
STAGE = "bench/run"
STEPS = {"step 1": "tmp = *aPtr", "step 2": "*aPtr = *bPtr"}


def folder(test, document, rows):
    """A project of doc/x.md and facts.txt, whose rows (phrase, quantity,
    stage) start at line 3; the table's path."""
    root = tempfile.mkdtemp(prefix="facts.")
    test.addCleanup(shutil.rmtree, root)
    os.mkdir(os.path.join(root, "doc"))
    with open(os.path.join(root, "doc", "x.md"), "w", encoding="utf-8") as file:
        file.write(document)
    table = os.path.join(root, "facts.txt")
    with open(table, "w", encoding="utf-8") as file:
        file.write(HEAD + "".join("| doc/x.md | {} | {} | {} |\n".format(*row) for row in rows))
    return root, table


def said(problems, table):
    return [str(problem).replace(table, "facts.txt") for problem in problems]


class Figures(unittest.TestCase):
    # (rule, doc/x.md, its rows as (phrase, quantity), what the stage
    # measured, its tolerance, the problems, each a part of it)
    CASES = [
        ("the figure measured", "It takes 5 s.\n", [("takes {} s", "run time")],
         {"run time": "5"}, 0.0, []),
        ("another figure, shown as it would be right",
         "It takes 6 s in 6 runs.\n", [("takes {} s in 6 runs", "run time")],
         {"run time": "5"}, 0.0,
         ["doc/x.md:1: says 6 for run time, which bench/run measures as 5 (the row is "
          "facts.txt:3)\n-takes 6 s in 6 runs\n+takes 5 s in 6 runs"]),
        ("each place that the phrase matches", "It takes 5 s.\n\nIt takes 6 s.\n",
         [("takes {} s", "run time")], {"run time": "5"}, 0.0, ["doc/x.md:3: says 6"]),
        ("without a tolerance, a figure as measured", "It takes 5 s.\n",
         [("takes {} s", "run time")], {"run time": "5.4"}, 0.0, ["doc/x.md:1: says 5"]),
        ("without a tolerance, a figure in millions as measured", "It takes 2.5 million.\n",
         [("takes {} million", "count, millions")], {"count": "2500000"}, 0.0,
         ["doc/x.md:1: says 2.5"]),
        ("within the tolerance", "It takes 5.1 s.\n", [("takes {} s", "run time")],
         {"run time": "5.0"}, 0.05, []),
        ("beyond the tolerance, shown as written", "It takes 5.6 s.\n",
         [("takes {} s", "run time")], {"run time": "5.04"}, 0.05,
         ["doc/x.md:1: says 5.6 for run time, which bench/run measures as 5.0 (the row"]),
        ("within the figure's rounding", "It takes 5.1 s, 0.13 s.\n",
         [("takes {} s,", "run time"), (", {} s.", "wait")],
         {"run time": "5.148", "wait": "0.134"}, 0.0001, []),
        ("beyond the figure's rounding", "It takes 5.1 s, 0.13 s.\n",
         [("takes {} s,", "run time"), (", {} s.", "wait")],
         {"run time": "5.153", "wait": "0.14"}, 0.0001,
         ["doc/x.md:1: says 5.1", "doc/x.md:1: says 0.13 for wait, which bench/run measures "
          "as 0.14 (the row"]),
        ("at the edge of the tolerance and rounding", "It takes 5 s.\n",
         [("takes {} s", "run time")], {"run time": "4.0"}, 0.125, []),
        ("a figure of 0, never close", "It takes 0.0 s.\n", [("takes {} s", "run time")],
         {"run time": "0.01"}, 0.05, ["doc/x.md:1: says 0.0"]),
        ("within the tolerance, in millions", "It takes 2.5 million.\n",
         [("takes {} million", "count, millions")], {"count": "2500000"}, 0.05, []),
        ("a count, exact whatever the tolerance", "It takes 5.1 runs.\n",
         [("takes {} runs", "runs")], {"runs": "5"}, 0.05, ["doc/x.md:1: says 5.1"]),
        ("exact as written", "It takes 5.1 s.\n", [("takes {} s", "run time, exact")],
         {"run time": "5.0"}, 0.05, ["doc/x.md:1: says 5.1"]),
        ("what the stage does not measure", "It takes 5 h.\n", [("takes {} h", "hours")],
         {"run time": "5"}, 0.0, ['facts.txt:3: bench/run measures nothing called "hours"']),
        ("what this build cannot measure", "It is lldb 16.\n", [("lldb {}", "lldb version")],
         {"lldb version": None}, 0.0, []),
        ("a phrase no longer said, alone", "It takes 5 s.\n", [("takes {} h", "hours")],
         {}, 0.0, ['facts.txt:3: doc/x.md no longer says "takes {} h"']),
        ("what each step does, in order", "It does tmp = *aPtr, then\n*aPtr = *bPtr.\n",
         [("does tmp = *aPtr", "step 1: tmp = *aPtr"),
          ("then *aPtr = *bPtr", "step 2: *aPtr = *bPtr")],
         STEPS, 0.0, []),
        ("what a step does, wrong, at its first place",
         "It does tmp = *aPtr.\n\ndoes tmp = *aPtr\n",
         [("does tmp = *aPtr", "step 1: tmp = *aPtr")], {"step 1": "tmp = *bPtr"}, 0.0,
         ['doc/x.md:1: says "does tmp = *aPtr", which the row gives as step 1: tmp = *aPtr, '
          "but bench/run measures step 1 as tmp = *bPtr"]),
        ("the steps out of order", "Once *aPtr = *bPtr,\nit does tmp = *aPtr.\n",
         [("does tmp = *aPtr", "step 1: tmp = *aPtr"),
          ("Once *aPtr = *bPtr", "step 2: *aPtr = *bPtr")],
         STEPS, 0.0, ["doc/x.md:1: tells of step 2, step 1 in another order than they come (the "
                      "rows say step 1, step 2)"]),
        ("the steps in order, one told again", "It does tmp = *aPtr,\nthen *aPtr = *bPtr,\n"
         "and does tmp = *aPtr.\n", [("does tmp = *aPtr", "step 1: tmp = *aPtr"),
                                     ("then *aPtr = *bPtr", "step 2: *aPtr = *bPtr")],
         STEPS, 0.0, []),
    ]

    def test_each_case(self):
        for rule, document, rows, measured, tolerance, expected in self.CASES:
            with self.subTest(rule):
                root, table = folder(self, document, [row + (STAGE,) for row in rows])
                found = said(facts.figures(table, root, STAGE, measured, tolerance), table)
                self.assertEqual(len(found), len(expected), found)
                for problem, part in zip(found, expected):
                    self.assertIn(part, problem)

    # (doc/x.md, the problems, each a part of it)
    NOT_MEASURED = [
        ("It takes 5 s on macOS. macOS is not tested.\n", []),
        ("It takes 5 s on macOS.\n\nAgain 5 s on macOS.\nLinux is not tested.\n",
         ["doc/x.md:1: says what no test here measures (macOS: run time), and no sentence of it "
          "says that what it says of macOS is not tested (the row is facts.txt:3)"]),
    ]

    def test_what_is_not_measured_is_said_to_be_untested(self):
        for document, expected in self.NOT_MEASURED:
            with self.subTest(document=document):
                root, table = folder(self, document,
                                     [("{} s on macOS", "macOS: run time", "not measured")])
                found = said(facts.figures(table, root, "not measured", {}), table)
                self.assertEqual(len(found), len(expected), found)
                for problem, part in zip(found, expected):
                    self.assertIn(part, problem)


class Check(unittest.TestCase):
    """check(context), as the front door runs it: what it measures itself,
    what it is given, and the table named from the root."""

    def problems(self, document, rows, **options):
        root, table = folder(self, document, rows)
        program, tools = options.pop("program", None), options.pop("tools", {})
        context = Context(None, program=program,
                          given=argparse.Namespace(table=table, root=root, **options))
        context.tools = tools
        return [str(problem) for problem in caught(facts.check, context)]

    LINES = "Before swap ab ==  1, 2\\nAfter  swap ab ==  2, 1\\n"
    DOCUMENT = ("It prints a = 1 and b = 2, two lines, 24 bytes each (25 with CR LF, 50 in\n"
                "all). It exits with 0, or 1 on a write error; a shell adds 128 to a signal's\n"
                "number. It needs CMake 3.16 and GoogleTest 1.11, and lldb 16.\n")
    ROWS = [("a = {}", "a"), ("b = {}", "b"), ("lines, {} bytes", "line bytes"),
            ("({} with CR LF", "windows line bytes"), ("LF, {} in", "windows bytes"),
            ("exits with {},", "success status"), ("or {} on a write", "write error status"),
            ("adds {} to", "signal status offset"), ("CMake {}", "minimum CMake"),
            ("GoogleTest {},", "minimum GoogleTest"), ("lldb {}.", "lldb version")]
    TOOLS = {"minimum_cmake": "3.16", "minimum_googletest": "1.11"}
    # (what the program prints, as printf writes it; the build's tools, with
    # the version that lldb says, or None for no lldb; the problems)
    TEST_COMMAND = [
        (LINES, dict(TOOLS, lldb="16.0.6"), []),
        (LINES.replace("\\n", "\\r\\n"), dict(TOOLS, windows=True), []),
        (LINES.replace("==  1", "== 1"), TOOLS,
         ["doc/x.md:1: says 24 for line bytes", "doc/x.md:1: says 25 for windows line bytes",
          "doc/x.md:1: says 50 for windows bytes"]),
        (LINES, dict(TOOLS, lldb="17.0.1"), ["doc/x.md:3: says 16 for lldb version"]),
        (LINES, dict(TOOLS, minimum_cmake="3.20"), ["doc/x.md:3: says 3.16 for minimum CMake"]),
        (LINES.replace("1, 2", "2, 1", 1), TOOLS,
         ["doc/x.md:1: says 1 for a", "doc/x.md:1: says 2 for b"]),
        (LINES[:-2], TOOLS, ["tests/documents/facts.txt: {} printed no two lines"]),
        (LINES + "\\n", TOOLS, ["tests/documents/facts.txt: {} printed no two lines"]),
        (LINES[:-2], dict(TOOLS, emulator=["env"]),
         ["tests/documents/facts.txt: {} printed no two lines"]),
    ]

    def test_the_test_commands_measurements(self):
        if not shutil.which("sh"):
            self.skipTest("there is no sh here")
        root = tempfile.mkdtemp(prefix="facts.")
        self.addCleanup(shutil.rmtree, root)

        def script(name, text):
            path = os.path.join(root, name)
            with open(path, "w", encoding="utf-8") as file:
                file.write("#!/bin/sh\n" + text)
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
            return path

        program = script("swap_demo", "")
        rows = [row + ("test",) for row in self.ROWS]
        for prints, tools, expected in self.TEST_COMMAND:
            with self.subTest(prints=prints, tools=tools):
                script("swap_demo", "printf '{}'\n".format(prints))
                tools = dict(tools)
                if "lldb" in tools:
                    tools["lldb"] = script("lldb", "echo 'lldb version {}'\n".format(tools["lldb"]))
                found = self.problems(self.DOCUMENT, rows, program=program, stage="test",
                                      tools=tools)
                self.assertEqual(len(found), len(expected), found)
                for problem, part in zip(found, expected):
                    self.assertIn(part.format(program), problem)
        # Where no sh is found, what a shell shows goes unmeasured.
        script("swap_demo", "printf '{}'\n".format(self.LINES))
        with mock.patch("shutil.which", return_value=None):
            found = self.problems(self.DOCUMENT, rows[:2] + rows[6:7], program=program,
                                  stage="test", tools=self.TOOLS)
        self.assertEqual(found, ['facts.txt:5: test measures nothing called "write error status"'])

    def test_the_trace_and_the_documents_sessions(self):
        rows = [["&a", "&b", "1", "2", "-"], ["&a", "&b", "1", "2", "1"],
                ["&a", "&b", "2", "2", "1"], ["&a", "&b", "2", "1", "1"]]
        statements = ["tmp = *aPtr;", "*aPtr = *bPtr;", "*bPtr = tmp;"]
        document = "It takes {} steps; the answer is $1.\n\n```gdb\n(gdb) print a\n$1 = 1\n```\n"
        with mock.patch("doccheck.core.trace.mySwap", return_value=(rows, statements)):
            self.assertEqual(self.problems(document.format(3), [
                ("takes {} steps", "steps", "trace"),
                ("answer is ${}", "gdb: first $", "trace")], stage="trace"), [])
            self.assertEqual(self.problems(document.format(4), [
                ("takes {} steps", "steps", "trace")], stage="trace"),
                ["doc/x.md:1: says 4 for steps, which trace measures as 3 (the row is "
                 "facts.txt:3)\n-takes 4 steps\n+takes 3 steps"])

    # (what the stage gave, its tolerance, the problems)
    GIVEN = [
        (["run time=5.0", "step 1=tmp = *aPtr"], 0.05, []),
        (["run time=5.5", "step 1=tmp = *aPtr"], None, ["doc/x.md:1: says 5.1 for run time"]),
        (["step 1=tmp = *aPtr"], None, ['facts.txt:4: bench/run measures nothing called '
                                        '"run time"']),
    ]

    def test_what_a_stage_gives(self):
        for measured, tolerance, expected in self.GIVEN:
            with self.subTest(measured=measured, tolerance=tolerance):
                found = self.problems("It takes 5.1 s; it does tmp = *aPtr.\n", [
                    ("does tmp = *aPtr", "step 1: tmp = *aPtr", STAGE),
                    ("takes {} s", "run time", STAGE)],
                    stage=STAGE, measured=measured, tolerance=tolerance)
                self.assertEqual(len(found), len(expected), found)
                for problem, part in zip(found, expected):
                    self.assertIn(part, problem)

if __name__ == "__main__":
    unittest.main()
