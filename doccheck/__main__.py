#!/usr/bin/env python3
"""The document checker's front door: python3 -S -m doccheck CHECK OPTION...,
from the project's root or with it on PYTHONPATH. CTest runs it once per
block, picture, document or shipped tree (see tests/documents/CMakeLists.txt),
and the CI scripts and bench/run run it too; --help lists the checks, and
CHECK --help a check's options.

A failure says document:line: what differs, with a diff, and exits 1; a
check that cannot run here for want of a tool exits 77, which CTest shows
as skipped. With --wrong, the check runs on a copy with one thing wrong in
it, and passes only if every such copy is refused. A call that names a check, an
option, a file, a document, a block or a stage that is not there is
answered in one line that names those that are, with the status 2."""

import argparse
import os
import sys
import tempfile

# Compiled modules are kept only where the tests put them (-X pycache_prefix,
# in the build folder), never among the sources.
sys.dont_write_bytecode = not getattr(sys, "pycache_prefix", None)

from doccheck import kinds  # noqa: E402
from doccheck.core import index, selftest  # noqa: E402
from doccheck.core.context import Context  # noqa: E402
from doccheck.core.failure import SKIPPED, USAGE, Failure, Skip, TurnedOff, Unknown  # noqa: E402


def check_module(name):
    """A module of doccheck/checks, imported only when it is used."""
    import importlib
    return importlib.import_module("doccheck.checks." + name)


def prepared(options, name=None):
    """(module, context) of the check that the options name: every check is
    module.check(context), which returns its problems, and its self-test
    module.wrong_copies(context), [(what is wrong, context of the copy)]."""
    context = Context(getattr(options, "tools", None), program=getattr(options, "program", None),
                      given=options)
    name = name or options.check
    if name == "block":
        entries = index.load(options.index)
        block = dict(index.block(entries, options.document, options.line))
        block["compiler"] = options.compiler
        if block["source"]:
            block["source_text"] = index.block(entries, options.document, block["source"])["text"]
        context.block = block
        context.write_back = context.path(options.document)
        from doccheck.core import kinds as kinds_table
        row = kinds_table.of(kinds_table.table(), block["info"])
        return Block(kinds.module(block["kind"]), row), context
    if name == "picture":
        entries = index.load(options.index)
        entry = index.picture(entries, options.document, options.line)
        context.svg = os.path.join(os.path.dirname(context.path(options.document)), entry["path"])
        context.alt = entry["alt"]
        context.sessions = [block["text"] for block in
                            index.document(entries, options.document)["blocks"]
                            if block["kind"] == "gdb"]
    elif name in ("blocks", "paths"):
        context.entry = index.document(index.load(options.index), options.document)
    elif name == "facts":
        stages = check_module("facts").STAGES
        if options.stage not in stages:
            raise Unknown("no stage is called '{}'; the stages are: {}".format(
                options.stage, ", ".join(stages)))
    return check_module(name.replace("-", "_")), context


class Block:
    """A kind's module as a check of one block: its self-test's copies are
    the block with one thing wrong, each named as its row of kinds.md (its
    last column) names it, never written back."""

    def __init__(self, kind, row):
        self.kind = kind
        self.row = row

    def check(self, context):
        return self.kind.check(context)

    def wrong_copies(self, context):
        kind = self.kind
        if hasattr(kind, "wrong_copies"):
            texts = kind.wrong_copies(context.block["text"])
        elif hasattr(kind, "wrong_copy"):
            texts = [kind.wrong_copy(context.block["text"])]
        else:
            texts = []  # a kind held to its cases alone
        if len(texts) != len(self.row.wrong):
            raise Failure(self.row.where, "names {} wrong copies ({}), where the kind makes "
                          "{}".format(len(self.row.wrong), "; ".join(self.row.wrong),
                                      len(texts)))
        return [("the block's copy with {}".format(name),
                 context.but(block=dict(context.block, text=text), write_back=None))
                for name, text in zip(self.row.wrong, texts)]


def scan_task(options):
    """The scan, once every table that the options name reads without a
    problem, and each row names a document that is there and, in the
    figures and commands tables, what it says: each problem of every table
    at once."""
    try:
        wrong = index.unlisted_rows(options.documents, options.root,
                                    os.path.relpath(options.documents, options.root))
    except Failure as failure:
        wrong = failure.problems
    for table in ("facts", "commands", "fields"):
        path = getattr(options, table)
        if path:
            try:
                wrong += check_module(table).scanned(path, os.path.relpath(path, options.root),
                                                     options.root)
            except Failure as failure:
                wrong += failure.problems
    if wrong:
        raise Failure(None, problems=wrong)
    index.write(options.root, options.documents, options.out, options.compilers)


def trace_program(options):
    """The program traced once for the build's tests (Trace.Program)."""
    from doccheck.core import trace
    steps = trace.write(Context(options.tools), "main.cpp:1")["steps"]
    print("{}: {} stops, exit status {}".format(Context(options.tools).tool("trace"), len(steps),
                                                steps[-1]["exit_status"]))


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
    blocks = index.document(index.load(options.index), options.document)["blocks"]
    from doccheck.core import kinds as kinds_table
    names = sorted({kind.name for kind in kinds_table.table().values()})
    if options.kind and options.kind not in names:
        raise Unknown("no kind is called '{}'; the kinds are: {}".format(
            options.kind, ", ".join(names)))
    blocks = [block for block in blocks if not options.kind or block["kind"] == options.kind]
    if options.heading and not any(block["heading"] == options.heading for block in blocks):
        raise Unknown("{} has no {}block under the heading '{}'; they are under: {}".format(
            options.document, options.kind + " " if options.kind else "", options.heading,
            ", ".join(sorted({"'{}'".format(block["heading"]) for block in blocks}))))
    # A reader that takes the first block and goes (read -d '') ends the
    # query as it ends cat: by SIGPIPE, without a word.
    import signal
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    for block in blocks:
        if options.heading and block["heading"] != options.heading:
            continue
        if options.kind == "cpp" and not block.get("program"):
            continue
        sys.stdout.write(block["text"] + "\0")


class FrontDoor(argparse.ArgumentParser):
    """Answers a call that it cannot take in one line, with the names that
    it takes, and the status 2: never with a traceback, nor with a check
    run on an option that it did not know."""

    def error(self, message):
        self.exit(USAGE, "{}: {}\n".format(self.prog, message))

    def options(self):
        return [name for action in self._actions for name in action.option_strings]


def existing_file(path):
    if not os.path.isfile(path):
        raise argparse.ArgumentTypeError("no such file: " + path)
    return path


def existing_folder(path):
    if not os.path.isdir(path):
        raise argparse.ArgumentTypeError("no such folder: " + path)
    return path


def front_door():
    """The parser: a subcommand for each check and query, with the options
    that it takes, and the function that runs it."""
    door = FrontDoor(prog="doccheck", allow_abbrev=False,
                     description="Checks this project's documents against the program.")
    checks = door.add_subparsers(dest="check", metavar="CHECK", parser_class=FrontDoor,
                                 required=True)

    def check(name, summary, wrong=None, task=None):
        """A check's parser: the check is checks/<name>.py's (block and
        picture: a kind's), prepared from the options; a task (the scan, a
        query) is no check, and is run as it is."""
        parser = checks.add_parser(name, help=summary, description=summary, allow_abbrev=False)
        parser.set_defaults(task=task, wrong=False)
        if wrong:
            parser.add_argument("--wrong", action="store_true", help=wrong)
        return parser

    def given(parser, *names, kind=None, **settings):
        """Options that a check needs, of one kind of value."""
        for name in names:
            parser.add_argument(name, type=kind, required=True, **settings)

    wrong_block = "check a copy with one thing wrong in it instead, which must be refused"

    scan = check("scan", "index the documents' blocks: index.json, blocks.cmake and each "
                 "program, once the tables are read", task=scan_task)
    given(scan, "--root", kind=existing_folder)
    given(scan, "--documents", kind=existing_file)
    given(scan, "--out")
    for table, what in (("facts", "the figures"), ("commands", "the commands of the prose"),
                        ("fields", "the packages' fields")):
        scan.add_argument("--" + table, type=existing_file, help="the table of " + what)
    scan.add_argument("--compilers", nargs="*", default=[], metavar="COMPILER-MAJOR",
                      help="the compilers found, as g++-12 clang++-14, whose console blocks are tested")

    for name in ("block", "picture"):
        parser = check(name, "the {} of a document at a line, against the program".format(name),
                       wrong_block)
        given(parser, "--tools", "--index", kind=existing_file)
        given(parser, "--document")
        given(parser, "--line", kind=int)
        if name == "block":
            parser.add_argument("--program", help="the program that the block's run shows")
            parser.add_argument("--compiler", help="the compiler that replaces the one a "
                                "console block's commands start, as clang++")

    for name, summary in (
            ("blocks", "a document's blocks against the list pinned in documents.txt"),
            ("paths", "the build folders that a document's commands use are made before")):
        parser = check(name, summary)
        given(parser, "--index", kind=existing_file)
        given(parser, "--document")

    links = check("links", "each link of a document leads to a file",
                  "the document, beside the files it names, with each link broken alone")
    given(links, "--document", kind=existing_file)
    links.add_argument("--root", type=existing_folder, help="the folder that links may reach")

    facts = check("facts", "each figure that a stage measures, as the documents state it",
                  "the documents with a figure changed")
    given(facts, "--table", kind=existing_file)
    given(facts, "--root", kind=existing_folder)
    given(facts, "--stage")
    facts.add_argument("--tools", type=existing_file, help="the build's tools.json")
    facts.add_argument("--measured", nargs="*", default=[], metavar="QUANTITY=VALUE")
    facts.add_argument("--tolerance", type=float, default=0.0,
                       help="how far a measured figure may be from the stated one, as a fraction")

    words = check("words", "each figure of the prose is one that a row checks")
    given(words, "--root", kind=existing_folder)
    given(words, "--documents", "--table", kind=existing_file)

    commands = check("commands", "each command of the prose is run or checked")
    given(commands, "--root", kind=existing_folder)
    given(commands, "--documents", "--table", kind=existing_file)

    claims = check("claims", "what a document's prose claims of its blocks",
                   "the document with each claim turned alone into another")
    given(claims, "--document", kind=existing_file)
    claims.add_argument("--root", type=existing_folder)

    installed = check("installed",
                      "the install tree that cmake --install makes, and its lesson's links")
    given(installed, "--cmake", "--config", "--folder", "--document")
    given(installed, "--build", kind=existing_folder)
    given(installed, "--list", kind=existing_file)
    given(installed, "--components", nargs="+")
    installed.add_argument("--page", type=existing_file, help="the manual page, where there is one")

    manual = check("manual-files", "the files that the manual page names are installed")
    given(manual, "--page", kind=existing_file)
    given(manual, "--root", kind=existing_folder)
    manual.add_argument("--prefix", default="")

    licence = check("licence", "the licence, as doc/copyright gives it")
    given(licence, "--licence", "--copyright", kind=existing_file)

    shipped = check("shipped", "each file that a sentence says a package holds is in it")
    given(shipped, "--document", kind=existing_file)
    given(shipped, "--sentence")
    given(shipped, "--root", kind=existing_folder)
    shipped.add_argument("--rename", metavar="OLD=NEW")
    shipped.add_argument("--lacking", action="store_true",
                         help="the sentence says what the package lacks: none of it is there")

    fields = check("fields", "what a package declares, against its table")
    given(fields, "--table", kind=existing_file)
    given(fields, "--package", choices=("deb", "tar.gz", "zip"))
    given(fields, "--name")
    fields.add_argument("--control", type=existing_file, help="dpkg-deb --field's output")
    fields.add_argument("--measured", nargs="*", default=[], metavar="FIELD=VALUE")
    fields.add_argument("--values", nargs="*", default=[], metavar="NAME=VALUE")

    query_door = check("query", "a document's blocks, each ended by a NUL, or with "
                       "--after the inline code that follows a phrase", task=query)
    given(query_door, "--document")
    query_door.add_argument("--index", type=existing_file)
    query_door.add_argument("--kind")
    query_door.add_argument("--heading")
    query_door.add_argument("--after", metavar="PHRASE")

    trace = check("trace", "the debug build stepped in gdb, into the trace that tools.json names",
                  task=trace_program)
    given(trace, "--tools", kind=existing_file)

    outside = check("outside", "no file of the project names a path outside it but the system's")
    given(outside, "--root", kind=existing_folder)
    return door, checks.choices


def parse(arguments):
    """The check's parser and its options; a call that it cannot take ends
    here, with the status 2."""
    door, checks = front_door()
    if not arguments or arguments[0].startswith("-") and arguments[0] not in ("-h", "--help"):
        door.error("name a check first: " + ", ".join(checks))
    parser = checks.get(arguments[0], door)
    # A misspelt option is named as such, with those of its check, even
    # where argparse would first miss a required one that it was meant to be.
    known = parser.options()
    unknown = [argument.partition("=")[0] for argument in arguments[1:]
               if argument.startswith("--") and argument.partition("=")[0] not in known]
    if parser is not door and unknown:
        parser.error("no option {}; its options are: {}".format(
            ", ".join(unknown), ", ".join(name for name in known if name not in ("-h", "--help"))))
    options = door.parse_args(arguments)
    if options.check == "query" and not options.after and not options.index:
        parser.error("give --index, or --after PHRASE")
    return parser, options


def main(arguments):
    parser, options = parse(arguments)
    # The copies and folders that a check makes go in one folder of this
    # run's own, removed when it ends, so that runs side by side neither
    # meet nor leave anything behind.
    with tempfile.TemporaryDirectory(prefix="check.") as scratch:
        tempfile.tempdir = scratch
        try:
            if options.task:
                return run_task(lambda: options.task(options))
            return run_check(lambda: prepared(options), options.wrong, where(options))
        except Unknown as unknown:
            parser.error(str(unknown))
        finally:
            tempfile.tempdir = None


def where(options):
    """What a self-test's own problem names: the document and line, or the
    table or folder, that the check was given."""
    given = [getattr(options, name, None) for name in ("document", "table", "root")]
    place = next((value for value in given if value), options.check)
    line = getattr(options, "line", None)
    return "{}:{}".format(place, line) if line else place


def ended(action):
    """(None, what action() returns); or, where it cannot go on, its exit
    status, with why printed: skipped where it cannot run here (a cross
    build's trace), failed where its tool was turned off or it failed."""
    try:
        return None, action()
    except Skip as skip:
        print("not checked: {}.".format(skip))
        return SKIPPED, None
    except TurnedOff as off:
        print("{}.".format(off))
        return 1, None
    except Failure as failure:
        print(failure)
        return 1, None


def run_check(prepare, wrong, where):
    """The exit status of the check that prepare() gives (core/selftest.py):
    what cannot be prepared fails, or is skipped, as the check would."""
    status, prepared = ended(prepare)
    if status is not None:
        return status
    module, context = prepared
    return selftest.run(module, context, wrong, where)


def run_task(task):
    """The exit status of a task that is no check (the scan, a query, the
    trace): 0 where it ends, else as ended() says."""
    status, _ = ended(task)
    return 0 if status is None else status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
