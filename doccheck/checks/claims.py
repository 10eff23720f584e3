"""What the prose of a document says of the blocks it speaks of, compared
with those blocks. A claim speaks of the nearest block of its own section
that its rule can read, the next one after it first, else the last one
before it. A claim in a section with no such block speaks of no block (the
exercises' files, say): it is not compared, and the check names it as it
passes; a claim that speaks of a block must stand in the block's section.

- A passing mode that the prose names, *passing by value*, *by address* or
  *by pointer*, *by reference*, is that of the parameters of the function
  that the block defines (its first but main): an `int` is passed by value,
  an `int *` by address, an `int &` (or `int &&`) by reference.
- A verdict, "compiles", "does not compile", "refuses", "is refused",
  "accepts", "warns", "without a word", is what the block shows: a
  `cpp compile_fail` block is refused, and each command of a transcript is
  refused when it answers with an error, warns when it answers with a
  warning, and is otherwise without a word. The sentences of a paragraph
  that give verdicts speak of the transcript's commands in order, the
  last of them of all the commands left.
- A signal that the prose says ends or stops a program is the one whose
  status (128 + its number) the paragraph states, and the transcript
  shows (`echo $?`).
- A manual page named with its section, `.BR gdb (1)`, is one that man
  finds in that section; one that man finds nowhere is read from the
  program of that name, which is in section 1 where it is in a bin folder
  and in section 8 in an sbin folder (man-pages(7)). Without man, or where
  neither is here, the check says so and is skipped."""

import os
import re
import shutil
import subprocess

from ..core import markdown
from ..core.failure import Failure, Skip, raise_all

HEADING = re.compile(r"^#+ ")

# Modes: the words that name them, as the prose gives them in italics.
MODE = re.compile(r"\*(?:passing\s+)?by\s+(value|address|pointer|reference)\*")
MODE_OF_WORD = {"value": "value", "address": "pointer", "pointer": "pointer",
                "reference": "reference"}
MODE_WORDS = {"value": "by value", "pointer": "by address", "reference": "by reference"}
# A function's declaration or definition, at the start of a line: its
# return type, name and parameters.
FUNCTION = re.compile(r"^(?:[A-Za-z_][\w:<>]*[\s*&]+)+([A-Za-z_]\w*)\(([^()]*)\)", re.MULTILINE)

# Verdicts, and what each says of a block: refused, or not; with a warning;
# with no word from the tool.
VERDICT = re.compile(r"\b(does\s+not\s+compile|compiles|refuses|(?:is|are)\s+refused|accepts|"
                     r"(?:is|are)\s+accepted|warns|without\s+a\s+word)\b")
VERDICT_MEANS = {"does not compile": "refused", "refuses": "refused", "is refused": "refused",
                 "are refused": "refused", "compiles": "accepted", "accepts": "accepted",
                 "is accepted": "accepted", "are accepted": "accepted", "warns": "warned",
                 "without a word": "silent"}
ERROR = re.compile(r"(?<!runtime )\berror:|\binvalid command\b")
WARNING = re.compile(r"\bwarning:")
SENTENCE_END = re.compile(r"(?<=[.!?])\s+(?=[A-Z*`\"])")

# Linux's numbers, those of x86-64 and aarch64, where the transcripts are
# taken; a shell shows 128 + the number as the status of a program that
# the signal ended.
SIGNALS = {"SIGHUP": 1, "SIGINT": 2, "SIGQUIT": 3, "SIGILL": 4, "SIGTRAP": 5, "SIGABRT": 6,
           "SIGBUS": 7, "SIGFPE": 8, "SIGKILL": 9, "SIGUSR1": 10, "SIGSEGV": 11,
           "SIGUSR2": 12, "SIGPIPE": 13, "SIGALRM": 14, "SIGTERM": 15}
SIGNAL = re.compile(r"\bSIG[A-Z]+[0-9]*\b")
ENDS = re.compile(r"\b(?:ends?|stops?|stopped|kills?|killed)\b|\bwith the signal\b")
STATUS = re.compile(r"\bstatus ([0-9]+)\b")
SHOWS_STATUS = re.compile(r"echo (?:\$\?|\"?\$\{PIPESTATUS\[[0-9]+\]\}\"?)\s*$")

# A manual page named with its section, in bold or italics.
SECTION = re.compile(r"^\.[BI]R? (\S+) \(([0-9][a-z]*)\)"
                     r"|\\f[BI]([\w.+-]+)\\f[PR]\(([0-9][a-z]*)\)", re.MULTILINE)


class Item:
    """A heading, a paragraph of prose or a block, in the document's order;
    `line` is where it starts, `text` the prose as a reader reads it (code
    spans blanked, its lines joined by spaces) or the block's text."""

    def __init__(self, what, line, text, info=""):
        self.what, self.line, self.text, self.info = what, line, text, info
        self.starts = [(0, line)]  # where in `text` each of its lines starts

    def line_at(self, offset):
        """The document's line of the text at `offset`."""
        return [line for start, line in self.starts if start <= offset][-1]


def paragraph_of(lines):
    """The paragraph of [(line, text)...]."""
    item = Item("paragraph", lines[0][0], " ".join(text for _, text in lines))
    offset = 0
    item.starts = []
    for line, text in lines:
        item.starts.append((offset, line))
        offset += len(text) + 1
    return item


def markdown_items(text):
    """The items of a Markdown document."""
    items = []
    blocks = {block.line: block for block in markdown.blocks(text)}
    prose = markdown.prose(text).split("\n")
    paragraph = []

    def end_paragraph():
        if paragraph:
            items.append(paragraph_of(paragraph))
            paragraph.clear()

    for number, line in enumerate(prose, 1):
        if number in blocks:
            end_paragraph()
            items.append(Item("block", number, blocks[number].text, blocks[number].info))
        elif HEADING.match(line):
            end_paragraph()
            items.append(Item("heading", number, line))
        elif not line.strip():
            end_paragraph()
        else:
            paragraph.append((number, line.strip()))
    end_paragraph()
    return items


def roff_items(text):
    """The items of a manual page: its sections (.SH, .SS) as headings, its
    paragraphs (between .PP, .TP and the like) with the text of its macros
    and escapes as a reader sees it, and its examples as output blocks."""
    items = []
    examples = {block.line: block for block in markdown.roff_examples(text)}
    lines = text.split("\n")
    paragraph = []
    skip_to = 0

    def end_paragraph():
        if paragraph:
            items.append(paragraph_of(paragraph))
            paragraph.clear()

    for number, line in enumerate(lines, 1):
        if number < skip_to:
            continue
        if number in examples:
            end_paragraph()
            items.append(Item("block", number, examples[number].text, "output"))
            skip_to = number + examples[number].text.count("\n") + 2
            continue
        request = re.match(r"^\.(\S*) ?(.*)$", line)
        if request and request.group(1) in ("SH", "SS"):
            end_paragraph()
            items.append(Item("heading", number, request.group(2)))
            continue
        if request and request.group(1) not in ("B", "I", "BR", "IR", "RB", "RI", "BI", "IB"):
            end_paragraph()  # .PP, .TP, .RS, a comment: no text of its own
            continue
        words = request.group(2).replace('"', "") if request else line
        for escape, shown in (("\\ ", " "), ("\\-", "-"), ("\\(lq", '"'), ("\\(rq", '"')):
            words = words.replace(escape, shown)
        words = re.sub(r"\\f[BIRP]", "", words)
        paragraph.append((number, words))
    end_paragraph()
    return items


def is_program(item):
    return item.info in ("cpp undefined", "cpp compile_fail") or (
        item.info == "cpp" and re.search(r"(^|\n)int main\(", item.text))


def transcript(items, at):
    """The transcript that shows the run of the program block items[at]:
    the first console or output block after it, before any other program."""
    for item in items[at + 1:]:
        if item.what != "block":
            continue
        if item.info in ("console", "output"):
            return item
        if is_program(item):
            return None
    return None


def nearest(items, at, read):
    """What read() gives of the nearest block of items[at]'s section that it
    can read: the next one after it first, else the last one before it."""
    for step in (1, -1):
        index = at + step
        while 0 <= index < len(items) and items[index].what != "heading":
            if items[index].what == "block":
                found = read(items, index)
                if found is not None:
                    return items[index], found
            index += step
    return None, None


def sentences(paragraph):
    """(offset, sentence) of each sentence of a paragraph's text."""
    found, start = [], 0
    for end in SENTENCE_END.finditer(paragraph):
        found.append((start, paragraph[start:end.start()]))
        start = end.end()
    return found + [(start, paragraph[start:])]


class Claims:
    """What a check of one document found: the claims compared, as (line,
    words), those that speak of no block that their rule reads, the
    differences, and what could not be read here."""

    def __init__(self):
        self.compared, self.unplaced, self.wrong, self.unread = [], [], [], []

    def place(self, paragraph, offset, words):
        """(line, words) of a claim at `offset` in a paragraph's text."""
        return paragraph.line_at(offset), spaced(words)


def spaced(words):
    return re.sub(r"\s+", " ", words)


# Passing modes.

def parameter_mode(parameter):
    """value, pointer or reference: how a parameter, `int *aPtr`, is passed."""
    declarator = re.sub(r"\s*\b[A-Za-z_]\w*\s*$", "", parameter.strip())
    if declarator.rstrip().endswith("&"):
        return "reference"
    return "pointer" if "*" in declarator else "value"


def read_function(items, index):
    """(name, [mode of each parameter]) of the block's first function but
    main with parameters, or None."""
    if not items[index].info.startswith("cpp"):
        return None
    for match in FUNCTION.finditer(items[index].text):
        if match.group(1) != "main" and match.group(2).strip() not in ("", "void"):
            return match.group(1), [parameter_mode(part) for part in match.group(2).split(",")]
    return None


def check_modes(items, at, path, found):
    paragraph = items[at]
    claims = list(MODE.finditer(paragraph.text))
    if not claims:
        return
    block, function = nearest(items, at, read_function)
    for claim in claims:
        line, words = found.place(paragraph, claim.start(), claim.group(0))
        where = "{}:{}".format(path, line)
        if function is None:
            found.unplaced.append((line, words))
            continue
        found.compared.append((line, words))
        name, modes = function
        if len(set(modes)) != 1:
            found.wrong.append("{}: it says \"{}\", but {}'s parameters (line {}) are passed in "
                               "more than one way".format(where, words.strip("*"), name,
                                                           block.line))
        elif MODE_OF_WORD[claim.group(1)] != modes[0]:
            found.wrong.append("{}: it says \"{}\", but {} (the block at line {}) takes its "
                               "parameters {}".format(where, words.strip("*"), name, block.line,
                                                      MODE_WORDS[modes[0]]))


# Verdicts.

def commands(console):
    """(command, answer) of each $ command of a transcript."""
    found = []
    for line in console.split("\n"):
        if line.startswith("$ "):
            found.append([line[2:], []])
        elif found:
            found[-1][1].append(line)
    return [(command, "\n".join(answer)) for command, answer in found]


def answer_verdicts(answer):
    """The verdicts that a command's answer bears out."""
    if ERROR.search(answer):
        return {"refused"} | ({"warned"} if WARNING.search(answer) else set())
    return {"accepted", "warned"} if WARNING.search(answer) else {"accepted", "silent"}


def read_verdicts(items, index):
    """[(what is judged, {verdicts it bears out})] of a block, or None: each
    command of a console, a compile_fail block's refusal with its
    transcript's commands, and a program's build, which its transcript
    shows."""
    item = items[index]
    if item.info == "console":
        return judge(item) or None
    if not is_program(item):
        return None
    shown = transcript(items, index)
    if item.info == "cpp compile_fail":
        judged = [(what, shown_of & {"warned"} | {"refused"})
                  for what, shown_of in judge(shown)] if shown else []
        return judged or [("its build", {"refused"})]
    if shown is None:
        return None
    if shown.info == "output":
        # Built and run; what the compiler said, an output block does not show.
        return [("the program, which the output block at line {} shows run".format(shown.line),
                 {"accepted"})]
    return judge(shown) or None


def judge(transcript_block):
    """[(command, {verdicts})] of each command of a console block."""
    return [("`{}` (line {})".format(command, transcript_block.line), answer_verdicts(answer))
            for command, answer in commands(transcript_block.text)]


def check_verdicts(items, at, path, found):
    paragraph = items[at]
    said = [[(start + match.start(1), match.group(1)) for match in VERDICT.finditer(sentence)]
            for start, sentence in sentences(paragraph.text)]
    said = [verdicts for verdicts in said if verdicts]
    if not said:
        return
    block, judged = nearest(items, at, read_verdicts)
    for number, verdicts in enumerate(said):
        # The last sentence speaks of the commands left; one sentence too
        # many, of the last command.
        spoken_of = (judged or [])[number:] if number == len(said) - 1 else \
            (judged or [])[number:number + 1]
        for offset, verdict in verdicts:
            line, words = found.place(paragraph, offset, verdict)
            if not judged:
                found.unplaced.append((line, words))
                continue
            found.compared.append((line, words))
            for what, shown in spoken_of or judged[-1:]:
                if VERDICT_MEANS[spaced(verdict)] not in shown:
                    found.wrong.append("{}:{}: it says \"{}\", but the block that it speaks of "
                                       "(line {}) shows {} {}".format(
                                           path, line, words, block.line, what,
                                           " and ".join(sorted(shown))))


# Signals.

def read_statuses(items, index):
    """The statuses that a console shows, as `echo $?` prints them, or None."""
    if items[index].info != "console":
        return None
    statuses = set()
    for command, answer in commands(items[index].text):
        lines = answer.rstrip("\n").split("\n")
        if SHOWS_STATUS.search(command) and lines[-1].isdigit():
            statuses.add(int(lines[-1]))
    return statuses or None


def check_signals(items, at, path, found):
    paragraph = items[at]
    claimed = [(start + match.start(), match.group(0))
               for start, sentence in sentences(paragraph.text) if ENDS.search(sentence)
               for match in SIGNAL.finditer(sentence)]
    if not claimed:
        return
    stated = set(int(figure) for figure in STATUS.findall(paragraph.text) if int(figure) > 128)
    block, shown = nearest(items, at, read_statuses)
    shown = shown or set()
    for offset, name in claimed:
        line, words = found.place(paragraph, offset, name)
        if not stated and not shown:
            found.unplaced.append((line, words))
            continue
        found.compared.append((line, words))
        if name not in SIGNALS:
            found.wrong.append("{}:{}: {} is no signal that this check knows".format(
                path, line, name))
            continue
        status = 128 + SIGNALS[name]
        for statuses, by in ((stated, "the paragraph states"),
                             (shown, "the transcript at line {} shows".format(
                                 block.line if block else 0))):
            if statuses and status not in statuses:
                found.wrong.append("{}:{}: it says {}, whose status is {} (128 + {}), but {} "
                                   "{}".format(path, line, name, status, SIGNALS[name], by,
                                               ", ".join(str(one) for one in sorted(statuses))))


# Manual sections.

def sections_of(name, man):
    """The sections that man finds a page `name` in, or else those that the
    program of that name is in: 1 in a bin folder, 8 in an sbin one."""
    done = subprocess.run([man, "-aw", name], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          universal_newlines=True, check=False)
    found = set(re.findall(r"/man([0-9][a-z]*)/[^/\n]+$", done.stdout, re.MULTILINE))
    if found:
        return found, "man finds it in"
    program = shutil.which(name)
    if program:
        folder = os.path.basename(os.path.dirname(os.path.realpath(program)))
        return {"8" if folder == "sbin" else "1"}, "man has no page of it, and {} is in".format(
            program)
    return set(), ""


def check_sections(text, path, found):
    """Each manual page that `text` names with its section, against man."""
    named = [(markdown.line_of(text, match.start()), match.group(1) or match.group(3),
              match.group(2) or match.group(4)) for match in SECTION.finditer(text)]
    if not named:
        return
    man = shutil.which("man")
    if man is None:
        found.unread.append("the manual pages' sections, for want of man (on Debian: "
                            "apt install man-db)")
        return
    for line, name, section in named:
        done = subprocess.run([man, "-w", section, name], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, check=False)
        words = "{} ({})".format(name, section)
        if done.returncode == 0:
            found.compared.append((line, words))
            continue
        sections, how = sections_of(name, man)
        if not sections:
            found.unread.append("{}({}), which neither man nor a program here knows".format(
                name, section))
            continue
        found.compared.append((line, words))
        if section not in sections:
            found.wrong.append("{}:{}: it names {}({}), but {} section {}".format(
                path, line, name, section, how, ", ".join(sorted(sections))))


def claims(path, text):
    """The Claims of `text`, the document at `path`."""
    items = roff_items(text) if not path.endswith(".md") else markdown_items(text)
    found = Claims()
    for at, item in enumerate(items):
        if item.what == "paragraph":
            for rule in (check_modes, check_verdicts, check_signals):
                rule(items, at, path, found)
    check_sections(text, path, found)
    return found


def check_text(path, text, say_unplaced=True):
    """Raises Failure naming each claim of `text` (the document at `path`)
    that its block does not bear out; Skip when one could not be read here."""
    found = claims(path, text)
    for line, words in found.unplaced if say_unplaced else []:
        print("{}:{}: \"{}\" speaks of no block of its section that the check reads: "
              "not compared".format(path, line, words))
    raise_all(found.wrong)
    if found.unread:
        raise Skip("not read here: " + "; ".join(found.unread))
    return found


def check(context):
    """The document at context.document, named from context.root; a wrong
    copy gives its text, context.text."""
    path = os.path.relpath(context.document, context.root) if context.root else context.document
    if context.text is not None:
        text, say_unplaced = context.text, False
    else:
        text, say_unplaced = markdown.read(context.document), True
    try:
        check_text(path, text, say_unplaced)
    except Failure as failure:
        return failure.problems
    return []


# Each claim turned into another, for the wrong copies.
TURNED = [(MODE, lambda match: match.group(0).replace(
              match.group(1), "reference" if match.group(1) != "reference" else "value")),
          (VERDICT, lambda match: {"does not compile": "compiles", "compiles": "does not compile",
                                   "refuses": "accepts", "accepts": "refuses",
                                   "warns": "refuses"}.get(spaced(match.group(1)), "warns")),
          (SIGNAL, lambda match: "SIGABRT" if match.group(0) != "SIGABRT" else "SIGSEGV"),
          (SECTION, lambda match: match.group(0).replace(
              "({})".format(match.group(2) or match.group(4)),
              "(8)" if (match.group(2) or match.group(4)) == "1" else "(1)"))]


def claim_words(pattern, match):
    if pattern is SECTION:
        return "{} ({})".format(match.group(1) or match.group(3), match.group(2) or match.group(4))
    return spaced(match.group(1) if pattern is VERDICT else match.group(0))


def turned(path, text):
    """(line, copy) for each claim of `text` that the check compares, with
    that claim, alone, turned into another."""
    compared = set(claims(path, text).compared)
    copies = []
    for pattern, turn in TURNED:
        for match in pattern.finditer(text):
            line = markdown.line_of(text, match.start())
            if (line, claim_words(pattern, match)) in compared:
                copies.append((line, text[:match.start()] + turn(match) + text[match.end():]))
    return copies


def wrong_copies(context):
    """Each claim of the document that the check compares, turned alone
    into another."""
    path = os.path.relpath(context.document, context.root) if context.root else context.document
    return [("the claim on line {}".format(line), context.but(text=copy))
            for line, copy in turned(path, markdown.read(context.document))]
