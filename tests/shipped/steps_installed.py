"""swap_demo_steps as cmake --install puts it, run as a learner runs it:
started by its own first line, from a folder of the learner's, on a small
file there, with no -o. It must find its modules and the page's template
from where it is installed, and write the page beside the file: a page
whose steps start in the file's main and enter the function that main
calls. Exits 77, which CTest shows as skipped, where there is no gdb or
no compiler to make a page with.

    steps_installed.py --command BIN/swap_demo_steps --folder SCRATCH
        --compiler CXX --gdb GDB
"""
import argparse
import html
import json
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
PROGRAM = """\
#include <iostream>

int twice(int x) {
    return 2 * x;
}

int main() {
    int n = twice(21);
    std::cout << n << '\\n';
}
"""


def steps_of(page):
    """The steps that the page holds, read from its JSON block."""
    found = re.search(r'<script type="application/json" id="steps">(.*?)</script>', page,
                      re.DOTALL)
    if not found:
        sys.exit("the page holds no steps")
    return json.loads(found[1])["steps"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--command", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--compiler", default="")
    parser.add_argument("--gdb", default="")
    arguments = parser.parse_args()
    # A gdb that the build did not find, but that is here now, is used.
    arguments.gdb = arguments.gdb or shutil.which("gdb") or ""
    for tool, what in ((arguments.gdb, "gdb"), (arguments.compiler, "a C++ compiler")):
        if not tool or not shutil.which(tool):
            print(f"skipped: swap_demo_steps needs {what}, and there is none here")
            sys.exit(SKIP)

    shutil.rmtree(arguments.folder, ignore_errors=True)
    os.makedirs(arguments.folder)
    with open(os.path.join(arguments.folder, "twice.cpp"), "w", encoding="utf-8") as file:
        file.write(PROGRAM)
    environment = dict(os.environ, CXX=arguments.compiler, GDB=arguments.gdb)
    try:
        done = subprocess.run([arguments.command, "twice.cpp"], cwd=arguments.folder,
                              env=environment, capture_output=True, text=True, timeout=60)
    except OSError as error:
        sys.exit(f"the installed swap_demo_steps cannot be run: {error}")
    sys.stderr.write(done.stderr)
    if done.returncode != 0:
        sys.exit(f"the installed swap_demo_steps failed with status {done.returncode}")
    written = os.path.join(arguments.folder, "twice.html")
    if not os.path.isfile(written):
        sys.exit(f"the installed swap_demo_steps wrote no page beside twice.cpp: {done.stdout}")
    with open(written, encoding="utf-8") as file:
        page = file.read()

    faults = []
    if "<code>twice.cpp</code>" not in page:
        faults.append("the page's title does not name twice.cpp")
    if html.escape(PROGRAM, quote=False) not in page:
        faults.append("the page does not hold the file's source")
    steps = steps_of(page)
    first = [frame["function"] for frame in steps[0]["frames"]] if steps else []
    if first != ["main"]:
        faults.append(f"the first step's frames are {first}, not main's alone")
    if not any([frame["function"] for frame in step["frames"]] == ["main", "twice"]
               for step in steps):
        faults.append("no step stands in twice, called from main")
    if faults:
        sys.exit("; ".join(faults))
    print(f"{written}: {len(steps)} steps, from main into twice")


if __name__ == "__main__":
    main()
