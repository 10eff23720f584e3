"""A command, option or path of the prose, found in a block (check.py
commands) only where the block holds it whole: a part of a longer word
there is another option, or another file."""

import unittest

from doccheck.checks import commands

# (whether the block holds it, the block's text, the prose's code)
CASES = [
    (True, "g++ -std=c++11 -Wall -O2 -o x x.cpp", "-O2"),
    (False, "g++ -std=c++11 -Wall -O2 -o x x.cpp", "-O"),
    (True, "g++ -O -o x x.cpp", "-O"),
    (False, "g++ -std=c++11 -o x x.cpp", "-std=c++1"),
    (False, "g++ -Wall-extra x.cpp", "-Wall"),
    (False, "g++ --Wall x.cpp", "-Wall"),
    (True, "x.cpp:7:12: error: invalid conversion [-fpermissive]", "-fpermissive"),
    (True, "cmake --build build --config Release", "--config Release"),
    (True, "cmake --install build --prefix=/usr/local", "--prefix"),
    (True, "gdb -q build/debug/swap_demo\n", "build/debug/swap_demo"),
    (False, "wine build/swap_demo.exe", "build/swap_demo"),
    (False, "build/swap_demo_debug", "build/swap_demo"),
    (True, "lldb --batch -o 'break mySwap' build/swap_demo", "break mySwap"),
    (True, "$ ./x; echo $?", "echo $?"),
]


class WholeWords(unittest.TestCase):
    def test_a_block_holds_a_span_only_whole(self):
        for expected, block, code in CASES:
            with self.subTest(block=block, code=code):
                self.assertEqual(commands.holds_whole(block, code), expected)


if __name__ == "__main__":
    unittest.main()
