"""Paths from outside the project: each line below either names none (the
system's folders, the project's own files, things that only look like
paths) or names exactly those given."""

import unittest

from doccheck.checks.outside import outside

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
]

REFUSED = [
    ("CI's own release (/work/.library/env/machines/cpp.md)", ["/work/.library/env/machines/cpp.md"]),
    ("cd /home/alice/src/swap_demo && make", ["/home/alice/src/swap_demo"]),
    ("export PATH=/opt/tools/bin:$PATH", ["/opt/tools/bin:$PATH"]),
    ("python3 -m venv /root/.venv", ["/root/.venv"]),
    ("'/Users/me/swap_demo/build'", ["/Users/me/swap_demo/build"]),
    ("GoogleTest from /mnt/data/googletest", ["/mnt/data/googletest"]),
    ("`/home/learner/other/main.cpp`", ["/home/learner/other/main.cpp"]),
    ("open C:\\Users\\me\\swap_demo", ["C:\\Users\\"]),
    ("both /srv/ci and /media/usb", ["/srv/ci", "/media/usb"]),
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


if __name__ == "__main__":
    unittest.main()
