"""check.py fields: what a package declares against its table. Each case is
a table, a package's control file and what was measured of it, and the
build's values; the check must pass it, or refuse it saying what is
wrong, at the row that is."""

import os
import tempfile
import unittest

from doccheck.checks import fields
from doccheck.core.failure import Failure

TABLE = """\
# package|field|for|value
deb|Package||swap-demo
deb|Version||{version}
deb|Architecture||{architecture}
deb|Section||education
deb|Depends|compiler=gcc|libc6 (>= 2.34), libstdc++6 (>= 4.4)
deb|Depends|compiler=clang|libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 4.4)
deb|Installed-Size|architecture=amd64|100..150
deb|Installed-Size|architecture=arm64|150..200
deb|Description||demonstration of a function exchanging two integers
deb|file||swap-demo_{version}_{architecture}.deb
tar.gz|file||swap_demo-{version}-Linux-{processor}.tar.gz
tar.gz|top folder||swap_demo-{version}-Linux-{processor}
"""

CONTROL = """\
Architecture: amd64
Depends: libc6 (>= 2.34), libstdc++6 (>= 4.4)
Description: demonstration of a function exchanging two integers
 A small console program for learners of C++.
 .
 It prints the two values.
Package: swap-demo
Section: education
Version: 1.2.0
Installed-Size: 124
"""

GCC_AMD64 = {"version": "1.2.0", "architecture": "amd64", "processor": "x86_64",
             "compiler": "gcc"}
CLANG_ARM64 = {"version": "1.2.0", "architecture": "arm64", "processor": "aarch64",
               "compiler": "clang"}
DEB = [("file", "swap-demo_1.2.0_amd64.deb")]
ARCHIVE = [("file", "swap_demo-1.2.0-Linux-x86_64.tar.gz"),
           ("top folder", "swap_demo-1.2.0-Linux-x86_64")]


def changed(text, old, new):
    assert old in text, old
    return text.replace(old, new)


# (name, table, package, control, measured, build, None to pass or what
# the failure must say).
CASES = [
    ("as the table gives it", TABLE, "deb", CONTROL, DEB, GCC_AMD64, None),
    ("Clang's row, for arm64", TABLE, "deb",
     changed(changed(changed(CONTROL, "libc6 (>= 2.34), ", "libc6 (>= 2.34), libgcc-s1 (>= 3.0), "),
                     "Architecture: amd64", "Architecture: arm64"), "124", "175"),
     [("file", "swap-demo_1.2.0_arm64.deb")], CLANG_ARM64, None),
    ("the lowest size of the range", TABLE, "deb", changed(CONTROL, "124", "100"), DEB,
     GCC_AMD64, None),
    ("the highest size of the range", TABLE, "deb", changed(CONTROL, "124", "150"), DEB,
     GCC_AMD64, None),
    ("a field over two lines, read as one", TABLE, "deb",
     changed(CONTROL, "(>= 2.34), libstdc++6", "(>= 2.34),\n libstdc++6"), DEB, GCC_AMD64, None),
    ("a value that holds |", changed(TABLE, "libstdc++6 (>= 4.4)\n", "libstdc++6 | libc++1\n"),
     "deb", changed(CONTROL, "libstdc++6 (>= 4.4)", "libstdc++6 | libc++1"), DEB, GCC_AMD64,
     None),
    ("the archive: its file and its one top folder", TABLE, "tar.gz", "", ARCHIVE, GCC_AMD64,
     None),
    ("another section", TABLE, "deb", changed(CONTROL, "Section: education", "Section: devel"),
     DEB, GCC_AMD64, 'table:5: the package declares Section: "devel", where the table gives '
     '"education"'),
    ("a package more in Depends", TABLE, "deb",
     changed(CONTROL, "libstdc++6 (>= 4.4)", "libstdc++6 (>= 4.4), gdb"), DEB, GCC_AMD64,
     "table:6: the package declares Depends:"),
    ("GCC's package, checked by Clang's row", TABLE, "deb", CONTROL, DEB,
     dict(GCC_AMD64, compiler="clang"), "table:7: the package declares Depends:"),
    ("a field that no row gives", TABLE, "deb",
     CONTROL + "Homepage: https://example.org/swap-demo\n", DEB, GCC_AMD64,
     'table:1: the package declares Homepage: "https://example.org/swap-demo", which no row '
     "gives for this build"),
    ("a field that the table gives and the package lacks", TABLE, "deb",
     changed(CONTROL, "Section: education\n", ""), DEB, GCC_AMD64,
     'table:5: the package declares no Section, where the table gives "education"'),
    ("a file name that the table gives and was not measured", TABLE, "deb", CONTROL, [],
     GCC_AMD64, "table:11: the package declares no file"),
    ("a field given twice", TABLE, "deb", CONTROL + "Section: education\n", DEB, GCC_AMD64,
     'table:5: the package declares Section 2 times: "education", "education"'),
    ("a size below the range", TABLE, "deb", changed(CONTROL, "124", "99"), DEB, GCC_AMD64,
     'table:8: the package declares Installed-Size: "99", where the table gives "100..150"'),
    ("a size above the range", TABLE, "deb", changed(CONTROL, "124", "151"), DEB, GCC_AMD64,
     "table:8: the package declares Installed-Size:"),
    ("a size that is no number", TABLE, "deb", changed(CONTROL, "124", "124k"), DEB, GCC_AMD64,
     "table:8: the package declares Installed-Size:"),
    ("amd64's size, checked by arm64's row", TABLE, "deb",
     changed(CONTROL, "Architecture: amd64", "Architecture: arm64"),
     [("file", "swap-demo_1.2.0_arm64.deb")], dict(GCC_AMD64, architecture="arm64"),
     "table:9: the package declares Installed-Size:"),
    ("a version that is not the changelog's", TABLE, "deb",
     changed(CONTROL, "Version: 1.2.0", "Version: 1.2.0-1"), DEB, GCC_AMD64,
     'table:3: the package declares Version: "1.2.0-1", where the table gives "1.2.0"'),
    ("a description's other first line", TABLE, "deb",
     changed(CONTROL, "two integers\n", "two integers.\n"), DEB, GCC_AMD64,
     "table:10: the package declares Description:"),
    ("a description's first line cut, its next line the rest", TABLE, "deb",
     changed(CONTROL, " two integers\n", "\n two integers\n"), DEB, GCC_AMD64,
     "table:10: the package declares Description:"),
    ("the archive with its files at its top", TABLE, "tar.gz", "",
     ARCHIVE[:1] + [("top folder", "bin"), ("top folder", "share")], GCC_AMD64,
     'table:13: the package declares top folder 2 times: "bin", "share"'),
    ("the archive's top folder renamed", TABLE, "tar.gz", "",
     ARCHIVE[:1] + [("top folder", "swap_demo-1.2.0")], GCC_AMD64, "table:13: the package "
     'declares top folder: "swap_demo-1.2.0"'),
    ("a row for a build value that there is not", changed(TABLE, "compiler=gcc", "compilr=gcc"),
     "deb", CONTROL, DEB, GCC_AMD64, 'table:6: "compilr=gcc" names none of this build\'s values'),
    ("a placeholder that is no build value", changed(TABLE, "{version}\n", "{versoin}\n"), "deb",
     CONTROL, DEB, GCC_AMD64, "table:3: {versoin} is none of this build's values"),
    ("two rows for one build", changed(TABLE, "compiler=clang", "compiler=gcc"), "deb", CONTROL,
     DEB, GCC_AMD64, "table:7: a second row of Depends for this build, beside the one at line 6"),
    ("a row without its for", changed(TABLE, "deb|Section||", "deb|Section|"), "deb", CONTROL,
     DEB, GCC_AMD64, "table:5: not package|field|for|value"),
    ("no row for the package", TABLE, "zip", "", [("file", "swap_demo.zip")], GCC_AMD64,
     "table:1: no row for the zip package"),
    ("a control line that is no field", TABLE, "deb", "Section education\n" + CONTROL, DEB,
     GCC_AMD64, "control:1: not a field of a control file"),
]


class Fields(unittest.TestCase):
    def test_each_case(self):
        with tempfile.TemporaryDirectory() as folder:
            table = os.path.join(folder, "table")
            for name, text, package, control, measured, build, says in CASES:
                with self.subTest(name):
                    with open(table, "w", encoding="utf-8") as file:
                        file.write(text)
                    try:
                        declared = fields.control(control, "control") if control else []
                        fields.declares(table, package, declared + measured, build, "the package")
                    except Failure as failure:
                        self.assertIsNotNone(says, "refused: {}".format(failure))
                        self.assertIn(says, str(failure).replace(folder + os.sep, ""))
                        continue
                    self.assertIsNone(says, "passed")


if __name__ == "__main__":
    unittest.main()
