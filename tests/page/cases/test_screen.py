"""The screen rules (walk.screen_faults, and walk.status_text for the last
step) on a screen as the walk reads it in the page: one that fits its
window is accepted, with its parts where they were at the step before, and
each screen changed in one place is refused for that place."""
import copy
import unittest

import walk

PLAIN = "rgba(0, 0, 0, 0) solid solid"
NEXT = "rgb(255, 242, 179) solid solid"
RAN = "rgb(230, 230, 230) dashed dashed"
WAITS = "rgb(220, 232, 248) double double"
RUNNING = "rgb(244, 247, 252) solid solid"
WAITING = "rgba(0, 0, 0, 0) dashed dashed"

# A step in mySwap in a window 390 wide, after the step before it: the line
# of main's call waits, 34 has run and 35 is next, each mark 4 px from its
# line's edge; each frame's heading and notes written inside it, and
# mySwap's x with two notes, one on each line.
SCREEN = {
    "width": 390, "window": 390,
    "inView": [
        {"what": "line 34", "rect": [16, 260, 374, 277], "seen": [16, 147, 374, 295]},
        {"what": "line 35", "rect": [16, 277, 374, 295], "seen": [16, 147, 374, 295]},
        {"what": "0 main's frame", "rect": [16, 332, 150, 540], "seen": [0, 0, 390, 844]},
        {"what": "1 mySwap's frame", "rect": [196, 332, 330, 617], "seen": [0, 0, 390, 844]},
        {"what": "the output", "rect": [16, 656, 374, 707], "seen": [0, 0, 390, 844]},
    ],
    "lines": [
        {"line": 15, "marks": [], "look": PLAIN, "room": None},
        {"line": 16, "marks": ["waits"], "look": WAITS, "room": 4},
        {"line": 33, "marks": [], "look": PLAIN, "room": None},
        {"line": 34, "marks": ["ran"], "look": RAN, "room": 4},
        {"line": 35, "marks": ["next"], "look": NEXT, "room": 4},
    ],
    "frames": [
        {"name": "0 main", "state": "waiting", "look": WAITING, "inside": [24, 337, 142, 535],
         "heading": [24, 337, 120, 352],
         "notes": [{"name": "a", "notes": [{"text": "was 1", "rect": [24, 437, 55, 450]}]},
                   {"name": "b", "notes": []}]},
        {"name": "1 mySwap", "state": "running", "look": RUNNING, "inside": [205, 337, 321, 612],
         "heading": [205, 337, 300, 352],
         "notes": [{"name": "x", "notes": [{"text": "was 2", "rect": [205, 460, 240, 475]},
                                           {"text": "names a", "rect": [205, 475, 260, 490]}]},
                   {"name": "tmp", "notes": []}]},
    ],
    "placed": {
        "#next": [102, 44, 175, 74],
        "#says": [16, 716, 374, 836],
        "0 main's a": [27, 403, 133, 435],
        "1 mySwap's tmp": [207, 556, 313, 588],
    },
}
BEFORE = copy.deepcopy(SCREEN)
BEFORE["placed"]["0 main's a"] = [27.3, 403, 133.3, 435]
# The step before a frame is new: its boxes were not there.
BEFORE["placed"].pop("1 mySwap's tmp")

# (where, what it becomes, a part of the fault that it must give); where is
# a path of keys and indices into SCREEN.
REFUSED = [
    (("width",), 391, "the page is 391 px wide, wider than the window's 390"),
    (("inView", 1, "rect"), [16, 277, 374, 296], "line 35 is out of view"),
    (("inView", 0, "rect"), [16, 120, 374, 137], "line 34 is out of view"),
    (("inView", 4, "rect"), [16, 830, 374, 881], "the output is out of view"),
    (("inView", 3, "rect"), [196, 332, 391, 617], "1 mySwap's frame is out of view"),
    (("inView", 1, "seen"), [16, 295, 374, 295], "line 35 is out of view"),
    (("lines", 4, "look"), RAN, "the lines marked next look as those marked ran do"),
    (("lines", 1, "look"), RAN, "the lines marked ran look as those marked waits do"),
    (("lines", 1, "look"), PLAIN, "the lines marked plain look as those marked waits do"),
    (("lines", 1, "marks"), ["ran", "waits"], None),
    (("lines", 2, "look"), NEXT, "the lines marked plain look unlike each other"),
    (("frames", 0, "look"), RUNNING, "the frame that runs looks as a waiting one does"),
    # A mark that touches its line's edge, or all but touches it.
    (("lines", 3, "room"), 0, "the mark of line 34, ran, is 0 px from the line's edge, less "
     "than 2"),
    (("lines", 1, "room"), 1.9, "the mark of line 16, waits, is 1.9 px"),
    (("lines", 1, "room"), 2, None),
    # A heading or a note written past its frame's inside, by more than half
    # a pixel, on any side.
    (("frames", 1, "heading"), [205, 337, 321.6, 352], "1 mySwap's frame has its heading at "
     "[205, 337, 321.6, 352], past its inside, [205, 337, 321, 612]"),
    (("frames", 1, "heading"), [205, 337, 321.5, 352], None),
    (("frames", 0, "heading"), [23.4, 337, 120, 352], "0 main's frame has its heading"),
    (("frames", 1, "notes", 0, "notes", 1, "rect"), [205, 475, 330, 490], "1 mySwap's x: its "
     "note 'names a' is at [205, 475, 330, 490], past the frame's inside"),
    (("frames", 0, "notes", 0, "notes", 0, "rect"), [24, 530, 55, 536], "0 main's a: its note "
     "'was 1' is at"),
    # Two notes on one line with less room between them than 2 px: run
    # together, or over each other; with 2 px, or one on each line, apart.
    (("frames", 1, "notes", 0, "notes", 1, "rect"), [240, 460, 295, 475], "1 mySwap's x: its "
     "notes 'was 2' and 'names a' run together"),
    (("frames", 1, "notes", 0, "notes", 1, "rect"), [241.9, 462, 296.9, 477], "its notes 'was "
     "2' and 'names a' run together"),
    (("frames", 1, "notes", 0, "notes", 1, "rect"), [230, 460, 285, 475], "run together"),
    (("frames", 1, "notes", 0, "notes", 1, "rect"), [242, 460, 297, 475], None),
    (("frames", 1, "notes", 0, "notes", 1, "rect"), [240, 467.4, 295, 482.4], "run together"),
    (("frames", 1, "notes", 0, "notes", 1, "rect"), [240, 467.5, 295, 482.5], None),
    (("frames", 1, "notes", 0, "notes"), [{"text": "was 2", "rect": [265, 460, 300, 475]},
                                          {"text": "names a", "rect": [205, 460, 260, 475]}],
     None),
    (("frames", 1, "notes", 0, "notes"), [{"text": "was 2", "rect": [245, 460, 280, 475]},
                                          {"text": "names a", "rect": [205, 460, 260, 475]}],
     "its notes 'was 2' and 'names a' run together"),
    (("placed", "0 main's a"), [27, 404, 133, 436], "0 main's a moved, from [27.3, 403, "
     "133.3, 435] to [27, 404, 133, 436]"),
    (("placed", "#says"), [16, 700, 374, 836], "#says moved"),
]


def changed(where, value):
    screen = copy.deepcopy(SCREEN)
    held = screen
    for key in where[:-1]:
        held = held[key]
    held[where[-1]] = value
    return screen


class Screen(unittest.TestCase):
    def test_a_screen_that_fits_is_accepted(self):
        self.assertEqual(walk.screen_faults(SCREEN, BEFORE), [])
        self.assertEqual(walk.screen_faults(SCREEN, None), [])

    def test_a_screen_changed_in_one_place_is_refused_for_it(self):
        for where, value, fault in REFUSED:
            with self.subTest(where=where, value=value):
                found = walk.screen_faults(changed(where, value), BEFORE)
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in each for each in found),
                                    f"{fault!r} is not among {found}")

    def test_the_last_step_gives_the_status_that_the_program_exited_with(self):
        view = {"step": 13, "next": None, "exit_status": 3, "frames": [], "output": "a\nb\n"}
        self.assertEqual(walk.status_text(view, "} ended main.", 13, []),
                         "Step 13 of 13. } ended main. The program exited with status 3. "
                         "Printed so far: a / b.")

    def test_each_line_printed_is_said_and_an_empty_one_as_such(self):
        for output, said in [("", "Nothing printed yet."), ("a", "Printed so far: a."),
                             ("a\n\nb\n", "Printed so far: a / (an empty line) / b."),
                             ("\n", "Printed so far: (an empty line).")]:
            with self.subTest(output=output):
                view = {"step": 1, "next": None, "exit_status": 0, "frames": [],
                        "output": output}
                self.assertEqual(walk.status_text(view, "It ran.", 1, []),
                                 "Step 1 of 1. It ran. The program exited with status 0. " + said)

    def test_a_caller_is_said_to_wait_for_the_function_that_runs(self):
        variable = {"name": "a", "value": "unknown", "was": None}
        view = {"step": 2, "next": 1, "exit_status": None, "output": "", "frames": [
            {"function": "main", "line": 2, "variables": [variable]},
            {"function": "mySwap", "line": 1, "variables": []}]}
        self.assertEqual(walk.status_text(view, "It ran.", 3, ["{"]),
                         "Step 2 of 3. It ran. Next, line 1: { In main, at line 2, waiting for "
                         "mySwap: a = unknown (not yet alive: its bits are leftovers). In mySwap, "
                         "at line 1, running: . Nothing printed yet.")


if __name__ == "__main__":
    unittest.main()
