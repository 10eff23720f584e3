"""Addresses differ from run to run and machine to machine; which of them
are equal does not."""

import re

ADDRESS = re.compile(r"0x[0-9a-f]+")


def number(lines):
    """The lines with every address replaced by <address N>, N counting
    distinct addresses in the order in which they first appear (0x1c and
    0x0000001c being one address)."""
    seen = {}

    def name(match):
        value = int(match.group(0), 16)
        seen.setdefault(value, len(seen) + 1)
        return "<address {}>".format(seen[value])

    return [ADDRESS.sub(name, line) for line in lines]
