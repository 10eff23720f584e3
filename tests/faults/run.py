#!/usr/bin/env python3
"""The planted faults that the test command runs, each as its own test,
Faults.<name>: those that a test refuses and that change only what the
checks read as they run, so that no build is needed to see them. Each is
applied to a copy of the sources; the tests that its pin selects are run
on that copy as this build runs them on the sources, with the paths of the
sources turned into the copy's and the documents scanned again there; they
must pass on the copy as it is (checked once for all the faults of a pin,
by the test Faults.Unchanged.<pin>), and one of them must fail with the
fault. The other faults, which need a build or a CI stage, are
.ci/mutations'.
Run with the project's root on PYTHONPATH:
  run.py list --source SRC           the faults run here, each with its pin
  run.py unchanged --fault FILE --source SRC --build BUILD [--config CONFIG]
                                     the fault's check on the copy as it is
  run.py run --fault FILE --source SRC --build BUILD [--config CONFIG] [--checked]
                                     the check, without the fault (unless
                                     --checked) and with it
A fault that no longer applies, or whose pin selects no test, fails with
its name and why; one whose check cannot run here (exit 77) is skipped."""

import fnmatch
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Compiled modules are kept only where the tests put them (-X
# pycache_prefix), never among the sources.
sys.dont_write_bytecode = not getattr(sys, "pycache_prefix", None)

from doccheck.core import index as documents_index  # noqa: E402
from doccheck.core import kinds as kinds_table  # noqa: E402
from doccheck.core import markdown  # noqa: E402

DOCUMENTS = "tests/documents/documents.txt"
SKIPPED = 77

# What the checks read from the sources as they run, and no build makes
# anything of: a fault that changes these alone, but for a program block of
# a document (which is built), needs no build. A page built from
# doc/steps.html.in, the manual page as installed, and anything compiled
# are not here. The lesson's pages in doc/steps/ are: the build makes its
# own from their traces, and the checks hold the committed ones to those
# (a page) and to gdb (a trace).
READ_BY_CHECKS = ["README.md", "doc/*.md", "doc/swap_demo.1.in", "doc/mySwap.svg",
                  "doc/steps.json", "doc/steps/*.html", "doc/steps/*.json",
                  "tests/documents/*.txt", "doccheck/*",
                  "tests/page/*.py", "tests/page/cases/*", "tests/page/programs/*",
                  "steps/*", "tests/faults/*.py",
                  "tests/faults/cases/*"]
# The properties that decide a test's outcome and that this runner does not
# read: a test that sets one is not one that it can run.
OUTCOME = ("PASS_REGULAR_EXPRESSION", "FAIL_REGULAR_EXPRESSION", "SKIP_REGULAR_EXPRESSION",
           "WILL_FAIL")


class Refusal(Exception):
    """Why a fault's test fails other than by its check missing it."""


def pin(text):
    """The test regular expression of a fault's "Refused by: test REGEX"
    line, or None when another kind of check refuses it."""
    found = re.search(r"^Refused by: (\S+) (.*)$", text, re.MULTILINE)
    if not found:
        raise Refusal("names no check (a line \"Refused by: ...\")")
    return found.group(2) if found.group(1) == "test" else None


def changed_files(text):
    """The paths that a diff changes, as the sources name them."""
    return sorted({path for pair in re.findall(r"^diff --git a/(\S+) b/(\S+)$", text, re.MULTILINE)
                   for path in pair})


def read_by_checks(path):
    """Whether the checks alone read the file: never CMake's own, which
    configure the build."""
    if os.path.basename(path) == "CMakeLists.txt" or path.endswith(".cmake"):
        return False
    return any(fnmatch.fnmatchcase(path, pattern) for pattern in READ_BY_CHECKS)


def apply(fault, folder):
    """Applies the fault in `folder`; raises Refusal with git's own words
    when it no longer applies there."""
    # git apply changes nothing unless the whole diff applies, and then
    # says why as git apply --check does.
    done = subprocess.run(["git", "apply", fault], cwd=folder, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, universal_newlines=True)
    if done.returncode:
        raise Refusal("no longer applies to the sources (make it again with git diff -- "
                      "FILE):\n" + done.stdout.rstrip())


def programs(path, kinds):
    """The texts of a Markdown document's program blocks, which are built."""
    if not path.endswith(".md") or not os.path.exists(path):
        return []
    found = []
    for block in markdown.blocks(markdown.read(path)):
        kind = kinds.get(block.info)
        if kind and kind.name in ("cpp", "undefined") and documents_index.MAIN.search(block.text):
            found.append(block.text)
    return found


def infos(path):
    """The info strings of a Markdown document's blocks, which decide the
    tests that the configure step makes of them."""
    if not path.endswith(".md") or not os.path.exists(path):
        return []
    return [block.info for block in markdown.blocks(markdown.read(path))]


def in_test_command(fault, source):
    """Whether the test command runs the fault: a test refuses it, and it
    changes only what the checks read, and no program block, nor any
    block's info string (which can add a test that only a configure step
    makes). One that no longer applies is run there too, so that its test
    says so."""
    with open(fault, encoding="utf-8") as file:
        text = file.read()
    try:
        if pin(text) is None:
            return False
    except Refusal:
        return True   # its test says what is missing
    paths = changed_files(text)
    if not paths or not all(read_by_checks(path) for path in paths):
        return False
    listed = {document for document, _, _ in documents_index.pinned_lists(
        os.path.join(source, DOCUMENTS))}
    kinds = kinds_table.table(os.path.join(source, "doccheck", "kinds.md"))
    with tempfile.TemporaryDirectory(prefix="fault.") as folder:
        for path in paths:
            if os.path.exists(os.path.join(source, path)):
                os.makedirs(os.path.dirname(os.path.join(folder, path)), exist_ok=True)
                shutil.copy(os.path.join(source, path), os.path.join(folder, path))
        try:
            apply(fault, folder)
        except Refusal:
            return True
        return all(programs(os.path.join(source, path), kinds)
                   == programs(os.path.join(folder, path), kinds)
                   and infos(os.path.join(source, path)) == infos(os.path.join(folder, path))
                   for path in paths if path in listed)


def copy_sources(source, copy, build=None):
    """The sources as git sees them, with files not yet added but not the
    ignored ones (the build folder), as .ci/mutations copies them; where
    they are no git work tree (a clean copy, an unpacked archive), every
    file but the build folder's."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "-co", "--exclude-standard"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if listed.returncode == 0:
        paths = filter(None, listed.stdout.decode("utf-8").split("\0"))
    else:
        spared = os.path.abspath(build) if build else None
        paths = []
        for folder, folders, files in os.walk(source):
            folders[:] = [name for name in folders if name != ".git"
                          and os.path.abspath(os.path.join(folder, name)) != spared]
            paths += [os.path.relpath(os.path.join(folder, name), source) for name in files]
    for path in paths:
        if os.path.isfile(os.path.join(source, path)):
            os.makedirs(os.path.dirname(os.path.join(copy, path)), exist_ok=True)
            shutil.copy(os.path.join(source, path), os.path.join(copy, path))


def selected_tests(build, regex, config):
    """Each test of the build that the regular expression selects, as
    ctest --show-only=json-v1 gives it."""
    command = ["ctest", "--test-dir", build, "--show-only=json-v1", "-R", regex]
    if config:
        command += ["-C", config]
    shown = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           universal_newlines=True)
    if shown.returncode:
        raise Refusal("ctest could not list the build's tests:\n" + shown.stderr.rstrip())
    return json.loads(shown.stdout)["tests"]


class Copy:
    """A copy of the sources, and each test's command as it runs there."""

    def __init__(self, source, build, folder):
        self.source = os.path.abspath(source)
        self.build = os.path.abspath(build)
        self.folder = folder
        self.root = os.path.join(folder, "source")
        self.scanned = os.path.join(folder, "index")
        os.mkdir(self.root)
        copy_sources(self.source, self.root, self.build)
        # The sources' folder, but not the build folder when it is in it.
        inside = os.path.relpath(self.build, self.source)
        spared = "" if inside.startswith("..") else "(?!/{}(?:/|$))".format(re.escape(inside))
        self.prefix = re.compile(re.escape(self.source) + "(?=/|$)" + spared)

    def path(self, text):
        return self.prefix.sub(lambda _: self.root, text)

    def uses_index(self, tests):
        """Whether any of the tests reads the documents' index."""
        return any(self.argument(argument) == os.path.join(self.scanned, "index.json")
                   for test in tests for argument in test["command"])

    def scan(self):
        """The documents' index, made again from the copy."""
        shutil.rmtree(self.scanned, ignore_errors=True)
        done = subprocess.run([sys.executable, "-S", "-m", "doccheck", "scan", "--root", self.root,
                               "--documents", os.path.join(self.root, DOCUMENTS),
                               "--out", self.scanned],
                              env=dict(os.environ, PYTHONPATH=self.root), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, universal_newlines=True)
        if done.returncode:
            raise Refusal("the scan of the documents fails on the copy, so no check of "
                          "them runs:\n" + done.stdout.rstrip())

    def argument(self, argument):
        """An argument as it is in the copy: the index is the copy's, a
        build file that names the sources' folder (tools-<config>.json) is
        written again naming the copy's, and a path in the sources is the
        copy's. Python keeps what it compiles of the copy in the copy's
        folder, not among the build's."""
        if argument.startswith("pycache_prefix="):
            return "pycache_prefix=" + os.path.join(self.folder, "pycache")
        if argument.startswith(self.build + os.sep) and argument.endswith(".json"):
            if os.path.basename(argument) == "index.json":
                return os.path.join(self.scanned, "index.json")
            with open(argument, encoding="utf-8") as file:
                read = json.load(file)
            if isinstance(read, dict) and read.get("source_dir") == self.source:
                written = os.path.join(self.folder, os.path.basename(argument))
                with open(written, "w", encoding="utf-8") as file:
                    json.dump({key: self.path(value) if isinstance(value, str) else value
                               for key, value in read.items()}, file, indent=1)
                return written
        return self.path(argument)

    def run(self, test):
        """(status, output) of the test run as CTest runs it, in the copy:
        "passed", "failed" or "skipped"."""
        properties = {item["name"]: item["value"] for item in test.get("properties", [])}
        decides = [name for name in OUTCOME if name in properties]
        if decides:
            raise Refusal("its check {} sets {}, which this runner does not "
                          "read".format(test["name"], ", ".join(decides)))
        command = [self.argument(argument) for argument in test["command"]]
        environment = dict(os.environ)
        for item in properties.get("ENVIRONMENT", []):
            name, _, value = item.partition("=")
            environment[name] = self.path(value)
        try:
            done = subprocess.run(command, cwd=self.path(properties.get("WORKING_DIRECTORY",
                                                                          self.build)),
                                  env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  universal_newlines=True, timeout=properties.get("TIMEOUT"))
        except subprocess.TimeoutExpired as expired:
            output = expired.output or ""
            if isinstance(output, bytes):   # what was read before the time ran out
                output = output.decode("utf-8", "replace")
            return "failed", "{}\ntimed out after {} s".format(output, expired.timeout)
        if done.returncode == 0:
            return "passed", done.stdout
        if done.returncode == properties.get("SKIP_RETURN_CODE"):
            return "skipped", done.stdout
        return "failed", done.stdout


def fault_pin(fault):
    """The fault's name, and the regular expression of the tests that must
    refuse it; Refusal when a build or a stage refuses it."""
    with open(fault, encoding="utf-8") as file:
        regex = pin(file.read())
    if regex is None:
        raise Refusal("is refused by a build or a CI stage: .ci/mutations runs it")
    return regex


def pin_key(regex):
    """A pin as a part of a test's name: ^Lesson\\.Claims$ is Lesson.Claims."""
    return re.sub(r"[^A-Za-z0-9._-]", "_", re.sub(r"[\^$\\]", "", regex))


def check_unchanged(copy, tests, name):
    """None when every test passes on the copy as it is; else what to say,
    and the status to end with."""
    for test in tests:
        status, output = copy.run(test)
        if status == "skipped":
            return SKIPPED, "{}: not checked, for {} cannot run here:\n{}".format(
                name, test["name"], output.rstrip())
        if status == "failed":
            return 1, ("{}: {} fails on the copy without the fault, so it proves "
                       "nothing:\n{}".format(name, test["name"], output.rstrip()))
    return None


def unchanged(fault, source, build, config):
    """Whether the tests that the fault's pin selects pass on a copy of the
    sources as they are: run once for all the faults of that pin, which
    then need not each run it again."""
    name = os.path.basename(fault)[:-len(".diff")]
    try:
        regex = fault_pin(fault)
        tests = selected_tests(build, regex, config)
        if not tests:
            print("{} selects no test: each fault that it pins says so".format(regex))
            return 0
        with tempfile.TemporaryDirectory(prefix="fault.") as folder:
            copy = Copy(source, build, folder)
            if copy.uses_index(tests):
                copy.scan()
            ended = check_unchanged(copy, tests, regex)
    except Refusal as refusal:
        print("{}: {}".format(name, refusal))
        return 1
    if ended:
        print(ended[1])
        return ended[0]
    print("{} passes on the copy as it is: {}".format(
        regex, ", ".join(test["name"] for test in tests)))
    return 0


def run(fault, source, build, config, checked=False):
    """0 when the fault's check refuses it and passes the copy as it is,
    77 when that check cannot run here, and 1 (saying why) otherwise. With
    `checked`, the copy as it is has been checked already (unchanged())."""
    name = os.path.basename(fault)[:-len(".diff")]
    try:
        regex = fault_pin(fault)
        tests = selected_tests(build, regex, config)
        if not tests:
            raise Refusal("its pin, {}, selects no test of this build (ctest -N lists "
                          "them): name the test that must refuse it".format(regex))
        with tempfile.TemporaryDirectory(prefix="fault.") as folder:
            copy = Copy(source, build, folder)
            uses_index = copy.uses_index(tests)
            if not checked:
                if uses_index:
                    copy.scan()
                ended = check_unchanged(copy, tests, name)
                if ended:
                    print(ended[1])
                    return ended[0]
            apply(fault, copy.root)
            if uses_index:
                copy.scan()
            outcomes = [(test["name"],) + copy.run(test) for test in tests]
    except Refusal as refusal:
        print("{}: {}".format(name, refusal))
        return 1
    refused = [(test, output) for test, status, output in outcomes if status == "failed"]
    skipped = [(test, output) for test, status, output in outcomes if status == "skipped"]
    if not refused and skipped:
        print("{}: not checked, for {} cannot run here:\n{}".format(
            name, skipped[0][0], skipped[0][1].rstrip()))
        return SKIPPED
    if not refused:
        print("{}: NOT REFUSED by {}, which passed with the fault:".format(
            name, ", ".join(test for test, _, _ in outcomes)))
        for test, status, output in outcomes:
            print("--- {} ({})\n{}".format(test, status, output.rstrip()))
        return 1
    for test, output in refused:
        print("{}: refused by {}:\n{}".format(name, test, output.rstrip()))
    return 0


def main(arguments):
    command, options = arguments[0], {}
    for at, argument in enumerate(arguments[1:], 1):
        if argument.startswith("--"):
            following = arguments[at + 1] if at + 1 < len(arguments) else "--"
            options[argument] = True if following.startswith("--") else following
    if command == "list":
        # Each fault that the test command runs, and its pin as a name, or
        # "-" for a pin that cannot be read; two pins are never one name.
        source = options["--source"]
        folder = os.path.join(source, "tests", "faults")
        keys = {}
        for fault in sorted(os.listdir(folder)):
            path = os.path.join(folder, fault)
            if fault.endswith(".diff") and in_test_command(path, source):
                try:
                    regex = fault_pin(path)
                except Refusal:
                    print("{}\t-".format(fault[:-len(".diff")]))
                    continue
                if regex not in keys:
                    key = pin_key(regex)
                    while key in keys.values():
                        key += "_"
                    keys[regex] = key
                print("{}\t{}".format(fault[:-len(".diff")], keys[regex]))
        return 0
    call = unchanged if command == "unchanged" else run
    extra = {"checked": True} if options.get("--checked") else {}
    return call(os.path.abspath(options["--fault"]), options["--source"], options["--build"],
                options.get("--config", ""), **extra)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
