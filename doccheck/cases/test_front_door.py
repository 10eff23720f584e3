"""The front door (python3 -m doccheck CHECK OPTION...): a call that names
a check, an option, a file, a document, a block, a picture, a stage, a kind
or a heading that is not there is answered in one line on standard error,
naming those that are, with the status 2, and runs no check; a right call
still runs its check."""

import argparse
import contextlib
import io
import json
import os
import signal
import subprocess
import sys
import tempfile
import unittest
import unittest.mock

from doccheck import __main__ as front
from doccheck.__main__ import main
from doccheck.core.context import Context
from doccheck.core.failure import Failure, Skip, TurnedOff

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
# An index of blocks of three kinds under two headings, one program among
# the C++ blocks.
MANY = [dict(INDEX[0], blocks=[
    dict(INDEX[0]["blocks"][0]),
    dict(INDEX[0]["blocks"][0], line=9, info="console", kind="console", heading="## Run",
         text="$ make\n"),
    dict(INDEX[0]["blocks"][0], line=13, info="cpp", kind="cpp", heading="## Run",
         text="int x;\n", program="notes-13.cpp"),
    dict(INDEX[0]["blocks"][0], line=17, info="cpp", kind="cpp", heading="## Run",
         text="int y;\n")])]


class FrontDoor(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        for name, text in (("notes.md", DOCUMENT), ("index.json", json.dumps(INDEX)),
                           ("many.json", json.dumps(MANY)),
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
            ("option of the block check", ["picture", *block, "--line", "7", "--program", "p"],
             ["no option --program", "--line"]),
            ("option before --help", ["--wrong", "--help"], ["name a check first", "links"]),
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
            (["query", "--index", "{folder}/many.json", "--document", "notes.md", "--kind", "sh"],
             0, "make\n\0"),
            (["query", "--index", "{folder}/many.json", "--document", "notes.md", "--heading",
              "## Run"], 0, "$ make\n\0int x;\n\0int y;\n\0"),
            (["query", "--index", "{folder}/many.json", "--document", "notes.md", "--kind", "cpp"],
             0, "int x;\n\0"),
            (["blocks", "--index", "{folder}/index.json", "--document", "notes.md"], 0, ""),
            (["paths", "--index", "{folder}/index.json", "--document", "notes.md"], 0, ""),
            (["outside", "--root", "{folder}"], 0, ""),
            (["--help"], 0, None),
            (["-h"], 0, None),
        ]
        for arguments, status, written in cases:
            with self.subTest(arguments):
                found = self.call(*arguments)
                if written is None:  # the usage
                    self.assertEqual(found[0], status)
                    self.assertTrue(found[1].startswith("usage: doccheck "), found[1])
                    continue
                self.assertEqual(found[:2], (status, written.format(folder=self.folder)))

    def test_a_stage_that_is_there_is_checked(self):
        options = argparse.Namespace(check="facts", stage="test", tools=None, program=None)
        module, context = front.prepared(options)
        self.assertEqual((module.__name__, context.stage), ("doccheck.checks.facts", "test"))

    def test_a_misspelt_option_is_answered_with_the_options_of_its_check_alone(self):
        self.assertEqual(self.call("links", "--doc", "x")[2], "doccheck links: no option --doc; "
                         "its options are: --wrong, --document, --root\n")

    def test_each_check_takes_the_options_that_its_callers_give(self):
        file, folder = "{folder}/facts.txt", "{folder}"
        cases = [
            # (the call, what its options must hold)
            (["scan", "--root", folder, "--documents", file, "--out", "o", "--facts", file,
              "--commands", file, "--fields", file, "--compilers", "g++-12", "clang++-14"],
             dict(root=folder, documents=file, out="o", facts=file, commands=file, fields=file,
                  compilers=["g++-12", "clang++-14"])),
            (["block", "--tools", file, "--index", file, "--document", "d.md", "--line", "3",
              "--program", "p", "--compiler", "clang++", "--wrong"],
             dict(tools=file, index=file, document="d.md", line=3, program="p",
                  compiler="clang++", wrong=True)),
            (["picture", "--tools", file, "--index", file, "--document", "d.md", "--line", "7"],
             dict(tools=file, index=file, document="d.md", line=7, wrong=False)),
            (["paths", "--index", file, "--document", "d.md"], dict(index=file, document="d.md")),
            (["links", "--document", file, "--root", folder, "--wrong"],
             dict(document=file, root=folder, wrong=True)),
            (["facts", "--table", file, "--root", folder, "--stage", "test", "--tools", file,
              "--measured", "a=1", "--tolerance", "0.5", "--wrong"],
             dict(table=file, root=folder, stage="test", tools=file, measured=["a=1"],
                  tolerance=0.5, wrong=True)),
            (["words", "--root", folder, "--documents", file, "--table", file],
             dict(root=folder, documents=file, table=file)),
            (["commands", "--root", folder, "--documents", file, "--table", file],
             dict(root=folder, documents=file, table=file)),
            (["claims", "--document", file, "--root", folder], dict(document=file, root=folder)),
            (["installed", "--cmake", "cmake", "--config", "Debug", "--folder", "f",
              "--document", "d.md", "--build", folder, "--list", file, "--components", "a", "b",
              "--page", file],
             dict(cmake="cmake", config="Debug", folder="f", document="d.md", build=folder,
                  list=file, components=["a", "b"], page=file)),
            (["manual-files", "--page", file, "--root", folder, "--prefix", "/usr"],
             dict(page=file, root=folder, prefix="/usr")),
            (["licence", "--licence", file, "--copyright", file],
             dict(licence=file, copyright=file)),
            (["shipped", "--document", file, "--sentence", "s", "--root", folder, "--rename",
              "a=b"], dict(document=file, sentence="s", root=folder, rename="a=b",
                           lacking=False)),
            (["shipped", "--document", file, "--sentence", "s", "--root", folder, "--lacking"],
             dict(document=file, sentence="s", root=folder, rename=None, lacking=True)),
            (["fields", "--table", file, "--package", "deb", "--name", "n", "--control", file,
              "--measured", "a=1", "--values", "b=2"],
             dict(table=file, package="deb", name="n", control=file, measured=["a=1"],
                  values=["b=2"])),
            (["trace", "--tools", file], dict(tools=file)),
            (["outside", "--root", folder], dict(root=folder)),
        ]
        for arguments, holds in cases:
            with self.subTest(arguments[0]):
                options = vars(front.parse([argument.format(folder=self.folder)
                                            for argument in arguments])[1])
                self.assertEqual({name: options.get(name) for name in holds},
                                 {name: value.format(folder=self.folder)
                                  if isinstance(value, str) else value
                                  for name, value in holds.items()})

    def test_a_task_runs_in_a_temporary_folder_of_its_own_removed_after(self):
        seen = []
        with unittest.mock.patch.object(front, "query", lambda options: seen.append(
                tempfile.gettempdir())):
            self.assertEqual(self.call("query", "--document", "x.md", "--after", "Run")[0], 0)
        self.assertEqual(len(seen), 1)
        self.assertTrue(os.path.basename(seen[0]).startswith("check."), seen[0])
        self.assertFalse(os.path.exists(seen[0]))
        self.assertNotEqual(tempfile.gettempdir(), seen[0])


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


class Ended(unittest.TestCase):
    """A check that cannot be prepared, and a task that cannot end, exit
    as the check would: skipped, or failed, with why printed once."""

    CASES = [(Skip("there is no gdb here"), 77, "not checked: there is no gdb here.\n"),
             (TurnedOff("gdb is here, but turned off"), 1, "gdb is here, but turned off.\n"),
             (Failure("doc/x.md:3", "differs"), 1, "doc/x.md:3: differs\n")]

    def test_a_check_or_task_that_cannot_go_on_says_why_and_exits_so(self):
        def raising(error):
            def action():
                raise error
            return action
        for error, status, printed in self.CASES:
            for name, run in [("check", lambda action: front.run_check(action, False, "x")),
                              ("task", front.run_task)]:
                with self.subTest(error=error, run=name):
                    with contextlib.redirect_stdout(io.StringIO()) as out:
                        self.assertEqual(run(raising(error)), status)
                    self.assertEqual(out.getvalue(), printed)

    def test_a_task_that_ends_exits_zero_and_prints_nothing(self):
        with contextlib.redirect_stdout(io.StringIO()) as out:
            self.assertEqual(front.run_task(lambda: None), 0)
        self.assertEqual(out.getvalue(), "")


class Where(unittest.TestCase):
    # (the options, what a self-test's own problem names)
    CASES = [
        (dict(check="block", document="doc/a.md", line=3), "doc/a.md:3"),
        (dict(check="links", document="doc/a.md"), "doc/a.md"),
        (dict(check="facts", table="tests/documents/facts.txt", root="."),
         "tests/documents/facts.txt"),
        (dict(check="outside", root="/src"), "/src"),
        (dict(check="trace"), "trace"),
    ]

    def test_each_call(self):
        for given, place in self.CASES:
            with self.subTest(given=given):
                self.assertEqual(front.where(argparse.Namespace(**given)), place)


class BlockCopies(unittest.TestCase):
    """A block's wrong copies, each named by its row of kinds.md."""

    class Row:
        where = "doccheck/kinds.md:12"
        wrong = ["a line changed", "a line left out"]

    class Both:
        @staticmethod
        def wrong_copies(text):
            return [text.upper(), ""]

    class One:
        @staticmethod
        def wrong_copy(text):
            return text.upper()

    class Neither:
        pass

    def test_each_kind(self):
        context = Context(None, block={"text": "make\n"}, write_back="notes.md")
        cases = [
            # (the kind, the copies' names and texts, or the Failure's message)
            (self.Both, [("the block's copy with a line changed", "MAKE\n"),
                         ("the block's copy with a line left out", "")]),
            (self.One, "doccheck/kinds.md:12: names 2 wrong copies (a line changed; a line "
                       "left out), where the kind makes 1"),
            (self.Neither, "doccheck/kinds.md:12: names 2 wrong copies (a line changed; a line "
                           "left out), where the kind makes 0"),
        ]
        for kind, expected in cases:
            with self.subTest(kind=kind.__name__):
                block = front.Block(kind, self.Row)
                if isinstance(expected, str):
                    with self.assertRaises(Failure) as raised:
                        block.wrong_copies(context)
                    self.assertEqual(str(raised.exception), expected)
                    continue
                copies = block.wrong_copies(context)
                self.assertEqual([(name, copy.block["text"]) for name, copy in copies], expected)
                self.assertEqual({copy.write_back for _, copy in copies}, {None})
        one = front.Block(self.One, type("Row", (), {"where": "k.md:1", "wrong": ["x"]}))
        self.assertEqual([copy.block["text"] for _, copy in one.wrong_copies(context)],
                         ["MAKE\n"])


if __name__ == "__main__":
    unittest.main()
