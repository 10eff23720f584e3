"""The Markdown reader's rules that the checks and the CI scripts lean on:
each fenced block at its line under its heading, a manual page's examples,
the heading a line stands under, the links and pictures of the prose (not
those in code), links by reference whatever the case and spacing of their
labels, and the code span that follows a phrase (the packages that a
sentence names)."""

import unittest

from doccheck.core import markdown
from doccheck.core.markdown import code_after

# (document text, phrase, the code span that must be found, or None)
CODE_AFTER = [
    ("To test, `libgtest-dev python3`.", "To test,", "libgtest-dev python3"),
    ("on Debian or\nUbuntu, `build-essential\ncmake`; to test", "on Debian or Ubuntu,",
     "build-essential cmake"),
    ("to test, and `x`. Then to test, `y`", "to test,", "y"),
    ("to test, see `y`", "to test,", None),
    ("```sh\nto test, `inside a block`\n```\n", "to test,", None),
    ("nothing here", "to test,", None),
    ("to testing, `z`", "to test,", None),
]


class CodeAfter(unittest.TestCase):
    def test_the_span_right_after_the_phrase(self):
        for text, phrase, expected in CODE_AFTER:
            with self.subTest(text=text):
                self.assertEqual(code_after(text, phrase), expected)



class Blocks(unittest.TestCase):
    # (document text, its blocks as (line, info, text, heading), or the
    # ValueError's message)
    CASES = [
        ("```sh\nmake\n```\n", [(1, "sh", "make\n", "")]),
        ("# T\n## Build\n\n```sh\nmake\n```\n```\nx\n```\n## Run\n```console\n$ a\n```\n",
         [(4, "sh", "make\n", "## Build"), (7, "", "x\n", "## Build"),
          (11, "console", "$ a\n", "## Run")]),
        ("```sh\n```\n```sh\nb\n```\n", [(1, "sh", "", ""), (3, "sh", "b\n", "")]),
        ("## H\n```sh\nmake\n", "2: the ```sh block has no end"),
        ("```sh\nmake\n```", [(1, "sh", "make\n", "")]),
    ]

    def test_each_document(self):
        for text, expected in self.CASES:
            with self.subTest(text=text):
                if isinstance(expected, str):
                    with self.assertRaisesRegex(ValueError, "^" + expected + "$"):
                        markdown.blocks(text)
                    continue
                self.assertEqual([(block.line, block.info, block.text, block.heading)
                                  for block in markdown.blocks(text)], expected)


class RoffExamples(unittest.TestCase):
    # (a manual page, its examples as (line, text))
    CASES = [
        (".SH EXAMPLES\n.EX\n$ swap_demo\nBefore\n.EE\ntext\n.EX\nno end\n",
         [(2, "$ swap_demo\nBefore\n")]),
        (".EX\n.EE\n", [(1, "")]),
        ("text\n.EE\n", []),
    ]

    def test_each_page(self):
        for text, expected in self.CASES:
            with self.subTest(text=text):
                self.assertEqual([(block.line, block.text)
                                  for block in markdown.roff_examples(text)], expected)


class SectionOf(unittest.TestCase):
    # (document text, line, the (line, heading) it stands under)
    CASES = [
        ("# A\ntext\n## B\n```sh\n## not\n```\nx\n", 7, (3, "## B")),
        ("# A\ntext\n", 2, (1, "# A")),
        ("x\n# A\n", 2, (0, "")),
        ("x\n# A\n", 1, (0, "")),
        (".TH X\n.SH EXAMPLES\n.EX\n", 3, (2, ".SH EXAMPLES")),
    ]

    def test_each_line(self):
        for text, line, expected in self.CASES:
            with self.subTest(text=text, line=line):
                self.assertEqual(markdown.section_of(text, line), expected)


class Prose(unittest.TestCase):
    """Links and pictures are read from the prose alone, each at its line."""

    def test_links_outside_code(self):
        text = "\n[a](b.md)\n`[c](d.md)`\n```\n[e](f.md)\n```\n[g]: h.md\n`a\nb` [i](j.md)\n"
        self.assertEqual(markdown.links(text), [(2, "b.md"), (7, "h.md"), (9, "j.md")])

    def test_pictures_with_their_text_alternative(self):
        text = "\n![The steps](a.svg)\n![x](b.png)\n`![y](c.svg)`\n![z](<d e.svg>)\n"
        self.assertEqual(markdown.pictures(text), [(2, "The steps", "a.svg"), (5, "z", "d e.svg")])


class References(unittest.TestCase):
    """A label is the same whatever its case and spacing."""

    DOCUMENT = ("See [the Lesson][Doc  Lesson], [doc lesson][], [Doc Lesson] and [a][gone].\n"
                "[b](c.md), [d](<e f.md>), [Page] `[g][none]`\n"
                "\n[doc lesson]: doc/lesson.md\n[page]: <doc/a page.html>\n")

    def test_each_use_leads_through_its_definition(self):
        self.assertEqual(markdown.uses(self.DOCUMENT), [
            (1, "the Lesson", "doc/lesson.md"), (1, "doc lesson", "doc/lesson.md"),
            (1, "Doc Lesson", "doc/lesson.md"), (2, "b", "c.md"), (2, "d", "e f.md"),
            (2, "Page", "doc/a page.html")])

    def test_a_label_that_no_definition_gives_is_named(self):
        self.assertEqual(markdown.undefined_references(self.DOCUMENT), [(1, "gone")])


if __name__ == "__main__":
    unittest.main()
