"""The checks of a document as a whole, each on small documents written
into a folder of its own: the facts (every place that a phrase matches),
the figures that the words check finds in prose, the inline code that the
commands check reads, and the links and anchors in every form."""

import os
import shutil
import tempfile
import unittest

from doccheck.checks import commands, facts, links, words
from doccheck.core.failure import caught


class Folder(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, path, text):
        path = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path


class Facts(Folder):
    # (document, the row's phrase, the value measured, the lines named)
    CASES = [
        ("It prints a = 1.\n", "a = {}", "1", []),
        ("It prints a = 2.\n", "a = {}", "1", [1]),
        ("a = 1, and\nlater a = 1.\n", "a = {}", "1", []),
        ("a = 1, and\nlater a = 2.\n", "a = {}", "1", [2]),
        ("a = 2, and\nlater a = 1.\n", "a = {}", "1", [1]),
        ("a = 2\n\na = 3\n", "a = {}", "1", [1, 3]),
        ("It holds a\n= 1 in all.\n", "a = {}", "1", []),
        ("It holds a\n= 12 in all.\n", "a = {}", "1", [2]),
        ("It prints b = 1.\n", "a = {}", "1", [None]),
    ]

    def test_every_place_that_the_phrase_matches_is_compared(self):
        for text, phrase, value, named in self.CASES:
            with self.subTest(rule="facts: every occurrence of a phrase", text=text):
                self.write("doc/x.md", text)
                table = self.write("facts.txt", "doc/x.md|{}|a|test\n".format(phrase))
                found = caught(facts.figures, table, self.root, "test", {"a": value})
                self.assertEqual([problem.line for problem in found], named,
                                 "\n".join(map(str, found)))


class Figures(unittest.TestCase):
    # (prose, the figures that the words check must find in it)
    CASES = [
        ("It prints 2 lines.", ["2"]),
        ("gdb answers $5 = 1.", ["$5", "1"]),
        ("at line 33 of main.cpp", ["33"]),
        ("it takes 0.23 of that", ["0.23"]),
        ("on x86-64 and arm64", []),
        ("see 1-set-to-zero.cpp", []),
        ("C++11, and swap_demo2", ["11"]),
        ("version 1.2.3", ["1.2.3"]),
        ("SIGSEGV (11) ends it", ["11"]),
    ]

    def test_each_figure_of_the_prose_is_found(self):
        for prose, expected in self.CASES:
            with self.subTest(rule="words: figures in prose", prose=prose):
                self.assertEqual([token.group(0) for token in words.TOKEN.finditer(prose)],
                                 expected)

    # (Markdown, the figures that are prose)
    PROSE = [
        ("It is 3.\n```sh\nrun 4\n```\n", ["3"]),
        ("See [step 5](steps.html#step=6).\n", ["5"]),
        ("Two `-O2` and 7.\n", ["7"]),
    ]

    def test_only_the_prose_is_read(self):
        for text, expected in self.PROSE:
            with self.subTest(rule="words: what prose is", text=text):
                shown = words.prose("doc/x.md", text)
                self.assertEqual([token.group(0) for token in words.TOKEN.finditer(shown)],
                                 expected)


class InlineCode(unittest.TestCase):
    # (Markdown, the inline code spans found, as (line, code))
    SPANS = [
        ("Run `build/swap_demo`.", [(1, "build/swap_demo")]),
        ("Run `cmake\n--build build`.", [(1, "cmake --build build")]),
        ("Two: `a` and `b`", [(1, "a"), (1, "b")]),
        ("``a`b``", [(1, "a`b")]),
        ("```sh\n`not prose`\n```\nthen `x`", [(4, "x")]),
        ("line 1\n\nline 3 `-O2`", [(3, "-O2")]),
    ]

    def test_each_span_is_read_at_its_line(self):
        for text, expected in self.SPANS:
            with self.subTest(rule="commands: inline code", text=text):
                self.assertEqual(commands.spans(text), expected)

    # (code, whether it is a command, option or path)
    COMMANDS = [
        ("-O2", True), ("--build", True), ("build/swap_demo", True), ("~/.gdbinit", True),
        ("cmake --install build", True), ("gdb -q", True), ("mySwap", False),
        ("int *p", False), ("-", False), ("a = 1", False),
    ]

    def test_what_a_command_is(self):
        for code, expected in self.COMMANDS:
            with self.subTest(rule="commands: what is a command", code=code):
                self.assertEqual(commands.is_command(code, ["cmake", "gdb"]), expected)


class Links(Folder):
    FORMS = os.path.join(os.path.dirname(__file__), "link-forms.md")

    # (the document's text, the lines named; the folder holds main.cpp and
    # doc/other.md, whose one heading is "A heading")
    CASES = [
        ("[a](../main.cpp)\n", []),
        ("[a](../nothing.cpp)\n", [1]),
        ('[a](../main.cpp "title")\n', []),
        ('x\n[a](../nothing.cpp "title")\n', [2]),
        ("[a](../main.cpp 'title')\n", []),
        ("[a](../main.cpp (title))\n", []),
        ("[a](<../main.cpp>)\n", []),
        ("[a](<../nothing.cpp>)\n", [1]),
        ("[a][r]\n\n[r]: ../main.cpp\n", []),
        ("[a][r]\n\n[r]: ../nothing.cpp\n", [3]),
        ("[a][]\n\n[a]: <../main.cpp> \"t\"\n", []),
        ("[a][]\n\n[a]: <../nothing.cpp> \"t\"\n", [3]),
        ("[a][none]\n", [1]),
        ("[a](other.md#a-heading)\n", []),
        ("[a](other.md#no-heading)\n", [1]),
        ("[a](#this-one)\n\n## This one\n", []),
        ("[a](#that-one)\n\n## This one\n", [1]),
        ("[a](https://example.org/nothing)\n", []),
        ("`[a](../nothing.cpp)`\n", []),
        ("```sh\n[a](../nothing.cpp)\n```\n", []),
    ]

    def test_every_form_of_link_leads_somewhere(self):
        self.write("main.cpp", "int main() {}\n")
        self.write("doc/other.md", "# A heading\n")
        for text, named in self.CASES:
            with self.subTest(rule="links: every form, and anchors", text=text):
                document = self.write("doc/x.md", text)
                found = caught(links.leads_somewhere, document, self.root)
                self.assertEqual([problem.line for problem in found], named,
                                 "\n".join(map(str, found)))

    def test_the_forms_that_the_shipped_copies_use_each_lead_somewhere(self):
        self.write("main.cpp", "int main() {}\n")
        self.write("exercises/CMakeLists.txt", "\n")
        with open(self.FORMS, encoding="utf-8") as file:
            text = file.read()
        self.assertEqual(caught(links.leads_somewhere, self.write("doc/x.md", text), self.root), [])
        os.remove(os.path.join(self.root, "main.cpp"))
        found = caught(links.leads_somewhere, self.write("doc/x.md", text), self.root)
        self.assertTrue(found, "a link to a missing main.cpp passed")


if __name__ == "__main__":
    unittest.main()
