# Run by gdb, never imported: gdb -nx -batch -x gdb_trace.py PROGRAM, with
# SWAP_DEMO_TRACE_INTO naming the JSON file to write (doccheck trace starts
# it so: see trace.py beside this file). The program is stepped a line at
# a time from main's first line until main has returned, and at every stop
# the trace records the line gdb stands at, the frames of the program's own
# source file, outermost first, each with the number of the call that made
# it (main's is 1, and each call after it one more), each variable's type,
# address and value
# (None where it is not yet alive, and where it is alive but was declared
# without a value and is still unset, which "unset" marks) and what a
# pointer or a reference leads
# to, and the output written so far; then the program runs to its exit, and
# a last stop has no line and no frame, the status that it exited with and
# all that it wrote. The program's standard output is a terminal, as where
# a learner runs it, so that the C library writes out each line as it ends
# and the output so far is what a terminal shows at that stop (see
# Terminal); its standard error is gdb's, and not output. Its standard
# input is /dev/null, and a read from it stops the trace, at the line that
# reads: a catchpoint on the system call read, where the kernel's
# /proc/PID/syscall says that its file descriptor is 0 (see ReadsInput).
#
# The trace ends early, at the last stop that it could record, where a
# variable has a type that the page does not draw (it draws int, bool and
# char, const or not, pointers and references to those and to pointers,
# and arrays of int), or, when SWAP_DEMO_TRACE_STOPS is set, once it holds
# that many stops, or where a signal stops the program (SIGSEGV, as a write
# through a null pointer gives, or SIGABRT); then "stopped" says why, in
# the trace and on its last stop, and the program is killed.
#
# Where gdb attaches to a program that an emulator has started and stopped
# at its first instruction (.ci/arm64.d/gdb), SWAP_DEMO_TRACE_ATTACHED is
# set: the program is continued to main instead of run, and its output,
# which the emulator keeps, is unknown (None) at every stop.
import json
import os
import shlex
import select
import signal
import threading
import tty

import gdb

into = os.environ["SWAP_DEMO_TRACE_INTO"]
attached = bool(os.environ.get("SWAP_DEMO_TRACE_ATTACHED"))
most = int(os.environ.get("SWAP_DEMO_TRACE_STOPS") or 0) or None
# The program runs in the environment that it would have without this script.
gdb.execute("unset environment SWAP_DEMO_TRACE_INTO")
gdb.execute("unset environment SWAP_DEMO_TRACE_ATTACHED")
gdb.execute("unset environment SWAP_DEMO_TRACE_STOPS")
gdb.execute("set pagination off")
gdb.execute("set confirm off")

source = gdb.lookup_global_symbol("main").symtab.fullname()


def ours(frame):
    """The frame's line in the program's source file, or None when it runs
    elsewhere."""
    sal = frame.find_sal()
    if sal.symtab is None or sal.symtab.fullname() != source:
        return None
    return sal


class Undrawn(Exception):
    """A variable of a type that the page does not draw."""

    def __init__(self, name, kind):
        super().__init__(name, kind)
        self.name, self.kind = name, kind


def drawn(kind):
    """Whether the page draws a value of this type."""
    kind = kind.strip_typedefs()
    while kind.code in (gdb.TYPE_CODE_PTR, gdb.TYPE_CODE_REF):
        kind = kind.target().strip_typedefs()
    if kind.code == gdb.TYPE_CODE_ARRAY:
        element = kind.target().strip_typedefs().unqualified()
        return element.code == gdb.TYPE_CODE_INT and element.name == "int"
    return kind.code in (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_BOOL, gdb.TYPE_CODE_CHAR)


def value_of(value):
    """A value as JSON: an int, a bool, a char as its one character, a
    pointer as its address in hex, an array as the list of its elements, a
    reference as the value it refers to."""
    kind = value.type.strip_typedefs()
    if kind.code == gdb.TYPE_CODE_REF:
        return value_of(value.referenced_value())
    if kind.code == gdb.TYPE_CODE_PTR:
        return hex(int(value))
    if kind.code == gdb.TYPE_CODE_ARRAY:
        low, high = kind.range()
        return [value_of(value[index]) for index in range(low, high + 1)]
    if kind.code == gdb.TYPE_CODE_BOOL:
        return bool(value)
    if kind.code == gdb.TYPE_CODE_CHAR or kind.code == gdb.TYPE_CODE_INT and \
            kind.unqualified().name in ("char", "signed char", "unsigned char"):
        return chr(int(value) & 0xff)
    return int(value)


def leads(kind):
    """"points_at" for a pointer, "refers_to" for a reference, else None."""
    code = kind.strip_typedefs().code
    return {gdb.TYPE_CODE_PTR: "points_at", gdb.TYPE_CODE_REF: "refers_to"}.get(code)


def lives(symbol, line, state):
    """Whether a local is alive at this stop of its frame, from the line of
    the frame's stop before (state["line"], None at its first) and whether
    it was alive there (state["alive"]). A declaration with code is a stop
    of its own: the local lives from the stop after it, and starts again,
    not yet alive, where its line is reached from above (a loop's body
    runs it again; the line of a `for` that declares it, reached from below
    once the body has run, keeps it). A declaration without code, `int x;`,
    has no stop: the local lives once a stop lies past its line."""
    before, was = state["line"], symbol.name in state["alive"]
    if symbol.symtab.linetable().has_line(symbol.line):
        if before is None or line == symbol.line and before < line:
            return False
        return was or before == symbol.line
    # gdb's first stop in a frame is past the lines above it that make no
    # code: `int *p;` there is alive already.
    return was or (symbol.line if before is None else before) <= symbol.line < line


def variables(frame, line, state, runs):
    """The frame's parameters, then its locals in the order they are
    declared. A local whose declaration has not run yet holds leftover
    bits, which nothing fixes: its value is None (see lives()). So does one
    declared without a value, `int *p;`, alive but "unset" until its bits
    differ from those that it held at its first stop alive (an assignment
    of the very bits that it held goes unseen). A frame that waits on a
    call (not `runs`) keeps its locals as they were."""
    found = []
    block = frame.block()
    while block is not None:
        found += [s for s in block if s.is_argument or s.is_variable]
        if block.function is not None:
            break
        block = block.superblock
    found.sort(key=lambda s: (not s.is_argument, s.line))
    shown = []
    unset = {}  # the unset locals' leftover bits, by name
    for symbol in found:
        if not drawn(symbol.type):
            raise Undrawn(symbol.name, str(symbol.type))
        value = frame.read_var(symbol)
        alive = symbol.is_argument or (lives(symbol, line, state) if runs
                                       else symbol.name in state["alive"])
        kind = leads(symbol.type)
        entry = {"name": symbol.name, "type": str(symbol.type),
                 # A reference has no address of its own in C++.
                 "address": None if kind == "refers_to" else hex(int(value.address)),
                 "value": value_of(value) if alive else None}
        if alive and not symbol.is_argument and \
                not symbol.symtab.linetable().has_line(symbol.line):
            left = state["unset"].get(symbol.name) if symbol.name in state["alive"] \
                else entry["value"]
            if left is not None and (left == entry["value"] or not runs):
                unset[symbol.name] = left
                entry["value"], entry["unset"] = None, True
        if kind == "points_at":
            entry[kind] = entry["value"]  # an address here; named in name_targets()
        elif kind == "refers_to":
            entry[kind] = hex(int(value.referenced_value().address)) if alive else None
            if symbol.type.strip_typedefs().target().strip_typedefs().code == gdb.TYPE_CODE_PTR:
                # A reference to a pointer points where the pointer does.
                entry["points_at"] = entry["value"]
        array = symbol.type.strip_typedefs()
        if array.code == gdb.TYPE_CODE_ARRAY:
            # Where each element is, for the pointers that lead to one.
            entry["elements"] = [hex(int(value[index].address))
                                 for index in range(array.range()[0], array.range()[1] + 1)]
        shown.append(entry)
    if runs:
        state["line"] = line
        state["alive"] = {entry["name"] for entry in shown
                          if entry["value"] is not None or entry.get("unset")}
        state["unset"] = unset
    return shown


def stack(frame):
    """The frame and those that called it, innermost first."""
    while frame is not None:
        yield frame
        frame = frame.older()


# What each frame of the stop before, outermost first, had: its function,
# its call, its line and the locals alive there (see lives()).
STATES = []
# The number of the call that made each frame that stands, outermost first.
CALLS = [1]
MADE = [1]  # the calls made so far, main's among them


class Entry(gdb.Breakpoint):
    """At a function's first instruction, which only a call runs (a loop
    of its body goes back no further than its first line): the frame
    that stands there is a new one, the call after the last, though it
    takes the place of one of the same function that returned between two
    stops, as `f(1) + f(2)` makes it. It never stops the program."""

    def stop(self):
        depth = sum(1 for frame in stack(gdb.newest_frame()) if ours(frame) is not None) - 1
        MADE[0] += 1
        CALLS[depth:] = [MADE[0]]
        return False


def frames():
    """The program's own frames, outermost first."""
    own = [frame for frame in stack(gdb.newest_frame()) if ours(frame) is not None]
    own.reverse()
    del STATES[len(own):]
    found = []
    for depth, frame in enumerate(own):
        call = CALLS[depth] if depth < len(CALLS) else None
        if depth < len(STATES) and (STATES[depth]["function"], STATES[depth]["call"]) != \
                (frame.name(), call):
            del STATES[depth:]  # one frame returned and another called in one step
        if depth == len(STATES):
            STATES.append({"function": frame.name(), "call": call, "line": None, "alive": set(),
                           "unset": {}})
        line = ours(frame).line
        found.append({"function": frame.name(), "call": call, "line": line,
                      "variables": variables(frame, line, STATES[depth], frame == own[-1])})
    return found


def name_targets(steps):
    """Each pointer's target, and each reference's, by the address that it
    holds: the variable there, by its function and its name, with the
    index of the element where it is one of an array's; None where no
    variable of the trace is there (a null pointer, or the library's
    memory). A pointer that holds the address of a variable that an earlier
    stop had and this one has not, whose frame is gone, is "dangling",
    with that variable named."""
    had = {}
    for step in steps:
        where = {}
        for frame in step["frames"]:
            for variable in frame["variables"]:
                at = {"frame": frame["function"], "name": variable["name"]}
                # An array's first element before the array, which shares
                # its address: a pointer that an array decayed to leads there.
                for index, address in enumerate(variable.get("elements", [])):
                    where.setdefault(address, dict(at, index=index))
                if variable["address"] is not None:
                    where.setdefault(variable["address"], at)
        for frame in step["frames"]:
            for variable in frame["variables"]:
                variable.pop("elements", None)
                for kind in ("points_at", "refers_to"):
                    if variable.get(kind) is not None:
                        address = variable[kind]
                        variable[kind] = where.get(address)
                        if variable[kind] is None and address in had:
                            variable["dangling"] = had[address]
        for address, at in where.items():
            had.setdefault(address, at)


class ReadsInput(gdb.Function):
    """$_reads_input(): whether the system call that the program stands
    at reads its standard input, file descriptor 0. Linux gives a stopped
    process's system call, its number and then its arguments, in
    /proc/PID/syscall, on every machine alike, so that no register of one
    is named."""

    def __init__(self):
        super().__init__("_reads_input")

    def invoke(self):
        with open(syscall_file(), encoding="ascii") as call:
            fields = call.read().split()
        return len(fields) > 1 and int(fields[1], 16) == 0


def syscall_file():
    return "/proc/{}/syscall".format(gdb.selected_inferior().pid)


def catch_input():
    """A catchpoint that stops the program where it reads its standard
    input, where gdb catches system calls and the kernel shows them in
    /proc; None elsewhere."""
    try:
        with open(syscall_file(), encoding="ascii"):
            pass
        gdb.execute("catch syscall read", to_string=True)
    except (OSError, gdb.error):
        return None
    ReadsInput()
    catchpoint = gdb.breakpoints()[-1]
    catchpoint.condition = "$_reads_input()"
    return catchpoint


def own_functions():
    """The functions defined in the program's source file, by name."""
    symtab = gdb.lookup_global_symbol("main").symtab
    found = {}
    for block in (symtab.global_block(), symtab.static_block()):
        found.update((symbol.name, symbol) for symbol in block
                     if symbol.is_function and symbol.symtab.fullname() == source)
    return [found[name] for name in sorted(found)]


def signalled(name):
    """Why the trace stops where a signal stopped the program: its name and,
    where this system's C library knows it, what it means."""
    try:
        meaning = signal.strsignal(signal.Signals[name])
    except (KeyError, ValueError):
        meaning = None
    return dict({"why": "signal", "signal": name}, **({"meaning": meaning} if meaning else {}))


class Terminal:
    """A pseudo-terminal for the program's standard output. Its C library
    then buffers that output by lines, as in a learner's terminal, and not
    by blocks of some kilobytes, as it does for a file: a line that ends
    with '\n' shows at the stop after it, as one that ends with std::endl
    does, and a prompt with no newline shows once it is flushed. Raw mode,
    so that the terminal hands on the bytes as written: its usual settings
    would write each '\n' as "\r\n". A thread takes what the program
    writes as it comes, so that a line whose run writes more than the
    terminal holds does not wait on a reader; and at each stop, written()
    takes the rest, which the kernel has all passed on by then (a read of
    the terminal's other side waits for the bytes already written to its
    side), so that the output of a stop is all that the program wrote
    before it. gdb keeps the GIL only while it runs Python code, so the
    thread reads while gdb steps."""

    def __init__(self):
        try:
            self.reader, self.side = os.openpty()
        except OSError as error:
            raise gdb.GdbError("no pseudo-terminal for the program's output ({}): is /dev/pts "
                               "mounted?".format(error)) from None
        tty.setraw(self.side)
        os.set_blocking(self.reader, False)
        self.name = os.ttyname(self.side)
        self.bytes = bytearray()
        self.lock = threading.Lock()
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.drain, daemon=True)
        # gdb learns of the program's stops by signals (SIGCHLD) that its
        # own thread must take: one that this thread took would leave gdb
        # waiting for ever. A thread keeps the mask that it starts under.
        kept = signal.pthread_sigmask(signal.SIG_BLOCK, signal.valid_signals())
        try:
            self.thread.start()
        finally:
            signal.pthread_sigmask(signal.SIG_SETMASK, kept)

    def take(self):
        """Appends all that can be read now; the caller holds the lock."""
        while True:
            try:
                chunk = os.read(self.reader, 65536)
            except BlockingIOError:
                return
            if not chunk:
                return
            self.bytes += chunk

    def drain(self):
        while not self.done.is_set():
            select.select([self.reader], [], [], 0.05)
            with self.lock:
                self.take()

    def written(self):
        with self.lock:
            self.take()
            return self.bytes.decode("utf-8")

    def close(self):
        self.done.set()
        self.thread.join()
        os.close(self.reader)
        os.close(self.side)


terminal = None if attached else Terminal()


def written():
    """The output so far, as the terminal shows it; None where the
    emulator keeps it."""
    return None if terminal is None else terminal.written()


try:
    gdb.execute("break main", to_string=True)
    if attached:
        gdb.execute("continue", to_string=True)
    else:
        # The terminal is the program's standard output alone: its input
        # stays /dev/null, and no terminal waits on a read (catch_input).
        gdb.execute("run > " + shlex.quote(terminal.name) + " < /dev/null", to_string=True)
    gdb.execute("delete", to_string=True)
    # `next` runs a line, calls and all, but stops at a breakpoint: one at
    # each of the program's own functions enters those, as `step` would,
    # while the library's are run whole (a gdb attached to an emulator
    # cannot always unwind out of a library's function that it stepped into).
    for function in own_functions():
        gdb.Breakpoint(function.name, internal=True)
        Entry("*{:#x}".format(int(function.value().address)), internal=True)
    reads = None if attached else catch_input()
    caught = []
    # The signals that stopped the program, but the one that gdb's own
    # breakpoints and steps raise.
    received = []

    def stopped_by(event):
        caught.append(reads is not None and reads in getattr(event, "breakpoints", []))
        if isinstance(event, gdb.SignalEvent) and event.stop_signal != "SIGTRAP":
            received.append(event.stop_signal)

    gdb.events.stop.connect(stopped_by)
    steps = []
    stopped = None
    while gdb.selected_inferior().pid:
        frame = gdb.newest_frame()
        sal = ours(frame)
        if caught and caught[-1]:
            stopped = {"why": "input"}
            break
        if received:
            stopped = signalled(received[-1])
            break
        if sal is None:
            break  # main has returned, into the C library
        # The start of a line is a stop, as gdb's own `step` shows it; back
        # from a call, the line that made it goes on to its end.
        if sal.pc == frame.pc():
            if most is not None and len(steps) == most:
                stopped = {"why": "stops", "stops": most}
                break
            try:
                steps.append({"line": sal.line, "frames": frames(), "output": written()})
            except Undrawn as undrawn:
                stopped = {"why": "type", "name": undrawn.name, "type": undrawn.kind}
                break
        gdb.execute("next", to_string=True)
    if stopped is None and gdb.selected_inferior().pid:
        # Past main, the C library flushes and exits; gdb keeps the status.
        gdb.execute("continue", to_string=True)
        if gdb.selected_inferior().pid:
            if not received:
                raise gdb.GdbError("the program stopped after main returned, and did not exit")
            stopped = signalled(received[-1])
    if stopped is not None:
        if steps:
            steps[-1]["stopped"] = stopped
        gdb.execute("kill", to_string=True)
    else:
        steps.append({"line": None, "exit_status": int(gdb.parse_and_eval("$_exitcode")),
                      "frames": [], "output": written()})
finally:
    if terminal is not None:
        terminal.close()
name_targets(steps)
with open(into, "w", encoding="utf-8") as trace:
    json.dump(dict({"source": source, "steps": steps},
                   **({"stopped": stopped} if stopped else {})), trace, indent=1)
