"""Running the programs that the checks compare with: standard input
empty, and never longer than a timeout, so that a program that waits for
input fails in seconds instead of hanging its test."""

import hashlib
import json
import os
import subprocess
import tempfile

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


def run_kept(command, where, folder, timeout=TIMEOUT):
    """run(), for a command whose answer depends only on the files it names
    (a debugger and the debug build): a run that succeeded is kept in
    `folder`, under the command and the size and time of each file it
    names, for the checks that give it again (the wrong copies)."""
    if not folder:
        return run(command, where, timeout)
    stamps = [[part, os.stat(part).st_mtime_ns, os.stat(part).st_size]
              for part in command if os.path.isfile(part)]
    key = hashlib.sha256(json.dumps([command, stamps]).encode()).hexdigest()
    kept = os.path.join(folder, key + ".json")
    try:
        with open(kept, encoding="utf-8") as file:
            saved = json.load(file)
        return 0, saved["out"].encode(), saved["err"].encode()
    except (OSError, ValueError, KeyError):
        pass
    status, out, err = run(command, where, timeout)
    if status == 0:
        # Tests that run in parallel may keep the same run at once: each
        # writes a file of its own, and the last rename wins whole.
        os.makedirs(folder, exist_ok=True)
        handle, new = tempfile.mkstemp(dir=folder, suffix=".new")
        try:
            with os.fdopen(handle, "w", encoding="utf-8") as file:
                json.dump({"out": text(out), "err": text(err)}, file)
            os.replace(new, kept)
        except BaseException:
            os.unlink(new)
            raise
    return status, out, err
