"""Each check as the front door runs it, check(context), from its context
to its rule, on small documents in a folder of their own: what it must
pass, and what it must refuse, at which line. (A check that needs the
build's own tools, a debugger or its compiler, is held to its self-test,
--wrong, instead: Checker.*.)"""

import argparse
import os
import shutil
import stat
import tempfile
import unittest

from doccheck.checks import blocks, commands, facts, links, paths, words
from doccheck.core.context import Context
from doccheck.core.failure import caught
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

    def test_an_excerpt_is_read_against_main_cpp(self):
        self.write("main.cpp", "int main()\n{\n    return 0;\n}\n")
        self.assert_named("cpp: against main.cpp", cpp.check, [
            ("{\n    return 0;\n", []),
            ("{\n    return 1;\n", [10]),
            ("    return 0;\n{\n", [10]),
        ], lambda text: block_context(text, source_dir=self.root))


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
