"""The compilers that a console block's transcript holds for. Its info
string names each, with the major version that printed it, as Debian
names its versioned compilers: `console g++-12 clang++-14`. Its commands
are written with one of them; each other one named is checked by the same
commands with that compiler put first in them. A block is checked with
each compiler that is here at a version that it names (the versions here,
too, are written g++-12).

The rule of a document's console blocks: one that starts a compiler names
its compilers, and one that names them starts one of them; and each
program that a console block compiles is shown compiled by g++ and by
clang++, in one block that names both or in blocks of each."""

import re

COMPILERS = ("g++", "clang++")
TAG = re.compile(r"(g\+\+|clang\+\+)-([0-9]+)\Z")
STARTS = re.compile(r"^(?:\$ )?(g\+\+|clang\+\+) ")
# The test of a block checked with a compiler other than the one it is
# written with: <document>.[<section>.]Console<name><N>.
TEST_NAMES = {"g++": "WithGcc", "clang++": "WithClang"}


def named(info):
    """[(compiler, major version)...] that the info string names after its
    kind, in order, or None where a word after the kind names none."""
    tags = []
    for word in info.split()[1:]:
        match = TAG.match(word)
        if not match:
            return None
        tags.append((match.group(1), int(match.group(2))))
    return tags


def started(text):
    """The compilers that the block's commands start, in order, once each."""
    found = []
    for line in text.split("\n"):
        match = STARTS.match(line) if line.startswith("$ ") else None
        if match and match.group(1) not in found:
            found.append(match.group(1))
    return found


def run_with(command, compiler):
    """The command, with the compiler that it starts replaced by `compiler`
    (STARTS matches only at its start)."""
    return STARTS.sub(compiler + " ", command)


def here_list(words):
    """{compiler: major version} from words such as g++-12."""
    here = {}
    for word in words:
        match = TAG.match(word)
        if match:
            here[match.group(1)] = int(match.group(2))
    return here


def checks(tags, written, here):
    """(compiler, test suffix) of each check of a block here: the compiler
    that it is written with, suffix "", first; then each other one named.
    Only those that are here at a version that the block names."""
    out = []
    for compiler in [written] + [name for name, _ in tags if name != written]:
        if compiler in here and (compiler, here[compiler]) in tags and \
                compiler not in [done for done, _ in out]:
            out.append((compiler, "" if compiler == written else TEST_NAMES[compiler]))
    return out


def problems(blocks):
    """What breaks the rule among a document's blocks, each "line: what".
    `blocks` are the index's entries: line, info, kind, text, source."""
    found = []
    shown = {}  # program's line -> (first console's line, compilers shown)
    for block in blocks:
        if block["kind"] != "console":
            continue
        tags = named(block["info"])
        starts = started(block["text"])
        if tags is None:
            found.append("{}: the info string '{}' names what is not a compiler and version, "
                         "as g++-12".format(block["line"], block["info"]))
            continue
        if starts and not tags:
            found.append("{}: a console block that starts {} names no compiler in its info "
                         "string (console g++-12 clang++-14, say)".format(
                             block["line"], starts[0]))
            continue
        if tags and len(starts) != 1:
            found.append("{}: a console block that names compilers starts {} of them; it "
                         "is written with one".format(block["line"], len(starts) or "none"))
            continue
        if tags and starts[0] not in [name for name, _ in tags]:
            found.append("{}: its commands start {}, which its info string does not name"
                         .format(block["line"], starts[0]))
            continue
        if tags and block.get("source"):
            first, names = shown.setdefault(block["source"], (block["line"], set()))
            names.update(name for name, _ in tags)
    for source, (first, names) in sorted(shown.items()):
        for compiler in COMPILERS:
            if compiler not in names:
                found.append("{}: no console block shows the program above compiled by {}"
                             .format(first, compiler))
    return found
