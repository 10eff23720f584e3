"""The lesson's picture, read as a learner reads it, compared with mySwap
traced in gdb. A row is a group whose caption begins "On entry" or "After
step N:"; its boxes are its rectangles that hold no other; a box is the
variable whose name is the text nearest it, and holds the text inside it.
Compared are, for each row: the value in each box, the boxes filled as the
legend's "changed by the step" is (those that the traced step changed),
the box that each arrow leaves and points at, the step's number, and its
code (main.cpp's statement of that step, as gdb shows it). An address
written beside a pointer's box, and each address that the text alternative
gives, must be the one that the document's gdb session printed for that
pointer. The <desc> must be the document's text alternative, whose values
are compared too. No attribute that a reader does not see (an id, a data-
name) is read."""

import re
import xml.etree.ElementTree as ElementTree

from ..core import diff, trace
from ..core.failure import Failure, caught

SVG = "{http://www.w3.org/2000/svg}"
NAMES = ["aPtr", "bPtr", "a", "b", "tmp"]
CAPTION = re.compile(r"^(On entry|After step ([0-9]+):)")
CHANGED = "changed by the step"
NAME = re.compile(r"^[A-Za-z_][A-Za-z_0-9]*$")
ADDRESS = re.compile(r"0x[0-9a-f]+")
# Where a gdb session stops in mySwap, it prints both pointers.
STOPPED = re.compile(r"mySwap \(aPtr=(0x[0-9a-f]+), bPtr=(0x[0-9a-f]+)\)")


def words(text):
    return re.sub(r"\s+", " ", text).strip()


class Shape:
    """A rectangle, text or line of the picture, where it is drawn."""

    def __init__(self, element, dx, dy, size):
        self.element = element
        self.tag = element.tag[len(SVG):]
        def number(name):  # a share of the whole picture, as 100%, is beyond any box
            value = element.get(name, "0")
            return 1e6 * float(value[:-1]) / 100 if value.endswith("%") else float(value)
        if self.tag == "line":
            self.ends = (number("x1") + dx, number("y1") + dy, number("x2") + dx, number("y2") + dy)
            return
        self.text = words(" ".join(element.itertext())) if self.tag == "text" else ""
        if self.tag == "rect":
            self.box = (number("x") + dx, number("y") + dy,
                        number("x") + dx + number("width"), number("y") + dy + number("height"))
            return
        # A text's extent, as near as its size and anchor tell it.
        size = float(element.get("font-size", size))
        width = 0.6 * size * len(self.text)
        left = number("x") + dx - {"middle": width / 2, "end": width}.get(
            element.get("text-anchor"), 0)
        base = number("y") + dy
        self.box = (left, base - 0.8 * size, left + width, base + 0.2 * size)
        self.point = (number("x") + dx, base - 0.3 * size)


def inside(point, box, slack=0):
    x, y = point
    return box[0] - slack <= x <= box[2] + slack and box[1] - slack <= y <= box[3] + slack


def gap(one, other):
    """The distance between two extents, 0 where they overlap."""
    dx = max(other[0] - one[2], one[0] - other[2], 0)
    dy = max(other[1] - one[3], one[1] - other[3], 0)
    return (dx * dx + dy * dy) ** 0.5


def shapes(element, dx=0.0, dy=0.0, size=14.0):
    """Every rectangle, text and line under `element`, placed."""
    move = re.match(r"translate\(\s*([-0-9.]+)[ ,]+([-0-9.]+)\s*\)", element.get("transform", ""))
    if move:
        dx, dy = dx + float(move.group(1)), dy + float(move.group(2))
    size = float(element.get("font-size", size))
    found = []
    for child in element:
        tag = child.tag[len(SVG):]
        if tag in ("rect", "text", "line"):
            found.append(Shape(child, dx, dy, size))
        elif tag == "g":
            found += shapes(child, dx, dy, size)
    return found


def rows_of(root):
    """(caption text, code, shapes) of each row, in order."""
    rows = []
    for group in root.iter(SVG + "g"):
        texts = [child for child in group if child.tag == SVG + "text"]
        caption = words(" ".join(texts[0].itertext())) if texts else ""
        if not CAPTION.match(caption):
            continue
        code = [words("".join(span.itertext())) for span in texts[0].iter(SVG + "tspan")
                if span.get("font-family") == "monospace"]
        rows.append((caption, code[0] if code else "", shapes(group)))
    return rows


def marked_fill(all_shapes, where):
    """The fill of the legend's swatch beside "changed by the step"."""
    legend = [shape for shape in all_shapes if shape.tag == "text" and CHANGED in shape.text]
    if not legend:
        raise Failure(where, "the picture has no legend that says \"{}\"".format(CHANGED))
    swatches = [shape for shape in all_shapes if shape.tag == "rect"
                and not inside(legend[0].point, shape.box)]
    nearest = min(swatches, key=lambda shape: gap(shape.box, legend[0].box))
    return nearest.element.get("fill")


def drawn_row(caption, row, marked, where):
    """({name: value}, [names marked changed], [(pointer, address)]) of one
    row, its arrows checked; an address is written to the right of its
    pointer's box, within the box's height."""
    rects = [shape for shape in row if shape.tag == "rect"]
    boxes = [rect for rect in rects if not any(
        other is not rect and inside(other.box[:2], rect.box) and inside(other.box[2:], rect.box)
        for other in rects)]
    texts = [shape for shape in row if shape.tag == "text"]
    held = {id(box): [text for text in texts if inside(text.point, box.box)] for box in boxes}
    outside = [text for text in texts
               if not any(text in inside_texts for inside_texts in held.values())]
    loose = [text for text in outside if NAME.match(text.text)]
    named = {}
    for box in boxes:
        label = min(loose, key=lambda text: gap(text.box, box.box), default=None)
        if label is None or gap(label.box, box.box) > 30:
            raise Failure(where, "in the picture's row \"{}\", a box has no name beside "
                          "it".format(caption))
        if label.text in named:
            raise Failure(where, "in the picture's row \"{}\", two boxes are named {}"
                          .format(caption, label.text))
        named[label.text] = box
    values = {name: " ".join(text.text for text in held[id(box)]) or "-"
              for name, box in named.items()}
    changed = sorted(name for name, box in named.items() if box.element.get("fill") == marked)
    arrows = 0
    for line in (shape for shape in row if shape.tag == "line"):
        x1, y1, x2, y2 = line.ends
        tail = [name for name, box in named.items() if inside((x1, y1), box.box)]
        head = [name for name, box in named.items() if inside((x2, y2), box.box, 6)]
        if not tail or not head:
            raise Failure(where, "in the picture's row \"{}\", an arrow joins no two "
                          "boxes".format(caption))
        if values[tail[0]] != "&" + head[0]:
            raise Failure(where, "in the picture's row \"{}\", the arrow from {}, which "
                          "holds {}, points at {}".format(caption, tail[0], values[tail[0]], head[0]))
        arrows += 1
    pointers = sum(1 for value in values.values() if value.startswith("&"))
    if arrows != pointers:
        raise Failure(where, "the picture's row \"{}\" has {} arrows, not one per "
                      "pointer".format(caption, arrows))
    addresses = []
    for text in (text for text in outside if ADDRESS.fullmatch(text.text)):
        beside = [name for name, box in named.items() if text.box[0] >= box.box[2]
                  and box.box[1] <= text.point[1] <= box.box[3]
                  and gap(text.box, box.box) < 30]
        addresses.append((beside[0] if len(beside) == 1 else None, text.text))
    return values, changed, addresses


def described_rows(alt, where):
    """The rows that the text alternative gives in words."""
    pointers = {}
    for pointer in ("aPtr", "bPtr"):
        said = re.search(pointer + r" holds (&[a-z]+) and an arrow leads from it to ([a-z]+)", alt)
        if not said:
            raise Failure(where, "the picture's text alternative does not say where "
                          "{} points:\n{}".format(pointer, alt))
        if said.group(1) != "&" + said.group(2):
            raise Failure(where, "the picture's text alternative says that {} holds {} and "
                          "points at {}".format(pointer, said.group(1), said.group(2)))
        pointers[pointer] = said.group(1)
    rows = []
    for state in re.finditer(r"(On entry|after step ([0-9]+)), a is ([^,]+), b is ([^,]+), "
                             r"tmp is ([^;.]+)", alt):
        if state.group(2) and state.group(2) != str(len(rows)):
            raise Failure(where, "the picture's text alternative gives \"{}\" as the row "
                          "after step {}".format(state.group(1), len(rows)))
        tmp = "-" if state.group(5) == "not yet alive" else state.group(5)
        rows.append((pointers["aPtr"], pointers["bPtr"], state.group(3), state.group(4), tmp))
    return rows


def as_text(rows):
    return ["{:9} {}".format(label, " ".join(row))
            for label, row in zip(["on entry", "after 1", "after 2", "after 3"], rows)]


def traced_changes(traced):
    """The names whose values each row has changed: none on entry."""
    changes = [[]]
    for before, after in zip(traced, traced[1:]):
        changes.append(sorted(name for name, was, now in zip(NAMES, before, after) if was != now))
    return changes


def check_addresses(drawn, alt, sessions, where):
    """The addresses that the picture, [(caption, pointer, address)], and
    its text alternative give are the ones that the gdb session printed."""
    described = ADDRESS.findall(alt)
    if not drawn and not described:
        return
    printed = set(STOPPED.findall("\n".join(sessions)))
    if len(printed) != 1:
        raise Failure(where, "the picture gives addresses, and no gdb session of the document "
                      "prints one pair of addresses where it stops in mySwap")
    printed = dict(zip(("aPtr", "bPtr"), printed.pop()))
    for caption, pointer, address in drawn:
        if pointer is None:
            raise Failure(where, "in the picture's row \"{}\", the address {} is beside no "
                          "one pointer's box".format(caption, address))
        if address != printed[pointer]:
            raise Failure(where, "in the picture's row \"{}\", {} is beside {}, for which the "
                          "gdb session printed {}".format(caption, address, pointer, printed[pointer]))
    if described and described != [printed["aPtr"], printed["bPtr"]]:
        raise Failure(where, "the picture's text alternative gives the addresses {}, where the "
                      "gdb session printed {} for aPtr and {} for bPtr".format(
                          ", ".join(described), printed["aPtr"], printed["bPtr"]))


def check(context):
    """The picture context.svg that the document shows, with its text
    alternative context.alt, at context.where; context.sessions are the
    document's gdb sessions."""
    return caught(compare, context.svg, context.alt, context.where, context,
                  context.sessions or ())


def compare(svg_path, alt, where, context, sessions=()):
    try:
        root = ElementTree.parse(svg_path).getroot()
    except ElementTree.ParseError as error:
        raise Failure(where, "{} is not well-formed XML: {}".format(svg_path, error))
    desc = root.find(SVG + "desc")
    if desc is None:
        raise Failure(where, svg_path + " has no <desc>")
    if words(desc.text or "") != words(alt):
        raise Failure(where, "the picture's <desc> is not the document's text alternative",
                      diff.unified([words(alt)], [words(desc.text or "")],
                                   "the text alternative", "<desc>"))
    traced, statements = trace.mySwap(context, where)
    marked = marked_fill(shapes(root), where)
    drawn, seen, addresses = [], [], []
    for number, (caption, code, row) in enumerate(rows_of(root)):
        values, changed, beside = drawn_row(caption, row, marked, where)
        addresses += [(caption, pointer, address) for pointer, address in beside]
        drawn.append(tuple(values.get(name, "(no box)") for name in NAMES))
        step = CAPTION.match(caption).group(2)
        seen.append("{} | {} | changed: {}".format(
            "on entry" if step is None else "after step {}".format(step), code,
            " ".join(changed) or "none"))
    check_addresses(addresses, words(alt), sessions, where)
    expected = ["on entry |  | changed: none"] + [
        "after step {} | {} | changed: {}".format(number, statement, " ".join(changes))
        for number, (statement, changes) in enumerate(zip(statements, traced_changes(traced)[1:]), 1)]
    if seen != expected:
        raise Failure(where, "the picture's rows, as caption | code | boxes marked \"{}\", "
                      "are not mySwap's steps as gdb traced them".format(CHANGED),
                      diff.unified(seen, expected, "as drawn", "as traced"))
    for what, rows in (("the picture", drawn),
                       ("the picture's text alternative", described_rows(words(alt), where))):
        if as_text(rows) != as_text(traced):
            raise Failure(where, "{} gives, as aPtr bPtr a b tmp, rows that are not "
                          "those of mySwap traced in gdb".format(what),
                          diff.unified(as_text(rows), as_text(traced), "as drawn"
                                       if what == "the picture" else "as described", "as traced"))


def wrong_copies(context):
    """The picture with the last value drawn in it changed."""
    import os
    import tempfile
    from ..kinds import last_digit
    with open(context.svg, encoding="utf-8") as file:
        wrong = last_digit(file.read(), r">-?[0-9]+</text>")
    svg = os.path.join(tempfile.mkdtemp(prefix="picture."), "wrong.svg")
    with open(svg, "w", encoding="utf-8") as file:
        file.write(wrong)
    return [("the last value drawn", context.but(svg=svg))]
