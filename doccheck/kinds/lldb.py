"""```lldb: an lldb session, replayed against the debug build."""

from . import debugger


def check(block, where, context, document=None):
    lldb = debugger.tool(context, "lldb")
    debugger.replay(block, where, context, "lldb", [lldb, "--no-lldbinit", "--batch"],
                    "(lldb) ", first=0)


wrong_copies = debugger.wrong_copies
