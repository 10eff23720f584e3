"""```output: what the program above prints, or else swap_demo: every byte,
and exit status 0."""

from ..core import diff, rewrite
from ..core.failure import Problem
from ..core.run import run, text


def compare(document, fence, written, printed, status, program="the program"):
    """The problems of a block whose fence is on line `fence`, written as
    `written`, of a program that printed `printed` and exited with
    `status`: none when every byte is the same and the status is 0."""
    problems = []
    if printed != written:
        shown, got = diff.split(written), diff.split(printed)
        line, hunks = diff.at_lines(diff.pairs(shown, got), shown, got,
                                    list(range(fence + 1, fence + 1 + len(shown))),
                                    fence + 1 + len(shown))
        problems.append(Problem(document, line, "{} printed what the block does not show"
                                .format(program), "--- {} as written\n+++ as printed\n{}".format(
                                    document, hunks)))
    if status != 0:
        problems.append(Problem(document, fence, "{} exited with {}, where the block says "
                                "that it succeeds (0)".format(program, status)))
    return problems


def check(context):
    block, where, document = context.block, context.where, context.write_back
    program = context.program
    status, printed, _ = run(context.emulator() + [program], where,
                             timeout=context.allowed(5))
    printed = text(printed)
    if context.tools.get("windows"):  # where text streams end lines in CR LF
        printed = printed.replace("\r\n", "\n")
    name, _, fence = where.rpartition(":")
    problems = compare(name, int(fence), block["text"], printed, status, program)
    if problems and document and status == 0 and rewrite.wanted():
        rewrite.block(document, block["line"], printed)
        return []
    return problems

