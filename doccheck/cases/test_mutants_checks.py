"""Rules of the checks that their own tables did not hold, case by case
where a mutant of them lived: a control field continued on a line that
starts with a tab; a row of the packages' fields with no field; the files
that the outside-paths check reads in a clone (git's, not an untracked
one), and outside one (not .git's, nor its own cases'); a broken link
shown beside the one nearest file or heading, found from the project's
root, not in build/ nor a hidden folder, and a link into a file of
another kind than Markdown not read for headings."""

import os
import shutil
import subprocess
import tempfile
import unittest

from doccheck.checks import fields, links, outside
from doccheck.core.failure import Failure, caught


class ControlLines(unittest.TestCase):
    # (a control paragraph, its fields, or None where it is refused)
    CASES = [
        ("Depends: libc6,\n libstdc++6\n", [("Depends", "libc6, libstdc++6")]),
        ("Depends: libc6,\n\tlibstdc++6\n", [("Depends", "libc6, libstdc++6")]),
        ("Depends: libc6,\nlibstdc++6\n", None),
    ]

    def test_each_paragraph(self):
        for text, expected in self.CASES:
            with self.subTest(text=text):
                if expected is None:
                    with self.assertRaises(Failure):
                        fields.control(text, "control")
                    continue
                self.assertEqual(fields.control(text, "control"), expected)


class FieldRows(unittest.TestCase):
    # (a row of the table, whether it is one)
    CASES = [
        ("| deb | Section |  | education |", True),
        ("| deb |  | compiler=gcc | education |", False),
        ("|  | Section |  | education |", False),
        ("| deb | Section |  |  |", False),
    ]
    HEADER = "| Package | Field | For | Value |\n|---|---|---|---|\n"

    def test_each_row(self):
        with tempfile.TemporaryDirectory() as folder:
            table = os.path.join(folder, "table")
            for row, valid in self.CASES:
                with self.subTest(row=row):
                    with open(table, "w", encoding="utf-8") as file:
                        file.write(self.HEADER + row + "\n")
                    if valid:
                        self.assertEqual(len(fields.rows(table)), 1)
                        continue
                    with self.assertRaises(Failure):
                        fields.rows(table)


def project(root, files):
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as file:
            file.write(text)


# A line that names a path from outside the project, made here so that this
# file, which the check reads too, names none.
OUTSIDE = "in {}/alice\n".format("/" + "home")


class FilesReadForPathsFromOutside(unittest.TestCase):
    # (whether it is a clone, the files of the project, the "file:line"
    # that the check must refuse)
    CASES = [
        (True, {"README.md": OUTSIDE, "notes.txt": OUTSIDE}, ["README.md:1"]),
        (False, {".git/notes": OUTSIDE, "README.md": OUTSIDE}, ["README.md:1"]),
        (False, {outside.CASES: OUTSIDE, "README.md": OUTSIDE}, ["README.md:1"]),
    ]

    def test_each_project(self):
        for clone, files, refused in self.CASES:
            with self.subTest(files=sorted(files)), tempfile.TemporaryDirectory() as root:
                project(root, files)
                if clone and not shutil.which("git"):
                    continue  # a clone needs git; without it the check reads no clone
                if clone:
                    subprocess.run(["git", "-C", root, "init", "-q"], check=True)
                    subprocess.run(["git", "-C", root, "add", "README.md"], check=True)
                with self.assertRaises(Failure) as failed:
                    outside.names_none(root)
                said = str(failed.exception)
                self.assertEqual(sorted(line.split(": names ")[0] for line in said.splitlines()
                                        if ": names " in line), refused, said)


class LinkFailures(unittest.TestCase):
    # The project beside doc/x.md: a file near every wrong link, and ones
    # that a link may not be shown as near, in build/ and in .git/.
    FILES = {"main.cpp": "\n", "README.md": "# Title\n\n## Build it\n\n## Run it\n",
             "build/mySwap.cpp": "\n", ".git/mySwap.cpp": "\n"}
    # (doc/x.md's text, its problems as "line: message", each followed by
    # its diff's changed lines)
    CASES = [
        ("[a](../main.cpp#L1) [b](https://example.org) [c](../README.md#run-it)\n", []),
        ("[a](READ)\n", ["1: the link READ leads nowhere", "-READ", "+../README.md"]),
        ("\n[a](../mySwap.cpp)\n",
         ["2: the link ../mySwap.cpp leads nowhere", "-../mySwap.cpp", "+../main.cpp"]),
        ("[a](../README.md#run)\n", ["1: ../README.md has no heading for the link "
                                     "../README.md#run", "-../README.md#run",
                                     "+../README.md#run-it"]),
        ("# Title\n\n## Build it\n\n## Run it\n\n[a](#run)\n",
         ["7: doc/x.md has no heading for the link #run", "-#run", "+#run-it"]),
    ]

    def test_each_document(self):
        for text, expected in self.CASES:
            with self.subTest(text=text), tempfile.TemporaryDirectory() as root:
                project(root, dict(self.FILES, **{"doc/x.md": text}))
                found = []
                for problem in caught(links.leads_somewhere, os.path.join(root, "doc/x.md"),
                                      root):
                    found.append("{}: {}".format(problem.line, problem.message))
                    found += [line for line in problem.diff.split("\n")
                              if line.startswith(("-", "+")) and line[:3] not in ("---", "+++")]
                self.assertEqual(found, expected)

if __name__ == "__main__":
    unittest.main()
