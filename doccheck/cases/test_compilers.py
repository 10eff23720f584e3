"""The compilers that a console block names (core/compilers.py): which
checks it gets here, the command that each runs, and the rule that every
program compiled in a console block is shown for g++ and for clang++."""

import unittest

from doccheck.core import compilers

GCC = "$ g++ -std=c++11 -Wall -o x x.cpp && ./x\n1\n"
CLANG = "$ clang++ -std=c++11 -Wall -o x x.cpp && ./x\n1\n"
RUN = "$ ./x\n1\n"


def console(line, info, text, source=10):
    return {"line": line, "info": info, "kind": "console", "text": text, "source": source}


# (blocks, the start of each problem found; none where the rule holds)
RULE_CASES = [
    ([console(20, "console g++-12 clang++-14", GCC)], []),
    ([console(20, "console g++-12", GCC), console(30, "console clang++-14", CLANG)], []),
    ([console(20, "console", RUN)], []),
    ([console(20, "console g++-12", GCC)],
     ["20: no console block shows the program above compiled by clang++"]),
    ([console(20, "console clang++-14", CLANG)],
     ["20: no console block shows the program above compiled by g++"]),
    ([console(20, "console g++-12", GCC), console(30, "console g++-14", GCC)],
     ["20: no console block shows the program above compiled by clang++"]),
    # The Clang block of another program does not stand for this one's.
    ([console(20, "console g++-12", GCC), console(30, "console clang++-14", CLANG, source=25)],
     ["20: no console block shows the program above compiled by clang++",
      "30: no console block shows the program above compiled by g++"]),
    ([console(20, "console g++-12 clang++-14", GCC + GCC)], []),
    # A transcript in a block of another kind is not run, and names none.
    ([{"line": 20, "info": "text", "kind": "text", "text": GCC, "source": 10}], []),
    ([console(20, "console", GCC)], ["20: a console block that starts g++ names no compiler"]),
    ([console(20, "console", GCC + CLANG)],
     ["20: a console block that starts g++ names no compiler"]),
    ([console(20, "console g++", GCC)], ["20: the info string 'console g++' names what"]),
    ([console(20, "console gcc-12", GCC)], ["20: the info string 'console gcc-12' names what"]),
    ([console(20, "console g++-12 clang++-14", RUN)],
     ["20: a console block that names compilers starts none of them"]),
    ([console(20, "console g++-12 clang++-14", GCC + CLANG)],
     ["20: a console block that names compilers starts 2 of them"]),
    ([console(20, "console clang++-14", GCC)],
     ["20: its commands start g++, which its info string does not name"]),
]

HERE = {"g++": 12, "clang++": 14}

# (info string, compiler its commands start, the checks here: (compiler, test suffix))
CHECK_CASES = [
    ("console g++-12 clang++-14", "g++", [("g++", ""), ("clang++", "WithClang")]),
    ("console g++-12", "g++", [("g++", "")]),
    ("console clang++-14", "clang++", [("clang++", "")]),
    ("console g++-12 clang++-14", "clang++", [("clang++", ""), ("g++", "WithGcc")]),
    # A version that is not here is checked where it is (.ci/compilers).
    ("console g++-14 clang++-19", "g++", []),
    ("console g++-12 g++-14 clang++-19", "g++", [("g++", "")]),
    ("console g++-14 clang++-14", "g++", [("clang++", "WithClang")]),
]

# (command as written, compiler, command run)
RUN_CASES = [
    ("g++ -std=c++11 -Wall -o x x.cpp && ./x", "clang++",
     "clang++ -std=c++11 -Wall -o x x.cpp && ./x"),
    ("clang++ -std=c++11 -o x x.cpp", "g++", "g++ -std=c++11 -o x x.cpp"),
    ("g++ -std=c++11 -o x x.cpp && g++ -o y y.cpp", "clang++",
     "clang++ -std=c++11 -o x x.cpp && g++ -o y y.cpp"),
    ("./x; echo $?", "clang++", "./x; echo $?"),
    ("ASAN_OPTIONS=detect_stack_use_after_return=1 ./x", "clang++",
     "ASAN_OPTIONS=detect_stack_use_after_return=1 ./x"),
]


class Compilers(unittest.TestCase):
    def test_each_program_is_shown_for_both_compilers(self):
        for blocks, expected in RULE_CASES:
            with self.subTest(blocks=[(block["line"], block["info"]) for block in blocks]):
                found = compilers.problems(blocks)
                self.assertEqual(len(found), len(expected), found)
                for problem, start in zip(found, expected):
                    self.assertTrue(problem.startswith(start), problem)

    def test_a_block_is_checked_with_each_named_compiler_here(self):
        for info, written, expected in CHECK_CASES:
            with self.subTest(info=info, written=written):
                self.assertEqual(compilers.checks(compilers.named(info), written, HERE), expected)

    def test_a_check_with_another_compiler_starts_that_one(self):
        for command, compiler, expected in RUN_CASES:
            with self.subTest(command=command, compiler=compiler):
                self.assertEqual(compilers.run_with(command, compiler), expected)

    def test_the_versions_here_are_read_as_the_blocks_name_them(self):
        self.assertEqual(compilers.here_list(["g++-12", "clang++-14"]), HERE)
        self.assertEqual(compilers.here_list([]), {})
        self.assertEqual(compilers.here_list(["g++-12", "cc", "clang++", "clang++-14"]), HERE)


if __name__ == "__main__":
    unittest.main()
