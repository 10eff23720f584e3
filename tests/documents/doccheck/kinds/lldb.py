"""```lldb: an lldb session, replayed against the debug build."""

from . import debugger

PATTERN = (r"^(\([^)]*\) \$[0-9]+ = |-> +[0-9]+|\*? *frame #[0-9]+: "
           r"|Before swap|After  swap|Process [0-9]+ exited)")


def check(block, where, context, document=None):
    debugger.replay(block, where, context, "lldb", PATTERN, first=0)


wrong_copy = debugger.wrong_copy
