"""The manual page of swap_demo_steps against what the command itself says
with --help: the synopsis is its usage line, the options that the page's
OPTIONS lists are those of its help, each written as the help writes it
("-o PAGE, --output PAGE"), and each default that the help gives is in the
page's paragraph for that option.

    steps_manual.py --command BIN/swap_demo_steps --page swap_demo_steps.1
"""
import argparse
import os
import re
import subprocess
import sys

# What roff writes for what a reader sees, in the forms the page uses.
ESCAPES = ((r"\-", "-"), (r"\ ", " "), (r"\(lq", '"'), (r"\(rq", '"'), (r"\&", ""))
FONT = re.compile(r"\\f[BIRP]")
MACRO = re.compile(r"^\.(?:B|I|BR|RB|IR|RI|BI|IB)(?:\s+|$)")


def plain(line):
    """A line of the page as a reader reads it: font macros and escapes
    gone, and the words that a macro alternates run together."""
    found = MACRO.match(line)
    if found:
        words = re.findall(r'"([^"]*)"|(\S+)', line[found.end():])
        line = "".join(quoted or bare for quoted, bare in words)
    for escape, text in ESCAPES:
        line = line.replace(escape, text)
    return FONT.sub("", line)


def sections(page):
    """{heading: [lines]} of the page."""
    found, heading = {}, None
    for line in page.split("\n"):
        if line.startswith(".SH "):
            heading = line[4:].strip().strip('"')
            found[heading] = []
        elif heading is not None and not line.startswith('.\\"'):
            found[heading].append(line)
    return found


def page_synopsis(lines):
    """The synopsis as one line, its brackets written as usage writes them."""
    text = " ".join(plain(line) for line in lines if line.strip())
    text = re.sub(r"\[\s+", "[", re.sub(r"\s+\]", "]", text))
    return " ".join(text.split())


def page_options(lines):
    """{tag: paragraph} of each .TP of OPTIONS, both as plain text."""
    found, tag, index = {}, None, 0
    while index < len(lines):
        if lines[index].startswith(".TP"):
            index += 1
            tag = " ".join(plain(lines[index]).split())
            found[tag] = ""
        elif tag is not None and not lines[index].startswith("."):
            found[tag] += " " + lines[index]
        elif tag is not None:
            found[tag] += " " + plain(lines[index])
        index += 1
    return {tag: " ".join(text.split()) for tag, text in found.items()}


def help_usage(text):
    first = text.split("\n", 1)[0]
    if not first.startswith("usage: "):
        raise ValueError(f"the help does not begin with its usage line: {first}")
    return " ".join(first[len("usage: "):].split())


def help_options(text):
    """{invocation: its help, on one line} of each option of the help."""
    found, invocation = {}, None
    inside = False
    for line in text.split("\n"):
        if line in ("options:", "optional arguments:"):
            inside = True
        elif inside and not line.strip():
            break
        elif inside and re.match(r"  -", line):
            invocation, _, said = line.strip().partition("  ")
            found[invocation] = said.strip()
        elif inside and invocation is not None:
            found[invocation] += " " + line.strip()
    return {invocation: " ".join(said.split()) for invocation, said in found.items()}


def disagreements(page, help_text):
    """What the page says otherwise than the help, each in one line."""
    headed = sections(page)
    faults = []
    for heading in ("SYNOPSIS", "OPTIONS"):
        if heading not in headed:
            return [f"the page has no {heading}"]
    synopsis, usage = page_synopsis(headed["SYNOPSIS"]), help_usage(help_text)
    if synopsis != usage:
        faults.append(f"the synopsis is \"{synopsis}\", and the usage \"{usage}\"")
    listed, helped = page_options(headed["OPTIONS"]), help_options(help_text)
    for invocation in sorted(set(helped) - set(listed)):
        faults.append(f"the page does not list {invocation}")
    for tag in sorted(set(listed) - set(helped)):
        faults.append(f"the page lists {tag}, which the help does not give")
    for invocation in sorted(set(helped) & set(listed)):
        default = re.search(r"\(default: (.*)\)", helped[invocation])
        # The default as whole words: 500 is not said by 5000.
        if default and not re.search(r"(?<![\w-])" + re.escape(default[1]) + r"(?![\w-])",
                                     listed[invocation]):
            faults.append(f"the page does not say that {invocation} defaults to {default[1]}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--command", required=True)
    parser.add_argument("--page", required=True)
    arguments = parser.parse_args()
    # Wide, so that the help writes each option on one line, as it would
    # at no width at all.
    environment = dict(os.environ, COLUMNS="1000")
    done = subprocess.run([arguments.command, "--help"], capture_output=True, text=True,
                          env=environment, timeout=30)
    if done.returncode != 0:
        sys.exit(f"{arguments.command} --help failed with status {done.returncode}: "
                 f"{done.stderr.strip()}")
    with open(arguments.page, encoding="utf-8") as file:
        faults = disagreements(file.read(), done.stdout)
    if faults:
        sys.exit(f"{arguments.page}: " + "; ".join(faults))
    print(f"{arguments.page} agrees with swap_demo_steps --help")


if __name__ == "__main__":
    main()
