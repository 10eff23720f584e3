"""How a check ends (core/selftest.py): its exit status, which CTest reads,
and its self-test, which must fail for a check that accepts what it should
refuse. Each case is a check that answers as the case says: every copy
passed or refused, one way or the other, or skipped."""

import contextlib
import io
import unittest

from doccheck.core import selftest
from doccheck.core.failure import SKIPPED, Failure, Problem, Skip, TurnedOff

WRONG = Problem("doc/x.md", 3, "differs")


class Check:
    """A check whose answer to each copy, in order, is "passes", "refuses"
    (returns a problem), "raises" (raises Failure), "skips" or "is off"
    (its tool turned off); its answer to the document as written is the
    first."""

    def __init__(self, *answers):
        self.answers = answers

    def check(self, context):
        answer = self.answers[context]
        if answer == "skips":
            raise Skip("there is no tool here")
        if answer == "raises":
            raise Failure("doc/x.md:4", "stops")
        if answer == "is off":
            raise TurnedOff("gdb is here, but the build names none")
        return [WRONG] if answer == "refuses" else []

    def wrong_copies(self, context):
        return [("copy {}".format(number), number) for number in range(len(self.answers))]


def status(answers, wrong):
    with contextlib.redirect_stdout(io.StringIO()) as said:
        found = selftest.run(Check(*answers), 0, wrong, "doc/x.md:1")
    return found, said.getvalue()


class ExitStatus(unittest.TestCase):
    # (the check's answers, with --wrong, the exit status)
    CASES = [
        (["passes"], False, 0),
        (["refuses"], False, 1),
        (["raises"], False, 1),
        (["skips"], False, SKIPPED),
        (["refuses"], True, 0),
        (["raises"], True, 0),
        (["refuses", "refuses", "raises"], True, 0),
        (["passes"], True, 1),
        (["passes", "passes", "passes"], True, 1),
        (["refuses", "passes"], True, 1),
        (["passes", "refuses"], True, 1),
        (["refuses", "passes", "refuses"], True, 1),
        ([], True, 1),
        (["skips"], True, SKIPPED),
        (["refuses", "skips"], True, SKIPPED),
        (["is off"], False, 1),
        (["is off"], True, 1),
    ]

    def test_the_status_that_ctest_reads(self):
        for answers, wrong, expected in self.CASES:
            with self.subTest(rule="self-test and skips", answers=answers, wrong=wrong):
                self.assertEqual(status(answers, wrong)[0], expected)

    def test_a_failure_names_its_line_and_a_self_test_the_copy_that_passed(self):
        self.assertIn("doc/x.md:3: differs", status(["refuses"], False)[1])
        self.assertIn("doc/x.md:4: stops", status(["raises"], False)[1])
        self.assertIn("(copy 1)", status(["refuses", "passes"], True)[1])

    # (the check's answers, with --wrong, all that the run prints)
    PRINTED = [
        (["passes"], False, ""),
        (["refuses"], False, "doc/x.md:3: differs\n"),
        (["skips"], False, "not checked: there is no tool here.\n"),
        (["is off"], False, "gdb is here, but the build names none.\n"),
        (["refuses", "raises"], True,
         "Refused, as it must be, with copy 0 wrong:\ndoc/x.md:3: differs\n\n"
         "Refused, as it must be, with copy 1 wrong:\ndoc/x.md:4: stops\n\n"
         "Each wrong copy was refused, as it must be.\n"),
        (["passes"], True,
         "doc/x.md:1: the check passed a copy with one thing wrong in it (copy 0): "
         "it compares nothing there\n"),
    ]

    def test_the_log_says_what_the_check_said_of_each_copy(self):
        for answers, wrong, printed in self.PRINTED:
            with self.subTest(answers=answers, wrong=wrong):
                self.assertEqual(status(answers, wrong)[1], printed)


if __name__ == "__main__":
    unittest.main()
