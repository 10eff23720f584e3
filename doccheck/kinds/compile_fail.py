"""```cpp compile_fail: a program that the project's compiler, with the
project's flags, refuses with an error, not merely a warning."""

import os
import shutil
import tempfile

from ..core.failure import Failure, Skip, caught
from ..core.run import run, text


def check(context):
    return caught(compile_, context.block, context.where, context)


def compile_(block, where, context):
    compiler = [part for part in context.tools.get("compiler", []) if part]
    if not compiler or not shutil.which(compiler[0]):
        raise Skip("There is no C++ compiler named for this build")
    only_check = "/Zs" if os.path.basename(compiler[0]).lower() in ("cl", "cl.exe") else "-fsyntax-only"
    folder = tempfile.mkdtemp(prefix="compile_fail.")
    try:
        with open(os.path.join(folder, "x.cpp"), "w", encoding="utf-8") as file:
            file.write(block["text"])
        status, out, err = run(compiler + [only_check, "x.cpp"], where, cwd=folder)
    finally:
        shutil.rmtree(folder)
    said = text(out) + text(err)
    if status == 0 or "error" not in said:
        raise Failure(where, "{} compiles the program that the block says it refuses "
                      "(status {}):\n{}".format(" ".join(compiler), status, said))


def wrong_copy(text):
    return "int main() {}\n"
