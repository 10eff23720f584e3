"""The lesson's picture, compared with mySwap traced in gdb: the value drawn
in each box of each row, and the box that each arrow leaves and points at.
Its <desc> must be the document's text alternative for it, and the values
that the text alternative gives are compared too. An address written beside
a pointer's box, and each address that the text alternative gives, must be
the one that the document's gdb session printed for that pointer."""

import re
import xml.etree.ElementTree as ElementTree

from ..core import diff, trace
from ..core.failure import Failure

SVG = "{http://www.w3.org/2000/svg}"
ADDRESS = re.compile(r"0x[0-9a-f]+")
# Where a gdb session stops in mySwap, it prints both pointers.
STOPPED = re.compile(r"mySwap \(aPtr=(0x[0-9a-f]+), bPtr=(0x[0-9a-f]+)\)")
ROWS = ["entry", "after-1", "after-2", "after-3"]
NAMES = ["aPtr", "bPtr", "a", "b", "tmp"]


def words(text):
    return re.sub(r"\s+", " ", text).strip()


def box_at(boxes, x, y, slack):
    """The name of the box that holds point x,y, give or take `slack`."""
    for name, (left, top, width, height) in boxes.items():
        if left - slack <= x <= left + width + slack and top - slack <= y <= top + height + slack:
            return name
    return None


def drawn_rows(root, where):
    rows = []
    for row_id in ROWS:
        group = root.find(".//{}g[@id='{}']".format(SVG, row_id))
        if group is None:
            raise Failure(where, "the picture has no row " + row_id)
        boxes = {rect.get("data-box"): tuple(float(rect.get(k)) for k in ("x", "y", "width", "height"))
                 for rect in group.iter(SVG + "rect") if rect.get("data-box")}
        values = dict.fromkeys(NAMES, "-")
        for label in group.iter(SVG + "text"):
            if label.get("x") is None:
                continue
            name = box_at(boxes, float(label.get("x")), float(label.get("y")), 0)
            if name:
                values[name] = "".join(label.itertext())
        arrows = 0
        for line in group.iter(SVG + "line"):
            tail = box_at(boxes, float(line.get("x1")), float(line.get("y1")), 0)
            head = box_at(boxes, float(line.get("x2")), float(line.get("y2")), 6)
            if not tail or not head:
                raise Failure(where, "in the picture's row {}, an arrow joins no two boxes".format(row_id))
            if values[tail] != "&" + head:
                raise Failure(where, "in the picture's row {}, the arrow from {}, which holds "
                              "{}, points at {}".format(row_id, tail, values[tail], head))
            arrows += 1
        if arrows != 2:
            raise Failure(where, "the picture's row {} has {} arrows, not one per pointer"
                          .format(row_id, arrows))
        rows.append(tuple(values[name] for name in NAMES))
    return rows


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
    for state in re.finditer(r"(On entry|after step [0-9]), a is ([^,]+), b is ([^,]+), "
                             r"tmp is ([^;.]+)", alt):
        tmp = "-" if state.group(4) == "not yet alive" else state.group(4)
        rows.append((pointers["aPtr"], pointers["bPtr"], state.group(2), state.group(3), tmp))
    return rows


def drawn_addresses(root):
    """(row, pointer, address) for each address written beside a pointer's
    box: to its right, within the box's height."""
    found = []
    for row_id in ROWS:
        group = root.find(".//{}g[@id='{}']".format(SVG, row_id))
        boxes = {rect.get("data-box"): tuple(float(rect.get(k)) for k in ("x", "y", "width", "height"))
                 for rect in group.iter(SVG + "rect") if rect.get("data-box") in ("aPtr", "bPtr")}
        for label in group.iter(SVG + "text"):
            text = "".join(label.itertext()).strip()
            if label.get("x") is None or not ADDRESS.fullmatch(text):
                continue
            x, y = float(label.get("x")), float(label.get("y"))
            beside = [name for name, (left, top, width, height) in boxes.items()
                      if x >= left + width and top <= y <= top + height]
            found.append((row_id, beside[0] if len(beside) == 1 else None, text))
    return found


def check_addresses(root, alt, sessions, where):
    """The addresses that the picture and its text alternative give are the
    ones that the gdb session printed."""
    drawn = drawn_addresses(root)
    described = ADDRESS.findall(alt)
    if not drawn and not described:
        return
    printed = set(STOPPED.findall("\n".join(sessions)))
    if len(printed) != 1:
        raise Failure(where, "the picture gives addresses, and no gdb session of the document "
                      "prints one pair of addresses where it stops in mySwap")
    printed = dict(zip(("aPtr", "bPtr"), printed.pop()))
    for row_id, pointer, address in drawn:
        if pointer is None:
            raise Failure(where, "in the picture's row {}, the address {} is beside no one "
                          "pointer's box".format(row_id, address))
        if address != printed[pointer]:
            raise Failure(where, "in the picture's row {}, {} is beside {}, for which the gdb "
                          "session printed {}".format(row_id, address, pointer, printed[pointer]))
    if described and described != [printed["aPtr"], printed["bPtr"]]:
        raise Failure(where, "the picture's text alternative gives the addresses {}, where the "
                      "gdb session printed {} for aPtr and {} for bPtr".format(
                          ", ".join(described), printed["aPtr"], printed["bPtr"]))


def as_text(rows):
    return ["{:9} {}".format(label, " ".join(row))
            for label, row in zip(["on entry", "after 1", "after 2", "after 3"], rows)]


def check(svg_path, alt, where, context, sessions=()):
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
    check_addresses(root, words(alt), sessions, where)
    traced, _ = trace.mySwap(context, where)
    traced = as_text(traced)
    for what, rows in (("the picture", drawn_rows(root, where)),
                       ("the picture's text alternative", described_rows(words(alt), where))):
        rows = as_text(rows)
        if rows != traced:
            raise Failure(where, "{} gives, as aPtr bPtr a b tmp, rows that are not "
                          "those of mySwap traced in gdb".format(what),
                          diff.unified(rows, traced, "as drawn" if what == "the picture"
                                       else "as described", "as traced"))


def wrong_copy(svg):
    """The picture with the last value drawn in it changed."""
    from ..kinds import last_digit
    return last_digit(svg, r">-?[0-9]+</text>")
