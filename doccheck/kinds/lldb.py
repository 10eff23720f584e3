"""```lldb: an lldb session, replayed against the debug build."""

from . import debugger


def check(context):
    lldb = debugger.tool(context, "lldb")
    return debugger.replay(context.block, context.where, context, "lldb",
                           [lldb, "--no-lldbinit", "--batch"], "(lldb) ", first=0)


wrong_copies = debugger.wrong_copies
