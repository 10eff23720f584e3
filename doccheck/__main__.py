#!/usr/bin/env python3
"""The document checker's front door: python3 -S -m doccheck CHECK OPTION...,
from the project's root or with it on PYTHONPATH. CTest runs it once per
block, picture, document or shipped tree (see tests/documents/CMakeLists.txt),
and the CI scripts and bench/run run it too; --help lists the checks, and
CHECK --help a check's options.

A failure says document:line: what differs, with a diff, and exits 1; a
check that cannot run here for want of a tool exits 77, which CTest shows
as skipped. With --wrong, the check runs on a copy with one thing wrong in
it, and passes only if that copy is refused. A call that names a check, an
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
from doccheck.core import index  # noqa: E402
from doccheck.core.context import Context  # noqa: E402
from doccheck.core.failure import SKIPPED, USAGE, Failure, Skip, TurnedOff, Unknown  # noqa: E402


def check_module(name):
    """A module of doccheck/checks, imported only when it is used."""
    import importlib
    return importlib.import_module("doccheck.checks." + name)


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
    entry = index.picture(entries, options.document, options.line)
    context = Context(options.tools)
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
    stages = check_module("facts").STAGES
    if options.stage not in stages:
        raise Unknown("no stage is called '{}'; the stages are: {}".format(
            options.stage, ", ".join(stages)))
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

    def check(name, run, summary, wrong=None):
        parser = checks.add_parser(name, help=summary, description=summary, allow_abbrev=False)
        parser.set_defaults(run=run, wrong=False)
        if wrong:
            parser.add_argument("--wrong", action="store_true", help=wrong)
        return parser

    def given(parser, *names, kind=None, **settings):
        """Options that a check needs, of one kind of value."""
        for name in names:
            parser.add_argument(name, type=kind, required=True, **settings)

    wrong_block = "check a copy with one thing wrong in it instead, which must be refused"

    scan = check("scan", lambda o: index.write(o.root, o.documents, o.out),
                 "index the documents' blocks: index.json, blocks.cmake and each program")
    given(scan, "--root", kind=existing_folder)
    given(scan, "--documents", kind=existing_file)
    given(scan, "--out")

    for name, run in (("block", block_check), ("picture", picture_check)):
        parser = check(name, run, "the {} of a document at a line, against the program".format(
            name), wrong_block)
        given(parser, "--tools", "--index", kind=existing_file)
        given(parser, "--document")
        given(parser, "--line", kind=int)
        if name == "block":
            parser.add_argument("--program", help="the program that the block's run shows")

    for name, summary, wrong in (
            ("blocks", "a document's blocks against the list pinned in documents.txt",
             "the document with its first fence misspelt"),
            ("paths", "the build folders that a document's commands use are made before",
             "the document with a command that uses a folder that nothing makes")):
        parser = check(name, lambda o, name=name: whole_check(o, name), summary, wrong)
        given(parser, "--index", kind=existing_file)
        given(parser, "--document")

    links = check("links", links_check, "each link of a document leads to a file",
                  "the document, beside the files it names, with each link broken alone")
    given(links, "--document", kind=existing_file)
    links.add_argument("--root", type=existing_folder, help="the folder that links may reach")

    facts = check("facts", facts_check,
                  "each figure that a stage measures, as the documents state it",
                  "the documents with a figure changed")
    given(facts, "--table", kind=existing_file)
    given(facts, "--root", kind=existing_folder)
    given(facts, "--stage")
    facts.add_argument("--tools", type=existing_file, help="the build's tools.json")
    facts.add_argument("--measured", nargs="*", default=[], metavar="QUANTITY=VALUE")
    facts.add_argument("--tolerance", type=float, default=0.0,
                       help="how far a measured figure may be from the stated one, as a fraction")

    words = check("words", words_check, "each figure of the prose is one that a row checks",
                  "the documents with a figure that nothing checks")
    given(words, "--root", kind=existing_folder)
    given(words, "--documents", "--table", "--words", kind=existing_file)

    commands = check("commands", commands_check, "each command of the prose is run or checked",
                     "the documents with a command that nothing runs")
    given(commands, "--root", kind=existing_folder)
    given(commands, "--documents", "--table", kind=existing_file)

    claims = check("claims", lambda o: getattr(check_module("claims"), "check_wrong" if o.wrong
                                               else "check")(o.document, o.root),
                   "what a document's prose claims of its blocks",
                   "the document with each claim turned alone into another")
    given(claims, "--document", kind=existing_file)
    claims.add_argument("--root", type=existing_folder)

    installed = check("installed", lambda o: check_module("installed").check(
        o.cmake, o.build, o.config, o.components, o.folder, o.list, o.document, o.page),
        "the install tree that cmake --install makes, and its lesson's links")
    given(installed, "--cmake", "--config", "--folder", "--document")
    given(installed, "--build", kind=existing_folder)
    given(installed, "--list", kind=existing_file)
    given(installed, "--components", nargs="+")
    installed.add_argument("--page", type=existing_file, help="the manual page, where there is one")

    manual = check("manual-files", lambda o: check_module("manual_files").check(
        o.page, o.root, o.prefix), "the files that the manual page names are installed")
    given(manual, "--page", kind=existing_file)
    given(manual, "--root", kind=existing_folder)
    manual.add_argument("--prefix", default="")

    licence = check("licence", lambda o: check_module("licence").check(o.licence, o.copyright),
                    "the licence, as doc/copyright gives it")
    given(licence, "--licence", "--copyright", kind=existing_file)

    shipped = check("shipped", lambda o: check_module("shipped").check(
        o.document, o.sentence, o.root, o.rename),
        "each file that a sentence says a package holds is in it")
    given(shipped, "--document", kind=existing_file)
    given(shipped, "--sentence")
    given(shipped, "--root", kind=existing_folder)
    shipped.add_argument("--rename", metavar="OLD=NEW")

    fields = check("fields", fields_check, "what a package declares, against its table")
    given(fields, "--table", kind=existing_file)
    given(fields, "--package", choices=("deb", "tar.gz", "zip"))
    given(fields, "--name")
    fields.add_argument("--control", type=existing_file, help="dpkg-deb --field's output")
    fields.add_argument("--measured", nargs="*", default=[], metavar="FIELD=VALUE")
    fields.add_argument("--values", nargs="*", default=[], metavar="NAME=VALUE")

    query_door = check("query", query, "a document's blocks, each ended by a NUL, or with "
                       "--after the inline code that follows a phrase")
    given(query_door, "--document")
    query_door.add_argument("--index", type=existing_file)
    query_door.add_argument("--kind")
    query_door.add_argument("--heading")
    query_door.add_argument("--after", metavar="PHRASE")

    outside = check("outside", lambda o: check_module("outside").check(o.root),
                    "no file of the project names a path outside it but the system's")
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
            return run_check(lambda: options.run(options), options.wrong)
        except Unknown as unknown:
            parser.error(str(unknown))
        finally:
            tempfile.tempdir = None


def run_check(check, wrong):
    try:
        check()
    except Skip as skip:
        print("not checked: {}.".format(skip))
        return SKIPPED
    except TurnedOff as off:
        print("{}.".format(off))
        return 1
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
