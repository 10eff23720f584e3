"""LICENSE is the Expat licence that doc/copyright gives for every file:
its text, less the indent, with " ." for an empty line."""

import re

from ..core import diff, markdown
from ..core.failure import Failure, caught


def check(context):
    return caught(expat, context.licence, context.copyright)


def expat(licence_path, copyright_path):
    licence = markdown.read(licence_path)
    copyright = markdown.read(copyright_path)
    holder = re.search(r"\nFiles: \*\nCopyright: ([^\n]+)\nLicense: Expat\n", copyright)
    if not holder or not licence.startswith(
            "MIT License\n\nCopyright (c) {}\n\n".format(holder.group(1))):
        raise Failure(licence_path + ":1", "it does not begin \"MIT License\" and the "
                      "copyright that {} gives for all files under Expat".format(copyright_path))
    terms = licence.split("\n\n", 2)[2]
    text = re.search(r"\nLicense: Expat\n((?: [^\n]*\n)+)\Z", copyright)
    if not text:
        raise Failure(copyright_path + ":1", "it has no Expat text at its end")
    given = "\n".join("" if line == " ." else line[1:]
                      for line in text.group(1).split("\n"))
    if given != terms:
        raise Failure(licence_path + ":5", "its terms are not the Expat text of " + copyright_path,
                      diff.unified(given, terms, copyright_path, licence_path))
