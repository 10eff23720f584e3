"""The document checker's own code, mutated one change at a time: each
mutant is a module of the checker with one comparison flipped (< and <=,
== and !=, in and not in, is and is not), one and made or, or or and, one
condition of an if or a while made True or False, one statement in a
function made pass, one function made to return at its start, one whole
number made one more or one less, or one string that a comparison or a
subscript reads made empty. The tables of cases must refuse it: it is
killed when one of the files of cases that reach the changed line fails,
or runs out of time.

First each file of cases runs alone under a line tracer, which notes the
lines of the mutated modules that it reaches. A mutant of a line that no
case reaches is counted as not reached, and not run: nothing could kill
it. Each other mutant is written into a copy of the tree of its worker's
own, never into the sources, and the files of cases that reach its line
run there. A mutant that lives is a survivor; each must be listed, with
why it cannot change a verdict, in the file of survivors (SURVIVORS), or a
case must kill it; of lines of a module that read alike, each survivor has
its own entry. The run fails on a survivor not listed, and on a listed
one that is killed, not reached or made no more, so that the list stays
true. The survivors of the modules in UNHELD are shown, and fail nothing.

Never removed: a module's own statements, which run when it is imported
whatever a case then calls (their numbers and conditions are changed),
imports and definitions. Nothing is changed in what
`if __name__ == "__main__":` holds, which no case runs.

Usage: mutate.py [--jobs N] [--module PATH...] [--sample N]; --module
mutates only those files (and holds to the list only their survivors),
--sample only every Nth mutant of each module (and checks no list)."""

import argparse
import ast
import concurrent.futures
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import time

# What is mutated, from the project's root: every .py file in these folders,
# and these files, but those of the tables of cases.
MUTATED = [
    "doccheck",
    "tests/page/policy.py",
    "tests/page/sentences.py",
    "tests/page/steps.py",
]
# The tables of cases, as their CTest tests run them: (the folder that
# their names start from, the folder of the cases within it, the folders
# that they import from besides).
CASES = [
    ("", "doccheck/cases", []),
    ("tests/page", "cases", [""]),
]
# The survivors, each with why it cannot change a verdict.
SURVIVORS = "doccheck/cases/survivors.txt"
# The modules whose survivors are not held to that list yet: each leaves
# this list once its survivors are killed by cases or listed.
UNHELD = []
# A mutant's cases may take this many times as long as they took unchanged,
# and at least MIN_TIMEOUT seconds, before it counts as killed by a hang.
TIMEOUT_FACTOR = 5
MIN_TIMEOUT = 20

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PYTHON = [sys.executable, "-S", "-B"]

SWAPPED_COMPARISONS = {
    ast.Lt: ast.LtE, ast.LtE: ast.Lt, ast.Gt: ast.GtE, ast.GtE: ast.Gt,
    ast.Eq: ast.NotEq, ast.NotEq: ast.Eq, ast.In: ast.NotIn, ast.NotIn: ast.In,
    ast.Is: ast.IsNot, ast.IsNot: ast.Is,
}
SWAPPED_BOOLEANS = {ast.And: ast.Or, ast.Or: ast.And}
# Statements that are not removed: those that do nothing, or define a name
# that fails where it is used.
UNREMOVED = (ast.Pass, ast.FunctionDef, ast.AsyncFunctionDef, ast.ClassDef, ast.Global,
             ast.Nonlocal, ast.Import, ast.ImportFrom)


class Mutant:
    """One change to one module: `where` is the changed node's line, `text`
    that line as the module writes it, `change` what was changed
    ("`a < b` -> `a <= b`"), `span` the lines that a case must reach."""

    def __init__(self, module, where, text, change, span, source):
        self.module, self.where, self.text, self.change = module, where, text, change
        self.span, self.source = span, source
        self.verdict = None

    def key(self):
        return (self.module, self.text, self.change)


def code(node):
    """A node's code, on one line."""
    return " ".join(ast.unparse(node).split())


def is_docstring(statement):
    return (isinstance(statement, ast.Expr) and isinstance(statement.value, ast.Constant)
            and isinstance(statement.value.value, str))


def compared_strings(tree):
    """The ids of the strings that a comparison or a subscript reads: those
    that decide. The rest are mostly words for a reader, and patterns,
    whose emptying the other changes cover; they are left as they are."""
    found = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Compare):
            operands = [node.left] + node.comparators
        elif isinstance(node, ast.Subscript):
            operands = [node.slice]
        else:
            continue
        for operand in operands:
            many = isinstance(operand, (ast.Tuple, ast.List, ast.Set))
            parts = operand.elts if many else [operand]
            found.update(id(part) for part in parts if isinstance(part, ast.Constant)
                         and isinstance(part.value, str))
    return found


def formatted(tree):
    """The ids of the constants inside f-strings, which are no values."""
    return {id(part) for node in ast.walk(tree) if isinstance(node, ast.JoinedStr)
            for part in ast.walk(node) if isinstance(part, ast.Constant)}


def script_guards(tree):
    """The indexes of the nodes of `if __name__ == "__main__":` and what it
    holds, which runs only when the module runs as a script, never in a
    case: a change there is not measured."""
    nodes = list(ast.walk(tree))
    guards = {id(part) for node in nodes if isinstance(node, ast.If)
              and code(node.test) == "__name__ == '__main__'" for part in ast.walk(node)}
    return {index for index, node in enumerate(nodes) if id(node) in guards}


def sites(tree):
    """Each change that can be made to the tree, as (node's index in
    ast.walk's order, what to do)."""
    compared, in_format = compared_strings(tree), formatted(tree)
    skipped = script_guards(tree)
    found = []
    for index, node in enumerate(ast.walk(tree)):
        if index in skipped:
            continue
        if isinstance(node, ast.Compare):
            found += [(index, ("compare", n)) for n, op in enumerate(node.ops)
                      if type(op) in SWAPPED_COMPARISONS]
        elif isinstance(node, ast.BoolOp):
            found.append((index, ("boolean",)))
        elif isinstance(node, (ast.If, ast.While)):
            found += [(index, ("condition", True)), (index, ("condition", False))]
        elif isinstance(node, ast.Constant) and id(node) not in in_format:
            value = node.value
            if isinstance(value, int) and not isinstance(value, bool):
                found += [(index, ("number", +1)), (index, ("number", -1))]
            elif isinstance(value, str) and value and id(node) in compared:
                found.append((index, ("string",)))
        if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)):
            found.append((index, ("return",)))
        # A module's own statements run when it is imported, whatever a
        # case then calls: removing one is not measured by the cases that
        # reach it, and a name that it defines fails where it is used.
        if isinstance(node, ast.Module):
            continue
        for field in ("body", "orelse", "finalbody"):
            statements = getattr(node, field, None)
            if isinstance(statements, list):
                found += [(index, ("remove", field, n)) for n, statement in enumerate(statements)
                          if not isinstance(statement, UNREMOVED) and not is_docstring(statement)]
    return found


def first_run(body):
    """The first statement of a body that runs: a docstring does not."""
    return body[1] if is_docstring(body[0]) and len(body) > 1 else body[0]


def apply(node, what):
    """Makes the change to the node, in place: (the changed node's line, the
    lines that a case must reach, the change in words, how to undo it)."""
    kind = what[0]
    if kind in ("compare", "boolean", "number", "string"):
        before = code(node)
        if kind == "compare":
            old = node.ops[what[1]]
            node.ops[what[1]] = SWAPPED_COMPARISONS[type(old)]()
            undo = lambda: node.ops.__setitem__(what[1], old)  # noqa: E731
        elif kind == "boolean":
            old = node.op
            node.op = SWAPPED_BOOLEANS[type(old)]()
            undo = lambda: setattr(node, "op", old)  # noqa: E731
        else:
            old = node.value
            node.value = old + what[1] if kind == "number" else ""
            undo = lambda: setattr(node, "value", old)  # noqa: E731
        after = code(node)
        return node.lineno, (node.lineno, node.end_lineno), (before, after), undo
    if kind == "condition":
        old = node.test
        node.test = ast.Constant(what[1])
        return (node.lineno, (old.lineno, old.end_lineno), (code(old), str(what[1])),
                lambda: setattr(node, "test", old))
    if kind == "return":
        runs = first_run(node.body)
        at = node.body.index(runs)
        node.body.insert(at, ast.Return(None))
        return (runs.lineno, (runs.lineno, runs.lineno),
                ("def {}".format(node.name), "return at its start"), lambda: node.body.pop(at))
    statements = getattr(node, what[1])
    removed = statements[what[2]]
    simple = not any(isinstance(getattr(removed, field, None), list)
                     for field in ("body", "orelse", "handlers", "finalbody"))
    span = (removed.lineno, removed.end_lineno if simple else removed.lineno)
    first = ast.unparse(removed).split("\n")[0]
    statements[what[2]] = ast.Pass()
    return (removed.lineno, span, (" ".join((code(removed) if simple else first).split()), "pass"),
            lambda: statements.__setitem__(what[2], removed))


def modules(chosen):
    """The files that MUTATED names, or those of them that were chosen."""
    cases_folders = {os.path.normpath(os.path.join(top, cases)) for top, cases, _ in CASES}
    found = []
    for named in MUTATED:
        path = os.path.join(ROOT, named)
        if os.path.isdir(path):
            for folder, folders, files in os.walk(path):
                folders[:] = sorted(name for name in folders if os.path.relpath(
                    os.path.join(folder, name), ROOT) not in cases_folders)
                found += [os.path.relpath(os.path.join(folder, name), ROOT)
                          for name in sorted(files) if name.endswith(".py")]
        else:
            found.append(named)
    if chosen:
        unknown = sorted(set(chosen) - set(found))
        if unknown:
            sys.exit("not a module that is mutated: " + ", ".join(unknown))
        found = [module for module in found if module in chosen]
    return found


def mutants(module):
    with open(os.path.join(ROOT, module), encoding="utf-8") as file:
        source = file.read()
    tree = ast.parse(source, module)
    lines = source.split("\n")
    nodes = list(ast.walk(tree))
    made, seen = [], {ast.unparse(tree)}
    for index, what in sites(tree):
        where, span, change, undo = apply(nodes[index], what)
        mutated = ast.unparse(tree)
        undo()
        if mutated in seen:
            continue
        seen.add(mutated)
        made.append(Mutant(module, where, lines[where - 1].strip(),
                           "`{}` -> `{}`".format(*change), span, mutated))
    return made


def copy_tree(to):
    """The project's files, as git sees them (untracked ones too, but not
    those that it ignores), copied into `to`."""
    listed = subprocess.run(["git", "ls-files", "-z", "-co", "--exclude-standard"], cwd=ROOT,
                            check=True, stdout=subprocess.PIPE).stdout.decode()
    for path in listed.split("\0"):
        if path and os.path.isfile(os.path.join(ROOT, path)):
            os.makedirs(os.path.join(to, os.path.dirname(path)), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, path), os.path.join(to, path))


def case_files():
    """(the index of its table in CASES, the module's dotted name) of each
    file of cases."""
    found = []
    for table, (top, cases, _) in enumerate(CASES):
        for name in sorted(os.listdir(os.path.join(ROOT, top, cases))):
            if name.startswith("test") and name.endswith(".py"):
                found.append((table, "{}.{}".format(cases.replace("/", "."), name[:-3])))
    return found


def run_cases(tree, table, names, timeout, trace=None):
    """Whether the cases of that table pass, run in `tree`, and what they
    wrote; with `trace`, the lines of the mutated modules that they reach
    are written into that file."""
    top, _, path = CASES[table]
    command = PYTHON + [os.path.join(HERE, "cases.py")]
    if trace:
        command += ["--trace", trace, "--mutated"] + [os.path.join(tree, named)
                                                       for named in MUTATED]
    command += ["--"] + names
    environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1",
                       PYTHONPATH=os.pathsep.join(os.path.join(tree, folder) for folder in path))
    try:
        done = subprocess.run(command, cwd=os.path.join(tree, top), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=timeout, check=False,
                              env=environment)
    except subprocess.TimeoutExpired:
        return False, "timed out"
    return done.returncode == 0, done.stdout.decode(errors="replace")


def reached(tree):
    """{(module, line): [(table, case file)...]}, and how long each file of
    cases took, unchanged."""
    reaches, took = {}, {}
    for table, name in case_files():
        trace = os.path.join(tree, "trace.json")
        start = time.monotonic()
        passed, output = run_cases(tree, table, [name], 600, trace)
        took[(table, name)] = time.monotonic() - start
        if not passed:
            sys.exit("{} fails unchanged:\n{}".format(name, output))
        with open(trace, encoding="utf-8") as file:
            for path, line in json.load(file):
                module = os.path.relpath(path, tree)
                reaches.setdefault((module, line), []).append((table, name))
    return reaches, took


def read_survivors():
    """{(module, line's text, change): [why, ...]} of the file of survivors:
    each entry is a paragraph of four lines, "module: ", "line: ",
    "change: ", "why: ", with comments (#) between them, and stands for one
    mutant: where lines of a module read alike, and one change of each
    survives, each has its entry."""
    listed, entry = {}, {}
    path = os.path.join(ROOT, SURVIVORS)
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    for number, line in enumerate(lines + [""], 1):
        if line.startswith("#"):
            continue
        if not line.strip():
            if entry:
                if sorted(entry) != ["change", "line", "module", "why"] or not entry["why"]:
                    sys.exit("{}:{}: not module, line, change and why".format(SURVIVORS, number))
                listed.setdefault((entry["module"], entry["line"], entry["change"]),
                                  []).append(entry["why"])
            entry = {}
            continue
        name, colon, value = line.partition(": ")
        if not colon or name in entry:
            sys.exit("{}:{}: not one of module, line, change, why: {}".format(
                SURVIVORS, number, line))
        entry[name] = value.strip()
    return listed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--module", nargs="+", default=[])
    parser.add_argument("--sample", type=int, default=1)
    options = parser.parse_args()
    start = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="check-mutants.")
    try:
        return mutate(options, scratch, start)
    finally:
        shutil.rmtree(scratch)


def mutate(options, scratch, start):
    chosen = modules(options.module)
    made = {module: mutants(module)[::options.sample] for module in chosen}
    first = os.path.join(scratch, "0")
    copy_tree(first)
    reaches, took = reached(first)
    print("The cases, unchanged and traced, took {:.1f} s.".format(time.monotonic() - start))

    runs = []
    for module in chosen:
        for mutant in made[module]:
            names = set()
            for line in range(mutant.span[0], mutant.span[1] + 1):
                names.update(reaches.get((module, line), []))
            if not names:
                mutant.verdict = "not reached"
            else:
                runs.append((mutant, sorted(names)))

    workers = queue.Queue()
    for n in range(options.jobs):
        tree = os.path.join(scratch, str(n))
        if n:
            shutil.copytree(first, tree)
        workers.put(tree)

    def run(mutant, names):
        tree = workers.get()
        path = os.path.join(tree, mutant.module)
        with open(path, encoding="utf-8") as file:
            original = file.read()
        try:
            with open(path, "w", encoding="utf-8") as file:
                file.write(mutant.source)
            passed = True
            for table in sorted({table for table, _ in names}):
                mine = [name for there, name in names if there == table]
                timeout = max(MIN_TIMEOUT,
                              TIMEOUT_FACTOR * sum(took[(table, name)] for name in mine))
                passed, output = run_cases(tree, table, mine, timeout)
                if not passed:
                    break
            mutant.verdict = "survived" if passed else (
                "timed out" if output == "timed out" else "killed")
        finally:
            with open(path, "w", encoding="utf-8") as file:
                file.write(original)
            workers.put(tree)

    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for future in [pool.submit(run, *job) for job in runs]:
            future.result()
    return report(options, chosen, made, time.monotonic() - start)


def report(options, chosen, made, took):
    everything = [mutant for module in chosen for mutant in made[module]]
    print("\n{:<46} {:>7} {:>7} {:>7} {:>8}".format("Module", "mutants", "unrun", "killed",
                                                     "survived"))
    for module in chosen:
        verdicts = [mutant.verdict for mutant in made[module]]
        print("{:<46} {:>7} {:>7} {:>7} {:>8}".format(
            module, len(verdicts), verdicts.count("not reached"),
            verdicts.count("killed") + verdicts.count("timed out"), verdicts.count("survived")))
    verdicts = [mutant.verdict for mutant in everything]
    print("{:<46} {:>7} {:>7} {:>7} {:>8}".format(
        "all", len(verdicts), verdicts.count("not reached"),
        verdicts.count("killed") + verdicts.count("timed out"), verdicts.count("survived")))
    print("({} of the killed timed out; {} jobs, {:.0f} s)".format(
        verdicts.count("timed out"), options.jobs, took))
    for mutant in everything:
        if mutant.verdict == "timed out":
            print("timed out: {}:{}: {}".format(mutant.module, mutant.where, mutant.change))

    listed = read_survivors()
    survivors = [mutant for mutant in everything if mutant.verdict == "survived"]
    wrong, unheld, surviving = [], [], {}
    for mutant in survivors:
        if mutant.module in UNHELD:
            unheld.append("{}:{}: {}".format(mutant.module, mutant.where, mutant.change))
            continue
        surviving.setdefault(mutant.key(), []).append(mutant)
        if mutant.key() not in listed:
            wrong.append("{}:{}: survived, and is not listed: {}\n    line: {}".format(
                mutant.module, mutant.where, mutant.change, mutant.text))
    # One entry for each survivor: of lines that read alike, one more that
    # survives, or one fewer, is seen.
    for key, alike in surviving.items():
        if key in listed and len(alike) > len(listed[key]):
            wrong.append("{}: {} survive, at lines {}, and {} listed: {}\n    line: {}".format(
                key[0], len(alike), ", ".join(str(mutant.where) for mutant in alike),
                len(listed[key]), key[2], key[1]))
    if options.sample == 1:
        verdict_of = {}
        for mutant in everything:
            verdict_of.setdefault(mutant.key(), set()).add(mutant.verdict)
        for key, entries in listed.items():
            if key[0] not in chosen or key[0] in UNHELD:
                continue
            if key not in verdict_of:
                wrong.append("{}: listed as a survivor, but no longer made: {}\n    line: {}"
                             .format(key[0], key[2], key[1]))
            elif "survived" not in verdict_of[key]:
                wrong.append("{}: listed as a survivor, but {}: {}\n    line: {}".format(
                    key[0], " and ".join(sorted(verdict_of[key])), key[2], key[1]))
            elif len(surviving.get(key, [])) < len(entries):
                wrong.append("{}: listed {} times, and {} survive: {}\n    line: {}".format(
                    key[0], len(entries), len(surviving.get(key, [])), key[2], key[1]))
    if unheld:
        print("\nSurvivors of the modules that the list does not hold yet:\n" + "\n".join(unheld))
    if wrong:
        print("\nNot as {} says:\n{}".format(SURVIVORS, "\n".join(wrong)))
        return 1
    if options.sample == 1:
        print("\nEvery survivor is listed in {}, and every one listed survives.".format(SURVIVORS))
    else:
        print("\nEvery survivor of the sample is listed in {}.".format(SURVIVORS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
