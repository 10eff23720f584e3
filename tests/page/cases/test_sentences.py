"""The sentence rules (sentences.py, and steps.sentence_faults, which adds
what a sentence must say) on a fixed trace of the program, traced.json:
each sentence that the page says is accepted, and so is each said in other
true words; each sentence changed in one claim is refused for that claim,
and so is one that the trace, changed in one place, or the source, cut
short, no longer bears out."""
import copy
import json
import os
import unittest

import steps

HERE = os.path.dirname(os.path.abspath(__file__))

# What the page says at each step of traced.json.
SAID = [
    "gdb stands at `main`'s first line, which has not run yet: `a` and `b` already have their "
    "storage, but are not yet alive, so their bits are leftovers, shown as unknown.",
    "`int a = 1;` ran: `a` changed from unknown to 1, its first value.",
    "`int b = 2;` ran: `b` changed from unknown to 2.",
    "`std::cout << \"Before swap ab ==  \" << a << \", \" << b << std::endl;` ran: it printed "
    "`Before swap ab ==  1, 2` and flushed the line.",
    "`mySwap(&a, &b);` called `mySwap`: its frame is new, and `main` waits on the call; its "
    "parameters start as copies of the addresses of `a` and `b`, so `aPtr` holds `&a` and `bPtr` "
    "holds `&b`; `tmp` is not yet alive.",
    "`const int tmp = *aPtr;` ran: it read the `int` that `aPtr` points at, `a`, so `tmp` "
    "changed from unknown to 1.",
    "`*aPtr = *bPtr;` ran: the `int` that `bPtr` points at was copied into the one that `aPtr` "
    "points at, so `a` changed from 1 to 2; `a` and `b` now both hold 2, and only `tmp` keeps "
    "the 1.",
    "`*bPtr = tmp;` ran: `tmp` was copied into the `int` that `bPtr` points at, so `b` changed "
    "from 2 to 1, and `a` and `b` are exchanged.",
    "`}` ended `mySwap`: its frame, with `aPtr`, `bPtr` and `tmp`, is gone, and `main` goes on "
    "after the call, with `a` and `b` exchanged.",
    "`std::cout << \"After  swap ab ==  \" << a << \", \" << b << std::endl;` ran: it printed "
    "`After  swap ab ==  2, 1` and flushed the line.",
    "`if (!std::cout) {` ran: both lines were written, so `std::cout` has not failed, and the "
    "error branch is passed over.",
    "`return 0;` ran: 0 is `main`'s result, the status that the program exits with once the `}` "
    "that is next has ended `main`'s frame.",
    "`}` ended `main`: its frame, with `a` and `b`, is gone, and the program exited with status 0.",
]

# (step, words of SAID[step - 1], the words that replace them, a part of
# the fault that the changed sentence must give)
REFUSED = [
    (2, "`int a = 1;` ran", "gdb stands at `main`'s first line, which has not run yet",
     "this is not the first step"),
    (1, "`main`'s first", "`mySwap`'s first", "gdb stands in `main`, not `mySwap`"),
    (3, "`int b = 2;` ran", "`int a = 1;` ran", "is `int b = 2;`, not `int a = 1;`"),
    (1, "gdb stands at `main`'s first line, which has not run yet", "`{` ran",
     "nothing has run at this step"),
    (5, "called `mySwap`", "ran", "one is new or gone"),
    (5, "called `mySwap`", "called `main`", "not a new frame of `main`"),
    (8, "ran:", "ended `mySwap`:", "not `mySwap`'s frame gone"),
    (7, "changed from 1 to 2", "changed from 2 to 1", "changed from 1 to 2, not from 2 to 1"),
    (3, "`b` changed", "`a` changed", "`a` did not change"),
    (7, "from 1 to 2;", "from 1 to 2, its first value;", "had the value 1 before"),
    (7, "both hold 2,", "both hold 2, its first value,", "follows no change of one variable"),
    (4, "ab ==  1, 2", "ab == 1, 2", "not `Before swap ab == 1, 2`"),
    (3, "to 2.", "to 2 and flushed the line.", "printed no whole line"),
    (6, "ran: it read", "ran: its frame is new, and it read", "no frame is new"),
    (5, "of `a` and `b`", "of `b` and `a`", "point at ['a', 'b'], not at ['b', 'a']"),
    (5, "`aPtr` holds `&a`", "`aPtr` holds `&b`", "`aPtr` holds &a, not &b"),
    (6, "to 1.", "to 1, and `a` is not yet alive.", "`a` has the value 1"),
    (2, "value.", "value; `a` and `b` already have their storage, but are not yet alive.",
     "`a` has the value 1"),
    (2, ", its first value.", ", so their bits are leftovers, shown as unknown.",
     "`a` has the value 1, not leftover bits"),
    (5, "its frame is new, and", "their bits are leftovers, shown as unknown, and",
     "follows no variables"),
    (6, "points at, `a`", "points at, `b`", "`aPtr` points at `a`, not `b`"),
    (8, "`tmp` was copied into the `int` that `bPtr` points at",
     "it read the `int` that `aPtr` points at, `a`", "did not copy `a`'s 2 into one variable"),
    (6, "the `int` that", "the `long` that", "`a`'s type is `int`, not `long`"),
    (7, "`bPtr` points at was copied into the one that `aPtr`",
     "`aPtr` points at was copied into the one that `bPtr`", "changed ['a'], not `b` alone"),
    (7, "the `int` that `bPtr`", "the `long` that `bPtr`", "`b`'s type is `int`, not `long`"),
    (8, "`tmp` was copied into the `int` that `bPtr` points at", "the `int` that `aPtr` points "
     "at was copied into the one that `bPtr` points at", "`b` holds 1, and `a` 2"),
    (8, "the `int` that `bPtr`", "the `int` that `aPtr`", "changed ['b'], not `a` alone"),
    (8, "into the `int`", "into the `long`", "`b`'s type is `int`, not `long`"),
    (8, "`tmp` was copied", "`a` was copied", "`b` holds 1, and `a` 2"),
    (7, "now both hold 2", "now both hold 1", "`a` holds 2, not 1"),
    (7, "`b` now both hold 2", "`tmp` now both hold 2", "`tmp` holds 1, not 2"),
    (7, "now both hold 2", "and `tmp` now both hold 2", "\"both\" names 3 variables"),
    (7, "keeps the 1", "keeps the 2", "`tmp` holds 1, not 2"),
    (7, "only `tmp` keeps the 1", "only `a` keeps the 2", "['b'] hold 2 too"),
    (3, "to 2.", "to 2, and only `b` keeps the 2.", "the step overwrote no 2"),
    (7, "the 1.", "the 1, and `a` and `b` are exchanged.", "held ['1', '2'] first, and hold "
     "['2', '2'] now"),
    (4, "the line.", "the line, with `a` and `b` exchanged.", "held ['1', '2'] first, and hold "
     "['1', '2'] now"),
    (8, "`a` and `b` are exchanged", "`a`, `b` and `tmp` are exchanged",
     "an exchange of 3 variables"),
    (8, "`a` and `b` are exchanged", "`a` and `c` are exchanged", "never both have a value"),
    (7, "the 1.", "the 1, and its frame, with `aPtr`, is gone.", "follows no function"),
    (8, "ran: `tmp` was copied into the `int` that `bPtr` points at, so", "ended `mySwap`: its "
     "frame, with `aPtr`, `bPtr` and `tmp`, is gone, so", "`mySwap`'s frame is not gone"),
    (9, "`aPtr`, `bPtr` and `tmp`", "`aPtr` and `bPtr`", "held ['aPtr', 'bPtr', 'tmp'], not "
     "['aPtr', 'bPtr']"),
    (10, "the line.", "the line, and `main` goes on after the call.",
     "not the caller that a call returned to"),
    (4, "the line.", "the line, and both lines were written.", "1 lines, not two whole ones"),
    (11, "has not failed", "has failed", "the branch for a failed `std::cout` is passed over"),
    (11, "is passed over", "runs", "the if's branch is passed over"),
    (12, "ran: 0", "ran: the error branch runs, and 0", "does not open an if's block"),
    (12, "ran: 0 is", "ran: `std::cout` has not failed, and 0 is", "does not test `std::cout`"),
    (12, "0 is", "1 is", "does not return 1"),
    (12, "0 is `main`'s", "0 is `mySwap`'s", "`mySwap` is not the function that returned"),
    (11, "passed over.", "passed over, the status that the program exits with once the `}` "
     "that is next has ended `main`'s frame.", "the line next, 25, is not a }"),
    (8, "exchanged.", "exchanged, the status that the program exits with once the `}` that is "
     "next has ended `mySwap`'s frame.", "`mySwap` is not the one frame left"),
    (3, "to 2.", "to 2, which is more.", "no rule reads what it claims in 'which is more.'"),
    (3, "`int b = 2;` ran: `b` changed from unknown to 2.", "`b` became 2.", "no rule reads"),
    (3, "to 2.", "to 2", "no rule reads what it claims in ''"),
    (7, "so `a` changed from 1 to 2; ", "so ", "it does not say \"`a` changed from 1 to 2\""),
    (5, " and `bPtr` holds `&b`", "", "it does not say \"`bPtr` holds &b\""),
    (4, "it printed `Before swap ab ==  1, 2` and flushed the line", "`a` holds 1",
     "it does not quote the line printed"),
    (11, "`if (!std::cout) {` ran", "`if (!std::cout)` ran", "it does not quote the line just run"),
    (5, "`main` waits", "`mySwap` waits", "`mySwap` is not the caller of the function that runs"),
    (4, "the line.", "the line, and `main` waits on the call.", "the callers are []"),
    (13, "status 0.", "status 1.", "the program exited with status 0, not 1"),
    (12, "`main`'s frame.", "`main`'s frame, and the program exited with status 0.",
     "the program has not exited at this step"),
    (13, ", and the program exited with status 0.", ".",
     "it does not say \"the program exited with status 0\""),
    (13, "ended `main`", "ended `mySwap`", "not `mySwap`'s frame gone"),
    (5, "`mySwap(&a, &b);` called", "`int b = 2;` called",
     "the line just run, 16, is `mySwap(&a, &b);`, not `int b = 2;`"),
    (9, "`}` ended", "`*bPtr = tmp;` ended", "the line just run, 36, is `}`, not `*bPtr = tmp;`"),
    (3, "ran: `b`", "ran, `b`", "no rule reads what it claims in ', `b` changed"),
    (3, "to 2.", "to 2, and `c` holds 2.", "`c` is the name of 0 variables at this step, not one"),
    (6, "`aPtr` points at, `a`", "`tmp` points at, `a`", "`tmp` points at no variable"),
    (6, "ran: it read", "ran: its parameters start as copies of the addresses of `a` and `b`, and "
     "it read", "no frame is new"),
    (9, "its frame, with `aPtr`, `bPtr` and `tmp`, is gone", "its frame is new",
     "no frame is new"),
    (12, "0 is `main`'s result,", "0 is `main`'s result, its frame is new,", "no frame is new"),
    (12, "0 is `main`'s result,", "0 is `main`'s result, and its frame, with `a` and `b`, is "
     "gone,", "`main`'s frame is not gone"),
    (3, "to 2.", "to 2, and `a` holds 1, its first value.", "`a` had the value None before"),
    (8, "`a` and `b` are exchanged", "`a` and `tmp` are exchanged",
     "`a` and `tmp` held ['1', '1'] first, and hold ['2', '1'] now"),
]

# (step, words of SAID[step - 1], the words that replace them): the step
# said in other words, each true, which must be accepted too.
ALSO_SAID = [
    (1, "yet: `a`", "yet: its frame is new, and `a`"),
    (7, "now both hold 2", "now both hold `2`"),
]

# What the program's one trace cannot show, in a trace changed in one place:
# (the step checked, the step whose sentence it says or a sentence of the
# case's own, the step changed, its frame changed, from the outermost, or
# None for the step itself, the key changed, its value, a part of the fault
# that the sentence must give)
TAMPERED = [
    (9, 9, 9, 0, "line", 16, "`main` stands at line 16, not after the call at line 16"),
    (12, 12, 12, None, "next", 25, "the line next, 25, is not a }"),
    (11, 12, 11, None, "next", 26, "the program goes on after the } next"),
    (11, 11, 11, None, "next", 22, "the if's branch runs"),
    # The block's closing brace next, where a local of the block has its
    # destructor run; and the if's own line again, at the top of a loop.
    (11, 11, 11, None, "next", 24, "the if's branch runs: line 24 is next"),
    (11, "`if (!std::cout) {` ran: the error branch runs.", 11, None, "next", 21,
     "the if's branch is passed over: line 21 is next"),
    (4, 4, 4, None, "output", "Before swap ab ==  1, 2", "printed no whole line"),
    # What a program prints before main, as a static object's constructor can.
    (1, 1, 1, None, "output", "Ready\n", "it does not quote the line printed, `Ready`"),
    (1, "gdb stands at `main`'s first line, which has not run yet: it printed `Ready`.", 1, None,
     "output", "Ready now\n", "the step printed ['Ready now'], not `Ready`"),
    (1, "gdb stands at `main`'s first line, which has not run yet: it printed `Ready` and "
     "flushed the line.", 1, None, "output", "Ready\n", "none flushed it (line None)"),
    (13, 13, 13, None, "exit_status", 1, "the program exited with status 1, not 0"),
    (12, 12, 13, None, "exit_status", 3,
     "the program exited with status 3, not with `main`'s result, 0"),
    (12, 12, 13, None, "next", 26, "the program goes on after the } next"),
]

# main.cpp's first line of output ended otherwise, as step 4's sentence
# then says it: (the end of line 15, the end of the sentence, a part of the
# fault that it must give, or None). The page's output is a terminal's, so
# a line ended with '\n' is printed at its step; only std::endl flushes it.
ENDED = [
    ("<< std::endl;", " and flushed the line.", None),
    ("<< '\\n';", " and flushed the line.", "no line that ran at this step ends its line with "
     "`std::endl`, so none flushed it (line 15)"),
    ("<< '\\n';", ".", None),
]

# main.cpp cut short after a line, as a source that is not the program's
# could be: (the lines kept, a part of the fault that step 11's sentence
# must give for the if's block at line 21, or None)
CUT = [
    (24, None),
    (23, "the block that line 21 opens does not end"),
]


def load():
    with open(os.path.join(HERE, "traced.json"), encoding="utf-8") as traced:
        data = json.load(traced)
    return steps.views(data["steps"]), data["source"]


class Sentences(unittest.TestCase):
    views, source = load()

    def faults(self, step, sentence):
        return steps.sentence_faults(self.views, step - 1, sentence, self.source)

    def test_the_page_s_sentences_are_accepted(self):
        self.assertEqual(len(SAID), len(self.views))
        for step, sentence in enumerate(SAID, 1):
            with self.subTest(step=step):
                self.assertEqual(self.faults(step, sentence), [])

    def test_a_sentence_changed_in_one_claim_is_refused_for_it(self):
        for step, old, new, fault in REFUSED:
            with self.subTest(step=step, changed=new):
                self.assertIn(old, SAID[step - 1], "the case changes words that are not there")
                found = self.faults(step, SAID[step - 1].replace(old, new, 1))
                self.assertTrue(any(fault in each for each in found),
                                f"{fault!r} is not among {found}")

    def test_a_sentence_changed_in_other_true_words_is_accepted(self):
        for step, old, new in ALSO_SAID:
            with self.subTest(step=step, changed=new):
                self.assertIn(old, SAID[step - 1], "the case changes words that are not there")
                self.assertEqual(self.faults(step, SAID[step - 1].replace(old, new, 1)), [])

    def test_a_sentence_is_refused_where_the_trace_differs(self):
        for step, said, tampered, frame, key, value, fault in TAMPERED:
            with self.subTest(step=step, tampered=tampered, frame=frame, key=key):
                views = copy.deepcopy(self.views)
                changed = views[tampered - 1]
                if frame is not None:
                    changed = changed["frames"][frame]
                changed[key] = value
                sentence = SAID[said - 1] if isinstance(said, int) else said
                found = steps.sentence_faults(views, step - 1, sentence, self.source)
                self.assertTrue(any(fault in each for each in found),
                                f"{fault!r} is not among {found}")

    def test_only_a_line_ended_with_std_endl_is_flushed(self):
        for end, said, fault in ENDED:
            with self.subTest(end=end, said=said):
                source = list(self.source)
                source[14] = source[14].replace("<< std::endl;", end)
                sentence = SAID[3].replace("<< std::endl;", end).replace(
                    " and flushed the line.", said)
                self.assertIn(end, sentence)
                found = steps.sentence_faults(self.views, 3, sentence, source)
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in each for each in found),
                                    f"{fault!r} is not among {found}")

    def test_an_if_s_block_is_read_to_its_end_in_the_source(self):
        for kept, fault in CUT:
            with self.subTest(kept=kept):
                found = steps.sentence_faults(self.views, 10, SAID[10], self.source[:kept])
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in each for each in found),
                                    f"{fault!r} is not among {found}")


if __name__ == "__main__":
    unittest.main()
