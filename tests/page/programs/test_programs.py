"""swap_demo_steps (steps/) on a table of programs, each a file here (and
main.cpp), and on the lesson's programs:
the command makes its page, or refuses it as the row says; the page's
steps are those of a fresh trace of the program in gdb, compared as
steps.py compares the committed ones; every sentence passes the sentence
rules; the page's Content-Security-Policy is as policy.py wants it; and
nothing that the program holds, prints or says is markup: the page's
elements are the template's, the source's text is the file, and the steps'
block holds no <. Each trace kept of a program of the lesson (doc/steps/)
is a fresh trace's. Programs runs those (Page.Programs); Walks walks the
pages of WALKED in Chromium and checks them with axe-core
(Page.ProgramsWalk), and the lesson's committed pages the same way
(Page.ProgramsWalkLesson, Page.ProgramsWalkAppendix and
Page.ProgramsWalkAnswers), apart, so that the planted faults that
Page.Programs refuses start no browser."""
import html
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import policy
import steps

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import steps_pages  # noqa: E402  (the lesson's pages, as the build lists them)
COMMAND = os.path.join(ROOT, "steps", "swap_demo_steps")
TRACER = os.path.join(ROOT, "steps", "gdb_trace.py")
TEMPLATE = os.path.join(ROOT, "doc", "steps.html.in")
STOPS = 500

# (file, or files that make one program, what the page must say, in this
# order, each in a step's sentence or as a value that a step shows)
PROGRAMS = [
    ("main.cpp", ["`mySwap(&a, &b);` called `mySwap`", "`aPtr` holds &a",
                  "`a` changed from 1 to 2", "`b` changed from 2 to 1",
                  "it printed `After  swap ab ==  2, 1`", "the program exited with status 0"]),
    ("recursion.cpp", ["`n` holds 3", "`factorial` waits on the call", "`n` holds 1",
                       "`return 1;` ran.", "`below` changed from unknown to 1",
                       "`result` changed from unknown to 6"]),
    ("array_walk.cpp", ["`numbers` changed from unknown to {4, 5, 6}",
                        "`at` changed from unknown to &numbers[0]",
                        "`at` changed from &numbers[1] to &numbers[2]",
                        "`numbers` changed from {4, 5, 6} to {4, 15, 6}"]),
    ("reference_to_pointer.cpp", ["`where` holds &a", "`p` changed from &a to &b",
                                  "`same` changed from unknown to 2",
                                  "`b` changed from 2 to 3",
                                  "the program exited with status 3"]),
    ("null_check.cpp", ["`maybe` changed from unknown to null", "`found` changed from unknown "
                        "to false", "`maybe` changed from null to &value",
                        "`mark` changed from unknown to 'y'", "it printed `y`"]),
    ("dangling.cpp", ["`left` changed from null to &local", "`left` is left dangling",
                      "`far` changed from unknown to &left"]),
    ("long_loop.cpp", ["This page stops at step 500, for the program ran on past 500 stops.",
                       "`i` changed from 0 to 1", "`count` changed from 248 to 249"]),
    ("other_type.cpp", ["This page stops at step 2, for `halved` is of the type "
                        "`const double`, which it does not draw.",
                        "`whole` changed from unknown to 3"]),
    ("reads_input.cpp", ["This page stops at step 3, for the program reads its standard "
                         "input, which the page cannot give it.", "it printed `How many? `"]),
    ("reads_a_file.cpp", ["This page stops at step 6, for the program reads its standard "
                          "input, which the page cannot give it.",
                          "`file` changed from unknown to 3", "`got` changed from unknown to 1",
                          "`asked` changed from unknown to 0"]),
    ("prints_markup.cpp", ["`open` changed from unknown to '<'",
                           "it printed `</script><script>alert(1)</script>`",
                           "it printed `<img src=x onerror=alert(2)> & </pre>`",
                           "it printed `<!--`"]),
    ("chars.cpp", ["`c` changed from 'a' to ' '", "`c` changed from ' ' to ','",
                   "`c` changed from ',' to '\\''", "`c` changed from '\\'' to '\\n'",
                   "it printed `,`", "it printed an empty line"]),
    ("nested_calls.cpp", ["`}` ended `three`, and `sixOf` went on to call `twice`: "
                          "its frame, with `made`, is gone; `n` holds 3",
                          "`six` changed from unknown to 6", "the program exited with status 6"]),
    ("null_write.cpp", ["This page stops at step 3, for the program stopped with SIGSEGV "
                        "(Segmentation fault) as it ran line 9.",
                        "`p` changed from unknown to null", "it printed `before`",
                        "here the program stopped with SIGSEGV (Segmentation fault) as it ran "
                        "line 9, the line marked next."]),
    ("aborts.cpp", ["This page stops at step 2, for the program stopped with SIGABRT (Aborted) "
                    "as it ran line 8.", "`n` changed from unknown to 1",
                    "here the program stopped with SIGABRT (Aborted) as it ran line 8"]),
    ("same_call.cpp", ["`n` holds 1", "`doubled` changed from unknown to 2",
                       "`}` ended `twice`, and `main` went on to call `twice` again: its frame, "
                       "with `n` and `doubled`, is gone; a new frame of `twice` takes its place; "
                       "`n` holds 2; `doubled` is not yet alive.",
                       "`doubled` changed from unknown to 4", "`sum` changed from 0 to 6",
                       "the program exited with status 6"]),
    ("prints_backticks.cpp", ["it printed ``run `make` first``", "it printed `` ` ``",
                              "```std::cout << \"``\" << '`' << std::endl;``` ran: it printed "
                              "```` ``` ````", "it printed `  spaced  `"]),
    ("prints_lines.cpp", ["`std::cout << \"first\\n\";` ran: it printed `first`.",
                          "`std::cout << \"count \" << count << '\\n';` ran: it printed "
                          "`count 2`.", "`std::cout << \"no newline yet \";` ran.",
                          "`count = 3;` ran: `count` changed from 2 to 3.",
                          "`std::cout << std::flush;` ran: it printed `no newline yet `."]),
    ("said_plainly.cpp", ["gdb stands at line 22, the first line of `main` that runs code",
                          "`p` is alive but unset", "`int &r = count;` ran",
                          "`if (count > 0) {` ran: its test was false, so its block is passed "
                          "over", "`count` changed from 0 to 1 (also named `r`).",
                          "its test was false, so the loop ends", "`int &same = n;` ran",
                          "`count` changed from 2 to 3 (also named `r`, `n` and `same`)",
                          "`std::cout << \"count // \" << count << '\\n';` ran",
                          "it printed `count // 3`"]),
    ("by_value.cpp", ["called `valueSwap`", "`a` changed from 1 to 2", "`b` changed from 2 to 1",
                      "its frame, with `a`, `b` and `tmp`, is gone", "it printed `1, 2`",
                      "called `mySwap`", "it printed `2, 1`"]),
    # A starter, which has no main, with its exercise's: it sets nothing yet.
    (("exercises/3-set-to-zero.cpp", "exercises/answers/steps/3-set-to-zero.cpp"),
     ["`setToZero(&value);` called `setToZero`", "`valuePtr` holds &value",
      "it printed `value == 5`", "the program exited with status 0"]),
    (("exercises/answers/6-sort-three.cpp", "exercises/answers/steps/6-sort-three.cpp"),
     ["called `sortThree`", "called `mySwap`", "it printed `1, 2, 3`"]),
]
# The pages walked in Chromium as Page.Walk walks doc/steps.html, each
# against a fresh trace made to as many stops, and checked with axe-core:
# among them a recursion four frames deep, an array walked by a pointer
# whose block begins and ends, a pointer declared without a value, marked
# unset, each at a phone's width too, a write through a null pointer and an
# abort, each stopped by its signal, and the pages that stop early for
# another reason (a type not drawn, input). Not walked: main.cpp, which
# Page.Walk walks, and the long loop's page, whose 500 steps take the walk
# more than its five minutes.
WALKED = ["by_value.cpp", "dangling.cpp", "reference_to_pointer.cpp", "null_check.cpp", "chars.cpp",
          "nested_calls.cpp", "recursion.cpp", "array_walk.cpp", "prints_markup.cpp",
          "same_call.cpp", "prints_backticks.cpp", "null_write.cpp", "aborts.cpp",
          "said_plainly.cpp", "other_type.cpp", "reads_input.cpp"]
# The lesson's pages (doc/steps/) that the walk leaves out, and why: the
# screen rules refuse them today. axe-core checks them all the same.
UNWALKED = {
    "Answers.6-sort-three": "at 390 px, the output is below the three frames' two rows, out "
    "of view: a phone's width holds two frames to a row, not three",
}
WALK = os.path.join(os.path.dirname(HERE), "walk.py")
AXE = os.environ.get("SWAP_DEMO_AXE_CORE") or os.path.join(
    os.path.dirname(HERE), "node_modules", "axe-core", "axe.min.js")
SKIPPED = 77

# How the lesson tells a learner to step through an answer that has no main.
LESSON_COMMAND = ["my-exercises/6-sort-three.cpp", "exercises/answers/steps/6-sort-three.cpp"]
# (file or files, the environment's changes, what the command's last line
# says, with {0}, {1} for the files' paths)
NO_MAIN = "has no `main`, so there is nothing to step through and no page was written: give " \
    "a `main` that calls its functions as a second file"
REFUSED = [
    ("does_not_compile.cpp", {}, "{0} does not compile (status 1), so no page was written"),
    ("does_not_link.cpp", {}, "{0} does not link (status 1), so no page was written"),
    # A starter, or a learner's copy of one: its exercise's main is named.
    ("exercises/3-set-to-zero.cpp", {}, "{0} " + NO_MAIN + ", as the exercise's own: "
     "swap_demo_steps {0} " + os.path.join(ROOT, "exercises", "answers", "steps",
                                           "3-set-to-zero.cpp")),
    # Linked by lld, which says it otherwise.
    ("exercises/6-sort-three.cpp", {"CXX": "c++ -fuse-ld=lld"}, "{0} " + NO_MAIN
     + ", as the exercise's own: swap_demo_steps {0} "
     + os.path.join(ROOT, "exercises", "answers", "steps", "6-sort-three.cpp")),
    # A file not of an exercise's folder: no main to name.
    ("no_main.cpp", {}, "{0} " + NO_MAIN),
    (("exercises/3-set-to-zero.cpp", "exercises/4-smaller-larger.cpp"), {},
     "{0} and {1} have no `main`, so there is nothing to step through and no page was "
     "written: give a `main` that calls their functions as a further file"),
    ("main.cpp", {"CXX": "/nowhere/c++"}, "no C++ compiler: CXX names /nowhere/c++, which "
     "is not there"),
    ("main.cpp", {"CXX": "", "PATH": "/nowhere"}, "no C++ compiler: there is no c++, g++ or "
     "clang++ on PATH, and CXX is not set (on Debian: apt install g++)"),
    ("main.cpp", {"GDB": "/nowhere/gdb"}, "gdb is missing (on Debian: apt install gdb)"),
]


def source_path(name):
    return os.path.join(ROOT if name == "main.cpp" or "/" in name else HERE, name)


def source_paths(files):
    """The paths of a row's file, or files."""
    return [source_path(name) for name in ((files,) if isinstance(files, str) else files)]


def program_text(paths):
    """The program that the files make: their texts one after another, each
    after a line end, as the answers' pages are made."""
    texts = []
    for path in paths:
        with open(path, encoding="utf-8") as file:
            texts.append(file.read())
    return "\n".join(texts)


class Elements(html.parser.HTMLParser):
    """The elements of a page, in order, each its tag and its attributes'
    names (the values that the page puts in, the policy's hashes, differ
    from the template's); and the text of those whose ids are asked for."""

    def __init__(self, wanted):
        super().__init__(convert_charrefs=True)
        self.elements, self.wanted, self.inside, self.texts = [], wanted, None, {}

    def handle_starttag(self, tag, attributes):
        self.elements.append((tag, [name for name, _ in attributes]))
        given = dict(attributes).get("id")
        if given in self.wanted:
            self.inside = given
            self.texts[given] = ""

    def handle_endtag(self, tag):
        self.elements.append(("/" + tag, []))
        self.inside = None

    def handle_data(self, data):
        if self.inside:
            self.texts[self.inside] += data


def read_elements(text):
    parser = Elements({"source-text", "steps"})
    parser.feed(text)
    parser.close()
    return parser


def compiler():
    if os.environ.get("CXX"):
        return os.environ["CXX"].split()
    return [next((name for name in ("c++", "g++", "clang++") if shutil.which(name)), "c++")]


def fresh_trace(source, folder):
    """The program built and traced here, apart from the command."""
    program = os.path.join(folder, "fresh")
    subprocess.run(compiler() + ["-g", "-O0", "-std=c++11", source, "-o", program], check=True,
                   timeout=120)
    into = os.path.join(folder, "fresh.json")
    subprocess.run(["gdb", "-nx", "-batch", "-x", TRACER, program], check=True, timeout=240,
                   capture_output=True, stdin=subprocess.DEVNULL,
                   env=dict(os.environ, SWAP_DEMO_TRACE_INTO=into,
                            SWAP_DEMO_TRACE_STOPS=str(STOPS)))
    with open(into, encoding="utf-8") as file:
        return json.load(file)["steps"]


def make(sources, folder, changes=None):
    page = os.path.join(folder, "page.html")
    done = subprocess.run([sys.executable, "-S", COMMAND, *sources, "-o", page],
                          capture_output=True, text=True, timeout=300,
                          env=dict(os.environ, **(changes or {})))
    return done, page


@unittest.skipUnless(shutil.which("gdb"), "gdb is missing (on Debian: apt install gdb)")
class Programs(unittest.TestCase):
    def page_faults(self, name, folder):
        """What the command's page of the program gets wrong."""
        paths = source_paths(name)
        done, page = make(paths, folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(page, encoding="utf-8") as file:
            text = file.read()
        program = program_text(paths)
        # Traced here as one file, which the command must have stepped through.
        source = os.path.join(folder, "program.cpp")
        with open(source, "w", encoding="utf-8") as file:
            file.write(program)
        faults = policy.faults(text)
        read = read_elements(text)
        with open(TEMPLATE, encoding="utf-8") as file:
            template = read_elements(file.read().replace("@FILE@", "program.cpp"))
        if read.elements != template.elements:
            faults.append("the page's elements are not the template's: program text became "
                          "markup")
        if read.texts.get("source-text") != program:
            faults.append("the page's source is not the files' text, one after another")
        block = re.search(r'<script type="application/json" id="steps">(.*?)</script>', text,
                          re.DOTALL)
        if "<" in block[1]:
            faults.append("the steps' block holds a <, which can end it")
        try:
            shown = json.loads(block[1])["steps"]
        except ValueError as error:
            return faults + [f"the steps' block ends before its JSON does: {error}"], [], []
        traced = steps.views(fresh_trace(source, folder))
        lines = program.splitlines()
        faults += steps.view_faults(steps.number_addresses(steps.views(shown)),
                                    steps.number_addresses(traced), "the page")
        faults += steps.all_sentence_faults(traced, [step["says"] for step in shown], lines)
        return faults, shown, traced

    def test_pages(self):
        for name, wanted in PROGRAMS:
            with self.subTest(str(name)), tempfile.TemporaryDirectory() as folder:
                faults, shown, traced = self.page_faults(name, folder)
                self.assertEqual(faults, [])
                said = [step["says"] for step in shown]
                at = 0
                for phrase in wanted:
                    found = next((index for index in range(at, len(said))
                                  if phrase in said[index]), None)
                    self.assertIsNotNone(found, f"{name}: no step after {at} says {phrase!r}")
                    at = found

    def test_the_page_lies_beside_the_file_without_o(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "mine.cpp")
            shutil.copy(source_path("by_value.cpp"), source)
            done = subprocess.run([sys.executable, "-S", COMMAND, source], capture_output=True,
                                  text=True, timeout=300)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(sorted(os.listdir(folder)), ["mine.cpp", "mine.html"])
            self.assertEqual(done.stdout, os.path.join(folder, "mine.html") + ": 17 steps\n")

    def test_a_learners_answer_with_its_exercises_main(self):
        """The lesson's command, in a folder laid out as the project's, with
        the learner's copy made as the lesson makes it: one page, beside the
        learner's file, that names the files, the first by its name and the
        other from the first one's folder. The learner's file alone is
        refused, with the main to give named."""
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(os.path.join(ROOT, "exercises"), os.path.join(folder, "exercises"))
            subprocess.run(["cmake", "-P", "exercises/copy.cmake"], cwd=folder, check=True,
                           capture_output=True, timeout=60)
            mine = "my-exercises/6-sort-three.cpp"
            for given, status, out, err in [
                    (LESSON_COMMAND, 0, "my-exercises/6-sort-three.html: 20 steps\n", ""),
                    ([mine], 1, "", f"swap_demo_steps: {mine} {NO_MAIN}, as the exercise's own: "
                     f"swap_demo_steps {mine} my-exercises/answers/steps/6-sort-three.cpp\n")]:
                with self.subTest(given=given):
                    done = subprocess.run([sys.executable, "-S", COMMAND, *given], cwd=folder,
                                          capture_output=True, text=True, timeout=300)
                    self.assertEqual((done.returncode, done.stdout, done.stderr),
                                     (status, out, err))
            self.assertEqual(sorted(name for name in os.listdir(os.path.join(folder,
                                                                             "my-exercises"))
                                    if name.startswith("6-")),
                             ["6-sort-three.cpp", "6-sort-three.html"])
            with open(os.path.join(folder, "my-exercises", "6-sort-three.html"),
                      encoding="utf-8") as file:
                self.assertIn("<h1>Step through <code>6-sort-three.cpp + "
                              "../exercises/answers/steps/6-sort-three.cpp</code></h1>",
                              file.read())

    def test_kept_traces(self):
        """Each page of the lesson's programs and answers, doc/steps/: its
        kept trace is a fresh trace of its program, addresses numbered, and
        its sentences pass the rules on it. With SWAP_DEMO_OVERWRITE=1 (never in CI), a
        stale trace is kept afresh, with its page."""
        overwrite = os.environ.get("SWAP_DEMO_OVERWRITE") == "1" and \
            os.environ.get("CI") != "true"
        committed = os.path.join(ROOT, steps_pages.COMMITTED)
        for program in steps_pages.programs(ROOT):
            with self.subTest(program.name), tempfile.TemporaryDirectory() as folder:
                source = os.path.join(folder, program.name + ".cpp")
                with open(source, "w", encoding="utf-8") as file:
                    file.write(program.text)
                kept = os.path.join(committed, program.name + ".json")
                with open(kept, encoding="utf-8") as file:
                    shown = json.load(file)["steps"]
                traced = steps.views(fresh_trace(source, folder))
                faults = steps.view_faults(steps.number_addresses(steps.views(shown)),
                                           steps.number_addresses(traced), kept)
                with open(os.path.join(committed, program.name + ".html"),
                          encoding="utf-8") as file:
                    block = re.search(r'<script type="application/json" id="steps">(.*?)'
                                      r'</script>', file.read(), re.DOTALL)
                said = [step["says"] for step in json.loads(block[1])["steps"]]
                # On the kept trace, just held to the fresh one: a program that prints an
                # address prints another one where its folder's name is of another length.
                faults += steps.all_sentence_faults(steps.views(shown), said,
                                                    program.text.splitlines())
                if faults and overwrite:
                    done = subprocess.run([sys.executable, "-S", COMMAND, source, "--keep-trace",
                                           kept, "-o", os.path.join(committed,
                                                                    program.name + ".html")],
                                          capture_output=True, text=True, timeout=300)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    print(f"Kept the trace of {program.name} afresh: {done.stdout.strip()}")
                    continue
                self.assertEqual(faults, [], f"{kept} is not the program traced now: keep it "
                                 "afresh with SWAP_DEMO_OVERWRITE=1 ctest -R '^Page\\.Programs$'")

    def test_no_page(self):
        """The programs that the lesson gives no page are still refused, as
        steps_pages.py says they are."""
        sys.path.insert(0, ROOT)
        from doccheck.core import index
        scanned = index.scan(ROOT, os.path.join(ROOT, "tests", "documents", "documents.txt"))
        texts = {block["target"]: block["text"] for entry in scanned
                 for block in entry["blocks"] if block.get("program")}
        for name, message in steps_pages.NO_PAGE.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                source = os.path.join(folder, name + ".cpp")
                with open(source, "w", encoding="utf-8") as file:
                    file.write(texts[name])
                done, page = make([source], folder)
                self.assertNotEqual(done.returncode, 0)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(page))

    def test_page_from_a_kept_trace(self):
        """--keep-trace keeps what gdb traced, and --trace makes the same
        page of it, byte for byte, running nothing; a trace kept of another
        text of the file, or none, is refused, and no page written."""
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "mine.cpp")
            shutil.copy(source_path("by_value.cpp"), source)
            kept, page = os.path.join(folder, "mine.json"), os.path.join(folder, "mine.html")
            done = subprocess.run([sys.executable, "-S", COMMAND, source, "--keep-trace", kept],
                                  capture_output=True, text=True, timeout=300)
            self.assertEqual(done.returncode, 0, done.stderr)
            again = os.path.join(folder, "again.html")
            # No compiler and no gdb: the kept trace is all that it reads.
            done = subprocess.run([sys.executable, "-S", COMMAND, source, "--trace", kept, "-o",
                                   again], capture_output=True, text=True, timeout=60,
                                  env=dict(os.environ, CXX="/nowhere/c++", GDB="/nowhere/gdb"))
            self.assertEqual((done.returncode, done.stdout), (0, again + ": 17 steps\n"),
                             done.stderr)
            with open(page, "rb") as first, open(again, "rb") as second:
                self.assertEqual(first.read(), second.read())
            with open(source, "a", encoding="utf-8") as file:
                file.write("// one line more\n")
            for trace, message in [
                    (kept, f"{kept} is the trace of another text than {source}'s, so no page "
                     f"was written: trace it again, with swap_demo_steps {source} --keep-trace "
                     f"{kept}"),
                    (kept + ".none", f"there is no kept trace {kept}.none: make it with "
                     f"swap_demo_steps {source} --keep-trace {kept}.none")]:
                with self.subTest(trace):
                    if os.path.exists(again):
                        os.remove(again)
                    done = subprocess.run([sys.executable, "-S", COMMAND, source, "--trace",
                                           trace, "-o", again], capture_output=True, text=True,
                                          timeout=60)
                    self.assertEqual((done.returncode, done.stderr),
                                     (1, f"swap_demo_steps: {message}\n"))
                    self.assertFalse(os.path.exists(again))

    def test_refused(self):
        for name, changes, message in REFUSED:
            with self.subTest(str(name), **changes), tempfile.TemporaryDirectory() as folder:
                paths = source_paths(name)
                done, page = make(paths, folder, changes)
                self.assertEqual(done.returncode, 1)
                last = done.stderr.strip().splitlines()[-1]
                self.assertEqual(last, "swap_demo_steps: " + message.format(*paths))
                if NO_MAIN in message:
                    # One line, and not the linker's own, which says less.
                    self.assertEqual(done.stderr.count("\n"), 1, done.stderr)
                if name == "does_not_compile.cpp":
                    # The compiler's own message, at the line that is wrong.
                    self.assertIn("does_not_compile.cpp:6:", done.stderr)
                self.assertFalse(os.path.exists(page))



@unittest.skipUnless(shutil.which("gdb"), "gdb is missing (on Debian: apt install gdb)")
class Walks(unittest.TestCase):
    def walk(self, page, source, folder, walked=True):
        """The page walked against a fresh trace of its program, made to as
        many stops as the page, and checked with axe-core; or, where the
        screen rules refuse it today, only checked with axe-core."""
        browser = ["--browser=" + os.environ["SWAP_DEMO_CHROMIUM"]] \
            if os.environ.get("SWAP_DEMO_CHROMIUM") else []
        program = os.path.join(folder, "walked")
        subprocess.run(compiler() + ["-g", "-O0", "-std=c++11", source, "-o", program],
                       check=True, timeout=120)
        commands = [["walk", "--program", program, "--source", source, "--stops", str(STOPS)]]
        commands = (commands if walked else []) + [
            ["axe", "--axe", AXE, "--pinned", os.path.join(os.path.dirname(HERE), "package.json")]]
        for command in commands:
            walked = subprocess.run([sys.executable, "-S", WALK, command[0], "--page", page]
                                    + browser + command[1:], capture_output=True,
                                    text=True, timeout=300)
            if walked.returncode == SKIPPED:
                self.skipTest(walked.stdout.strip())
            self.assertEqual(walked.returncode, 0, walked.stdout + walked.stderr)

    def test_walks(self):
        """The pages of WALKED walked; the table's other pages of one file
        each checked with axe-core alone, but main.cpp's, which
        Page.Accessibility checks, and the long loop's, whose 500 steps keep
        Chromium past the walk's half a minute for an answer."""
        others = [row[0] for row in PROGRAMS if isinstance(row[0], str)
                  and row[0] not in WALKED + ["main.cpp", "long_loop.cpp"]]
        for name in WALKED + others:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                source = source_path(name)
                done, page = make([source], folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.walk(page, source, folder, walked=name in WALKED)

    def walk_lesson_pages(self, part):
        """The lesson's committed pages, doc/steps/, of one part (the
        lesson's, the appendix's or the answers': each a test of its own, so
        that the three run side by side), but those that the screen rules
        refuse today (UNWALKED)."""
        found = steps_pages.programs(ROOT)
        self.assertEqual(set(UNWALKED) - {program.name for program in found}, set(),
                         "UNWALKED names pages that the lesson no longer has")
        mine = [program for program in found if program.name.startswith(part + ".")]
        self.assertTrue(mine, f"the lesson has no page whose name begins {part}.")
        for program in mine:
            with self.subTest(program.name), tempfile.TemporaryDirectory() as folder:
                source = os.path.join(folder, program.name + ".cpp")
                with open(source, "w", encoding="utf-8") as file:
                    file.write(program.text)
                self.walk(os.path.join(ROOT, steps_pages.COMMITTED, program.name + ".html"),
                          source, folder, walked=program.name not in UNWALKED)

    def test_lesson_pages_of_the_lesson(self):
        self.walk_lesson_pages("Lesson")

    def test_lesson_pages_of_the_appendix(self):
        self.walk_lesson_pages("Appendix")

    def test_lesson_pages_of_the_answers(self):
        self.walk_lesson_pages("Answers")

if __name__ == "__main__":
    unittest.main()
