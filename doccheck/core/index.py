"""The index of every document's blocks, written when the build is
configured and read by the checks and by the CI scripts."""

import json
import os
import re
import shutil

from . import kinds as kinds_table
from . import markdown, tables
from .failure import Unknown

MAIN = re.compile(r"(^|\n)int main\(")


def pinned_lists(path):
    """(document, name, [info string...]) from documents.txt."""
    documents = []
    for _, line in tables.rows(path):
        if not line[0].isspace():
            document, name = line.rstrip().rstrip(":").split()
            documents.append((document, name, []))
        else:
            documents[-1][2].extend(
                info.strip() for info in line.split(",") if info.strip())
    return documents


def scan(root, documents_list):
    """The index: for each document its blocks, each with its kind and,
    for a transcript, the program block it shows; its pictures; and what
    is wrong with its blocks as a whole."""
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
        blocks = []
        program = None   # the last program, which a console holds as x.cpp
        unshown = None   # a program whose run no block has shown yet
        for block in found:
            kind = kinds.get(block.info)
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
                program = unshown = entry
            elif kind.name == "compile_fail":
                program = entry
                unshown = None
            if kind.test and not is_program:
                entry["test"] = "{}.{}AtLine{}".format(name, kind.test, block.line)
            if kind.name == "output":
                entry["runs"] = unshown["line"] if unshown else None
                unshown = None
            elif kind.name == "console":
                entry["source"] = program["line"] if program else None
                unshown = None
            blocks.append(entry)
        if unshown:
            problems.append("{}: no output or console block shows the run of "
                            "the program".format(unshown["line"]))
        pictures = [{"line": line, "alt": alt, "path": target,
                     "test": "{}.PictureAtLine{}".format(name, line)}
                    for line, alt, target in markdown.pictures(text)]
        index.append({"path": path, "name": name, "pinned": pinned,
                      "blocks": blocks, "pictures": pictures, "problems": problems})
    return index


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
        lower = entry["name"].lower()
        for block in entry["blocks"]:
            kind = kinds.get(block["info"])
            if block.get("program"):
                out.append("document_program({}_line{} {} {})".format(
                    lower, block["line"], block["line"],
                    "UNDEFINED" if kind.name == "undefined" else "DEFINED"))
            if not block["test"]:
                continue
            args = [block["test"], entry["path"], str(block["line"]), str(kind.timeout)]
            if block["runs"]:
                args += ["PROGRAM", "{}_line{}".format(lower, block["runs"])]
            if kind.wrong != "-" and kind.name not in wrong_done:
                wrong_done.add(kind.name)
                args += ["WRONG", "Checker.{}FailsOnAChangedBlock".format(kind.test)]
            out.append("document_test({})".format(" ".join(args)))
        for picture in entry["pictures"]:
            args = [picture["test"], entry["path"], str(picture["line"]), "30"]
            if "picture" not in wrong_done:
                wrong_done.add("picture")
                args += ["WRONG", "Checker.PictureFailsOnAChangedCopy"]
            out.append("document_picture({})".format(" ".join(args)))
        out.append("document_whole({} {})".format(entry["name"], entry["path"]))
    return "\n".join(out) + "\n"


def write(root, documents_list, folder):
    """Writes index.json, blocks.cmake and each program block as
    <name>/line<N>.cpp under `folder`."""
    index = scan(root, documents_list)
    kinds = kinds_table.table()
    files = {"index.json": json.dumps(index, indent=1) + "\n",
             "blocks.cmake": cmake_file(index, kinds)}
    for entry in index:
        for block in entry["blocks"]:
            if block.get("program"):
                files["{}/line{}.cpp".format(entry["name"].lower(), block["line"])] = block["text"]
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
