"""The sentence of what a package holds, or lacks (checks/shipped.py), read
in a document and compared with a package unpacked in a folder: each case
is a document, the phrase that finds its sentence, how names are renamed,
whether the sentence says what the package lacks, and every problem that
the check must give."""
import os
import shutil
import tempfile
import unittest

from doccheck.checks import shipped
from doccheck.core.failure import caught

# The package, unpacked.
HELD = ["swap_demo.exe", "lesson.md", "examples/main.cpp", "licenses/GPL-3"]

# (the document's text, the phrase, rename, lacking, the problems, where
# {root} is the package's folder and each line starts with d.md:LINE)
CASES = [
    ("It holds `swap_demo.exe`, `examples/main.cpp` and `licenses`.\n", "It holds", None, False,
     []),
    ("It holds `swap_demo.exe` and `steps.html`.\n", "It holds", None, False,
     ["d.md:1: `steps.html` is named as what the package holds, and {root} has no such file "
      "or folder"]),
    ("A line.\nIt holds\n`lesson.md` and\n`notes.txt`.\n", "It holds", None, False,
     ["d.md:4: `notes.txt` is named as what the package holds, and {root} has no such file or "
      "folder"]),
    ("See `gone.txt`. It holds `lesson.md`. Not `other.txt`.\n", "It holds", None, False, []),
    ("Is it `gone.txt`? It holds `lesson.md`! Not `other.txt`.\n", "It holds", None, False, []),
    ("It holds `lesson.md`\n\n`gone.txt` stands in a paragraph of its own.\n", "It holds", None,
     False, []),
    ("It holds `lesson.md`, run with `--help` or `swap_demo --version`.\n", "It holds", None,
     False, []),
    ("It holds `licenses/<name>` and `<name>.exe`.\n", "It holds", None, False, []),
    ("It holds `docs/<name>`.\n", "It holds", None, False,
     ["d.md:1: `docs/<name>` is named as what the package holds, and {root} has no such file "
      "or folder"]),
    ("It holds `demo.exe`.\n", "It holds", "demo=swap_demo", False, []),
    ("It holds `tool.exe`.\n", "It holds", "tool=steps", False,
     ["d.md:1: `tool.exe` (read as `steps.exe`) is named as what the package holds, and {root} "
      "has no such file or folder"]),
    ("It holds nothing.\n", "It carries", None, False,
     ["d.md:1: no longer says \"It carries\", the sentence of what a package holds"]),
    ("Other words.\n\nIt holds nothing named.\n", "It holds", None, False,
     ["d.md:3: the sentence of what the package holds names no file in inline code"]),
    ("It holds nothing named,\nnot one.\n", "It holds", None, False,
     ["d.md:1: the sentence of what the package holds names no file in inline code"]),
    ("\n\nIt holds nothing named.\n", "It holds", None, False,
     ["d.md:3: the sentence of what the package holds names no file in inline code"]),
    ("`notes.txt` is in it, it holds that.\n", "it holds", None, False,
     ["d.md:1: `notes.txt` is named as what the package holds, and {root} has no such file or "
      "folder"]),
    ("It has no `swap_demo_steps` and no `steps`.\n", "has no", None, True, []),
    ("It has no `swap_demo.exe`,\nnor `main.cpp`, nor `gdb`.\n", "has no", None, True,
     ["d.md:1: `swap_demo.exe` is named as what the package lacks, and {root} holds "
      "swap_demo.exe",
      "d.md:2: `main.cpp` is named as what the package lacks, and {root} holds "
      "examples/main.cpp"]),
    ("It has no `<name>.md`.\n", "has no", None, True,
     ["d.md:1: `<name>.md` is named as what the package lacks, and {root} holds lesson.md"]),
    ("It has no `licenses/<name>`.\n", "has no", None, True,
     ["d.md:1: `licenses/<name>` is named as what the package lacks, and {root} holds "
      "licenses/GPL-3"]),
    ("It has no `<name>`.\n", "has no", None, True,
     ["d.md:1: `<name>` is named as what the package lacks, and {root} holds examples, "
      "examples/main.cpp, lesson.md, licenses, licenses/GPL-3, swap_demo.exe"]),
    ("It has no `steps.exe`.\n", "has no", "steps=swap_demo", True,
     ["d.md:1: `steps.exe` (read as `swap_demo.exe`) is named as what the package lacks, and "
      "{root} holds swap_demo.exe"]),
]


class Shipped(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="shipped-case.")
        self.root = os.path.join(self.folder, "package")
        for name in HELD:
            os.makedirs(os.path.dirname(os.path.join(self.root, name)), exist_ok=True)
            with open(os.path.join(self.root, name), "w", encoding="utf-8") as file:
                file.write("held\n")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_each_sentence_is_held_to_the_package(self):
        document = os.path.join(self.folder, "d.md")
        for text, phrase, rename, lacking, wanted in CASES:
            with self.subTest(text=text, lacking=lacking):
                with open(document, "w", encoding="utf-8") as file:
                    file.write(text)
                found = [str(problem).replace(document, "d.md")
                         for problem in caught(shipped.holds, document, phrase, self.root,
                                               rename, lacking)]
                self.assertEqual([problem.format(root=self.root) for problem in wanted], found)


if __name__ == "__main__":
    unittest.main()
