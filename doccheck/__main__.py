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
from doccheck.core import index  # noqa: E402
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


def block_check(options):
    entries = index.load(options.index)
    block = dict(index.block(entries, options.document, options.line))
    context = Context(options.tools, program=options.program)
    if block["source"]:
        block["source_text"] = index.block(entries, options.document, block["source"])["text"]
    module = kinds.module(block["kind"])
    where = "{}:{}".format(options.document, options.line)
    if not options.wrong:
        module.check(block, where, context, context.path(options.document))
        return
    # Each wrong copy that the kind makes must be refused; a wrong copy is
    # never written back.
    copies = getattr(module, "wrong_copies", lambda text: [module.wrong_copy(text)])(block["text"])
    for text in copies:
        try:
            module.check(dict(block, text=text), where, context, None)
        except Failure as failure:
            print(failure, end="\n\n")
            continue
        print("{}: this copy of the block, with one thing wrong, passed:\n{}".format(where, text))
        return
    raise Failure(where, "each of its {} wrong copies was refused".format(len(copies)))


def picture_check(options):
    entries = index.load(options.index)
    context = Context(options.tools)
    for entry in index.document(entries, options.document)["pictures"]:
        if entry["line"] == options.line:
            break
    svg = os.path.join(os.path.dirname(context.path(options.document)), entry["path"])
    if options.wrong:
        import tempfile
        with open(svg, encoding="utf-8") as file:
            wrong = check_module("picture").wrong_copy(file.read())
        svg = os.path.join(tempfile.mkdtemp(prefix="picture."), "wrong.svg")
        with open(svg, "w", encoding="utf-8") as file:
            file.write(wrong)
    sessions = [block["text"] for block in index.document(entries, options.document)["blocks"]
                if block["kind"] == "gdb"]
    check_module("picture").check(svg, entry["alt"], "{}:{}".format(options.document, options.line),
                                  context, sessions)


def facts_check(options):
    """The rows of one stage. The test command measures those of "test",
    and, in gdb, those of "trace": mySwap's steps, and what the documents'
    debugger sessions show."""
    measured = dict(item.split("=", 1) for item in options.measured)
    root = options.root
    session = None
    if options.stage == "test":
        measured.update(check_module("facts").measure(Context(options.tools)))
    elif options.stage == "trace":
        from doccheck.core import sessions, trace
        context = Context(options.tools)
        measured.update(trace.quantities(*trace.mySwap(context, options.table)))
    if options.wrong:
        root = check_module("facts").wrong_root(options.table, root, options.stage)
    if options.stage == "trace":
        session = lambda document: sessions.quantities(os.path.join(root, document))  # noqa: E731
    check_module("facts").check(options.table, root, options.stage, measured, options.tolerance,
                                os.path.relpath(options.table, options.root), session)


def words_check(options):
    root = options.root
    if options.wrong:
        root = check_module("words").wrong_root(root, options.documents, options.words)
    names = [os.path.relpath(path, options.root) for path in (options.table, options.words)]
    check_module("words").check(root, options.documents, options.table, options.words, names)


def commands_check(options):
    root = options.root
    if options.wrong:
        root = check_module("commands").wrong_root(root, options.documents)
    check_module("commands").check(root, options.documents, options.table,
                                   os.path.relpath(options.table, options.root), options.root)


def links_check(options):
    """With --wrong, the document is one that links to files in ../ in
    every form: beside those files, it must pass; with any one of its
    links broken, it must fail."""
    if not options.wrong:
        check_module("links").check(options.document, options.root)
        return
    import re
    import tempfile
    folder = tempfile.mkdtemp(prefix="links.")
    os.mkdir(os.path.join(folder, "doc"))
    copy = os.path.join(folder, "doc", "links.md")
    with open(options.document, encoding="utf-8") as file:
        text = file.read()
    targets = list(re.finditer(r"\.\./([\w.-]+(?:/[\w.-]+)*)", text))
    for target in targets:
        path = os.path.join(folder, target.group(1))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").close()
    for at in [None] + targets:
        with open(copy, "w", encoding="utf-8") as file:
            file.write(text if at is None else text[:at.start(1)] + "no-" + text[at.start(1):])
        try:
            check_module("links").check(copy, folder)
        except Failure:
            if at is None:
                print("{}: fails as written, beside the files it names".format(options.document))
                return
            continue
        if at is not None:
            print("{}:{}: this link, broken, passes the check".format(
                options.document, text.count("\n", 0, at.start()) + 1))
            return
    raise Failure(options.document + ":1", "each of its {} links, broken alone, was "
                  "refused".format(len(targets)))


def whole_check(options, name):
    """A check of a document's blocks as a whole; its wrong copy is the
    document with its first block's fence misspelt (c++), or with a command
    that uses a build folder that nothing makes."""
    import copy
    document = copy.deepcopy(index.document(index.load(options.index), options.document))
    if options.wrong and name == "blocks":
        document["blocks"][0]["info"] = "c++"
    elif options.wrong:
        document["blocks"].append({"line": 1, "kind": "sh", "text": "build/nowhere/swap_demo\n"})
    check_module(name).check(document)


def fields_check(options):
    """What a package declares: its control fields, read from the control
    file that dpkg-deb --field printed, and what was measured of it (its
    file name, its top folder), each "field=value"; against the table's
    rows for the build whose values are given, each "name=value"."""
    module = check_module("fields")
    declared = []
    if options.control:
        with open(options.control, encoding="utf-8") as file:
            declared = module.control(file.read(), options.control)
    declared += [tuple(item.split("=", 1)) for item in options.measured]
    build = dict(item.split("=", 1) for item in options.values)
    module.check(options.table, options.package, declared, build, options.name)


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
    checks = {
        "scan": lambda: index.write(options.root, options.documents, options.out),
        "block": lambda: block_check(options),
        "picture": lambda: picture_check(options),
        "blocks": lambda: whole_check(options, "blocks"),
        "paths": lambda: whole_check(options, "paths"),
        "links": lambda: links_check(options),
        "facts": lambda: facts_check(options),
        "words": lambda: words_check(options),
        "commands": lambda: commands_check(options),
        "claims": lambda: getattr(check_module("claims"), "check_wrong" if options.wrong
                                  else "check")(options.document, options.root),
        "installed": lambda: check_module("installed").check(options.cmake, options.build, options.config,
                                             options.components, options.folder, options.list,
                                             options.document, options.page),
        "manual-files": lambda: check_module("manual_files").check(options.page, options.root,
                                                   options.prefix or ""),
        "licence": lambda: check_module("licence").check(options.licence, options.copyright),
        "shipped": lambda: check_module("shipped").check(options.document, options.sentence,
                                                         options.root, options.rename),
        "fields": lambda: fields_check(options),
        "query": lambda: query(options),
        "outside": lambda: check_module("outside").check(options.root),
    }
    # The copies and folders that a check makes go in one folder of this
    # run's own, removed when it ends, so that runs side by side neither
    # meet nor leave anything behind.
    with tempfile.TemporaryDirectory(prefix="check.") as scratch:
        tempfile.tempdir = scratch
        try:
            return run_check(checks[options.check], options.wrong)
        finally:
            tempfile.tempdir = None


def run_check(check, wrong):
    try:
        check()
    except Skip as skip:
        print("not checked: {}.".format(skip))
        return SKIPPED
    except Failure as failure:
        print(failure)
        if wrong:
            print("\nThe wrong copy was refused, as it must be.")
            return 0
        return 1
    if wrong:
        print("The check passed a copy with one thing wrong in it: it compares nothing.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
