"""Paths from outside the project: each line below either names none (the
system's folders, the project's own files, things that only look like
paths) or names exactly those given."""

import os
import tempfile
import unittest

from doccheck.checks.outside import check, outside
from doccheck.core.context import Context

ACCEPTED = [
    "install to /usr/local, then man -w swap_demo",
    "build/swap_demo >/dev/full; echo $?",
    "cache=/var/cache/swap-demo-ci",
    "chroot \"$oldest\" dpkg -i /tmp/swap-demo.deb",
    "Breakpoint 1 at 0x12b8: file /home/learner/swap_demo/main.cpp, line 33.",
    "cp \"$work\"/home/x \"$copy\"/opt/y",
    "see https://example.org/home/alice/ for more",
    "<text x=\"1\">a</text></tspan>",
    "sed -n 's/.*(NEEDED).*/x/p'",
    "git clean -fdq -e /build/",
    "the lesson in share/doc/swap-demo/home/index",
    "awk '/Collected :/ { print $NF }'",
    "C:\\Program Files\\CMake\\bin\\cmake.exe",
    "PATH=/usr/local/bin:/usr/bin:/bin",
    "ln -s /home/learner/swap_demo",
]

REFUSED = [
    ("CI's own release (/work/notes/release.md)", ["/work/notes/release.md"]),
    ("cd /home/alice/src/swap_demo && make", ["/home/alice/src/swap_demo"]),
    ("export PATH=/opt/tools/bin:$PATH", ["/opt/tools/bin"]),
    ("python3 -m venv /root/.venv", ["/root/.venv"]),
    ("'/Users/me/swap_demo/build'", ["/Users/me/swap_demo/build"]),
    ("GoogleTest from /mnt/data/googletest", ["/mnt/data/googletest"]),
    ("`/home/learner/other/main.cpp`", ["/home/learner/other/main.cpp"]),
    ("open C:\\Users\\me\\swap_demo", ["C:\\Users\\"]),
    ("both /srv/ci and /media/usb", ["/srv/ci", "/media/usb"]),
    ("PATH=/usr/bin:/home/alice/bin", ["/home/alice/bin"]),
    ("/home/learner/swap_demo2/main.cpp", ["/home/learner/swap_demo2/main.cpp"]),
    ("open file:///home/alice/page.html", ["/home/alice/page.html"]),
    ("cd /workspace/swap_demo", ["/workspace/swap_demo"]),
    ("the checkout in /builds/group/swap_demo", ["/builds/group/swap_demo"]),
    ("cp -r /data/googletest .", ["/data/googletest"]),
    ("/github/workspace/build", ["/github/workspace/build"]),
    ("a Nix store path, /nix/store/abc-gcc", ["/nix/store/abc-gcc"]),
    ("/snap/bin/cmake --version", ["/snap/bin/cmake"]),
    ("/scratch/ci/build", ["/scratch/ci/build"]),
    ("/Volumes/Work/swap_demo", ["/Volumes/Work/swap_demo"]),
    ("/private/var/folders/x", ["/private/var/folders/x"]),
]


class PathsFromOutside(unittest.TestCase):
    def test_accepted(self):
        for line in ACCEPTED:
            with self.subTest(line=line):
                self.assertEqual(outside(line), [])

    def test_refused(self):
        for line, paths in REFUSED:
            with self.subTest(line=line):
                self.assertEqual(outside(line), paths)


# The files of a project that is not a clone, each with its lines, and the
# "file:line" of those that the whole check must refuse.
PROJECT = {
    "README.md": "Build in /usr/local.\nThen in /home/alice/swap_demo.\n",
    "doc/lesson.md": "Ça marche : /home/learner/swap_demo/main.cpp, et /work/x.\n",
    "notes.diff": "+cd /home/alice\n",
    "tests/faults/a-fault.diff": "A fault.\n\n+ # from /home/alice/googletest\n /home/bob/context\n",
    "doccheck/cases/test_other.py": '"/opt/tools"\n',
    "build/CMakeCache.txt": "/home/alice/build\n",
    "node_modules/x/package.json": "/home/alice\n",
}
REFUSED_IN_PROJECT = ["README.md:2", "doc/lesson.md:1", "notes.diff:1",
                      "tests/faults/a-fault.diff:4", "doccheck/cases/test_other.py:1"]


class ProjectFiles(unittest.TestCase):
    def test_each_file_read_but_build_folders_and_a_faults_added_lines(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in PROJECT.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                    file.write(text)
            found = check(Context(None, root=root))
            said = "\n".join(str(problem) for problem in found)
            self.assertEqual(sorted(problem.where for problem in found),
                             sorted(REFUSED_IN_PROJECT), said)
            self.assertIn("notes.diff:1: names /home/alice, a path outside the project that is "
                          "not the system's own (/bin, /dev, /etc, /lib, /lib64, /proc, /run, "
                          "/sbin, /sys, /tmp, /usr, /var)\n", said)
            for path in PROJECT:
                os.remove(os.path.join(root, path))
            self.assertEqual(check(Context(None, root=root)), [])

if __name__ == "__main__":
    unittest.main()
