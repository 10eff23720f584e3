"""What a check is given: the tools this build found, as CMake wrote them
to tools.json, the source folder, and the block or picture to check."""

import json
import os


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

    def emulator(self):
        return [part for part in self.tools.get("emulator", []) if part]

    def allowed(self, seconds):
        """How long a run of a program of this build may take: longer
        through an emulator (wine, qemu), which starts a program slowly."""
        return seconds * 6 if self.emulator() else seconds

    def path(self, relative):
        return os.path.join(self.source_dir, relative)
