"""The Markdown reader's rules that the CI scripts lean on: the code span
that follows a phrase (the packages that a sentence names)."""

import unittest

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


if __name__ == "__main__":
    unittest.main()
