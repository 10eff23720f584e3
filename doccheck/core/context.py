"""What every check is given: the options it was run with (the document,
its line, the tables, the root), the tools that this build found, as CMake
wrote them to tools.json, and, for a block's check, the block. Every check
is check(context), and returns its problems (core/failure.py)."""

import json
import os


class Context:
    def __init__(self, tools_file=None, source_dir=None, program=None, given=None, **values):
        tools = {}
        if tools_file:
            with open(tools_file, encoding="utf-8") as file:
                tools = json.load(file)
        self.tools = tools
        self.source_dir = source_dir or tools.get("source_dir", ".")
        self.program = program or tools.get("program")
        self.scratch = None
        # The block, and the document to write it back to (SWAP_DEMO_OVERWRITE).
        self.block = None
        self.write_back = None
        self.given = given
        for name, value in values.items():
            setattr(self, name, value)

    def __getattr__(self, name):
        # An option, as given; None where it was not.
        if name == "given":
            return None
        return getattr(self.given, name, None) if self.given is not None else None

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

    def emulator(self):
        return [part for part in self.tools.get("emulator", []) if part]

    def allowed(self, seconds):
        """How long a run of a program of this build may take: longer
        through an emulator (wine, qemu), which starts a program slowly."""
        return seconds * 6 if self.emulator() else seconds

    def path(self, relative):
        return os.path.join(self.source_dir, relative)
