"""The rules of cmake/steps_pages.py, which lists the lesson's pages and
holds them to the build's and to their links, each on its table of cases
to accept and to refuse."""
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))))
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import steps_pages  # noqa: E402

BLOCK = ["Some text:", "", "```cpp", "int main()", "{", "}", "```"]
# The line of the block's closing fence, as the index gives it.
END = 7


def program(name="Lesson.Here.Program1"):
    return steps_pages.Program(name, "int main()\n{\n}\n", [], "doc/lesson.md", END)


class Links(unittest.TestCase):
    def test_the_line_after_the_block(self):
        link = "[Step through it](steps/Lesson.Here.Program1.html)."
        # (the lines after the block, whether the block is followed by its link)
        cases = [
            (["", link, "", "```output"], True),
            ([link], True),
            (["", "", link], True),
            (["", "Its page: [the steps](steps/Lesson.Here.Program1.html)."], True),
            (["", "```output", "", link], False),
            (["", "Some prose.", link], False),
            (["", "[Step through it](steps/Lesson.Here.Program2.html)."], False),
            (["", "[Step through it](steps/Lesson.Here.Program1.json)."], False),
            (["", "[Step through it](Lesson.Here.Program1.html)."], False),
            (["", ""], False),
            ([], False),
        ]
        for after, accepted in cases:
            with self.subTest(after=after):
                faults = steps_pages.link_faults(BLOCK + after, program())
                self.assertEqual(faults == [], accepted, faults)

    def test_a_fault_says_what_follows_and_what_is_wanted(self):
        self.assertEqual(steps_pages.link_faults(BLOCK + ["", "```output"], program()),
                         ["doc/lesson.md:7: the block is followed by \"```output\", not by a "
                          "link to its page: [Step through it]"
                          "(steps/Lesson.Here.Program1.html)."])
        self.assertIn("followed by \"the document's end\"",
                      steps_pages.link_faults(BLOCK, program())[0])

    def test_each_answer_linked(self):
        answer = steps_pages.Program("Answers.3-set-to-zero", "", [])
        cases = [
            ("[`3-set-to-zero`](steps/Answers.3-set-to-zero.html)", True),
            ("see steps/Answers.3-set-to-zero.html", False),
            ("[`3-set-to-zero`](steps/Answers.3-set-to-zero-too.html)", False),
            ("[`3-set-to-zero`](../exercises/answers/3-set-to-zero.cpp)", False),
        ]
        for text, accepted in cases:
            with self.subTest(text):
                faults = steps_pages.answer_link_faults(text, "doc/lesson.md", answer)
                self.assertEqual(faults == [], accepted, faults)


class Committed(unittest.TestCase):
    def folders(self, built, committed):
        """A build's pages and a committed folder, each {file: bytes}."""
        top = tempfile.mkdtemp(prefix="pages.")
        self.addCleanup(lambda: shutil.rmtree(top))
        paths = []
        for name, files in (("built", built), ("committed", committed)):
            folder = os.path.join(top, name)
            os.mkdir(folder)
            for file, data in files.items():
                with open(os.path.join(folder, file), "wb") as out:
                    out.write(data)
            paths.append(folder)
        return paths

    def test_each_page_as_built(self):
        page, trace = b"<p>steps</p>\n", b'{"steps": []}\n'
        # (the build's pages, the committed folder, the faults' kinds)
        cases = [
            ({"A.html": page}, {"A.html": page, "A.json": trace}, []),
            ({"A.html": page}, {"A.html": page}, []),
            ({"A.html": page}, {"A.html": page + b" ", "A.json": trace}, ["stale"]),
            ({"A.html": page}, {"A.html": b"<p>Steps</p>\n", "A.json": trace}, ["stale"]),
            ({"A.html": page}, {"A.json": trace}, ["missing"]),
            ({"A.html": page}, {"A.html": page, "A.json": trace, "B.html": page}, ["left"]),
            ({"A.html": page}, {"A.html": page, "A.json": trace, "B.json": trace}, ["left"]),
            ({"A.html": page}, {"A.html": page, "A.cpp": b""}, ["left"]),
        ]
        kinds = {"stale": "is not the page that the build makes", "missing": "is missing",
                 "left": "is the page or trace of no program"}
        for built, committed, wanted in cases:
            with self.subTest(built=built, committed=committed):
                built_folder, committed_folder = self.folders(built, committed)
                pairs = [(os.path.join(built_folder, "A.html"),
                          os.path.join(committed_folder, "A.html"))]
                faults = steps_pages.committed_faults(pairs, committed_folder, ["A"])
                self.assertEqual(len(faults), len(wanted), faults)
                for (fault, pair), kind in zip(faults, wanted):
                    self.assertIn(kinds[kind], fault)
                    # A stale or missing page is written afresh; a file left over is not.
                    self.assertEqual(pair, pairs[0] if kind != "left" else None)


class Programs(unittest.TestCase):
    def answers(self, files):
        root = tempfile.mkdtemp(prefix="answers.")
        self.addCleanup(lambda: shutil.rmtree(root))
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        os.makedirs(os.path.join(root, steps_pages.MAINS), exist_ok=True)
        return root

    def test_an_answer_and_its_main(self):
        answer = "void f(int *p)\n{\n    *p = 0;\n}\n"
        whole = "int main()\n{\n}\n"
        main = "int main()\n{\n    int n = 1;\n    f(&n);\n}\n"
        cases = [
            # An answer with main of its own is its page's program, and a main kept beside
            # it is not read.
            ({"1-whole.cpp": whole}, {"Answers.1-whole": whole}),
            ({"1-whole.cpp": whole, "steps/1-whole.cpp": main}, {"Answers.1-whole": whole}),
            # One without is followed by the main kept for it, after a line.
            ({"3-f.cpp": answer, "steps/3-f.cpp": main}, {"Answers.3-f": answer + "\n" + main}),
            # Only the answers' own .cpp files are answers.
            ({"3-f.cpp": answer, "steps/3-f.cpp": main, "notes.txt": "x"},
             {"Answers.3-f": answer + "\n" + main}),
        ]
        for files, wanted in cases:
            with self.subTest(files=sorted(files)):
                root = self.answers({steps_pages.ANSWERS + "/" + path: text
                                     for path, text in files.items()})
                found = steps_pages.answer_programs(root)
                self.assertEqual({program.name: program.text for program in found}, wanted)

    def test_an_answer_without_main_nor_one_kept_is_refused(self):
        root = self.answers({steps_pages.ANSWERS + "/3-f.cpp": "void f() {}\n"})
        with self.assertRaises(SystemExit) as raised:
            steps_pages.answer_programs(root)
        self.assertIn("3-f.cpp has no main, and there is no exercises/answers/steps/3-f.cpp",
                      str(raised.exception))


if __name__ == "__main__":
    unittest.main()
