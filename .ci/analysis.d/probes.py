"""Each warning and sanitizer flag of the given presets held by a probe of
probes.txt, made with the flags that the preset compiles main.cpp with.

Usage: python3 -S probes.py PRESET..., from the project's root, each preset
configured in build/PRESET. Prints a line for each probe run, the failures
last, and fails if there is one.
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path
from typing import NamedTuple

HERE = Path(__file__).resolve().parent
TABLE = HERE / "probes.txt"
PROBES = HERE / "probes"

# The flags that a probe must hold: warnings and sanitizers.
HELD = re.compile(r"-W|-f(no-)?sanitize")
# A flag that names a list of sanitizers, which the compilers take one at a
# time as well: -fsanitize=address,undefined is -fsanitize=address
# -fsanitize=undefined.
LIST = re.compile(r"(-f(?:no-)?sanitize(?:-recover)?=)(.+)")
# The program's own object, whose compile command the probes are given.
OBJECT = "CMakeFiles/swap_demo.dir/main.cpp.o"
# What each sanitizer probe prints once it is past its error.
END = "ran to its end"
# How long a probe's compile or run may take.
TIMEOUT = 60


class Row(NamedTuple):
    preset: str
    flag: str
    probe: str
    # "error", or the report that a sanitizer stops the probe with.
    report: str | None
    # Per compiler, the flags taken out with the row's own.
    also: dict[str, list[str]]


def read_table(path: Path) -> list[Row]:
    rows = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = [cell.strip() for cell in line.split("|")]
        if len(cells) != 5:
            raise SystemExit(f"{path}:{number}: not five cells: {line}")
        preset, flag, probe, outcome, also = cells
        if outcome == "error":
            report = None
        elif outcome.startswith("stops: "):
            report = outcome.removeprefix("stops: ")
        else:
            raise SystemExit(f"{path}:{number}: no such outcome: {outcome}")
        if not (PROBES / probe).is_file():
            raise SystemExit(f"{path}:{number}: no probe {PROBES / probe}")
        # "Clang -Wconversion; GNU -Wa -Wb": a compiler, then its flags.
        lists = [part.split() for part in also.split(";") if part.strip()]
        rows.append(Row(preset, flag, probe, report, {words[0]: words[1:] for words in lists}))
    return rows


def lineage(name: str) -> set[str]:
    """The configure preset and every preset that it inherits."""
    listed = json.loads(Path("CMakePresets.json").read_text())["configurePresets"]
    presets = {preset["name"]: preset for preset in listed}
    found, waiting = set(), [name]
    while waiting:
        current = waiting.pop()
        if current not in found:
            found.add(current)
            inherits = presets[current].get("inherits", [])
            waiting += [inherits] if isinstance(inherits, str) else inherits
    return found


def one_per_word(words: list[str]) -> list[str]:
    flags = []
    for word in words:
        listed = LIST.fullmatch(word)
        flags += [listed[1] + item for item in listed[2].split(",")] if listed else [word]
    return flags


class Preset(NamedTuple):
    name: str
    compiler_id: str
    compiler: str
    flags: list[str]
    link: list[str]


def read_preset(name: str) -> Preset:
    """What the preset compiles main.cpp with, as its build folder says."""
    build = Path("build") / name
    commands = json.loads((build / "compile_commands.json").read_text())
    for entry in commands:
        words = shlex.split(entry["command"])
        if OBJECT in words:
            break
    else:
        raise SystemExit(f"{name}: {build}/compile_commands.json does not compile {OBJECT}")
    # The compiler, the flags, and -o OBJECT -c SOURCE, in CMake's order.
    compiler, flags = words[0], words[1 : words.index("-o")]
    cache = (build / "CMakeCache.txt").read_text()
    link = re.search(r"^CMAKE_EXE_LINKER_FLAGS:\w+=(.*)$", cache, re.MULTILINE)[1]
    (found,) = build.glob("CMakeFiles/*/CMakeCXXCompiler.cmake")
    compiler_id = re.search(r'set\(CMAKE_CXX_COMPILER_ID "(\w+)"\)', found.read_text())[1]
    return Preset(name, compiler_id, compiler, one_per_word(flags),
                  one_per_word(shlex.split(link)))


class Run(NamedTuple):
    status: int
    output: str
    errors: str


def run(command: list[str], folder: Path) -> Run:
    # The sanitizers as the probes' flags set them, whatever this shell asks.
    environment = {key: value for key, value in os.environ.items()
                   if not key.endswith("SAN_OPTIONS")}
    try:
        done = subprocess.run(command, cwd=folder, env=environment, capture_output=True,
                              text=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return Run(-1, "", f"still running after {TIMEOUT} s")
    return Run(done.returncode, done.stdout, done.stderr)


def probe(preset: Preset, row: Row, kept: bool, folder: Path) -> str | None:
    """None if the probe does what it should with the row's flag kept (or
    taken out); else why not."""
    gone = {row.flag, *row.also.get(preset.compiler_id, [])}
    flags = preset.flags if kept else [flag for flag in preset.flags if flag not in gone]
    link = preset.link if kept else [flag for flag in preset.link if flag not in gone]
    source = str(PROBES / row.probe)
    without = " ".join(sorted(gone)) + " taken out"
    if row.report is None:
        built = run([preset.compiler, *flags, "-o", "probe.o", "-c", source], folder)
        if kept and (built.status == 0 or "-Werror" not in built.errors):
            return (f"{row.probe} compiles with the preset's flags, or fails with no warning "
                    f"made an error:\n{built.errors}")
        if not kept and built.status != 0:
            return (f"{row.probe} does not compile cleanly with {without}, so the flag "
                    f"alone does not refuse it:\n{built.errors}")
        return None
    built = run([preset.compiler, *flags, "-o", "probe", source, *link], folder)
    if built.status != 0:
        return f"{row.probe} could not be built:\n{built.errors}"
    ran = run(["./probe"], folder)
    if kept and (ran.status == 0 or row.report not in ran.errors or END in ran.output):
        return (f"{row.probe} is not stopped by '{row.report}' (status {ran.status}):\n"
                f"{ran.output}{ran.errors}")
    if not kept and (ran.status != 0 or END not in ran.output):
        return (f"{row.probe} does not run to its end with {without}, so the flag alone "
                f"does not stop it (status {ran.status}):\n{ran.output}{ran.errors}")
    return None


def main(names: list[str]) -> int:
    rows = read_table(TABLE)
    failures, jobs = [], []
    for preset in map(read_preset, names):
        mine = [row for row in rows if row.preset in lineage(preset.name)]
        named = {row.flag for row in mine}
        for flag in dict.fromkeys(preset.flags):
            if HELD.match(flag) and flag not in named:
                failures.append(f"{preset.name}: {flag} is held by no probe: "
                                f"give it a row in {TABLE.name}")
        for row in mine:
            if row.flag not in preset.flags:
                failures.append(f"{preset.name}: {row.flag}: {row.probe} holds it, but the "
                                f"preset no longer compiles with it")
            else:
                jobs += [(preset, row, True), (preset, row, False)]
    workers = int(os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or os.cpu_count() or 1)
    with tempfile.TemporaryDirectory() as top, concurrent.futures.ThreadPoolExecutor(workers) as pool:
        folders = [Path(top, str(n)) for n in range(len(jobs))]
        for folder in folders:
            folder.mkdir()
        verdicts = pool.map(lambda job, folder: probe(*job, folder), jobs, folders)
        for (preset, row, kept), verdict in zip(jobs, verdicts):
            case = "with" if kept else "without"
            print(f"{'ok' if verdict is None else 'WRONG':5} {preset.name:14} {row.flag:25} "
                  f"{case:7} {row.probe}")
            if verdict is not None:
                failures.append(f"{preset.name}: {row.flag}: {verdict}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
