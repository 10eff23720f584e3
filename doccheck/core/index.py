"""The index of every document's blocks, written when the build is
configured and read by the checks and by the CI scripts."""

import json
import os
import re
import shutil

from . import compilers
from . import kinds as kinds_table
from . import markdown, tables
from .failure import Failure, Unknown

MAIN = re.compile(r"(^|\n)int main\(")
# Symbols that a heading spells in code, and the words that name them.
SYMBOLS = {"&": "ampersand", "*": "star"}


def section(heading):
    """A heading as the part of a test's name that names its section: its
    words, each capitalised, run together ("### What if I leave out the
    `&`?" is WhatIfILeaveOutTheAmpersand). The document's title, a
    Markdown heading "# ...", names no section, nor does the text above it."""
    if heading.startswith(".SH "):
        heading = heading[4:].title()   # a manual page's section: DESCRIPTION
    elif not (heading.startswith("## ") or heading.startswith("###")):
        return ""
    for symbol, word in SYMBOLS.items():
        heading = heading.replace(symbol, " {} ".format(word))
    # Code and its possessive are one word: `main`'s is Mains.
    words = re.findall(r"[A-Za-z0-9]+", heading.replace("`", "").replace("'", ""))
    return "".join(word[0].upper() + word[1:] for word in words)


class Names:
    """The names of one document's tests and programs:
    <document>.[<section>.]<what><N>, N counting what is of that kind in
    that section from 1, so that a line added above, or a block of another
    kind, renames nothing. Two sections of one name would give two tests
    one name: that is an error at the second."""

    def __init__(self, document, path, text):
        self.document = document
        self.path = path
        self.text = text
        self.counts = {}
        self.lines = {}

    def __call__(self, what, line):
        start, heading = markdown.section_of(self.text, line)
        part = section(heading)
        key = (start, what)
        self.counts[key] = self.counts.get(key, 0) + 1
        name = "{}.{}{}{}".format(self.document, part + "." if part else "", what,
                                  self.counts[key])
        if name in self.lines:
            raise Failure("{}:{}".format(self.path, line), "its name, {}, is also that of the one "
                          "at line {}: give one of their sections a heading of its "
                          "own".format(name, self.lines[name]))
        self.lines[name] = line
        return name


DOCUMENTS = tables.Columns("Document", "Name", "Blocks")


def pinned_lists(path):
    """(document, name, [info string...]) from documents.txt: each row's
    blocks are its info strings, parted by commas."""
    return [(row["Document"], row["Name"],
             [info.strip() for info in row["Blocks"].split(",") if info.strip()])
            for row in tables.one(path, DOCUMENTS)]


def unlisted_rows(path, root, name=None):
    """A problem, at its line, for each row of documents.txt whose
    document is no file of the project."""
    from .failure import problems
    return problems(["{}: {} is no file of the project".format(row.where, row["Document"])
                     for row in tables.one(path, DOCUMENTS, name)
                     if not os.path.isfile(os.path.join(root, row["Document"]))])


def scan(root, documents_list, here=()):
    """The index: for each document its blocks, each with its kind and,
    for a transcript, the program block it shows and the compilers it is
    checked with (of those `here`, as g++-12); its pictures; and what is
    wrong with its blocks as a whole."""
    here = compilers.here_list(here)
    kinds = kinds_table.table()
    index = []
    for path, name, pinned in pinned_lists(documents_list):
        text = markdown.read(os.path.join(root, path))
        problems = []
        if path.endswith(".md"):
            try:
                found = markdown.blocks(text)
            except ValueError as error:
                found = []
                problems.append(str(error))
        else:
            found = markdown.roff_examples(text)
        names = Names(name, path, text)
        blocks = []
        program = None   # the last program, which a console holds as x.cpp
        unshown = None   # a program whose run no block has shown yet
        for block in found:
            kind = kinds_table.of(kinds, block.info)
            entry = {"line": block.line, "info": block.info, "heading": block.heading,
                     "text": block.text, "kind": kind.name if kind else None,
                     "test": None, "source": None, "runs": None}
            if kind is None:
                problems.append("{}: no kind in doccheck/kinds.md has the "
                                "info string '{}'".format(block.line, block.info))
                blocks.append(entry)
                continue
            if unshown and kind.name not in ("output", "console"):
                problems.append("{}: no output or console block shows the run "
                                "of the program above".format(unshown["line"]))
                unshown = None
            is_program = kind.name in ("cpp", "undefined") and MAIN.search(block.text)
            if kind.name == "undefined" and not is_program:
                problems.append("{}: a cpp undefined block with no main".format(block.line))
            if is_program:
                entry["program"] = True
                entry["target"] = names("Program", block.line)
                program = unshown = entry
            elif kind.name == "compile_fail":
                program = entry
                unshown = None
            if kind.test and not is_program:
                entry["test"] = names(kind.test, block.line)
            if kind.name == "output":
                entry["runs"] = unshown["line"] if unshown else None
                unshown = None
            elif kind.name == "console":
                entry["source"] = program["line"] if program else None
                unshown = None
                tags = compilers.named(block.info) or []
                if tags:
                    checks(entry, kind, tags, here)
            blocks.append(entry)
        if unshown:
            problems.append("{}: no output or console block shows the run of "
                            "the program".format(unshown["line"]))
        problems += compilers.problems(blocks)
        pictures = [{"line": line, "alt": alt, "path": target, "test": names("Picture", line)}
                    for line, alt, target in markdown.pictures(text)]
        index.append({"path": path, "name": name, "pinned": pinned,
                      "blocks": blocks, "pictures": pictures, "problems": problems})
    return index


def checks(entry, kind, tags, here):
    """A console block's tests: one for each compiler that it names and
    that is here at a version it names; none where there is none. Checked
    with the other compiler, Console<N> is Console<With…><N>."""
    written = (compilers.started(entry["text"]) or [tags[0][0]])[0]
    prefix, _, number = entry["test"].rpartition(kind.test)
    entry["test"] = None
    entry["compilers"] = []
    for compiler, suffix in compilers.checks(tags, written, here):
        test = prefix + kind.test + suffix + number
        if suffix:
            entry["compilers"].append({"compiler": compiler, "test": test})
        else:
            entry["test"] = test


def load(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def document(index, path):
    for entry in index:
        if entry["path"] == path:
            return entry
    raise Unknown("{} is not among the documents in the index; they are: {}".format(
        path, ", ".join(entry["path"] for entry in index)))


def block(index, path, line):
    return at_line(document(index, path), "blocks", line)


def picture(index, path, line):
    return at_line(document(index, path), "pictures", line)


def at_line(entry, what, line):
    """The block or picture of the document that starts at that line."""
    for item in entry[what]:
        if item["line"] == line:
            return item
    raise Unknown("{}:{}: no {} starts there; {} start at lines {}".format(
        entry["path"], line, what[:-1], what,
        ", ".join(str(item["line"]) for item in entry[what]) or "none"))


def cmake_file(index, kinds):
    """The CMake calls that make the documents' targets and tests."""
    out = ["# Written by doccheck scan; do not edit."]
    wrong_done = set()
    for entry in index:
        targets = {block["line"]: block["target"] for block in entry["blocks"]
                   if block.get("program")}
        for block in entry["blocks"]:
            kind = kinds_table.of(kinds, block["info"])
            if block.get("program"):
                out.append("document_program({} {} {})".format(
                    block["target"], program_file(entry, block),
                    "UNDEFINED" if kind.name == "undefined" else "DEFINED"))
            for other in block.get("compilers", []):
                out.append("document_test({} {} {} {} COMPILER {})".format(
                    other["test"], entry["path"], block["line"], kind.timeout, other["compiler"]))
            if not block["test"]:
                continue
            args = [block["test"], entry["path"], str(block["line"]), str(kind.timeout)]
            if block["runs"]:
                args += ["PROGRAM", targets[block["runs"]]]
            if kind.wrong and kind.name not in wrong_done:
                wrong_done.add(kind.name)
                args += ["WRONG", "Checker.{}FailsOnAChangedBlock".format(kind.test)]
            if kind.name == "steps":
                args.append("TRACED")
            out.append("document_test({})".format(" ".join(args)))
        for picture in entry["pictures"]:
            args = [picture["test"], entry["path"], str(picture["line"]), "30"]
            if "picture" not in wrong_done:
                wrong_done.add("picture")
                args += ["WRONG", "Checker.PictureFailsOnAChangedCopy"]
            out.append("document_picture({})".format(" ".join(args)))
        out.append("document_whole({} {})".format(entry["name"], entry["path"]))
    return "\n".join(out) + "\n"


def program_file(entry, block):
    """Where a program block is written, under the index's folder."""
    return "{}/{}.cpp".format(entry["name"].lower(), block["target"])


def write(root, documents_list, folder, here=()):
    """Writes index.json, blocks.cmake and each program block as
    <name>/<target>.cpp under `folder`."""
    index = scan(root, documents_list, here)
    kinds = kinds_table.table()
    files = {"index.json": json.dumps(index, indent=1) + "\n",
             "blocks.cmake": cmake_file(index, kinds)}
    for entry in index:
        for block in entry["blocks"]:
            if block.get("program"):
                files[program_file(entry, block)] = block["text"]
    # No program that the documents no longer hold, nor a folder that an
    # older checker left there.
    for entry in index:
        programs = os.path.join(folder, entry["name"].lower())
        if os.path.isdir(programs):
            for name in os.listdir(programs):
                if "{}/{}".format(entry["name"].lower(), name) not in files:
                    path = os.path.join(programs, name)
                    if os.path.isdir(path) and not os.path.islink(path):
                        shutil.rmtree(path)
                    else:
                        os.remove(path)
    for name, content in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # A program rewritten would be built again; the index is always
        # written, so that its time says when the documents were scanned.
        if os.path.exists(path) and name != "index.json":
            with open(path, encoding="utf-8", newline="") as file:
                if file.read() == content:
                    continue
        with open(path, "w", encoding="utf-8", newline="") as file:
            file.write(content)
