"""The addresses that a page shows, prints and says, held to a run of its
program that put its variables elsewhere (steps.Numbering): the walk
numbers each address as it meets it, the page's and the trace's in the
same order, step by step, so that a page is accepted where its equal
addresses are the trace's equal ones, and refused where an address that
it prints, shows or quotes is another one than the trace's at that
place. The program: x, and p pointing at it, both printed as addresses."""
import unittest

import steps

SOURCE = """#include <iostream>

int main() {
    int x = 5;
    int *p = &x;
    std::cout << "&x: " << &x << '\\n' << "p:  " << p << '\\n';
}""".split("\n")
# Where the page's run kept x and p, and where the walk's own run keeps them.
X, P = "0x7fffffffe374", "0x7fffffffe378"
X2, P2 = "0x7fffffffe324", "0x7fffffffe328"


def run(x, p, printed):
    """The program's trace, x at `x` and p at `p`, printing `printed` for p."""
    def frame(line, value, points):
        return [{"function": "main", "call": 1, "line": line, "variables": [
            {"name": "x", "type": "int", "address": x, "value": value},
            {"name": "p", "type": "int *", "address": p, "value": points and x,
             "points_at": points}]}]
    at_x = {"frame": "main", "name": "x"}
    output = f"&x: {x}\np:  {printed}\n"
    return steps.views([
        {"line": 4, "frames": frame(4, None, None), "output": ""},
        {"line": 5, "frames": frame(5, 5, None), "output": ""},
        {"line": 6, "frames": frame(6, 5, at_x), "output": ""},
        {"line": 7, "frames": frame(7, 5, at_x), "output": output},
        {"line": None, "exit_status": 0, "frames": [], "output": output}])


# The page's sentences, as swap_demo_steps writes them of run(X, P, X).
SAID = [
    "gdb stands at `main`'s first line, which has not run yet: `x` and `p` already have their "
    "storage, but are not yet alive, so their bits are leftovers, shown as unknown.",
    "`int x = 5;` ran: `x` changed from unknown to 5.",
    "`int *p = &x;` ran: `p` changed from unknown to &x.",
    "`std::cout << \"&x: \" << &x << '\\n' << \"p:  \" << p << '\\n';` ran: it printed "
    f"`&x: {X}`; it printed `p:  {X}`.",
    "`}` ended `main`: its frame, with `x` and `p`, is gone; the program exited with status 0.",
]


def walked(page, said, traced):
    """What the walk finds wrong, reading the page's views and sentences
    step by step, with the addresses shown, against the trace's views."""
    page_numbers, trace_numbers = steps.Numbering(), steps.Numbering()
    faults = []
    for index, (shown, view) in enumerate(zip(page, traced)):
        faults += steps.view_faults([page_numbers.number(shown, meet=True)],
                                    [trace_numbers.number(view, meet=True)], "the page")
        faults += [f"step {index + 1}: {fault}" for fault in steps.sentence_faults(
            trace_numbers.number(traced), index, page_numbers.number(said[index]), SOURCE)]
    return faults


PRINTED = ("step 4: the page has output '&x: <address-1>\\np:  <address-2>\\n', the trace "
           "'&x: <address-1>\\np:  <address-1>\\n'")
TWICE = ("step 4: the page has output '&x: <address-1>\\np:  <address-1>\\n', the trace "
         "'&x: <address-1>\\np:  <address-2>\\n'")
# (what, the page's run, what its sentence at step 4 quotes in the place of
# p's printed address, the walk's run, every fault that the walk finds)
CASES = [
    ("the page's run, at the same addresses", (X, P, X), X, (X, P, X), []),
    ("the walk's run, at other addresses", (X, P, X), X, (X2, P2, X2), []),
    ("the page prints p as its own address, where the run prints x's",
     (X, P, P), P, (X2, P2, X2),
     [PRINTED,
      "step 4: \"it printed `p:  <address-2>`\": the step printed ['&x: <address-1>', "
      "'p:  <address-1>'], not `p:  <address-2>`",
      "step 4: it does not quote the line printed, `p:  <address-1>`",
      PRINTED.replace("step 4", "step 5")]),
    ("the run prints p as its own address, where the page prints x's, twice the same",
     (X, P, X), X, (X2, P2, P2),
     [TWICE,
      "step 4: \"it printed `p:  <address-1>`\": the step printed ['&x: <address-1>', "
      "'p:  <address-2>'], not `p:  <address-1>`",
      "step 4: it does not quote the line printed, `p:  <address-2>`",
      TWICE.replace("step 4", "step 5")]),
    ("the sentence quotes an address that the page shows nowhere",
     (X, P, X), "0x7fffffffe999", (X2, P2, X2),
     ["step 4: \"it printed `p:  0x7fffffffe999`\": the step printed ['&x: <address-1>', "
      "'p:  <address-1>'], not `p:  0x7fffffffe999`",
      "step 4: it does not quote the line printed, `p:  <address-1>`"]),
]


class Walked(unittest.TestCase):
    def test_a_page_is_held_to_a_run_at_other_addresses_by_their_numbers(self):
        for what, page, quoted, traced, wanted in CASES:
            with self.subTest(what):
                said = SAID[:3] + [SAID[3].replace(f"`p:  {X}`", f"`p:  {quoted}`")] + SAID[4:]
                self.assertEqual(walked(run(*page), said, run(*traced)), wanted)


class Numbering(unittest.TestCase):
    # (what is numbered, in order, each with meet or not, and what each
    # becomes)
    CASES = [
        ("in the order of the keys, sorted, and one address one number",
         [({"b": "0x2a", "a": ["0x10", "0x2a 0x10"]}, True)],
         [{"b": "<address-2>", "a": ["<address-1>", "<address-2> <address-1>"]}]),
        ("an address written with leading zeros is the same address",
         [("0x1c, then 0x000000000000001c", True)], ["<address-1>, then <address-1>"]),
        ("an address not met is left as it is written, and met later after those met",
         [("0x10", True), ("0x10 0x20", False), ("0x30 0x20", True), ("0x20", False)],
         ["<address-1>", "<address-1> 0x20", "<address-2> <address-3>", "<address-3>"]),
        ("a text with no address, and numbers that are not addresses",
         [("x:  7, at 12 and 0", True)], ["x:  7, at 12 and 0"]),
    ]

    def test_each_address_is_numbered_as_it_is_met(self):
        for what, numbered, wanted in self.CASES:
            with self.subTest(what):
                numbering = steps.Numbering()
                self.assertEqual([numbering.number(value, meet) for value, meet in numbered],
                                 wanted)


if __name__ == "__main__":
    unittest.main()
