"""Writing a block over with what was printed (SWAP_DEMO_OVERWRITE): asked
for only outside CI, and then only the block's own lines replaced, in a
Markdown document or a manual page."""

import contextlib
import io
import os
import tempfile
import unittest
from unittest import mock

from doccheck.core import rewrite


class Wanted(unittest.TestCase):
    # (SWAP_DEMO_OVERWRITE, CI, whether the block is written over); None
    # where the variable is not set.
    CASES = [
        ("1", None, True),
        ("1", "false", True),
        ("1", "true", False),
        ("0", None, False),
        (None, None, False),
    ]

    def test_each_environment(self):
        for overwrite, ci, wanted in self.CASES:
            environment = {name: value for name, value in
                           (("SWAP_DEMO_OVERWRITE", overwrite), ("CI", ci)) if value is not None}
            with self.subTest(overwrite=overwrite, ci=ci), \
                    mock.patch.dict(os.environ, environment, clear=True):
                self.assertEqual(rewrite.wanted(), wanted)


class Block(unittest.TestCase):
    # (the document, the line of the block's opening fence, what was
    # printed, the document afterwards)
    CASES = [
        ("# X\n```\nold\n```\nafter\n", 2, "a\nb\n", "# X\n```\na\nb\n```\nafter\n"),
        # What was printed without a last line feed loses none of its lines.
        ("# X\n```\nold\n```\nafter\n", 2, "a\nb", "# X\n```\na\nb\n```\nafter\n"),
        ("# X\n```\nold\n```\n", 2, "", "# X\n```\n```\n"),
        # A longer fence holds a shorter one, which does not end it.
        ("````console\n```\nold\n```\n````\n", 1, "new\n", "````console\nnew\n````\n"),
        # A manual page's example ends at .EE, not at its first empty line.
        (".TH X 1\n.EX\nold\n\nold\n.EE\n.PP\nafter\n", 2, "new\n",
         ".TH X 1\n.EX\nnew\n.EE\n.PP\nafter\n"),
    ]

    def test_each_block(self):
        with tempfile.TemporaryDirectory() as root:
            document = os.path.join(root, "x.md")
            for before, line, printed, after in self.CASES:
                with self.subTest(before=before, printed=printed):
                    with open(document, "w", encoding="utf-8", newline="") as file:
                        file.write(before)
                    said = io.StringIO()
                    with contextlib.redirect_stdout(said):
                        rewrite.block(document, line, printed)
                    with open(document, encoding="utf-8", newline="") as file:
                        self.assertEqual(file.read(), after)
                    self.assertEqual(said.getvalue(), "{}:{}: the block now shows what was "
                                     "printed\n".format(document, line))


if __name__ == "__main__":
    unittest.main()
