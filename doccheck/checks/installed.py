"""What cmake --install puts in a prefix: installed by components, as
cmake --install installs them all, into a folder of the test's; exactly the
files that the list names, a lesson whose links lead to them, and the files
that the manual page names there."""

import os
import shutil
import subprocess

from ..core import diff
from ..core.failure import Failure, caught
from . import links, manual_files


def check(context):
    return caught(installs, context.cmake, context.build, context.config, context.components,
                  context.folder, context.list, context.document, context.page)


def installs(cmake, build, config, components, folder, listing, document, page):
    shutil.rmtree(folder, ignore_errors=True)
    for component in components:
        subprocess.run([cmake, "--install", build, "--config", config, "--prefix", folder,
                        "--component", component], check=True, stdout=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL, timeout=60)
    installed = sorted(os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
                       for top, _, names in os.walk(folder) for name in names)
    with open(listing, encoding="utf-8") as file:
        expected = file.read().split("\n")[:-1]
    if installed != expected:
        raise Failure("{}:1".format(listing), "cmake --install installs other files than "
                      "the list names; change the list if the install is meant to change",
                      diff.unified(expected, installed, "as listed", "as installed"))
    links.leads_somewhere(os.path.join(folder, document))
    if page:
        manual_files.names_installed(page, folder, "")
