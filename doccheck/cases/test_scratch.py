"""A check's own files: a wrong copy that a self-test makes lives in a
folder of that run's own and is gone when the run ends, so that tests run
side by side never meet, and a long session does not fill the disk."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, os.pardir, os.pardir)
LINK_FORMS = os.path.join(HERE, "link-forms.md")


class SelfTestsLeaveNothing(unittest.TestCase):
    def test_a_self_test_that_makes_copies_leaves_its_temporary_folder_empty(self):
        with tempfile.TemporaryDirectory() as folder:
            done = subprocess.run([sys.executable, "-S", "-B", "-m", "doccheck", "links", "--wrong",
                                   "--document", LINK_FORMS],
                                  env=dict(os.environ, TMPDIR=folder, PYTHONPATH=ROOT),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
            self.assertEqual(done.returncode, 0, done.stdout.decode())
            self.assertEqual(os.listdir(folder), [], "left behind in TMPDIR")


if __name__ == "__main__":
    unittest.main()
