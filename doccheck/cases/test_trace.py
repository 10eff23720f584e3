"""The trace (doccheck/core/trace.py, steps/gdb_trace.py): how the tracer reads
each kind of value that a small program of the lesson's kind holds, traced
in gdb from a program built here; mySwap's rows read from a trace; and a
trace that is not of the program at hand, refused."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest
from unittest import mock

from doccheck.core import trace
from doccheck.core.context import Context
from doccheck.core.failure import Failure, Skip

# Each line's number matters: the cases below name them.
PROGRAM = """\
int depth(int n)
{
    if (n == 0) {
        return 0;
    }
    return 1 + depth(n - 1);
}

int main()
{
    bool yes = true;
    char letter = 'A';
    const int fixed = 7;
    int numbers[3] = {4, 5, 6};
    int *first = numbers;
    int *third = &numbers[2];
    int **pointer = &first;
    int &same = numbers[1];
    int *none = nullptr;
    int deep = depth(1);
    return deep + 2;
}
"""

MAIN = {"frame": "main"}

# At main's last line, each variable: its type, its value, and where it leads.
AT_THE_END = [
    ("yes", "bool", True, None),
    ("letter", "char", "A", None),
    ("fixed", "const int", 7, None),
    ("numbers", "int [3]", [4, 5, 6], None),
    ("first", "int *", None, ("points_at", dict(MAIN, name="numbers", index=0))),
    ("third", "int *", None, ("points_at", dict(MAIN, name="numbers", index=2))),
    ("pointer", "int **", None, ("points_at", dict(MAIN, name="first"))),
    ("same", "int &", 5, ("refers_to", dict(MAIN, name="numbers", index=1))),
    ("none", "int *", "0x0", ("points_at", None)),
    ("deep", "int", 1, None),
]


def compiler():
    return shutil.which("c++") or shutil.which("g++") or shutil.which("clang++")


def build(text, source, program):
    with open(source, "w", encoding="utf-8") as file:
        file.write(text)
    subprocess.run([compiler(), "-std=c++11", "-g", "-O0", "-o", program, source],
                   check=True, stdin=subprocess.DEVNULL)


@unittest.skipUnless(compiler() and shutil.which("gdb"), "needs a C++ compiler and gdb")
class ValuesAsTraced(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="trace-case.")
        source = os.path.join(cls.folder, "values.cpp")
        program = os.path.join(cls.folder, "values")
        build(PROGRAM, source, program)
        cls.program = program
        cls.steps = trace.traced(shutil.which("gdb"), program, "values.cpp")["steps"]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def stop_at(self, line, functions):
        for step in self.steps:
            if step["line"] == line and [f["function"] for f in step["frames"]] == functions:
                return step
        self.fail("no stop at line {} in {}".format(line, functions))

    def test_each_kind_of_value_is_read_at_the_last_line(self):
        variables = {v["name"]: v for v in self.stop_at(21, ["main"])["frames"][0]["variables"]}
        self.assertEqual([name for name, _, _, _ in AT_THE_END], list(variables))
        held = {v["address"]: v["name"] for v in variables.values()}
        for name, kind, value, leads in AT_THE_END:
            with self.subTest(name):
                variable = variables[name]
                self.assertEqual(kind, variable["type"])
                if value is not None:
                    self.assertEqual(value, variable["value"])
                if leads:
                    self.assertEqual(leads[1], variable[leads[0]])
                else:
                    self.assertNotIn("points_at", variable)
                    self.assertNotIn("refers_to", variable)
        # A pointer's value is the address of what it names.
        self.assertEqual("first", held[variables["pointer"]["value"]])
        self.assertEqual(variables["numbers"]["address"], variables["first"]["value"])
        self.assertIsNone(variables["same"]["address"])

    def test_a_variable_not_yet_alive_is_unknown(self):
        first = self.steps[0]
        self.assertEqual(11, first["line"])
        self.assertEqual([None] * len(AT_THE_END),
                         [v["value"] for v in first["frames"][0]["variables"]])
        leading = [v for v in first["frames"][0]["variables"] if "points_at" in v or "refers_to" in v]
        self.assertEqual(["first", "third", "pointer", "same", "none"], [v["name"] for v in leading])
        self.assertEqual([None] * 5, [v.get("points_at", v.get("refers_to")) for v in leading])

    def test_a_recursive_call_has_a_frame_of_its_own(self):
        step = self.stop_at(4, ["main", "depth", "depth"])
        # Each frame is numbered by the call that made it, main's first.
        self.assertEqual([1, 2, 3], [frame["call"] for frame in step["frames"]])
        self.assertEqual([6, 4], [frame["line"] for frame in step["frames"][1:]])
        self.assertEqual([1, 0], [frame["variables"][0]["value"] for frame in step["frames"][1:]])

    def test_the_last_stop_has_the_exit_status_and_no_frame(self):
        self.assertEqual({"line": None, "exit_status": 3, "frames": [], "output": ""},
                         self.steps[-1])

    def test_a_trace_of_this_program_is_read_and_one_of_another_refused(self):
        kept = os.path.join(self.folder, "trace.json")
        with open(kept, "w", encoding="utf-8") as file:
            json.dump(dict(steps=self.steps, program_sha256=trace.digest(self.program)), file)
        self.assertEqual(self.steps, trace.load(kept, self.program, "here")["steps"])
        with open(self.program, "ab") as program:
            program.write(b"\0")  # rebuilt, as after an edit of its source
        with self.assertRaisesRegex(Failure, "another build"):
            trace.load(kept, self.program, "here")

    def test_the_trace_is_made_again_for_a_program_rebuilt(self):
        """As Trace.Program makes it, at each run: never a trace kept from
        the build before."""
        folder = os.path.join(self.folder, "rebuilt")
        os.mkdir(folder)
        source, program = os.path.join(folder, "values.cpp"), os.path.join(folder, "values")
        tools = os.path.join(folder, "tools.json")
        with open(tools, "w", encoding="utf-8") as file:
            json.dump({"gdb": shutil.which("gdb"), "debug_program": program,
                       "trace": os.path.join(folder, "trace.json")}, file)
        statuses = []
        for text in (PROGRAM, PROGRAM.replace("return deep + 2;", "return deep + 4;")):
            build(text, source, program)
            trace.write(Context(tools), "here")
            kept = trace.of_build(Context(tools), "here")
            statuses.append(kept["steps"][-1]["exit_status"])
        self.assertEqual([3, 5], statuses)


# Each line's number matters: OUTPUT names them.
PRINTS = """\
#include <iostream>
#include <string>

int main()
{
    std::cout << "one\\n";
    std::cout << "two" << std::endl;
    std::cerr << "not output\\n";
    std::cout << "How many? ";
    std::cout << std::flush;
    std::cout << std::string(100000, 'x') << '\\n';
    std::cout << "end";
    return 0;
}
"""

# (the line that gdb stands at, None at the exit; what the output so far
# ends with there, as a terminal shows it). A line is written out as it
# ends, with '\n' as with std::endl, and nothing turns '\n' into "\r\n";
# a prompt shows once it is flushed, and the end of the output with no
# newline after it once the program exits; standard error is not output.
# The line of a hundred thousand x's is more than the terminal holds: the
# trace reads it as the program writes it, and does not hang.
OUTPUT = [
    (6, ""),
    (7, "one\n"),
    (8, "one\ntwo\n"),
    (9, "one\ntwo\n"),
    (10, "one\ntwo\n"),
    (11, "one\ntwo\nHow many? "),
    (12, "How many? " + "x" * 100000 + "\n"),
    (13, "x\n"),
    (14, "x\n"),
    (None, "x\nend"),
]


@unittest.skipUnless(compiler() and shutil.which("gdb"), "needs a C++ compiler and gdb")
class OutputAsATerminalShowsIt(unittest.TestCase):
    def test_the_output_at_each_stop_is_what_a_terminal_shows(self):
        with tempfile.TemporaryDirectory(prefix="trace-case.") as folder:
            source, program = os.path.join(folder, "prints.cpp"), os.path.join(folder, "prints")
            build(PRINTS, source, program)
            steps = trace.traced(shutil.which("gdb"), program, "prints.cpp")["steps"]
        self.assertEqual([line for line, _ in OUTPUT], [step["line"] for step in steps])
        for (line, ends), step in zip(OUTPUT, steps):
            with self.subTest(line=line):
                self.assertTrue(step["output"].endswith(ends), repr(step["output"][-40:]))
        self.assertEqual(len("one\ntwo\nHow many? ") + 100001 + len("end"),
                         len(steps[-1]["output"]))


# A line that sleeps, so that gdb's threads can be read while it steps.
SLEEPS = """\
#include <unistd.h>

int main()
{
    sleep(3);
    return 0;
}
"""
SIGCHLD_BIT = 1 << (17 - 1)


def blocked(task):
    """The signals that a thread of a process blocks, as a mask."""
    with open(os.path.join(task, "status"), encoding="utf-8") as status:
        return int(next(line for line in status if line.startswith("SigBlk:")).split()[1], 16)


@unittest.skipUnless(compiler() and shutil.which("gdb"), "needs a C++ compiler and gdb")
class ThreadsLeaveGdbItsSignals(unittest.TestCase):
    def test_every_thread_but_gdbs_own_blocks_sigchld(self):
        """gdb learns of the program's stops by SIGCHLD, which its main
        thread must take: a thread of the tracer's that could take it would
        leave gdb waiting for ever, now and then. gdb's own worker threads
        block it too."""
        with tempfile.TemporaryDirectory(prefix="trace-case.") as folder:
            source, program = os.path.join(folder, "sleeps.cpp"), os.path.join(folder, "sleeps")
            build(SLEEPS, source, program)
            tracing = subprocess.Popen(
                [shutil.which("gdb"), "-nx", "-batch", "-x", trace.SCRIPT, program],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                env=dict(os.environ, SWAP_DEMO_TRACE_INTO=os.path.join(folder, "trace.json")))
            try:
                tasks = os.path.join("/proc", str(tracing.pid), "task")
                # Once the tracer runs the program, while sleep(3) runs.
                subprocess.run(["sleep", "1.5"], check=True)
                masks = {task: blocked(os.path.join(tasks, task)) for task in os.listdir(tasks)}
            finally:
                tracing.kill()
                tracing.wait()
        others = {task: mask for task, mask in masks.items() if task != str(tracing.pid)}
        self.assertTrue(others, "gdb ran no thread but its own")
        for task, mask in others.items():
            with self.subTest(task=task):
                self.assertTrue(mask & SIGCHLD_BIT, f"thread {task} takes SIGCHLD")


def variable(name, value, points_at=False):
    found = {"name": name, "type": "int", "address": "0x10", "value": value}
    if points_at is not False:
        found["type"], found["points_at"] = "int *", points_at
    return found


def stop(line, a, b, aPtr, bPtr, tmp):
    """A stop in mySwap, called by main."""
    return {"line": line, "output": "", "frames": [
        {"function": "main", "line": 16, "variables": [variable("a", a), variable("b", b)]},
        {"function": "mySwap", "line": line, "variables": [
            variable("aPtr", "0x1", aPtr), variable("bPtr", "0x2", bPtr), variable("tmp", tmp)]}]}


A, B = {"frame": "main", "name": "a"}, {"frame": "main", "name": "b"}
SOURCE = [""] * 32 + ["    const int tmp = *aPtr;", "    *aPtr = *bPtr;", "    *bPtr = tmp;", "}"]


class MySwapRows(unittest.TestCase):
    def test_the_rows_and_statements_of_the_four_stops_in_mySwap(self):
        steps = [{"line": 16, "output": "", "frames": [
            {"function": "main", "line": 16, "variables": [variable("a", 1), variable("b", 2)]}]},
            stop(33, 1, 2, A, B, None), stop(34, 1, 2, A, B, 1), stop(35, 2, 2, A, B, 1),
            stop(36, 2, 1, A, B, 1)]
        rows, statements = trace.mySwap_rows({"steps": steps}, SOURCE, "here")
        self.assertEqual([("&a", "&b", "1", "2", "-"), ("&a", "&b", "1", "2", "1"),
                          ("&a", "&b", "2", "2", "1"), ("&a", "&b", "2", "1", "1")], rows)
        self.assertEqual(["const int tmp = *aPtr;", "*aPtr = *bPtr;", "*bPtr = tmp;"], statements)

    def test_a_pointer_that_leads_to_no_variable_of_main_is_its_address(self):
        steps = [stop(33, 1, 2, A, None, None)] + [stop(34 + n, 1, 2, A, None, 1) for n in range(3)]
        rows, _ = trace.mySwap_rows({"steps": steps}, SOURCE, "here")
        self.assertEqual(("&a", "0x2", "1", "2", "-"), rows[0])

    def test_a_trace_that_does_not_stop_four_times_in_mySwap_is_refused(self):
        for count in (3, 5):
            with self.subTest(count=count):
                steps = [stop(33 + n, 1, 2, A, B, 1) for n in range(count)]
                with self.assertRaisesRegex(Failure, "stops {} times".format(count)):
                    trace.mySwap_rows({"steps": steps}, SOURCE, "here")


    def test_a_stop_without_one_of_the_variables_is_refused(self):
        steps = [stop(33, 1, 2, A, B, None)] + [stop(34 + n, 1, 2, A, B, 1) for n in range(3)]
        del steps[2]["frames"][1]["variables"][2]
        with self.assertRaisesRegex(Failure, "the trace has no tmp where it stops in mySwap"):
            trace.mySwap_rows({"steps": steps}, SOURCE, "here")


STATEMENTS = ["const int tmp = *aPtr;", "*aPtr = *bPtr;", "*bPtr = tmp;"]


class Quantities(unittest.TestCase):
    """What the prose may say of mySwap's rows: each value, on entry and
    after each step, the step of each statement, the first step that
    changes each variable, and the first after which a and b are equal."""

    # What mySwap does to main's 1 and 2, in full.
    SWAPPED = {
        "steps": "3",
        "step 1": "const int tmp = *aPtr;", "step of const int tmp = *aPtr;": "1",
        "step 2": "*aPtr = *bPtr;", "step of *aPtr = *bPtr;": "2",
        "step 3": "*bPtr = tmp;", "step of *bPtr = tmp;": "3",
        "on entry aPtr": "&a", "on entry bPtr": "&b", "on entry a": "1", "on entry b": "2",
        "on entry tmp": "-",
        "after step 1 aPtr": "&a", "after step 1 bPtr": "&b", "after step 1 a": "1",
        "after step 1 b": "2", "after step 1 tmp": "1",
        "after step 2 aPtr": "&a", "after step 2 bPtr": "&b", "after step 2 a": "2",
        "after step 2 b": "2", "after step 2 tmp": "1",
        "after step 3 aPtr": "&a", "after step 3 bPtr": "&b", "after step 3 a": "2",
        "after step 3 b": "1", "after step 3 tmp": "1",
        "step that changes tmp": "1", "step that changes a": "2", "step that changes b": "3",
        "step after which a and b are equal": "2",
    }
    # (what mySwap was given or did, its rows: which steps change a, b and
    # tmp, and after which a and b are first equal; None where none is)
    CASES = [
        ("two equal values: equal after step 1, not on entry, which is no step",
         [("&a", "&b", "1", "1", "-")] + [("&a", "&b", "1", "1", "1")] * 3,
         (None, None, "1", "1")),
        ("a swap by sums, no temporary: a changes twice, first at step 1; never equal",
         [("&a", "&b", "1", "2", "-"), ("&a", "&b", "3", "2", "-"),
          ("&a", "&b", "3", "1", "-"), ("&a", "&b", "2", "1", "-")],
         ("1", "2", None, None)),
        ("a swap that loses b's value: equal after step 2 and after step 3",
         [("&a", "&b", "1", "2", "-"), ("&a", "&b", "1", "2", "1"),
          ("&a", "&b", "2", "2", "1"), ("&a", "&b", "2", "2", "1")],
         ("2", None, "1", "2")),
    ]

    def test_what_the_swap_of_1_and_2_gives_the_prose(self):
        rows = [("&a", "&b", "1", "2", "-"), ("&a", "&b", "1", "2", "1"),
                ("&a", "&b", "2", "2", "1"), ("&a", "&b", "2", "1", "1")]
        self.assertEqual(self.SWAPPED, trace.quantities(rows, STATEMENTS))

    def test_the_first_step_that_changes_each_and_that_makes_a_and_b_equal(self):
        keys = ("step that changes a", "step that changes b", "step that changes tmp",
                "step after which a and b are equal")
        for what, rows, expected in self.CASES:
            with self.subTest(what):
                found = trace.quantities(rows, STATEMENTS)
                self.assertEqual(expected, tuple(found.get(key) for key in keys))
                self.assertNotIn("step that changes aPtr", found)
                self.assertNotIn("step that changes bPtr", found)

# What traced() makes of what gdb did, gdb's part played by a script: it
# writes {"steps": $STEPS, "attached": $SWAP_DEMO_TRACE_ATTACHED} where the
# tracer writes its trace (nothing where STEPS is empty), says a line on
# each stream, and exits with $STATUS.
GDB = """#!/bin/sh
if [ -n "$STEPS" ]; then
    printf '{"steps": %s, "attached": "%s"}' "$STEPS" "$SWAP_DEMO_TRACE_ATTACHED" \\
        > "$SWAP_DEMO_TRACE_INTO"
fi
echo out; echo err >&2
exit "$STATUS"
"""
AT_EXIT = '[{"line": 5}, {"line": null}]'
# Stopped by a signal as it ran line 6, as the tracer ends such a trace;
# and stopped early for another reason, past its stops.
ON_SIGNAL = '[{"line": 5}, {"line": 6, "stopped": {"why": "signal", "signal": "SIGSEGV"}}]'
PAST_STOPS = '[{"line": 5}, {"line": 6, "stopped": {"why": "stops", "stops": 2}}]'
NOT_AT_EXIT = r"gdb stopped nowhere in \S+, or not at its exit\Z"
NOR_EARLY = r"gdb stopped nowhere in \S+, or not at its exit nor where it says why it stopped\Z"
# A last step that is not the exit, with no reason.
UNSAID = '[{"line": 5}, {"line": 6}]'


@unittest.skipUnless(shutil.which("sh"), "needs sh")
class Traced(unittest.TestCase):
    CASES = [
        # (steps written, gdb's status, attached, it may end early, what
        # traced() says: the attached of the trace it returns, or the
        # failure)
        (AT_EXIT, 0, False, False, ""),
        (AT_EXIT, 0, True, False, "1"),
        (AT_EXIT, 0, False, True, ""),
        (AT_EXIT, 1, False, False, r"gdb could not trace \S+ \(status 1\):\nout\nerr\n\Z"),
        (AT_EXIT, 1, False, True, r"gdb could not trace \S+ \(status 1\):\nout\nerr\n\Z"),
        ("", 0, False, False, r"gdb could not trace \S+ \(status 0\):\nout\nerr\n\Z"),
        ("[]", 0, False, False, NOT_AT_EXIT),
        ("[]", 0, False, True, NOR_EARLY),
        ('[{"line": null}, {"line": 5}]', 0, False, False, NOT_AT_EXIT),
        ('[{"line": null}, {"line": 5}]', 0, False, True, NOR_EARLY),
        # The documents' program must exit; a page may end early where its
        # trace says why, and nowhere else.
        (ON_SIGNAL, 0, False, False, NOT_AT_EXIT),
        (ON_SIGNAL, 0, False, True, ""),
        (ON_SIGNAL, 0, True, True, "1"),
        (PAST_STOPS, 0, False, False, NOT_AT_EXIT),
        (PAST_STOPS, 0, False, True, ""),
        (UNSAID, 0, False, True, NOR_EARLY),
    ]

    def setUp(self):
        folder = tempfile.mkdtemp(prefix="trace-case.")
        self.addCleanup(shutil.rmtree, folder)
        self.gdb = os.path.join(folder, "gdb")
        with open(self.gdb, "w", encoding="utf-8") as file:
            file.write(GDB)
        os.chmod(self.gdb, 0o755)
        self.tools = {"gdb": self.gdb, "debug_program": self.gdb,
                      "trace": os.path.join(folder, "trace.json")}

    def test_a_trace_is_one_that_gdb_wrote_and_that_ends_at_the_exit(self):
        for steps, status, attached, early, said in self.CASES:
            with self.subTest(steps=steps, status=status, attached=attached, early=early), \
                    mock.patch.dict(os.environ, {"STEPS": steps, "STATUS": str(status)}):
                if said in ("", "1"):
                    found = trace.traced(self.gdb, self.gdb, "here", attached, early=early)
                    self.assertEqual((found["attached"], found["steps"], found["program_sha256"]),
                                     (said, json.loads(steps), trace.digest(self.gdb)))
                else:
                    with self.assertRaisesRegex(Failure, said):
                        trace.traced(self.gdb, self.gdb, "here", attached, early=early)

    def test_the_trace_written_is_the_one_returned(self):
        with mock.patch.dict(os.environ, {"STEPS": AT_EXIT, "STATUS": "0"}):
            found = trace.write(Context(None, tools=dict(self.tools, gdb_attaches=True)), "here")
        with open(self.tools["trace"], encoding="utf-8") as file:
            self.assertEqual(json.load(file), found)
        self.assertEqual(found["attached"], "1")


class Kept(unittest.TestCase):
    def test_no_trace_is_a_failure_that_names_the_test_that_writes_it(self):
        with tempfile.TemporaryDirectory() as folder:
            with self.assertRaisesRegex(Failure, "Trace.Program writes it"):
                trace.load(os.path.join(folder, "trace.json"), __file__, "here")

    def test_a_build_without_a_gdb_that_runs_its_program_is_skipped(self):
        with self.assertRaisesRegex(Skip, "built for another system"):
            trace.of_build(Context(None, tools={"cross": True}), "here")


if __name__ == "__main__":
    unittest.main()
