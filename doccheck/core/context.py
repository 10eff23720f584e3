"""What every check is given: the options it was run with (the document,
its line, the tables, the root), the tools that this build found, as CMake
wrote them to tools.json, and, for a block's check, the block. Every check
is check(context), and returns its problems (core/failure.py)."""

import json
import os
import shutil

from .failure import Skip, TurnedOff


class Context:
    def __init__(self, tools_file=None, source_dir=None, program=None, given=None, **values):
        tools = {}
        if tools_file:
            with open(tools_file, encoding="utf-8") as file:
                tools = json.load(file)
        self.tools = tools
        self.source_dir = source_dir or tools.get("source_dir", ".")
        self.program = program or tools.get("program")
        # The block, and the document to write it back to (SWAP_DEMO_OVERWRITE).
        self.block = None
        self.write_back = None
        self.given = given
        for name, value in values.items():
            setattr(self, name, value)

    def __getattr__(self, name):
        # An option, as given; None where it was not.
        if name == "given" or name.startswith("__"):
            raise AttributeError(name)
        given = self.__dict__.get("given")
        return getattr(given, name, None) if given is not None else None

    def but(self, **values):
        """The same context with some values replaced: a wrong copy's."""
        copy = Context.__new__(Context)
        copy.__dict__.update(self.__dict__)
        copy.__dict__.update(values)
        return copy

    @property
    def where(self):
        """"document:line" of the block or picture checked."""
        return "{}:{}".format(self.document, self.line)

    def tool(self, name):
        """A tool's path, or "" where this build has none."""
        return self.tools.get(name) or ""

    def debugger(self, name):
        """This build's gdb or lldb. Where the build names none, its checks
        are skipped: on a cross build, whose program this machine's
        debugger cannot run, or where there is none; but where the build is
        native and the debugger is on PATH, they were turned off where they
        can run, and fail."""
        debugger = self.tool(name)
        if debugger:
            return debugger
        if self.tools.get("cross"):
            raise Skip("The program is built for another system, which this machine's {} "
                       "cannot run".format(name))
        found = shutil.which(name)
        if found:
            raise TurnedOff("{} is here ({}), but this native build names none in its "
                            "tools.json, so its {} checks are turned off: configure the build "
                            "again to find it".format(name, found, name))
        raise Skip("There is no {} here (on Debian: apt install {})".format(name, name))

    def build_folder(self):
        """The build folder, which the transcripts' commands call build/:
        none on a cross build, whose programs do not run here, and then
        their checks are skipped; a native build always has one."""
        folder = self.tool("build_folder")
        if folder:
            return folder
        if self.tools.get("cross"):
            raise Skip("The commands run a program built for another system")
        raise TurnedOff("this native build names no build folder in its tools.json, so the "
                        "transcripts that run build/ are turned off")

    def emulator(self):
        return [part for part in self.tools.get("emulator", []) if part]

    def allowed(self, seconds):
        """How long a run of a program of this build may take: longer
        through an emulator (wine, qemu), which starts a program slowly."""
        return seconds * 6 if self.emulator() else seconds

    def path(self, relative):
        return os.path.join(self.source_dir, relative)
