#!/usr/bin/env python3
"""The document checker, run from the project's root, or with it on
PYTHONPATH, as python3 -S -m doccheck CHECK OPTION...: by CTest, once per
block, picture, document or shipped tree (see tests/documents/CMakeLists.txt),
and by the CI scripts:
  doccheck scan --root SRC --documents documents.txt --out FOLDER
  doccheck block|picture --tools tools.json --index index.json --document PATH --line N
           [--program PATH] [--wrong]
  doccheck blocks|paths --index index.json --document PATH
  doccheck links --document PATH [--root SRC] [--wrong]
  doccheck facts --table facts.txt --root SRC --stage STAGE [--tools tools.json]
           [--measured "quantity=value"...] [--tolerance 0.03] [--wrong]
  doccheck words --root SRC --documents documents.txt --table facts.txt --words words.txt
           [--wrong]
  doccheck commands --root SRC --documents documents.txt --table commands.txt [--wrong]
  doccheck claims --document PATH --root SRC [--wrong]
  doccheck installed|manual-files|licence ...
  doccheck shipped --document PATH --sentence PHRASE --root FOLDER [--rename OLD=NEW]
  doccheck fields --table packages.fields --package deb|tar.gz|zip --name PACKAGE
           [--control FILE] [--measured "field=value"...] [--values "name=value"...]
  doccheck query --index index.json --document PATH [--kind K] [--heading H]
  doccheck query --document PATH --after PHRASE
  doccheck outside --root SRC
A failure says document:line: what differs, with a diff; a check that
cannot run here for want of a tool exits 77, which CTest shows as skipped.
With --wrong, the check runs on a copy with one thing wrong in it, and
passes only if that copy is refused."""

import os
import sys
import tempfile

# Compiled modules are kept only where the tests put them (-X pycache_prefix,
# in the build folder), never among the sources.
sys.dont_write_bytecode = not getattr(sys, "pycache_prefix", None)

from doccheck import kinds  # noqa: E402
from doccheck.core import index, selftest  # noqa: E402
from doccheck.core.context import Context  # noqa: E402
from doccheck.core.failure import SKIPPED, Failure, Skip  # noqa: E402


def check_module(name):
    """A module of doccheck/checks, imported only when it is used."""
    import importlib
    return importlib.import_module("doccheck.checks." + name)


class Options:
    """The options as given: --name value, --wrong alone, and --components,
    --measured and --values with any number of values. (argparse would add
    to every test's start-up.)"""

    LISTS = ("components", "measured", "values")

    def __init__(self, arguments):
        self.check = arguments[0]
        self.wrong = False
        self.tolerance = 0.0
        self.line = None
        self.components, self.measured, self.values = [], [], []
        name = None
        for argument in arguments[1:]:
            if argument.startswith("--"):
                name = argument[2:].replace("-", "_")
                if name == "wrong":
                    self.wrong = True
                elif name not in self.LISTS:
                    setattr(self, name, None)
            elif name in self.LISTS:
                getattr(self, name).append(argument)
            else:
                setattr(self, name, argument)
        if self.line is not None:
            self.line = int(self.line)
        self.tolerance = float(self.tolerance or 0)

    def __getattr__(self, name):
        return None  # an option not given


def prepared(options):
    """(module, context) of the check that the options name: every check is
    module.check(context), which returns its problems, and its self-test
    module.wrong_copies(context), [(what is wrong, context of the copy)]."""
    context = Context(options.tools, program=options.program, given=options)
    if options.check == "block":
        entries = index.load(options.index)
        block = dict(index.block(entries, options.document, options.line))
        if block["source"]:
            block["source_text"] = index.block(entries, options.document, block["source"])["text"]
        context.block = block
        context.write_back = context.path(options.document)
        return Block(kinds.module(block["kind"])), context
    if options.check == "picture":
        document = index.document(index.load(options.index), options.document)
        entry = [entry for entry in document["pictures"] if entry["line"] == options.line][0]
        context.svg = os.path.join(os.path.dirname(context.path(options.document)), entry["path"])
        context.alt = entry["alt"]
        context.sessions = [block["text"] for block in document["blocks"] if block["kind"] == "gdb"]
    elif options.check in ("blocks", "paths"):
        context.entry = index.document(index.load(options.index), options.document)
    return check_module(options.check.replace("-", "_")), context


class Block:
    """A kind's module as a check of one block: its self-test's copies are
    the block with one thing wrong (kinds.md, its last column), never
    written back."""

    def __init__(self, kind):
        self.kind = kind

    def check(self, context):
        return self.kind.check(context)

    def wrong_copies(self, context):
        kind = self.kind
        texts = getattr(kind, "wrong_copies", lambda text: [kind.wrong_copy(text)])(
            context.block["text"])
        return [("the block's copy {} of {}".format(number, len(texts)),
                 context.but(block=dict(context.block, text=text), write_back=None))
                for number, text in enumerate(texts, 1)]


def run_check(options):
    """The check's exit status (core/selftest.py)."""
    try:
        module, context = prepared(options)
    except Skip as skip:
        print("not checked: {}.".format(skip))
        return SKIPPED
    except Failure as failure:
        print(failure)
        return 1
    where = options.document or options.table or options.root or options.check
    if options.line:
        where = "{}:{}".format(where, options.line)
    return selftest.run(module, context, options.wrong, where)


def query(options):
    """Blocks of a document, each ended by a NUL, for the CI scripts; with
    --after, the code span that follows that phrase in its prose."""
    if options.after:
        from doccheck.core import markdown
        found = markdown.code_after(markdown.read(options.document), options.after)
        if found is None:
            raise Failure(options.document + ":1", 'no longer gives inline code after "{}"'.format(
                options.after))
        print(found)
        return
    for block in index.document(index.load(options.index), options.document)["blocks"]:
        if options.kind and block["kind"] != options.kind:
            continue
        if options.heading and block["heading"] != options.heading:
            continue
        if options.kind == "cpp" and not block.get("program"):
            continue
        sys.stdout.write(block["text"] + "\0")



def main(arguments):
    options = Options(arguments)
    if options.check == "scan":
        return run_plain(lambda: index.write(options.root, options.documents, options.out))
    if options.check == "query":
        return run_plain(lambda: query(options))
    # The copies and folders that a check makes go in one folder of this
    # run's own, removed when it ends, so that runs side by side neither
    # meet nor leave anything behind.
    with tempfile.TemporaryDirectory(prefix="check.") as scratch:
        tempfile.tempdir = scratch
        try:
            return run_check(options)
        finally:
            tempfile.tempdir = None


def run_plain(task):
    """A task that is no check (the scan, a query): 1 and its problems
    where it fails."""
    try:
        task()
    except Failure as failure:
        print(failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
