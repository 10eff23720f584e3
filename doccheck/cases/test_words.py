"""Every figure of the documents' prose, covered (doccheck words), as the
front door runs the check: which documents it reads (those listed, the
pictures they show, those that the facts table reads too), what prose is
in each kind of document, which rows cover a figure, and what it says of
a figure that none covers, at its line."""

import argparse
import os
import shutil
import tempfile
import unittest

from doccheck.checks import words
from doccheck.core.context import Context

FACTS = "| Document | Phrase | Quantity | Measured by |\n|---|---|---|---|\n"
ALSO_READ = "\n| Also read |\n|---|\n| doc/steps.html.in |\n"
LISTED = "| Document | Name | Blocks |\n|---|---|---|\n| doc/a.md | A |  |\n| doc/b.md | B |  |\n"
TAKES = "| doc/a.md | takes {} s | run time | bench/run |\n"


def uncovered(document, line, figure, text):
    return "{}:{}: {} is a figure that no row of facts.txt covers\n    {}".format(
        document, line, figure, text)


# (the files besides doc/a.md, "It takes 5 s.", and the table's rows
# besides TAKES, which covers its 5; the problems)
CASES = [
    ({"doc/b.md": "Then\nit ends in 3 steps.\n"}, "",
     [uncovered("doc/b.md", 2, "3", "it ends in 3 steps.")]),
    # A picture that a document shows is read, but not its text
    # alternative, nor the values in its boxes.
    ({"doc/b.md": "![a = 1 and b = 2](b.svg)\n",
      "doc/b.svg": "<svg>\n<desc>a = 1</desc>\n<text>a</text><text>1</text>\n"
                   "<text>In 2 steps</text>\n</svg>\n"}, "",
     [uncovered("doc/b.svg", 4, "2", "<text>In 2 steps</text>")]),
    # A manual page's prose: not its comments, examples and requests.
    ({"doc/b.md": "A manual page.\n",
      "doc/x.1": '.\\" 5 comments\n.PP\nIt takes 2 s.\n.EX\n$ sleep 9\n.EE\n'},
     "| doc/x.1 | takes {} s | run time | bench/run |\n",
     []),
    ({"doc/b.md": "A manual page.\n", "doc/x.1": '.\\" 5 comments\n.PP\nIt takes 2 s.\n'}, "",
     [uncovered("doc/x.1", 3, "2", "It takes 2 s.")]),
    # Only a Markdown document shows pictures.
    ({"doc/b.md": "A manual page.\n", "doc/x.1": ".PP\nIn Markdown, ![a = 1](x.svg) shows x.svg.\n"},
     "", [uncovered("doc/x.1", 2, "1", "In Markdown, ![a = 1](x.svg) shows x.svg.")]),
    # A line that starts with a dot is prose but in a manual page.
    ({"doc/b.md": "It waits\n...for 3 s.\n"}, "",
     [uncovered("doc/b.md", 2, "3", "...for 3 s.")]),
    ({"doc/b.md": "![a = 1](b.svg)\n", "doc/b.svg": "<svg>\n<text>It waits\n...for 3 s.</text>\n</svg>\n"},
     "", [uncovered("doc/b.svg", 3, "3", "...for 3 s.</text>")]),
    ({"doc/b.md": "No figure.\n", "doc/steps.html.in": "<p>It waits\n...for 3 s.</p>\n"},
     ALSO_READ, [uncovered("doc/steps.html.in", 2, "3", "...for 3 s.</p>")]),
    # A page that the facts table reads too: its text, not its scripts.
    ({"doc/b.md": "No figure.\n", "doc/steps.html.in": "<p>In 4 steps</p>\n<script>x = 9;</script>\n"},
     ALSO_READ, [uncovered("doc/steps.html.in", 1, "4", "<p>In 4 steps</p>")]),
    # A row with no figure, or of a document not here, covers nothing.
    ({"doc/b.md": "On macOS, 3.\n"},
     "| doc/b.md | On macOS | macOS | not measured |\n"
     "| doc/gone.md | takes {} s | run time | bench/run |\n",
     [uncovered("doc/b.md", 1, "3", "On macOS, 3.")]),
]


class Figures(unittest.TestCase):
    def test_each_figure_that_no_row_covers_is_named_at_its_line(self):
        for files, rows, expected in CASES:
            with self.subTest(files=files, rows=rows):
                root = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, root)
                for path, text in dict(files, **{
                        "doc/a.md": "It takes 5 s.\n", "documents.txt": LISTED,
                        "facts.txt": FACTS + TAKES + rows}).items():
                    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                    with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                        file.write(text)
                if "doc/x.1" in files:
                    with open(os.path.join(root, "documents.txt"), "a", encoding="utf-8") as file:
                        file.write("| doc/x.1 | Page |  |\n")
                context = Context(None, given=argparse.Namespace(
                    root=root, documents=os.path.join(root, "documents.txt"),
                    table=os.path.join(root, "facts.txt")))
                self.assertEqual([str(problem) for problem in words.check(context)], expected)


if __name__ == "__main__":
    unittest.main()
