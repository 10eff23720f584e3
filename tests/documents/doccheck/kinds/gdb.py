"""```gdb: a gdb session, replayed against the debug build."""

from . import debugger

PATTERN = (r"^(\$[0-9]+ = |[0-9]+\t|#[0-9]+ |Breakpoint [0-9]+, |main \(\) at "
           r"|Before swap|After  swap|\[Inferior )")


def check(block, where, context, document=None):
    debugger.replay(block, where, context, "gdb", PATTERN, first=1)


wrong_copy = debugger.wrong_copy
