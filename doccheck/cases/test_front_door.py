"""The front door (python3 -m doccheck CHECK OPTION...): a call that names
a check, an option, a file, a document, a block, a picture, a stage, a kind
or a heading that is not there is answered in one line on standard error,
naming those that are, with the status 2, and runs no check; a right call
still runs its check."""

import contextlib
import io
import json
import os
import signal
import subprocess
import sys
import tempfile
import unittest

from doccheck.__main__ import main

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, os.pardir, os.pardir)

# A document of one sh block, at line 3 under "## Build", and one picture,
# at line 7; the index that a scan would write of it.
DOCUMENT = "# Notes\n## Build\n```sh\nmake\n```\nRun `make all` first.\n![steps](steps.svg)\n"
INDEX = [{"path": "notes.md", "name": "Notes", "pinned": ["sh"], "problems": [],
          "blocks": [{"line": 3, "info": "sh", "heading": "## Build", "text": "make\n",
                      "kind": "sh", "test": None, "source": None, "runs": None}],
          "pictures": [{"line": 7, "alt": "steps", "path": "steps.svg",
                        "test": "Notes.Build.Picture1"}]}]


class FrontDoor(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        for name, text in (("notes.md", DOCUMENT), ("index.json", json.dumps(INDEX)),
                           ("tools.json", "{}"), ("facts.txt", "| Document | Phrase | Quantity | Measured by |\n"
                                         "|---|---|---|---|\n| notes.md | first {} | a | test |\n")):
            with open(os.path.join(self.folder, name), "w", encoding="utf-8") as file:
                file.write(text)

    def call(self, *arguments):
        """(status, standard output, standard error) of one call."""
        arguments = [argument.format(folder=self.folder) for argument in arguments]
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            try:
                status = main(arguments)
            except SystemExit as leaving:
                status = leaving.code
        return status, out.getvalue(), err.getvalue()

    def test_a_misspelt_call_is_answered_in_one_line_with_the_valid_names(self):
        index = ("--index", "{folder}/index.json")
        block = ("--tools", "{folder}/tools.json") + index + ("--document", "notes.md")
        cases = [
            # (what is misspelt, the call, what the answer must name)
            ("no check", [], ["scan", "block", "facts", "query", "outside"]),
            ("option before the check", ["--wrong", "links"], ["name a check first", "links"]),
            ("check", ["facs"], ["invalid choice: 'facs'", "'facts'", "'block'", "'query'"]),
            ("option", ["facts", "--tabel", "{folder}/facts.txt", "--root", "{folder}",
                        "--stage", "test"], ["--tabel", "--table", "--root", "--stage"]),
            ("option with =", ["links", "--documnet={folder}/notes.md"],
             ["--documnet", "--document", "--root", "--wrong"]),
            ("--wrong", ["links", "--document", "{folder}/notes.md", "--wrnog"],
             ["--wrnog", "--wrong"]),
            ("option of another check", ["outside", "--root", "{folder}", "--wrong"],
             ["no option --wrong", "--root"]),
            ("option's prefix", ["links", "--doc", "{folder}/notes.md"], ["--doc", "--document"]),
            ("missing option", ["links"], ["required", "--document"]),
            ("choice", ["fields", "--table", "{folder}/facts.txt", "--package", "rpm",
                        "--name", "x"], ["'rpm'", "'deb'", "'tar.gz'", "'zip'"]),
            ("number", ["block", *block, "--line", "three"], ["--line", "'three'"]),
            ("file", ["links", "--document", "{folder}/note.md"], ["no such file", "note.md"]),
            ("folder", ["outside", "--root", "{folder}/nowhere"], ["no such folder", "nowhere"]),
            ("document", ["blocks", *index, "--document", "note.md"],
             ["note.md is not among the documents", "notes.md"]),
            ("block", ["block", *block, "--line", "4"],
             ["notes.md:4: no block starts there", "lines 3"]),
            ("picture", ["picture", *block, "--line", "3"],
             ["notes.md:3: no picture starts there", "lines 7"]),
            ("stage", ["facts", "--table", "{folder}/facts.txt", "--root", "{folder}",
                       "--stage", "tests"], ["'tests'", "test", "trace", "not measured"]),
            ("kind", ["query", *index, "--document", "notes.md", "--kind", "shh"],
             ["'shh'", "console", "sh", "steps"]),
            ("heading", ["query", *index, "--document", "notes.md", "--kind", "sh",
                         "--heading", "## Bild"], ["'## Bild'", "'## Build'"]),
            ("query's form", ["query", "--document", "{folder}/notes.md"], ["--index", "--after"]),
        ]
        for name, arguments, names in cases:
            with self.subTest(name):
                status, out, err = self.call(*arguments)
                self.assertEqual(status, 2, err)
                self.assertEqual(out, "", "a check ran")
                self.assertRegex(err, r"\Adoccheck[^\n]*: [^\n]+\n\Z", "not one line")
                for valid in names:
                    self.assertIn(valid, err)

    def test_a_right_call_still_runs_its_check(self):
        cases = [
            # (the call, its status, what it writes)
            (["query", "--index", "{folder}/index.json", "--document", "notes.md", "--kind", "sh",
              "--heading", "## Build"], 0, "make\n\0"),
            (["query", "--document", "{folder}/notes.md", "--after", "Run"], 0, "make all\n"),
            (["query", "--document", "{folder}/notes.md", "--after", "Stop"], 1,
             "{folder}/notes.md:1: no longer gives inline code after \"Stop\"\n"),
        ]
        for arguments, status, written in cases:
            with self.subTest(arguments):
                self.assertEqual(self.call(*arguments)[:2],
                                 (status, written.format(folder=self.folder)))

    def test_a_misspelt_check_run_as_a_tool_ends_without_a_traceback(self):
        done = subprocess.run([sys.executable, "-S", "-B", "-m", "doccheck", "facs"],
                              env=dict(os.environ, PYTHONPATH=ROOT), capture_output=True,
                              text=True, check=False)
        self.assertEqual((done.returncode, done.stdout), (2, ""))
        self.assertNotIn("Traceback", done.stderr)
        self.assertIn("'facts'", done.stderr)

    def test_a_query_whose_reader_goes_ends_without_a_traceback(self):
        # The reader takes nothing and goes, as `read -d ''` goes after the
        # first block: the query ends by SIGPIPE, as cat does, and says
        # nothing on standard error.
        reader, writer = os.pipe()
        os.close(reader)
        done = subprocess.run([sys.executable, "-S", "-B", "-m", "doccheck", "query", "--index",
                               os.path.join(self.folder, "index.json"), "--document", "notes.md",
                               "--kind", "sh"],
                              env=dict(os.environ, PYTHONPATH=ROOT), stdout=writer,
                              stderr=subprocess.PIPE, text=True, check=False)
        os.close(writer)
        self.assertEqual(done.stderr, "")
        self.assertEqual(done.returncode, -signal.SIGPIPE)


if __name__ == "__main__":
    unittest.main()
