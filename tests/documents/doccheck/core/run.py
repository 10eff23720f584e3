"""Running the programs that the checks compare with: standard input
empty, and never longer than a timeout, so that a program that waits for
input fails in seconds instead of hanging its test."""

import subprocess

from .failure import Failure

TIMEOUT = 20


def run(command, where, timeout=TIMEOUT, **options):
    """Runs `command`; returns (status, stdout bytes, stderr bytes). A run
    longer than `timeout` seconds is a Failure at `where`."""
    options.setdefault("stdout", subprocess.PIPE)
    options.setdefault("stderr", subprocess.PIPE)
    try:
        done = subprocess.run(command, stdin=subprocess.DEVNULL,
                              timeout=timeout, **options)
    except subprocess.TimeoutExpired as expired:
        raise Failure(where, "{} ran longer than {} s and was stopped; what it "
                      "printed:\n{}".format(" ".join(command), timeout,
                                            (expired.stdout or b"").decode(errors="replace")))
    return done.returncode, done.stdout or b"", done.stderr or b""


def text(data):
    return data.decode("utf-8", errors="replace")
