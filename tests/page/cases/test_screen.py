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
# of main's call waits, 34 has run and 35 is next.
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
        {"line": 15, "marks": [], "look": PLAIN},
        {"line": 16, "marks": ["waits"], "look": WAITS},
        {"line": 33, "marks": [], "look": PLAIN},
        {"line": 34, "marks": ["ran"], "look": RAN},
        {"line": 35, "marks": ["next"], "look": NEXT},
    ],
    "frames": [{"state": "waiting", "look": WAITING}, {"state": "running", "look": RUNNING}],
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
