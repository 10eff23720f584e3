"""The names that the index gives the documents' tests and programs: by
section and place, so that an edit elsewhere in a document renames none,
and never two alike."""

import unittest

from doccheck.core.failure import Failure
from doccheck.core.index import Names, section

# (heading, the part of a test's name that it gives)
SECTIONS = [
    ("## Watch it in a debugger", "WatchItInADebugger"),
    ("### Why is `mySwap` declared above `main`?", "WhyIsMySwapDeclaredAboveMain"),
    ("### Can a function change the caller's pointer?", "CanAFunctionChangeTheCallersPointer"),
    ("### What if I leave out the `&`?", "WhatIfILeaveOutTheAmpersand"),
    ("### What do `main`'s last lines do?", "WhatDoMainsLastLinesDo"),
    ("### Does `int *p, q;` declare two pointers?", "DoesIntStarPQDeclareTwoPointers"),
    ("### `std::swap`", "StdSwap"),
    (".SH DESCRIPTION", "Description"),
    ("# The document's title", ""),
    ("", ""),
]

DOCUMENT = """# Title

```output
1
```

## First part

```console
$ a
```

![a picture](x.svg)

```output
2
```

```console
$ b
```

## Second part

```console
$ c
```
"""

# (what, a line of it, the name it must be given)
NAMED = [
    ("Output", "1", "Doc.Output1"),
    ("Console", "$ a", "Doc.FirstPart.Console1"),
    ("Picture", "![a picture](x.svg)", "Doc.FirstPart.Picture1"),
    ("Output", "2", "Doc.FirstPart.Output1"),
    ("Console", "$ b", "Doc.FirstPart.Console2"),
    ("Console", "$ c", "Doc.SecondPart.Console1"),
]
EXPECTED = [expected for _, _, expected in NAMED]


def names(text):
    """The names given to NAMED's blocks, wherever they are in the text."""
    name = Names("Doc", "doc/doc.md", text)
    lines = text.split("\n")
    return [name(what, lines.index(mark) + 1) for what, mark, _ in NAMED]


class Naming(unittest.TestCase):
    def test_each_heading_gives_its_words_run_together(self):
        for heading, expected in SECTIONS:
            with self.subTest(heading=heading):
                self.assertEqual(section(heading), expected)

    def test_each_block_is_named_by_its_section_and_its_place_among_its_kind(self):
        self.assertEqual(names(DOCUMENT), EXPECTED)

    def test_lines_added_above_or_between_rename_nothing(self):
        for before in ("# Title", "## First part", "```output\n2", "## Second part"):
            with self.subTest(before=before):
                at = DOCUMENT.index(before)
                self.assertEqual(names(DOCUMENT[:at] + "Words.\n\n" + DOCUMENT[at:]), EXPECTED)

    def test_two_sections_of_one_name_fail_at_the_second(self):
        for second in ("## First part", "## First part!", "## first part"):
            with self.subTest(second=second):
                text = DOCUMENT.replace("## Second part", second)
                with self.assertRaises(Failure) as raised:
                    names(text)
                self.assertEqual(raised.exception.problems[0].where, "doc/doc.md:26")
                self.assertIn("Doc.FirstPart.Console1", raised.exception.problems[0].message)
                self.assertIn("line 10", raised.exception.problems[0].message)


if __name__ == "__main__":
    unittest.main()
