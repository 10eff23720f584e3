"""Update in place: with SWAP_DEMO_OVERWRITE=1, the output and console
checks write what was printed into the document's block instead of
failing. Never set in CI; the debugger sessions, the table and the picture
are only ever compared."""

import os


def wanted():
    return os.environ.get("SWAP_DEMO_OVERWRITE") == "1" and os.environ.get("CI") != "true"


def block(document, line, new_text):
    """Replaces the text of the block whose fence is on `line`."""
    with open(document, encoding="utf-8", newline="") as file:
        lines = file.read().split("\n")
    opening = lines[line - 1]
    closing = ".EE" if opening == ".EX" else opening[:len(opening) - len(opening.lstrip("`"))]
    end = line
    while lines[end] != closing:
        end += 1
    body = new_text.split("\n")
    if body and body[-1] == "":
        body.pop()
    lines[line:end] = body
    with open(document, "w", encoding="utf-8", newline="") as file:
        file.write("\n".join(lines))
    print("{}:{}: the block now shows what was printed".format(document, line))
