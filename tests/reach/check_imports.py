"""What the program can reach, against the list of what it may.

Every symbol that main.cpp's object refers to, and every one that the linked
program imports from a shared library, must match a line of the list: a
program that read its environment, a terminal or standard input would need
a function that the list does not hold (getenv, isatty, std::cin, ...).

Usage: check_imports.py --nm NM --demangler C++FILT --allowed LIST
           [--object FILE]... [--program FILE]...
"""
import argparse
import fnmatch
import pathlib
import subprocess
import sys


def run(command, given=None):
    return subprocess.run(command, input=given, check=True, capture_output=True,
                          text=True).stdout


def undefined_symbols(nm, demangler, path, dynamic):
    """The names, demangled and without their version, that `path` takes
    from elsewhere. One demangler for every nm: LLVM's nm leaves a dynamic
    symbol mangled, and spells some names otherwise than GNU's."""
    printed = run([nm, "--undefined-only"] + (["-D"] if dynamic else []) + [path])
    mangled = []
    for line in printed.splitlines():
        # "                 U name@VERSION": the type, then the name.
        fields = line.split(None, 1)
        if len(fields) == 2:
            mangled.append(fields[1].split("@", 1)[0].strip())
    return set(run([demangler], "\n".join(mangled) + "\n").splitlines()) - {""}


def allowed_patterns(path):
    """The list's lines, less comments and blank lines: each a name, or a
    pattern with * for the sanitizers' many entry points."""
    lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    return [line for line in lines if line.strip() and not line.startswith("#")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--nm", required=True)
    parser.add_argument("--demangler", required=True)
    parser.add_argument("--allowed", required=True)
    parser.add_argument("--object", action="append", default=[])
    parser.add_argument("--program", action="append", default=[])
    arguments = parser.parse_args()
    patterns = allowed_patterns(arguments.allowed)
    files = [(path, False) for path in arguments.object]
    files += [(path, True) for path in arguments.program]
    wrong = []
    for path, dynamic in files:
        names = undefined_symbols(arguments.nm, arguments.demangler, path, dynamic)
        if not names:
            wrong.append(f"{path}: {arguments.nm} lists nothing that it takes from elsewhere")
        for name in sorted(names):
            if not any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns):
                what = "imports" if dynamic else "refers to"
                wrong.append(f"{path} {what} {name}, which {arguments.allowed} does not list")
    if wrong:
        print("\n".join(wrong), file=sys.stderr)
        print("The program reads nothing and writes only its two lines: a new "
              "name here is a new way for it to reach the system. Add it to "
              "the list only if it is meant to be.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
