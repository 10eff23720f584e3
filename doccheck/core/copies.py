"""Wrong copies of the documents, for the self-tests of the checks."""

import os
import shutil
import tempfile


def with_line_added(root, paths, prefix, line):
    """A copy of the documents at `paths` (relative to `root`), with `line`
    added as a paragraph of its own to the end of the first one's prose."""
    copy = tempfile.mkdtemp(prefix=prefix)
    for path in paths:
        os.makedirs(os.path.dirname(os.path.join(copy, path)), exist_ok=True)
        shutil.copy(os.path.join(root, path), os.path.join(copy, path))
    with open(os.path.join(copy, paths[0]), "a", encoding="utf-8") as file:
        file.write("\n{}\n".format(line))
    return copy
