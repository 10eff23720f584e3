"""```gdb: a gdb session, replayed against the debug build, as gdb -q
answers it, each command echoed as +command so that its answer can be
told apart."""

from . import debugger


def check(context):
    gdb = debugger.tool(context, "gdb")
    return debugger.replay(context.block, context.where, context, "gdb",
                           [gdb, "-nx", "-q", "-ex", "set trace-commands on"], "+", first=1)


wrong_copies = debugger.wrong_copies
