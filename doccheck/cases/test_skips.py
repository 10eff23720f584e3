"""A debugger's checks skip only where they cannot run: on a cross build,
or where there is no such debugger, saying what to install; so do the
transcripts that run build/, which a cross build cannot. A native build
whose tools.json names no debugger while one is on PATH, or no build
folder, has them turned off where they can run, and that fails, with
--wrong too."""

import contextlib
import io
import os
import tempfile
import unittest
from unittest import mock

from doccheck.core import selftest
from doccheck.core.context import Context
from doccheck.core.failure import SKIPPED, Skip, TurnedOff


class Debugger(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        # A folder for PATH that holds a gdb, and one that holds nothing.
        self.with_gdb = os.path.join(folder.name, "with")
        self.without = os.path.join(folder.name, "without")
        os.mkdir(self.with_gdb)
        os.mkdir(self.without)
        gdb = os.path.join(self.with_gdb, "gdb")
        with open(gdb, "w", encoding="utf-8") as file:
            file.write("#!/bin/sh\n")
        os.chmod(gdb, 0o755)

    def context(self, tools):
        context = Context(None)
        context.tools = tools
        return context

    def test_a_debugger_is_skipped_only_where_its_checks_cannot_run(self):
        cases = [
            # (tools.json, PATH, what the check gets, what it says)
            ({"gdb": "/usr/bin/gdb-multiarch", "cross": False}, "without",
             "/usr/bin/gdb-multiarch", ""),
            ({"gdb": "", "cross": True}, "with", Skip, "built for another system"),
            ({"gdb": "", "cross": False}, "without", Skip, "apt install gdb"),
            ({"gdb": "", "cross": False}, "with", TurnedOff, "turned off"),
            ({"cross": False}, "with", TurnedOff, "turned off"),
        ]
        folders = {"with": self.with_gdb, "without": self.without}
        for tools, path, expected, said in cases:
            with self.subTest(tools=tools, path=path), \
                    mock.patch.dict(os.environ, {"PATH": folders[path]}):
                if isinstance(expected, str):
                    self.assertEqual(self.context(tools).debugger("gdb"), expected)
                    continue
                with self.assertRaises(expected) as raised:
                    self.context(tools).debugger("gdb")
                self.assertIn(said, str(raised.exception))

    def test_the_build_folder_is_missing_only_on_a_cross_build(self):
        cases = [
            # (tools.json, what the check gets)
            ({"build_folder": "/tmp/build", "cross": False}, "/tmp/build"),
            ({"build_folder": "", "cross": True}, Skip),
            ({"build_folder": "", "cross": False}, TurnedOff),
        ]
        for tools, expected in cases:
            with self.subTest(tools=tools):
                if isinstance(expected, str):
                    self.assertEqual(self.context(tools).build_folder(), expected)
                    continue
                with self.assertRaises(expected):
                    self.context(tools).build_folder()

    def test_a_check_turned_off_fails_where_a_skip_would_not(self):
        class Check:
            def __init__(self, raised):
                self.__name__ = type(raised).__name__
                self.raised = raised

            def check(self, context):
                raise self.raised

            def wrong_copies(self, context):
                return [("its copy", context)]

        turned_off = Check(TurnedOff("gdb is here"))
        skipped = Check(Skip("There is no gdb here"))

        cases = [
            # (the check, --wrong, the status)
            (turned_off, False, 1),
            (turned_off, True, 1),
            (skipped, False, SKIPPED),
            (skipped, True, SKIPPED),
        ]
        for check, wrong, status in cases:
            with self.subTest(check=check.__name__, wrong=wrong), \
                    contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(selftest.run(check, None, wrong, "doc/x.md:1"), status)


if __name__ == "__main__":
    unittest.main()
