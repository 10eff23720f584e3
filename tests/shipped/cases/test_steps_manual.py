"""steps_manual.py's rules on a table of cases: the manual page and the
help as they are, and each changed in one place, a change that the check
must refuse for the reason given, or accept."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.dirname(HERE))

import steps_manual  # noqa: E402

# (case, "page" or "help", text to change, what it becomes, the fault that
# the check must name, or None where it must accept the change)
CASES = [
    ("as they are", "page", "", "", None),
    ("synopsis loses an option", "page", ".RB [ \\-\\-stops\n.IR N ]\n", "", "the synopsis is"),
    ("synopsis names another file", "page", ".I FILE.cpp\n.RI [", ".I FILE.cc\n.RI [",
     "the synopsis is"),
    ("synopsis gains an option", "page", ".I FILE.cpp\n.RI [",
     ".RB [ \\-v ]\n.I FILE.cpp\n.RI [", "the synopsis is"),
    ("synopsis takes one file", "page", '.RI [ MORE.cpp " ...]"\n', "", "the synopsis is"),
    ("synopsis's further files in other fonts", "page", '.RI [ MORE.cpp " ...]"',
     "[\\fIMORE.cpp\\fP ...]", None),
    ("synopsis in other fonts", "page", ".RB [ \\-h ]", "[\\fB\\-h\\fP]", None),
    ("option missing from the page", "page", ".BI \\-\\-stops \" N\"\n", ".TP\n", "does not list --stops N"),
    ("long form of an option dropped", "page", '.BR \\-o " \\fIPAGE\\fP, " \\-\\-output " \\fIPAGE\\fP"',
     '.BR \\-o " \\fIPAGE\\fP"', "does not list -o PAGE, --output PAGE"),
    ("option that the help lacks", "page", ".BR \\-h \", \" \\-\\-help",
     ".BR \\-h \", \" \\-\\-help\nSay so.\n.TP\n.B \\-\\-verbose", "lists --verbose"),
    ("option's default another", "page", "stops; without it, 500.", "stops; without it, 400.",
     "--stops N defaults to 500"),
    ("option's default unsaid", "page", "not to\n.I FILE.html\nbeside\n.IR FILE.cpp .", "elsewhere.",
     "-o PAGE, --output PAGE defaults to FILE.html beside FILE.cpp"),
    ("help gains an option", "help", "  -h, --help ", "  --quiet  say nothing\n  -h, --help ",
     "does not list --quiet"),
    ("help gives another default", "help", "(default: 500)", "(default: 50)",
     "--stops N defaults to 50"),
    ("help's usage another", "help", "[--stops N]", "[--stops STOPS]", "the synopsis is"),
    ("page without OPTIONS", "page", ".SH OPTIONS", ".SH CHOICES", "no OPTIONS"),
]


def read_page():
    with open(os.path.join(ROOT, "doc", "swap_demo_steps.1.in"), encoding="utf-8") as file:
        return file.read()


def read_help():
    done = subprocess.run([sys.executable, "-S", os.path.join(ROOT, "steps", "swap_demo_steps"),
                           "--help"], capture_output=True, text=True, check=True,
                          env=dict(os.environ, COLUMNS="1000"), timeout=30)
    return done.stdout


class StepsManual(unittest.TestCase):
    def test_cases(self):
        texts = {"page": read_page(), "help": read_help()}
        for case, which, old, new, fault in CASES:
            with self.subTest(case=case):
                changed = dict(texts)
                self.assertIn(old, changed[which], "the case's text is not there")
                changed[which] = changed[which].replace(old, new, 1)
                found = steps_manual.disagreements(changed["page"], changed["help"])
                if fault is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(fault in one for one in found),
                                    f"expected a fault naming \"{fault}\", found {found}")


if __name__ == "__main__":
    unittest.main()
