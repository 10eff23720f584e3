"""The picture as a learner reads it (checks/picture.py): a row of boxes,
each named by the text nearest it, holding the text inside it, an arrow
leaving one box for another, a box filled as the legend's swatch, and the
text alternative read in words. Each case is one row of a small picture,
its parts one line each, and what the reading must find, or refuse."""

import unittest
import xml.etree.ElementTree as ElementTree

from doccheck.checks import picture
from doccheck.core.failure import Failure

MARKED = "#ffe9a8"


def box(name, x, value="", fill="#ffffff"):
    """A variable's name above its box, and its value inside."""
    return ('<text x="{x}" y="66">{name}</text><rect x="{x}" y="72" width="50" height="24" '
            'fill="{fill}"/><text x="{mid}" y="89" text-anchor="middle">{value}</text>'
            .format(x=x, name=name, fill=fill, mid=x + 25, value=value))


def arrow(x1, x2):
    return '<line x1="{}" y1="84" x2="{}" y2="84"/>'.format(x1, x2)


def read(*parts):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg"><g><text x="10" y="16">After step 1:'
           '</text>{}</g></svg>'.format("".join(parts)))
    root = ElementTree.fromstring(svg)
    caption, _, shapes = picture.rows_of(root)[0]
    values, changed, _ = picture.drawn_row(caption, shapes, MARKED, "doc/x.md:1")
    return values, changed


class Reading(unittest.TestCase):
    # (the row's parts, the values read, the boxes marked changed)
    CASES = [
        ([box("a", 80, "1"), box("b", 180, "2")], {"a": "1", "b": "2"}, []),
        ([box("a", 80, "1", MARKED), box("b", 180, "2")], {"a": "1", "b": "2"}, ["a"]),
        ([box("a", 80), box("b", 180, "2")], {"a": "-", "b": "2"}, []),
        ([box("a", 80, "1"), box("aPtr", 320, "&amp;a"), arrow(320, 134)],
         {"a": "1", "aPtr": "&a"}, []),
    ]

    def test_each_box_is_read_by_the_name_beside_it(self):
        for parts, values, changed in self.CASES:
            with self.subTest(rule="picture: boxes, names, values, marks", parts=parts):
                self.assertEqual(read(*parts), (values, changed))

    # (the row's parts, what the refusal says)
    REFUSED = [
        ([box("a", 80, "1"), box("aPtr", 320, "&amp;a")], "has 0 arrows"),
        ([box("a", 80, "1"), box("b", 180, "2"), box("aPtr", 320, "&amp;a"), arrow(320, 234)],
         "points at b"),
        ([box("a", 80, "1"), box("aPtr", 320, "&amp;a"), arrow(320, 134), arrow(320, 134)],
         "has 2 arrows"),
        ([box("a", 80, "1"), arrow(600, 134)], "joins no two boxes"),
        ([box("a", 80, "1"), box("a", 180, "2")], "two boxes are named a"),
        (['<rect x="80" y="72" width="50" height="24"/>'], "has no name beside it"),
    ]

    def test_a_row_that_a_learner_would_misread_is_refused(self):
        for parts, said in self.REFUSED:
            with self.subTest(rule="picture: what a row may not show", parts=parts):
                with self.assertRaises(Failure) as refused:
                    read(*parts)
                self.assertIn(said, str(refused.exception))


class TextAlternative(unittest.TestCase):
    POINTERS = ("aPtr holds &a and an arrow leads from it to a; bPtr holds &b and an arrow "
                "leads from it to b. ")

    # (the text alternative, the rows read as (aPtr, bPtr, a, b, tmp), or what the refusal says)
    CASES = [
        (POINTERS + "On entry, a is 1, b is 2, tmp is not yet alive; after step 1, a is 1, "
         "b is 2, tmp is 1.", [("&a", "&b", "1", "2", "-"), ("&a", "&b", "1", "2", "1")]),
        (POINTERS + "On entry, a is 1, b is 2, tmp is not yet alive; after step 2, a is 2, "
         "b is 2, tmp is 1.", "as the row after step 1"),
        ("aPtr holds &a and an arrow leads from it to b; bPtr holds &b and an arrow leads "
         "from it to b.", "holds &a and points at b"),
        ("bPtr holds &b and an arrow leads from it to b.", "does not say where aPtr points"),
    ]

    def test_the_rows_given_in_words(self):
        for alt, expected in self.CASES:
            with self.subTest(rule="picture: its text alternative", alt=alt):
                if isinstance(expected, list):
                    self.assertEqual(picture.described_rows(alt, "doc/x.md:1"), expected)
                    continue
                with self.assertRaises(Failure) as refused:
                    picture.described_rows(alt, "doc/x.md:1")
                self.assertIn(expected, str(refused.exception))


if __name__ == "__main__":
    unittest.main()
