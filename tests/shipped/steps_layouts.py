"""swap_demo_steps finds its modules and the page's template from its own
real folder, in each layout that it runs from: the source tree, a prefix
as cmake --install and the packages lay it out (bin/, and
share/swap-demo/steps/ beside it), and a link to either from another
folder, as a learner puts one on PATH. In each, asked for a file that is
not there, it must get as far as reading the file: a module or the
template not found would be said first. The prefix is made here, from
the source tree's files, so that no build is needed.

    steps_layouts.py --root SOURCE_TREE
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

INSTALLED = os.path.join("share", "swap-demo", "steps")


def layouts(root, folder):
    """(layout, the command to run) of each layout, made in the folder."""
    source = os.path.join(root, "steps", "swap_demo_steps")
    prefix = os.path.join(folder, "prefix")
    os.makedirs(os.path.join(prefix, "bin"))
    os.makedirs(os.path.join(prefix, INSTALLED))
    installed = os.path.join(prefix, "bin", "swap_demo_steps")
    shutil.copy2(source, installed)
    for name in ("says.py", "gdb_trace.py"):
        shutil.copy2(os.path.join(root, "steps", name), os.path.join(prefix, INSTALLED))
    shutil.copy2(os.path.join(root, "doc", "steps.html.in"), os.path.join(prefix, INSTALLED))
    links = os.path.join(folder, "on-path")
    os.makedirs(links)
    os.symlink(source, os.path.join(links, "from-source"))
    os.symlink(installed, os.path.join(links, "from-prefix"))
    return [("the source tree", source), ("a prefix", installed),
            ("a link to the source tree", os.path.join(links, "from-source")),
            ("a link to a prefix", os.path.join(links, "from-prefix"))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", required=True)
    arguments = parser.parse_args()
    faults = []
    with tempfile.TemporaryDirectory(prefix="steps-layouts.") as folder:
        missing = os.path.join(folder, "missing.cpp")
        for layout, command in layouts(os.path.abspath(arguments.root), folder):
            done = subprocess.run([sys.executable, "-S", command, missing], capture_output=True,
                                  text=True, timeout=30, stdin=subprocess.DEVNULL)
            said = done.stderr.strip()
            if done.returncode != 1 or said.split("\n")[-1:] != [
                    f"swap_demo_steps: cannot read {missing}: [Errno 2] No such file or "
                    f"directory: '{missing}'"]:
                faults.append(f"from {layout} ({command}), status {done.returncode}: {said}")
        leftovers = [top for top, folders, _ in os.walk(folder) if "__pycache__" in folders]
        if leftovers:
            faults.append("a bytecode cache was written in " + ", ".join(leftovers))
    if faults:
        sys.exit("swap_demo_steps does not find its files:\n" + "\n".join(faults))
    print("swap_demo_steps finds its modules and template from each layout")


if __name__ == "__main__":
    main()
