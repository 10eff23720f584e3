"""```output: what the program above prints, or else swap_demo: every byte,
and exit status 0."""

from ..core import diff, rewrite
from ..core.failure import Failure
from ..core.run import run, text
from . import last_digit


def check(block, where, context, document=None):
    program = context.program
    status, printed, _ = run(context.emulator() + [program], where,
                                timeout=context.allowed(5))
    printed = text(printed)
    if context.tools.get("windows"):  # where text streams end lines in CR LF
        printed = printed.replace("\r\n", "\n")
    if printed == block["text"] and status == 0:
        return
    if document and status == 0 and rewrite.wanted():
        rewrite.block(document, block["line"], printed)
        return
    raise Failure(where, "{} exited with {} and printed what the block does not show"
                  .format(program, status),
                  diff.unified(block["text"], printed, "as written", "as printed"))


def wrong_copy(text):
    return last_digit(text)
