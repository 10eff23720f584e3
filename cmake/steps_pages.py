"""The pages that step through the lesson's programs, beside doc/steps.html:
one for each whole program of doc/lesson.md and doc/appendix.md (a block of
kind cpp or undefined with main, as the document checker's index finds
them), and one for each model answer in exercises/answers/, that answer
followed by the main of exercises/answers/steps/<answer> where the answer
has none of its own. Each page is named as its program's tests are
(Lesson.PassingByValue.Program1) or after its answer (Answers.3-set-to-zero),
and made by swap_demo_steps from its kept trace, doc/steps/<name>.json.

    steps_pages.py sources --root SOURCE --into FOLDER
        writes each page's program as FOLDER/<name>.cpp, and FOLDER/pages.cmake,
        which sets SWAP_DEMO_PAGES to the names, and SWAP_DEMO_PAGES_READ to
        the files that they were read from
    steps_pages.py current --root SOURCE --built FOLDER [--also BUILT COMMITTED]...
        each committed page, doc/steps/<name>.html and each COMMITTED, is the
        build's, with nothing else in doc/steps/ but their traces
        (SWAP_DEMO_OVERWRITE=1, where CI is not true, writes the stale pages
        afresh from the build's)
    steps_pages.py linked --root SOURCE
        each document program's block is followed by the link to its page,
        and the lesson links to each answer's page
"""
import argparse
import os
import re
import shutil
import sys

# Run at configure time in the source tree: no bytecode cache written there.
sys.dont_write_bytecode = True
# Where the pages are linked from, and where each answer's main is kept.
DOCUMENTS = ("doc/lesson.md", "doc/appendix.md")
ANSWERS = "exercises/answers"
MAINS = "exercises/answers/steps"
COMMITTED = "doc/steps"
MAIN = re.compile(r"(^|\n)int main\(")
# The programs that swap_demo_steps makes no page of, and what it says of
# each: none is listed, nor linked. Page.Programs holds the command to it,
# so that a page that it comes to make is not left out.
NO_PAGE = {
    "Appendix.StdSwap.Program1": "`v` is of the type `std::vector<int, std::allocator<int> >`, "
                                 "which the page does not draw",
}


class Program:
    """A page's program: its name, its text, and where it is read from."""

    def __init__(self, name, text, read, document=None, end=None):
        self.name, self.text, self.read = name, text, read
        # For a document's block: the document, and the line of its closing fence.
        self.document, self.end = document, end


def document_programs(root):
    """Each whole program of the documents, from the checker's index."""
    sys.path.insert(0, root)
    from doccheck.core import index
    found = []
    scanned = index.scan(root, os.path.join(root, "tests", "documents", "documents.txt"))
    for entry in scanned:
        if entry["path"] not in DOCUMENTS:
            continue
        for block in entry["blocks"]:
            if block.get("program") and block["target"] not in NO_PAGE:
                end = block["line"] + block["text"].count("\n") + 1
                found.append(Program(block["target"], block["text"],
                                     [os.path.join(root, entry["path"])], entry["path"], end))
    return found


def answer_programs(root):
    """Each model answer as a whole program: with its own main, or else the
    one kept for it; an answer with neither is an error."""
    found = []
    folder = os.path.join(root, ANSWERS)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".cpp"):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as file:
            text = file.read()
        read = [path]
        if not MAIN.search(text):
            kept = os.path.join(root, MAINS, name)
            if not os.path.exists(kept):
                raise SystemExit(f"steps_pages.py: {ANSWERS}/{name} has no main, and there is "
                                 f"no {MAINS}/{name} to step through it with")
            with open(kept, encoding="utf-8") as file:
                text += "\n" + file.read()
            read.append(kept)
        found.append(Program("Answers." + name[:-len(".cpp")], text, read))
    return found


def programs(root):
    return document_programs(root) + answer_programs(root)


def write_if_changed(path, text):
    """Writes the file unless it holds the text already, so that a page
    whose program is unchanged is not made again."""
    if os.path.exists(path):
        with open(path, encoding="utf-8", newline="") as file:
            if file.read() == text:
                return
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write(text)


def sources(root, into):
    found = programs(root)
    os.makedirs(into, exist_ok=True)
    names = {program.name + ".cpp" for program in found}
    for name in os.listdir(into):
        if name.endswith(".cpp") and name not in names:
            os.remove(os.path.join(into, name))
    for program in found:
        write_if_changed(os.path.join(into, program.name + ".cpp"), program.text)
    # What the list is made from: a file added to the answers' folders, or a
    # change to the documents' table or the kinds, lists the pages again.
    read = sorted({path for program in found for path in program.read}
                  | {os.path.join(root, path) for path in (ANSWERS, MAINS,
                                                           "tests/documents/documents.txt",
                                                           "doccheck/kinds.md")})
    write_if_changed(os.path.join(into, "pages.cmake"),
                     "# Written by cmake/steps_pages.py; do not edit.\n"
                     f"set(SWAP_DEMO_PAGES {' '.join(program.name for program in found)})\n"
                     "set(SWAP_DEMO_PAGES_READ {})\n".format(" ".join(f'"{path}"' for path in read)))


def link_faults(lines, program):
    """What is wrong with the link to a document program's page: the first
    line after its block that is not blank must link to it."""
    target = f"](steps/{program.name}.html)"
    after = next((number for number in range(program.end, len(lines))
                  if lines[number].strip()), None)
    if after is None or target not in lines[after]:
        shown = lines[after].strip() if after is not None else "the document's end"
        return [f"{program.document}:{program.end}: the block is followed by \"{shown}\", "
                f"not by a link to its page: [Step through it](steps/{program.name}.html)."]
    return []


def answer_link_faults(text, document, program):
    """The lesson links to each answer's page."""
    if f"](steps/{program.name}.html)" not in text:
        return [f"{document} does not link to steps/{program.name}.html, the page of "
                f"{ANSWERS}/{program.name[len('Answers.'):]}.cpp"]
    return []


def same_file(first, second):
    with open(first, "rb") as one, open(second, "rb") as other:
        return one.read() == other.read()


def committed_faults(pairs, committed, names):
    """Each page as committed against the build's, given as (built,
    committed) pairs, and what else the committed folder holds beside the
    pages and traces of `names`: (fault, pair to write afresh or None)."""
    faults = []
    for page, copy in pairs:
        if not os.path.exists(copy):
            faults.append((f"{copy} is missing: the page that the build makes is {page}",
                           (page, copy)))
        elif not same_file(page, copy):
            faults.append((f"{copy} is not the page that the build makes, {page}", (page, copy)))
    wanted = {name + ending for name in names for ending in (".html", ".json")}
    for left in sorted(set(os.listdir(committed)) - wanted):
        faults.append((f"{os.path.join(committed, left)} is the page or trace of no program "
                       "of the lesson: remove it", None))
    return faults


def current(root, built, also):
    """Each committed page is the build's: those of doc/steps/ and the
    pairs `also` (doc/steps.html)."""
    names = [program.name for program in programs(root)]
    committed = os.path.join(root, COMMITTED)
    pairs = [(os.path.join(built, name + ".html"), os.path.join(committed, name + ".html"))
             for name in names] + [tuple(pair) for pair in also]
    stale = committed_faults(pairs, committed, names)
    overwrite = os.environ.get("SWAP_DEMO_OVERWRITE") == "1" and os.environ.get("CI") != "true"
    faults = []
    for fault, pair in stale:
        if overwrite and pair:
            shutil.copyfile(*pair)
            print(f"Wrote {pair[1]} afresh from {pair[0]}.")
        else:
            faults.append(fault)
    if faults:
        if any(pair for _, pair in stale) and not overwrite:
            faults.append("commit the pages as built, with\n  SWAP_DEMO_OVERWRITE=1 ctest "
                          "--test-dir <build> -R '^Page\\.CommittedCopyIsCurrent$'")
        raise SystemExit("\n".join(faults))
    print(f"{len(pairs)} pages, each committed as the build makes it")


def linked(root):
    """Each document program's block is followed by the link to its page,
    and the lesson links to each answer's."""
    found = programs(root)
    faults = []
    for document in DOCUMENTS:
        with open(os.path.join(root, document), encoding="utf-8") as file:
            text = file.read()
        for program in found:
            if program.document == document:
                faults += link_faults(text.split("\n"), program)
            elif program.document is None and document == DOCUMENTS[0]:
                faults += answer_link_faults(text, document, program)
    if faults:
        raise SystemExit("\n".join(faults))
    print(f"{len(found)} pages, each linked")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("command", choices=["sources", "current", "linked"])
    parser.add_argument("--root", required=True)
    parser.add_argument("--into", help="sources: where to write the programs")
    parser.add_argument("--built", help="current: the build's folder of pages")
    parser.add_argument("--also", nargs=2, action="append", default=[],
                        metavar=("BUILT", "COMMITTED"), help="current: another page, as built "
                        "and as committed")
    arguments = parser.parse_args()
    if arguments.command == "sources":
        sources(arguments.root, arguments.into)
    elif arguments.command == "current":
        current(arguments.root, arguments.built, arguments.also)
    else:
        linked(arguments.root)


if __name__ == "__main__":
    main()
