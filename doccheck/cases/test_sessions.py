"""What a document's debugger sessions and compilers' transcripts show, by
the names that the table of facts gives them: each document below, and
everything that is found in it."""

import os
import tempfile
import unittest

from doccheck.core.sessions import quantities

GDB = """\
```gdb
Reading symbols from build/debug/swap_demo...
Breakpoint 9 at 0x1139: file main.cpp, line 99.
(gdb) break mySwap
Breakpoint 1 at 0x12b8: file main.cpp, line 33.
(gdb) run
Breakpoint 1, mySwap (aPtr=0x7fffffffe53c, bPtr=0x7fffffffe538)
    at main.cpp:33
33\t    const int tmp = *aPtr;
(gdb) print aPtr
$1 = (int *) 0x7fffffffe53c
(gdb) next
34\t    *aPtr = *bPtr;
(gdb) print tmp
$2 = 1
(gdb) next
35\t    *bPtr = tmp;
(gdb) print tmp
$3 = 1
```
"""
GDB_FOUND = {
    "gdb: line after break mySwap 1": "33", "gdb: line after break mySwap": "33",
    "gdb: line after run 1": "33", "gdb: line after run": "33",
    "gdb: first $": "1", "gdb: $ of print aPtr at line 33": "1",
    "gdb: line after next 1": "34", "gdb: line after next": "34",
    "gdb: $ of print tmp at line 34": "2",
    "gdb: line after next 2": "35",
    "gdb: $ of print tmp at line 35": "3",
}
# lldb lists the lines around the one it stands at, which its arrow marks.
LLDB = """\
```lldb
(lldb) b mySwap
Breakpoint 1: where = swap_demo`mySwap(int*, int*) + 12 at main.cpp:33:15, address = 0x12b8
(lldb) run
32  \t{
-> 33  \t    const int tmp = *aPtr;
34  \t    *aPtr = *bPtr;
(lldb) p aPtr
(int *) $0 = 0x00007fffffffe55c
(lldb) up
frame #1: main at main.cpp, line 16.
(lldb) p a
(int) $1 = 1
```
"""
LLDB_FOUND = {
    "lldb: line after run 1": "33", "lldb: line after run": "33",
    "lldb: first $": "0", "lldb: $ of p aPtr at line 33": "0",
    "lldb: line after up 1": "16", "lldb: line after up": "16",
    "lldb: $ of p a at line 16": "1",
}
# A session after one that gave an answer is not read.
LATER_GDB = "```gdb\n(gdb) step\n36\t}\n(gdb) print b\n$1 = 2\n```\n"
# The first error of each message, in a console block; other blocks' are
# not a compiler's.
CONSOLE = """\
```console
$ c++ main.cpp
main.cpp:33:15: error: 'tmp' was not declared in this scope
main.cpp:40:1: error: 'tmp' was not declared in this scope
```
```console title="with clang"
main.cpp:12:3: error: use of undeclared identifier 'tmp'
```
```text
main.cpp:7:1: error: shown, not compiled
```
"""
CONSOLE_FOUND = {
    "compiler: line of error 'tmp' was not declared in this scope": "33",
    "compiler: line of error use of undeclared identifier 'tmp'": "12",
}

# (the document's name, its text, what is found in it)
CASES = [
    ("doc/x.md", GDB, GDB_FOUND),
    ("doc/x.md", LLDB, LLDB_FOUND),
    ("doc/x.md", GDB + LATER_GDB + LLDB, {**GDB_FOUND, **LLDB_FOUND}),
    ("doc/x.md", CONSOLE, CONSOLE_FOUND),
    # A command that reads like the line the session stands at is a command.
    ("doc/x.md", "```gdb\n(gdb) run\n33\t    const int tmp = *aPtr;\n"
     "(gdb) echo main.cpp, line 9.\n(gdb) print a\n$1 = 1\n```\n",
     {"gdb: line after run 1": "33", "gdb: line after run": "33",
      "gdb: first $": "1", "gdb: $ of print a at line 33": "1"}),
    # Only a Markdown document has sessions.
    ("doc/x.txt", GDB + CONSOLE, {}),
]


class Quantities(unittest.TestCase):
    def test_each_document(self):
        with tempfile.TemporaryDirectory() as root:
            for name, text, found in CASES:
                with self.subTest(name=name, text=text):
                    path = os.path.join(root, name)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as file:
                        file.write(text)
                    self.assertEqual(quantities(path), found)


if __name__ == "__main__":
    unittest.main()
