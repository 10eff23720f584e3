"""The picture as a learner reads it (checks/picture.py): a row of boxes,
each named by the text nearest it, holding the text inside it, an arrow
leaving one box for another, a box filled as the legend's swatch, and the
text alternative read in words. Each case is one row of a small picture,
its parts one line each, and what the reading must find, or refuse."""

import os
import unittest
import xml.etree.ElementTree as ElementTree

from doccheck.checks import picture
from doccheck.core.failure import Failure

MARKED = "#ffe9a8"


def box(name, x, value="", fill="#ffffff", y=72):
    """A variable's name above its box, and its value inside."""
    return ('<text x="{x}" y="{top}">{name}</text><rect x="{x}" y="{y}" width="50" height="24" '
            'fill="{fill}"/><text x="{mid}" y="{base}" text-anchor="middle">{value}</text>'
            .format(x=x, y=y, top=y - 6, base=y + 17, name=name, fill=fill, mid=x + 25,
                    value=value))


def rect(x, y, width, height):
    return '<rect x="{}" y="{}" width="{}" height="{}"/>'.format(x, y, width, height)


def text(x, y, words, *attributes):
    return '<text x="{}" y="{}" {}>{}</text>'.format(x, y, " ".join(attributes), words)


def moved(dx, dy, *parts):
    return '<g transform="translate({}, {})">{}</g>'.format(dx, dy, "".join(parts))


def arrow(x1, x2):
    return '<line x1="{}" y1="84" x2="{}" y2="84"/>'.format(x1, x2)


def drawn(*parts):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg"><g><text x="10" y="16">After step 1:'
           '</text>{}</g></svg>'.format("".join(parts)))
    root = ElementTree.fromstring(svg)
    caption, _, shapes = picture.rows_of(root)[0]
    return picture.drawn_row(caption, shapes, MARKED, "doc/x.md:1")


def read(*parts):
    values, changed, _ = drawn(*parts)
    return values, changed


# A box of a drawn at 80..130 across and 72..96 down, with its value; a name
# beside a box is nearer than 30 to its edge.
A = rect(80, 72, 50, 24) + text(105, 89, "1", 'text-anchor="middle"')


class Reading(unittest.TestCase):
    # (the row's parts, the values read, the boxes marked changed)
    CASES = [
        ([box("a", 80, "1"), box("b", 180, "2")], {"a": "1", "b": "2"}, []),
        ([box("a", 80, "1", MARKED), box("b", 180, "2")], {"a": "1", "b": "2"}, ["a"]),
        ([box("a", 80), box("b", 180, "2")], {"a": "-", "b": "2"}, []),
        ([box("a", 80, "1"), box("aPtr", 320, "&amp;a"), arrow(320, 134)],
         {"a": "1", "aPtr": "&a"}, []),
        ([box("a", 80, "1"), box("aPtr", 320, "&amp;a"), arrow(320, 136)],
         {"a": "1", "aPtr": "&a"}, []),
        ([box("a", 80, "1"), box("b", 138, "2"), box("aPtr", 320, "&amp;a"), arrow(320, 134)],
         {"a": "1", "b": "2", "aPtr": "&a"}, []),
        ([box("aPtr", 320, "&amp;a"), rect(270, 72, 50, 24), text(275, 70, "x"), box("a", 80, "1"),
          arrow(320, 134)], {"a": "1", "x": "-", "aPtr": "&a"}, []),
        # Moved by the transforms of the groups that hold them.
        ([box("a", 80, "1"), moved(100, 0, box("b", 80, "2")), moved(0, 100, box("tmp", 80))],
         {"a": "1", "b": "2", "tmp": "-"}, []),
        # A name's extent, by its size and anchor.
        ([A, text(80, 35, "a", 'font-size="60"')], {"a": "1"}, []),
        ([A, '<g font-size="60">', text(80, 35, "a"), "</g>"], {"a": "1"}, []),
        ([A, text(39.4, 89, "tmp", 'text-anchor="middle"')], {"tmp": "1"}, []),
        ([A, text(170.6, 89, "tmp", 'text-anchor="middle"')], {"tmp": "1"}, []),
        ([A, text(159.5, 89, "a")], {"a": "1"}, []),
        ([A, text(160, 89, "a")], {"a": "1"}, []),
        ([A, text(159.99, 89, "a")], {"a": "1"}, []),
        ([A, text(80, 39.21, "a")], {"a": "1"}, []),
        # A value on the box's edge is in it; beyond it, not.
        ([rect(80, 72, 50, 24), text(80, 66, "a"), text(130, 89, "1")], {"a": "1"}, []),
        ([rect(80, 72, 50, 24), text(80, 66, "a"), text(130.5, 89, "1")], {"a": "-"}, []),
        # A panel that holds a box, their edges at one place, is no box.
        ([box("a", 80, "1"), rect(60, 72, 200, 60)], {"a": "1"}, []),
        ([box("a", 80, "1"), rect(60, 40, 200, 56)], {"a": "1"}, []),
        ([box("a", 80, "1"), rect(60, 40, 70, 80)], {"a": "1"}, []),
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
        ([box("a", 80, "1"), box("aPtr", 320, "&amp;a"), arrow(320, 136.5)],
         "an arrow joins no two boxes"),
        ([A, text(160.5, 89, "a")], "has no name beside it"),
        ([A, text(80, 35, "a")], "has no name beside it"),
        ([A, text(80, 170, "a")], "has no name beside it"),
        ([box("a", 80, "1"), box("b", 180, "2"), box("aPtr", 320, "&amp;b"), arrow(320, 134)],
         "the arrow from aPtr, which holds &b, points at a"),
        # An arrow whose ends are at two boxes each leaves the first drawn for the first.
        ([box("aPtr", 320, "&amp;b"), rect(270, 72, 50, 24), text(275, 70, "x"), box("a", 80, "1"),
          box("b", 138, "2"), arrow(320, 134)], "the arrow from aPtr, which holds &b, points at a"),
    ]

    def test_a_row_that_a_learner_would_misread_is_refused(self):
        for parts, said in self.REFUSED:
            with self.subTest(rule="picture: what a row may not show", parts=parts):
                with self.assertRaises(Failure) as refused:
                    read(*parts)
                self.assertIn(said, str(refused.exception))


class Addresses(unittest.TestCase):
    # aPtr's box, 320..370 across and 72..96 down; (an address's x and y,
    # the box that it is read as beside, or None; the text's attributes)
    CASES = [
        (378, 89, "aPtr"),
        (420.4, 89, "aPtr", 'text-anchor="end"'),
        (259.6, 89, None),
        (399.5, 89, "aPtr"),
        (400, 89, None),
        (400.5, 89, None),
        (378, 76.2, "aPtr"),
        (378, 71.9, None),
        (378, 100.2, "aPtr"),
        (378, 100.3, None),
    ]

    def test_each_address(self):
        for x, y, beside, *attributes in self.CASES:
            with self.subTest(rule="picture: an address beside its pointer", x=x, y=y):
                _, _, addresses = drawn(box("a", 80, "1"), box("aPtr", 320, "&amp;a"),
                                        arrow(320, 134), text(x, y, "0x7ffc", *attributes))
                self.assertEqual(addresses, [(beside, "0x7ffc")])


class Legend(unittest.TestCase):
    SWATCH = '<rect x="{}" y="700" width="24" height="16" fill="{}"/>'

    # (the picture's shapes below its rows, the fill read as "changed", or
    # what the refusal says)
    CASES = [
        (SWATCH.format(10, MARKED) + text(42, 713, picture.CHANGED), MARKED),
        (SWATCH.format(10, MARKED) + text(42, 713, picture.CHANGED) + SWATCH.format(310, "#000")
         + text(342, 713, picture.CHANGED + ", again"), MARKED),
        (rect(0, 690, 250, 40) + SWATCH.format(10, MARKED) + text(42, 713, picture.CHANGED)
         + text(342, 713, picture.CHANGED + ", again"), MARKED),
        (SWATCH.format(10, MARKED) + text(42, 713, picture.CHANGED) + "<defs>"
         + SWATCH.format(205, "#000") + "</defs>", MARKED),
        (SWATCH.format(10, MARKED) + text(42, 713, "changed"), "has no legend"),
    ]

    def test_each_legend(self):
        for parts, expected in self.CASES:
            with self.subTest(rule="picture: its legend", parts=parts):
                root = ElementTree.fromstring('<svg xmlns="http://www.w3.org/2000/svg"><g>'
                                              + box("a", 80, "1") + "</g>" + parts + "</svg>")
                try:
                    found = picture.marked_fill(picture.shapes(root), "doc/x.md:1")
                except Failure as refused:
                    self.assertIn(expected, str(refused))
                    continue
                self.assertEqual(found, expected)


class Captions(unittest.TestCase):
    # (the groups' first texts, the rows as (caption, code))
    CASES = [
        (['<text>After step 1: <tspan font-family="monospace">tmp = *aPtr;</tspan> copies '
          '<tspan font-family="monospace">a</tspan></text>', "<text>a</text>"],
         [("After step 1: tmp = *aPtr; copies a", "tmp = *aPtr;")]),
    ]

    def test_each_caption(self):
        for groups, expected in self.CASES:
            with self.subTest(rule="picture: rows by their captions", groups=groups):
                root = ElementTree.fromstring('<svg xmlns="http://www.w3.org/2000/svg">{}</svg>'
                                              .format("".join("<g>{}</g>".format(group)
                                                              for group in groups)))
                self.assertEqual([row[:2] for row in picture.rows_of(root)], expected)

class TheLessonsDrawing(unittest.TestCase):
    """Two rows drawn as the lesson's picture draws them (picture-rows.svg:
    rows moved down by a transform, text in several sizes and anchors, the
    step's code in a monospace tspan of its caption, addresses beside the
    pointers, a background and panels behind the boxes, the legend below),
    read as a learner reads them."""

    ADDRESSES = [("aPtr", "0x7fffffffe53c"), ("bPtr", "0x7fffffffe538")]
    # (the caption's start, the code, the values, the boxes marked changed,
    # the addresses beside the boxes)
    ROWS = [
        ("On entry", "", {"a": "1", "b": "2", "aPtr": "&a", "bPtr": "&b", "tmp": "-"}, [],
         ADDRESSES),
        ("After step 1:", "const int tmp = *aPtr;",
         {"a": "1", "b": "2", "aPtr": "&a", "bPtr": "&b", "tmp": "1"}, ["tmp"], ADDRESSES),
    ]

    def test_each_row(self):
        root = ElementTree.parse(os.path.join(os.path.dirname(__file__), "picture-rows.svg"))
        root = root.getroot()
        marked = picture.marked_fill(picture.shapes(root), "doc/x.md:1")
        self.assertEqual(marked, "#ffd966")
        rows = picture.rows_of(root)
        self.assertEqual(len(rows), len(self.ROWS))
        for (caption, code, shapes), (start, *expected) in zip(rows, self.ROWS):
            with self.subTest(rule="picture: the lesson's drawing", row=start):
                self.assertTrue(caption.startswith(start), caption)
                values, changed, addresses = picture.drawn_row(caption, shapes, marked,
                                                               "doc/x.md:1")
                self.assertEqual([code, values, changed, addresses], expected)

class TextAlternative(unittest.TestCase):
    POINTERS = ("aPtr holds &a and an arrow leads from it to a; bPtr holds &b and an arrow "
                "leads from it to b. ")

    # (the text alternative, the rows read as (aPtr, bPtr, a, b, tmp), or what the refusal says)
    CASES = [
        (POINTERS + "On entry, a is 1, b is 2, tmp is not yet alive; after step 1, a is 1, "
         "b is 2, tmp is 1.", [("&a", "&b", "1", "2", "-"), ("&a", "&b", "1", "2", "1")]),
        (POINTERS + "On entry, a is 5, b is 6, tmp is not yet alive; after step 1, a is 5, "
         "b is 6, tmp is 5.", [("&a", "&b", "5", "6", "-"), ("&a", "&b", "5", "6", "5")]),
        (POINTERS + "On entry, a is 1, b is 2, tmp is not yet alive; after step 2, a is 2, "
         "b is 2, tmp is 1.", 'gives "after step 2" as the row after step 1'),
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
