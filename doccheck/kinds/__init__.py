"""One module per kind of block, named as the kind is in kinds.md. Each
has check(context), which returns the problems of context.block (the
block, at context.where), and wrong_copy(text), the block with one thing
wrong in it (or wrong_copies(text), several such copies, each of which
must be refused)."""

import importlib
import re


def module(kind):
    return importlib.import_module("doccheck.kinds." + kind)


def last_digit(text, pattern=r"[0-9][^0-9]*\Z"):
    """The text with the last digit of the last match of `pattern` changed:
    a 1 to 2, anything else to 1."""
    matches = list(re.finditer(pattern, text))
    if not matches:
        raise ValueError("no value to change in:\n" + text)
    match = matches[-1]
    digits = [index for index in range(match.start(), match.end()) if text[index].isdigit()]
    at = digits[-1]
    return text[:at] + ("2" if text[at] == "1" else "1") + text[at + 1:]
