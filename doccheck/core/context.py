"""What a check is given: the tools this build found, as CMake wrote them
to tools.json, the source folder, and the block or picture to check."""

import json
import os
import shutil

from .failure import Skip, TurnedOff


class Context:
    def __init__(self, tools_file, source_dir=None, program=None):
        tools = {}
        if tools_file:
            with open(tools_file, encoding="utf-8") as file:
                tools = json.load(file)
        self.tools = tools
        self.source_dir = source_dir or tools.get("source_dir", ".")
        self.program = program or tools.get("program")
        self.scratch = None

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
