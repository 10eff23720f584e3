"""What the page must show at each stop (steps.views), worked out by hand
from the kept traces: which step it is, the line next and the one just
run, and the lines of the callers that wait on a call. The walk and the
check of doc/steps.json compare the page with these views, so a step
numbered wrong, or a caller's line left out, would be asked of the page.
And that comparison (steps.view_faults): the views of traced.json, as a
page shows them, are accepted, and each changed in one place is refused
for that place alone, at its step, frame and variable."""
import copy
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


# The views of traced.json as a page shows them, whose addresses the walk
# does not compare.
TRACED = steps.without_addresses(steps.views(kept("traced.json", None)))

# (a change to the views of traced.json, as a page would show them: the
# step, from 1, its frame, from the outermost, or None for the step itself,
# its variable, or None for the frame itself, the key and its value; every
# fault that the comparison must give, in order)
CHANGED = [
    (5, None, None, "next", 34, ["step 5: the page has next 34, the trace 33"]),
    (5, None, None, "step", 6, ["step 5: the page has step 6, the trace 5"]),
    (6, None, None, "waiting", [], ["step 6: the page has waiting [], the trace [16]"]),
    (13, None, None, "exit_status", 1, ["step 13: the page has exit_status 1, the trace 0"]),
    (4, None, None, "output", "", ["step 4: the page has output '', the trace 'Before swap ab "
                                   "==  1, 2\\n'"]),
    (5, 0, None, "line", 17, ["step 5, main: the page has line 17, the trace 16"]),
    (5, 0, None, "function", "mySwap", ["step 5: the page has the frames ['mySwap', 'mySwap'], "
                                        "the trace ['main', 'mySwap']"]),
    (5, None, None, "frames", TRACED[4]["frames"][1:],
     ["step 5: the page has the frames ['mySwap'], the trace ['main', 'mySwap']"]),
    (7, 1, None, "variables", [], ["step 7, mySwap: the page has the variables [], the trace "
                                   "['aPtr', 'bPtr', 'tmp']"]),
    (7, 0, None, "variables", TRACED[6]["frames"][0]["variables"][::-1],
     ["step 7, main: the page has the variables ['b', 'a'], the trace ['a', 'b']"]),
    (7, 0, 0, "value", "1", ["step 7, main's a: the page has value '1', the trace '2'"]),
    (7, 0, 0, "was", None, ["step 7, main's a: the page has was None, the trace '1'"]),
    (6, 1, 0, "arrow", None, ["step 6, mySwap's aPtr: the page has arrow None, the trace "
                              "{'frame': 'main', 'name': 'a'}"]),
    # A page that says where it stops, of a trace that does not stop early.
    (13, None, None, "stopped", {"why": "stops", "stops": 13},
     ["step 13: the page has stopped {'why': 'stops', 'stops': 13}, the trace None"]),
]


class Views(unittest.TestCase):
    def test_each_step_shows_its_number_lines_and_waiting_callers(self):
        for name, program, step, following, ran, waiting in SHOWN:
            with self.subTest(trace=program or name, step=step):
                view = steps.views(kept(name, program))[step - 1]
                self.assertEqual((view["step"], view["next"], view["ran"], view["waiting"]),
                                 (step, following, ran, waiting))

    def test_a_page_s_views_are_refused_where_they_differ_and_only_there(self):
        self.assertEqual(steps.view_faults(copy.deepcopy(TRACED), TRACED, "the page"), [])
        for step, frame, variable, key, value, wanted in CHANGED:
            with self.subTest(step=step, frame=frame, variable=variable, key=key):
                shown = copy.deepcopy(TRACED)
                changed = shown[step - 1]
                if frame is not None:
                    changed = changed["frames"][frame]
                    if variable is not None:
                        changed = changed["variables"][variable]
                self.assertNotEqual(changed[key], value, "the case changes nothing")
                changed[key] = value
                self.assertEqual(steps.view_faults(shown, TRACED, "the page"), wanted)

    def test_a_page_with_steps_more_or_fewer_is_refused_for_their_number(self):
        for shown in (TRACED[:-1], TRACED + TRACED[-1:]):
            with self.subTest(steps=len(shown)):
                self.assertEqual(steps.view_faults(shown, TRACED, "the page"),
                                 [f"the page has {len(shown)} steps, the trace 13"])

    def test_a_page_need_not_show_what_it_cannot_read(self):
        # The walk reads from the page no "stopped", nor whether a variable is new.
        shown = copy.deepcopy(TRACED)
        for view in shown:
            del view["stopped"]
            for frame in view["frames"]:
                for variable in frame["variables"]:
                    del variable["new"]
        self.assertEqual(steps.view_faults(shown, TRACED, "the page"), [])

    def test_addresses_are_left_out_of_a_view_without_them(self):
        views = steps.views(kept("traced.json", None))
        left = steps.without_addresses(views)
        self.assertEqual([v["address"] for view in views for f in view["frames"]
                          for v in f["variables"] if v["address"] is None], [])
        self.assertEqual({(v["address"], v["holds"]) for view in left for f in view["frames"]
                          for v in f["variables"]}, {(None, None)})
        self.assertNotEqual(views[4]["frames"][1]["variables"][0]["holds"], None,
                            "without_addresses changed the views that it was given")


class CharValues(unittest.TestCase):
    # (the char as the trace holds it, as the page must write it: as C++
    # writes the literal)
    CASES = [("y", "'y'"), (" ", "' '"), ("~", "'~'"), (",", "','"), ("'", "'\\''"),
             ("\\", "'\\\\'"), ("\n", "'\\n'"), ("\t", "'\\t'"), ("\r", "'\\r'"),
             ("\0", "'\\0'"), ("\x01", "'\\x01'"), ("\x1f", "'\\x1f'"), ("\x7f", "'\\x7f'"),
             ("\xe9", "'\\xe9'")]

    def test_a_char_is_written_as_its_literal(self):
        for char, written in self.CASES:
            with self.subTest(char=char):
                self.assertEqual(steps.value_text({"value": char}), written)


if __name__ == "__main__":
    unittest.main()
