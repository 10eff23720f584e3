"""Kept runs, beside each other: tests that CTest runs at once give the
same debugger run in the same folder, and each must get the run's answer,
never an error from another's half-written copy."""

import multiprocessing
import os
import sys
import tempfile
import unittest

from doccheck.core.run import run_kept

PROCESSES = 8
ROUNDS = 20


def keep_each_round(folder, barrier, answers):
    # Each round is a command that no one has kept yet, started by all the
    # processes together, so that their copies are written at the same time.
    for round_ in range(ROUNDS):
        try:
            barrier.wait(timeout=20)
            command = [sys.executable, "-S", "-c", "print('round', {})".format(round_)]
            status, out, _ = run_kept(command, "test", folder)
            answers.put((round_, status, out.decode()))
        except Exception as error:  # pylint: disable=broad-except
            answers.put((round_, "failed", repr(error)))
            barrier.abort()
            return


class KeptRunsBesideEachOther(unittest.TestCase):
    def test_all_get_the_answer_when_all_keep_one_run_at_once(self):
        with tempfile.TemporaryDirectory() as folder:
            barrier = multiprocessing.Barrier(PROCESSES)
            answers = multiprocessing.Queue()
            workers = [multiprocessing.Process(target=keep_each_round,
                                               args=(folder, barrier, answers))
                       for _ in range(PROCESSES)]
            for worker in workers:
                worker.start()
            got = []
            while len(got) < PROCESSES * ROUNDS and not any(
                    answer[1] == "failed" for answer in got):
                got.append(answers.get(timeout=60))
            for worker in workers:
                worker.join(timeout=60)
            failed = [answer for answer in got if answer[1] == "failed"]
            self.assertEqual(failed[:1], [], "a process could not keep a run")
            expected = [(round_, 0, "round {}\n".format(round_))
                        for round_ in range(ROUNDS) for _ in range(PROCESSES)]
            self.assertEqual(sorted(got), expected)


class KeptRuns(unittest.TestCase):
    """What is kept, and when a run is made again: the command is given
    twice, the second time after the change in the row."""

    # (first program, program the second time or None for the same, the
    # second answer: status, output, errors)
    CASES = [
        # A failed run is not kept: the second gives its own status again.
        ("import sys; print('one'); sys.exit(3)", None, (3, "one\n", "")),
        # A changed file that the command names is run again.
        ("print('one')", "print('two, longer')", (0, "two, longer\n", "")),
        # A kept run gives what it wrote to each stream.
        ("import sys; print('out'); print('err', file=sys.stderr)", None, (0, "out\n", "err\n")),
    ]

    def test_each_case(self):
        for first, second, answer in self.CASES:
            with self.subTest(program=first), tempfile.TemporaryDirectory() as folder:
                program = os.path.join(folder, "program.py")
                command = [sys.executable, "-S", program]
                with open(program, "w", encoding="utf-8") as file:
                    file.write(first)
                run_kept(command, "test", os.path.join(folder, "kept"))
                if second is not None:
                    with open(program, "w", encoding="utf-8") as file:
                        file.write(second)
                status, out, err = run_kept(command, "test", os.path.join(folder, "kept"))
                self.assertEqual((status, out.decode(), err.decode()), answer)


if __name__ == "__main__":
    unittest.main()
