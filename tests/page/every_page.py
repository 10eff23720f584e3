"""Every whole program of the lesson and the appendix has a page, but
those listed as getting none, by the name of its test, and so has each
answer (cmake/steps_pages.py, read on the project's own documents). Apart
from the rules' tables of cases in cases/test_pages.py, which the checker's
mutants are held to: this reads the documents through the whole document
index, which it does not check."""
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import steps_pages  # noqa: E402


class ProjectPages(unittest.TestCase):
    def test_the_projects_pages(self):
        """Every whole program of the lesson and the appendix but those
        listed as getting none, by the name of its test, and each answer."""
        names = [program.name for program in steps_pages.programs(ROOT)]
        self.assertIn("Lesson.PassingByValue.Program1", names)
        self.assertIn("Answers.3-set-to-zero", names)
        # An undefined program gets the page that the command makes.
        self.assertIn("Lesson.WhatIfAPointerIsNull.Program1", names)
        for name in steps_pages.NO_PAGE:
            self.assertNotIn(name, names)
        self.assertEqual(len(names), len(set(names)))


if __name__ == "__main__":
    unittest.main()
