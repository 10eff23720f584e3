"""Each check as the front door runs it, check(context), from its context
to its rule, on small documents in a folder of their own: what it must
pass, and what it must refuse, at which line. (A check that needs the
build's own tools, a debugger or its compiler, is held to its self-test,
--wrong, instead: Checker.*.)"""

import argparse
import contextlib
import io
import os
import shutil
import stat
import tempfile
import unittest
from unittest import mock

from doccheck.checks import blocks, commands, facts, links, paths, words
from doccheck.core.context import Context
from doccheck.core.failure import Failure, Problem, Skip, caught
from doccheck.kinds import console, cpp, output


class Folder(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, path, text, mode=None):
        path = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        if mode:
            os.chmod(path, os.stat(path).st_mode | mode)
        return path

    def assert_named(self, rule, check, cases, context_of):
        """Each case: (its input, the lines that check(context) names)."""
        for given, named in cases:
            with self.subTest(rule=rule, given=given):
                found = caught(check, context_of(given))
                self.assertEqual([problem.line for problem in found], named,
                                 "\n".join(map(str, found)))


# The tables' headers, and a documents table of one document.
FACTS = "| Document | Phrase | Quantity | Measured by |\n|---|---|---|---|\n"
DOCUMENTS = "| Document | Name | Blocks |\n|---|---|---|\n| doc/x.md | X | sh |\n"


def given(**options):
    return Context(None, given=argparse.Namespace(**options))


def block_context(text, **values):
    context = Context(None, **values)
    context.document, context.line = "doc/x.md", 8
    context.block = {"text": text, "line": 8, "source": None}
    return context


class Kinds(Folder):
    def test_output_runs_the_program_and_compares_every_byte_and_its_status(self):
        if not shutil.which("sh"):
            self.skipTest("there is no sh here")
        program = self.write("prints", "#!/bin/sh\nprintf 'a\\nb\\n'\nexit ${STATUS:-0}\n",
                             stat.S_IXUSR)
        failing = self.write("fails", "#!/bin/sh\nprintf 'a\\nb\\n'\nexit 3\n", stat.S_IXUSR)
        self.assert_named("output: its run", output.check, [
            (("a\nb\n", program), []),
            (("a\nc\n", program), [10]),
            (("a\nb\n", failing), [8]),
        ], lambda case: block_context(case[0], program=case[1]))

    def test_output_in_cr_lf_is_read_as_lines_where_the_build_is_for_windows(self):
        if not shutil.which("sh"):
            self.skipTest("there is no sh here")
        program = self.write("crlf", "#!/bin/sh\nprintf 'a\\r\\nb\\r\\n'\n", stat.S_IXUSR)
        self.assert_named("output: a Windows build's lines", output.check, [
            ({"windows": True}, []),
            ({}, [9]),
        ], lambda tools: block_context("a\nb\n", program=program, tools=tools))

    def test_console_runs_each_command_and_compares_what_it_printed(self):
        if not (shutil.which("bash") or shutil.which("sh")):
            self.skipTest("there is no shell here")
        self.assert_named("console: its run", console.check, [
            ("$ printf 'x\\n'\nx\n", []),
            ("$ printf 'x\\n'\ny\n", [10]),
            ("$ echo a\na\n$ printf 'x\\n'\ny\n", [12]),
            ("$ printf 'x  y\\n'\nx y\n", [10]),
            ("$ false; echo $?\n1\n", []),
            ("$ false; echo $?\n...\n", [10]),
            ("$ false; echo $?\n0\n", [10]),
            ("no command\n", [8]),
        ], block_context)

    def test_console_runs_its_commands_as_a_readers_bash_does(self):
        """With LC_ALL=C.UTF-8 and no sanitizer's or colour's options, in a
        folder of its own that holds the program above as x.cpp and the
        build folder as build/, and that is removed after."""
        if not shutil.which("bash"):
            self.skipTest("there is no bash here")
        build = os.path.dirname(self.write("build/made", "\n"))
        scratch = os.path.join(self.root, "scratch")
        os.mkdir(scratch)

        def context(text):
            context = block_context(text, tools={"build_folder": build})
            context.block["source_text"] = "int main() {}\n"
            return context
        with mock.patch.dict(os.environ, {"KEPT": "kept", "ASAN_OPTIONS": "detect_leaks=0"}), \
                mock.patch.object(tempfile, "tempdir", scratch):
            self.assert_named("console: as a reader's shell runs it", console.check, [
                ("$ [[ -n $BASH_VERSION ]] && echo bash\nbash\n", []),
                ('$ echo "$LC_ALL $KEPT ${ASAN_OPTIONS:-unset}"\nC.UTF-8 kept unset\n', []),
                ("$ cat x.cpp\nint main() {}\n", []),
                ("$ ls build/\nmade\n", []),
                ("$ printf x\nx\n", []),
            ], context)
        self.assertEqual(os.listdir(scratch), [])

    def test_console_starts_the_compiler_that_it_is_checked_with(self):
        if not (shutil.which("g++") and shutil.which("clang++")):
            self.skipTest("needs g++ and clang++")
        block = "$ g++ -E -dM -x c++ /dev/null | grep -c __clang__\n0\n"
        for compiler, named in [(None, []), ("g++", []), ("clang++", [10])]:
            with self.subTest(rule="console: with the compiler checked", compiler=compiler):
                context = block_context(block)
                context.block["compiler"] = compiler
                found = caught(console.check, context)
                self.assertEqual([problem.line for problem in found], named)
                for problem in found:
                    self.assertEqual(problem.message, "$ clang++ -E -dM -x c++ /dev/null | grep "
                                     "-c __clang__ (line 9) printed what the block does not show")

    def test_console_is_skipped_without_the_shell_or_tool_that_it_runs(self):
        which = shutil.which
        for text, missing, said in [
                ("$ echo a\na\n", ("bash", "sh"), "There is no POSIX shell here"),
                ("$ gdb --version\n...\n", ("gdb",), r"There is no gdb here \(on Debian: apt "
                 r"install gdb\)"),
                ("$ clang++ --version\n...\n", ("clang++",), r"There is no clang\+\+ here "
                 r"\(on Debian: apt install clang\)"),
                ("$ swap_demo_steps x.cpp\n...\n", ("gdb",), r"There is no gdb here \(on "
                 r"Debian: apt install gdb\)")]:
            with self.subTest(rule="console: skipped", missing=missing), \
                    mock.patch.object(console.shutil, "which",
                                      lambda name: None if name in missing else which(name)):
                with self.assertRaisesRegex(Skip, said):
                    console.check(block_context(text))

    def test_console_runs_the_checkouts_swap_demo_steps_in_the_blocks_that_run_it(self):
        """Its steps/ first on PATH where a command starts swap_demo_steps,
        and nowhere else."""
        if not (shutil.which("bash") and shutil.which("gdb")):
            self.skipTest("needs bash and gdb")
        self.write("steps/swap_demo_steps", "#!/bin/sh\necho \"checkout's, for $1\"\n", stat.S_IXUSR)
        self.write("steps/only-in-steps", "#!/bin/sh\necho steps\n", stat.S_IXUSR)
        self.assert_named("console: the checkout's swap_demo_steps", console.check, [
            ("$ swap_demo_steps x.cpp\ncheckout's, for x.cpp\n", []),
            ("$ swap_demo_steps x.cpp\ncheckout's, for y.cpp\n", [10]),
            ("$ command -v only-in-steps || echo none\nnone\n", []),
        ], lambda text: block_context(text, source_dir=self.root))

    def test_an_excerpt_is_read_against_main_cpp(self):
        self.write("main.cpp", "int main()\n{\n    return 0;\n}\n")
        self.assert_named("cpp: against main.cpp", cpp.check, [
            ("{\n    return 0;\n", []),
            ("{\n    return 1;\n", [10]),
            ("    return 0;\n{\n", [10]),
        ], lambda text: block_context(text, source_dir=self.root))


class Problems(unittest.TestCase):
    def test_a_problem_prints_its_place_and_message_then_its_diff(self):
        for problem, printed in [
                (Problem("doc/x.md", 3, "differs", "--- a\n+++ b"), "doc/x.md:3: differs\n--- a\n+++ b"),
                (Problem("doc/x.md", 3, "differs"), "doc/x.md:3: differs"),
                (Problem("doc/x.md", None, "differs", "d"), "doc/x.md: differs\nd"),
                (Problem(None, None, "of no document", "d"), "of no document\nd")]:
            with self.subTest(printed=printed):
                self.assertEqual(str(problem), printed)
        self.assertEqual(str(Failure("doc/x.md:3", "differs", "--- a\n+++ b")),
                         "doc/x.md:3: differs\n--- a\n+++ b")


class Overwrite(Folder):
    """With SWAP_DEMO_OVERWRITE=1, outside CI, a block that differs from what
    was printed is written over with it in its document, and passes; a
    program that fails, a block given no document to write to, or a run
    without SWAP_DEMO_OVERWRITE=1 leaves the document as it was, and the
    block refused."""

    def outcome(self, check, text, wanted, write_back=True, program=None):
        """(The lines named, the block in the document afterwards) of a
        block whose fence is on line 2 of doc/x.md; the check says that it
        wrote the block over when it did, and only then."""
        document = self.write("doc/x.md", "# X\n```\n" + text + "```\n")
        context = block_context(text, program=program,
                                write_back=document if write_back else None)
        context.line = context.block["line"] = 2
        environment = {"SWAP_DEMO_OVERWRITE": "1" if wanted else "0", "CI": "false"}
        said = io.StringIO()
        with mock.patch.dict(os.environ, environment), contextlib.redirect_stdout(said):
            found = caught(check, context)
        with open(document, encoding="utf-8") as file:
            after = file.read()[len("# X\n```\n"):-len("```\n")]
        self.assertEqual(said.getvalue(), document + ":2: the block now shows what was printed\n"
                         if after != text else "")
        return [problem.line for problem in found], after

    def test_output_is_written_over_only_when_asked_and_the_program_succeeds(self):
        if not shutil.which("sh"):
            self.skipTest("there is no sh here")
        prints = self.write("prints", "#!/bin/sh\nprintf 'a\\nb\\n'\n", stat.S_IXUSR)
        fails = self.write("fails", "#!/bin/sh\nprintf 'a\\nb\\n'\nexit 3\n", stat.S_IXUSR)
        for program, wanted, write_back, named, text in [
                (prints, True, True, [], "a\nb\n"),
                (fails, True, True, [4, 2], "a\nc\n"),
                (prints, False, True, [4], "a\nc\n"),
                (prints, True, False, [4], "a\nc\n")]:
            with self.subTest(rule="output: written over", program=program, wanted=wanted,
                              write_back=write_back):
                self.assertEqual(self.outcome(output.check, "a\nc\n", wanted, write_back,
                                              program), (named, text))

    def test_a_console_block_is_written_over_only_when_asked(self):
        if not (shutil.which("bash") or shutil.which("sh")):
            self.skipTest("there is no shell here")
        block = "$ echo a\na\n$ printf 'x\\n'\ny\n"
        for text, wanted, write_back, named, after in [
                (block, True, True, [], "$ echo a\na\n$ printf 'x\\n'\nx\n"),
                (block, False, True, [6], block),
                (block, True, False, [6], block),
                ("$ echo a\na\n", True, True, [], "$ echo a\na\n"),
                # A line before the first command is compared with nothing, and
                # not written back.
                ("said first\n$ echo a\na\n", True, True, [], "$ echo a\na\n"),
                ("said first\n$ echo a\na\n", False, True, [], "said first\n$ echo a\na\n"),
                ("said first\n$ echo a\na\n", True, False, [], "said first\n$ echo a\na\n")]:
            with self.subTest(rule="console: written over", text=text, wanted=wanted,
                              write_back=write_back):
                self.assertEqual(self.outcome(console.check, text, wanted, write_back),
                                 (named, after))


class Documents(Folder):
    def test_links_lead_to_files_from_the_documents_folder(self):
        self.write("main.cpp", "\n")
        self.assert_named("links: from the document's folder", links.check, [
            ("[a](../main.cpp)\n", []),
            ("[a](main.cpp)\n", [1]),
            ("\n[a](../nothing)\n", [2]),
        ], lambda text: given(document=self.write("doc/x.md", text), root=self.root))

    def test_blocks_are_those_pinned_and_have_kinds(self):
        def entry(infos, pinned, problems=()):
            return Context(None, entry={"path": "doc/x.md", "problems": list(problems),
                                        "pinned": pinned,
                                        "blocks": [{"info": info} for info in infos]})
        self.assert_named("blocks: pinned, and of a kind", blocks.check, [
            ((["output", "sh"], ["output", "sh"], []), []),
            ((["output", "c++"], ["output", "sh"], []), [1]),
            ((["sh", "output"], ["output", "sh"], []), [1]),
            ((["sh"], ["sh"], ["12: the fence's info string c++ is no kind"]), [12]),
        ], lambda case: entry(*case))

    def test_blocks_other_than_pinned_show_how_they_differ(self):
        """The diff of the pinned list and the blocks as written follows the
        last problem, the pinned list's, as the check prints it."""
        context = Context(None, entry={
            "path": "doc/x.md", "problems": ["12: the fence's info string c++ is no kind"],
            "pinned": ["output", "sh"], "blocks": [{"info": "output"}, {"info": "c++"}]})
        first, last = blocks.check(context)
        self.assertEqual(str(first), "doc/x.md:12: the fence's info string c++ is no kind")
        self.assertTrue(str(last).startswith(
            "doc/x.md:1: its blocks are not those that tests/documents/documents.txt pins for "
            "it; change the list if the document is meant to change\n--- as pinned\n"
            "+++ as written\n"), str(last))
        self.assertEqual([line for line in last.diff.split("\n") if line[:1] in "+-"
                          and line[:3] not in ("---", "+++")], ["-sh", "+c++"])

    def test_a_build_folder_is_made_before_it_is_used(self):
        def entry(*texts):
            # Each block an sh block's text, or (its kind, its text).
            blocks = [("sh", text) if isinstance(text, str) else text for text in texts]
            return Context(None, entry={"path": "doc/x.md", "blocks": [
                {"kind": kind, "line": 10 * number, "text": text}
                for number, (kind, text) in enumerate(blocks, 1)]})
        self.assert_named("paths: folders made before", paths.check, [
            (("cmake -B build\n", "build/swap_demo\n"), []),
            (("build/swap_demo\n",), [11]),
            (("cmake -B build\n", "build/debug/swap_demo\n"), [21]),
            (("cmake -B build/debug\n", "build/debug/swap_demo\n"), []),
            (("cmake -B build\n", "./build/swap_demo\n", "build//swap_demo\n"), []),
            (("cmake -B ./build/\n", "build/swap_demo\n", "cmake --build build/\n"), []),
            (("cmake -B build\n", ("console", "$ ls\n  build/x/y\n$ build/x/y\n")), [23]),
            ((("output", "$ build/swap_demo\n"),), []),
        ], lambda texts: entry(*texts))

    def test_facts_of_a_stage_are_compared_with_what_it_measured(self):
        self.write("doc/x.md", "It takes\n5 s, and 5 s again.\nmacOS is not tested.\n")
        self.write("doc/y.md", "It takes 5 s on macOS.\n")
        table = self.write("facts.txt", FACTS
                           + "| doc/x.md | takes {} s | run time | bench/run |\n"
                           "| doc/x.md | and {} s again | run time | bench/run |\n"
                           "| doc/y.md | takes {} s on macOS | macOS: run time | not measured |\n"
                           "| doc/x.md | It takes {} s | macOS: run time | not measured |\n")
        self.assert_named("facts: a stage's measurements", facts.check, [
            (("bench/run", "run time=5"), []),
            (("bench/run", "run time=6"), [2, 2]),
            (("not measured", ""), [1]),
        ], lambda case: given(table=table, root=self.root, stage=case[0],
                              measured=[case[1]] if case[1] else [], tolerance=0.0))

    def test_every_figure_of_the_prose_is_checked_or_excused(self):
        listing = self.write("documents.txt", DOCUMENTS)
        table = self.write("facts.txt", FACTS + "| doc/x.md | takes {} s | run time | bench/run |\n"
                           "| doc/x.md | Debian {} | the release | not a fact |\n")
        self.assert_named("words: figures checked or excused", words.check, [
            ("It takes 5 s on Debian 12.\n", []),
            ("It takes 5 s on Debian 12,\nin 3 steps.\n", [2]),
            ("It takes 5 s on Ubuntu 12.\n", [4, 1]),
        ], lambda text: self.write("doc/x.md", text) and given(
            root=self.root, documents=listing, table=table))

    def test_every_command_of_the_prose_is_run_or_checked(self):
        listing = self.write("documents.txt", DOCUMENTS)
        table = self.write("commands.txt", "| Command |\n|---|\n| cmake |\n")
        self.assert_named("commands: run or checked", commands.check, [
            ("Run `cmake -B build`.\n\n```sh\ncmake -B build\n```\n", []),
            ("Run `cmake -B build`.\n\n```sh\ncmake -B build2\n```\n", [1]),
            ("Then\n`build/swap_demo`.\n", [2]),
            ("Call `mySwap`.\n", []),
        ], lambda text: self.write("doc/x.md", text) and given(
            root=self.root, documents=listing, table=table))


if __name__ == "__main__":
    unittest.main()
