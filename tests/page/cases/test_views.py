"""What the page must show at each stop (steps.views), worked out by hand
from the kept traces: which step it is, the line next and the one just
run, and the lines of the callers that wait on a call. The walk and the
check of doc/steps.json compare the page with these views, so a step
numbered wrong, or a caller's line left out, would be asked of the page."""
import json
import os
import unittest

import steps

HERE = os.path.dirname(os.path.abspath(__file__))

# (kept trace, program, step, the line next, the line just run, the
# callers' lines): main.cpp's every step, and a recursion's, where two
# frames of one function wait at one line.
SHOWN = [
    ("traced.json", None, 1, 11, None, []),
    ("traced.json", None, 2, 12, 11, []),
    ("traced.json", None, 3, 15, 12, []),
    ("traced.json", None, 4, 16, 15, []),
    ("traced.json", None, 5, 33, 16, [16]),
    ("traced.json", None, 6, 34, 33, [16]),
    ("traced.json", None, 7, 35, 34, [16]),
    ("traced.json", None, 8, 36, 35, [16]),
    ("traced.json", None, 9, 17, 36, []),
    ("traced.json", None, 10, 21, 17, []),
    ("traced.json", None, 11, 25, 21, []),
    ("traced.json", None, 12, 26, 25, []),
    ("traced.json", None, 13, None, 26, []),
    ("programs.json", "recursion.cpp", 2, 4, 12, [12]),
    ("programs.json", "recursion.cpp", 6, 4, 7, [7, 12]),
    ("programs.json", "recursion.cpp", 16, None, 15, []),
]


def kept(name, program):
    with open(os.path.join(HERE, name), encoding="utf-8") as file:
        data = json.load(file)
    return (data[program] if program else data)["steps"]


class Views(unittest.TestCase):
    def test_each_step_shows_its_number_lines_and_waiting_callers(self):
        for name, program, step, following, ran, waiting in SHOWN:
            with self.subTest(trace=program or name, step=step):
                view = steps.views(kept(name, program))[step - 1]
                self.assertEqual((view["step"], view["next"], view["ran"], view["waiting"]),
                                 (step, following, ran, waiting))


if __name__ == "__main__":
    unittest.main()
