"""The rules of run.py, which runs the planted faults that need no build:
which faults it takes, how a path of the sources becomes the copy's, and
its verdict on each, against a small source tree and a CTest build folder
of one check written by hand."""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

import run

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))

LESSON = """# A lesson

## A program

```cpp
int main() {
    return 0;
}
```

```output
Before
```

## A session

```console
$ true
```

The check passes while this reads good.
"""


def diff(path, old, new, pin="test ^Tiny\\.Check$"):
    """A fault that turns the line `old` of `path` into `new`."""
    lines = LESSON.split("\n")[:-1]
    at = lines.index(old)
    before = lines[max(at - 1, 0):at]
    after = lines[at + 1:at + 2]
    return textwrap.dedent("""\
        A change to {path}.

        Refused by: {pin}

        diff --git a/{path} b/{path}
        --- a/{path}
        +++ b/{path}
        @@ -{start},{count} +{start},{count} @@
        """).format(path=path, pin=pin, start=at - len(before) + 1,
                    count=len(before) + 1 + len(after)) + "".join(
        " {}\n".format(line) for line in before) + "-{}\n+{}\n".format(old, new) + "".join(
        " {}\n".format(line) for line in after)


GOOD = "The check passes while this reads good."
# (what the fault changes, its check, whether the test command runs it)
TAKEN = [
    ("a line of prose", diff("doc/lesson.md", GOOD, "It reads bad."), True),
    ("a transcript", diff("doc/lesson.md", "$ true", "$ false"), True),
    ("a program block, which is built", diff("doc/lesson.md", "    return 0;", "    return 1;"),
     False),
    ("the program's output block", diff("doc/lesson.md", "Before", "After"), True),
    ("a fence's info string, which can make a test that only configuring makes",
     diff("doc/lesson.md", "```output", "```output second"), False),
    ("the page built from its source",
     diff("doc/lesson.md", GOOD, "bad").replace("doc/lesson.md", "doc/steps.html.in"), False),
    ("main.cpp", diff("doc/lesson.md", GOOD, "bad").replace("doc/lesson.md", "main.cpp"), False),
    ("the CMake file beside the checks' tables", diff("doc/lesson.md", GOOD, "bad").replace(
        "doc/lesson.md", "tests/documents/CMakeLists.txt"), False),
    ("a table of the checks", diff("doc/lesson.md", GOOD, "bad").replace(
        "doc/lesson.md", "tests/documents/facts.txt"), True),
    ("a line that a CI stage refuses",
     diff("doc/lesson.md", GOOD, "bad", pin="stage .ci/manual"), False),
    ("a line that is no longer there, which its test reports",
     diff("doc/lesson.md", GOOD, "bad").replace(GOOD, "Words that are not there."), True),
]

# The one check of the build: it passes while the lesson reads good, fails
# when it does not, and is skipped when the lesson says "skip".
CHECK = ("import sys; text = open(sys.argv[1]).read(); "
         "sys.exit(77 if 'skip' in text else 0 if 'reads good' in text else 1)")

# (fault, the status that run.py must end with, what it must say)
VERDICTS = [
    (diff("doc/lesson.md", GOOD, "It reads bad."), 0, "refused by Tiny.Check"),
    (diff("doc/lesson.md", "$ true", "$ false"), 1, "NOT REFUSED by Tiny.Check"),
    (diff("doc/lesson.md", GOOD, "bad", pin="test ^Tiny\\.Chek$"), 1,
     "its pin, ^Tiny\\.Chek$, selects no test of this build"),
    (diff("doc/lesson.md", GOOD, "bad").replace(GOOD, "Words that are not there."), 1,
     "no longer applies to the sources"),
    (diff("doc/lesson.md", GOOD, "bad", pin="stage .ci/manual"), 1, ".ci/mutations runs it"),
    (diff("doc/lesson.md", GOOD, "It reads good; skip it."), 77, "not checked, for Tiny.Check"),
    ("A fault that names nothing.\n", 1, "names no check"),
]


class Tree(unittest.TestCase):
    """A source tree of one lesson under git, and a build folder inside it
    whose one test is Tiny.Check."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="faults-cases.")
        self.addCleanup(shutil.rmtree, self.folder)
        self.source = os.path.join(self.folder, "source")
        self.build = os.path.join(self.source, "build")
        for path, text in (("doc/lesson.md", LESSON),
                           ("tests/documents/documents.txt",
                            "| Document | Name | Blocks |\n|---|---|---|\n"
                            "| doc/lesson.md | Lesson | cpp, output, console |\n"),
                           (".gitignore", "/build/\n")) + tuple(
                               # Files that the faults change as they change the lesson.
                               (path, LESSON) for path in ("main.cpp", "doc/steps.html.in",
                                                           "tests/documents/CMakeLists.txt",
                                                           "tests/documents/facts.txt")):
            os.makedirs(os.path.dirname(os.path.join(self.source, path)), exist_ok=True)
            with open(os.path.join(self.source, path), "w", encoding="utf-8") as file:
                file.write(text)
        shutil.copytree(os.path.join(ROOT, "doccheck"), os.path.join(self.source, "doccheck"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        subprocess.run(["git", "init", "-q", self.source], check=True)
        os.mkdir(self.build)
        with open(os.path.join(self.build, "CTestTestfile.cmake"), "w", encoding="utf-8") as file:
            file.write('add_test(Tiny.Check "{}" "-S" "-c" "{}" "{}/doc/lesson.md")\n'.format(
                sys.executable, CHECK.replace('"', '\\"'), self.source))
            file.write('set_tests_properties(Tiny.Check PROPERTIES SKIP_RETURN_CODE 77 '
                       'TIMEOUT 10 WORKING_DIRECTORY "{}")\n'.format(self.build))

    def verdict(self, fault, call=run.run):
        """run.py's status on the fault, and what it said."""
        said = io.StringIO()
        with contextlib.redirect_stdout(said):
            status = call(fault, self.source, self.build, "")
        return status, said.getvalue()

    def fault(self, text):
        path = os.path.join(self.folder, "fault.diff")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path


class Taken(Tree):
    def test_only_faults_that_need_no_build_are_taken(self):
        for what, text, expected in TAKEN:
            with self.subTest(what=what):
                self.assertEqual(run.in_test_command(self.fault(text), self.source), expected)


class Paths(Tree):
    def test_the_sources_are_the_copys_and_the_build_folder_is_kept(self):
        copy = run.Copy(self.source, self.build, os.path.join(self.folder, "copy"))
        for path, expected in ((self.source + "/doc/lesson.md", copy.root + "/doc/lesson.md"),
                               ("PYTHONPATH=" + self.source, "PYTHONPATH=" + copy.root),
                               (self.build + "/tests/debug/swap_demo",
                                self.build + "/tests/debug/swap_demo"),
                               (self.source + "/buildings.md", copy.root + "/buildings.md"),
                               (self.source + "-other/doc/lesson.md",
                                self.source + "-other/doc/lesson.md")):
            with self.subTest(path=path):
                self.assertEqual(copy.path(path), expected)

    def test_the_copy_holds_the_sources_but_not_the_build_with_git_or_without(self):
        with open(os.path.join(self.build, "made.txt"), "w", encoding="utf-8") as file:
            file.write("made by the build\n")
        for what in ("a git work tree", "no git work tree"):
            with self.subTest(what=what):
                if what == "no git work tree":
                    shutil.rmtree(os.path.join(self.source, ".git"))
                copy = os.path.join(self.folder, "copy", what.replace(" ", "-"))
                run.copy_sources(self.source, copy, self.build)
                self.assertTrue(os.path.isfile(os.path.join(copy, "doc", "lesson.md")))
                self.assertFalse(os.path.exists(os.path.join(copy, "build")))
                self.assertFalse(os.path.exists(os.path.join(copy, ".git")))

    def setUp(self):
        super().setUp()
        os.mkdir(os.path.join(self.folder, "copy"))


class Verdicts(Tree):
    def test_each_fault_is_refused_missed_or_reported_under_its_name(self):
        for text, status, says in VERDICTS:
            with self.subTest(fault=text.split("\n")[0], says=says):
                got, said = self.verdict(self.fault(text))
                self.assertEqual(got, status, said)
                self.assertTrue(said.startswith("fault: "), said)
                self.assertIn(says, said)

    def test_a_check_that_fails_or_is_skipped_without_the_fault_proves_nothing(self):
        """As the fault's own test checks the copy as it is, and as the
        fixture of its pin does for all the faults of that pin."""
        fault = self.fault(diff("doc/lesson.md", GOOD, "It reads bad."))
        for call, name in ((run.run, "fault"), (run.unchanged, "^Tiny\\.Check$")):
            for written, status, says in (
                    ("reads bad", 1, name + ": Tiny.Check fails on the copy without the fault"),
                    ("reads good; skip", 77, name + ": not checked, for Tiny.Check")):
                with self.subTest(call=call.__name__, written=written):
                    with open(os.path.join(self.source, "doc", "lesson.md"), "w") as file:
                        file.write(LESSON.replace("reads good", written))
                    got, said = self.verdict(fault, call)
                    self.assertEqual(got, status, said)
                    self.assertIn(says, said)

    def test_the_fixture_of_a_pin_passes_the_copy_as_it_is(self):
        for pin, says in (("test ^Tiny\\.Check$", "passes on the copy as it is: Tiny.Check"),
                          ("test ^Tiny\\.Chek$", "selects no test")):
            with self.subTest(pin=pin):
                got, said = self.verdict(self.fault(diff("doc/lesson.md", GOOD, "bad", pin=pin)),
                                         run.unchanged)
                self.assertEqual(got, 0, said)
                self.assertIn(says, said)


if __name__ == "__main__":
    unittest.main()
