"""Every relative link of a Markdown file, in any of its forms (inline,
with a title or in <>, and reference links through their definitions),
leads to a file in its folder (the page that steps through the program is
committed beside the lesson, doc/steps.html, for that); every #anchor into a
Markdown file to one of its headings (the page's own tests check the links
to its steps); and every reference link has its definition. A failure
shows the link beside the nearest target that exists."""

import difflib
import os

from ..core import diff, markdown
from ..core.failure import Failure, caught


def files_near(folder, root):
    """The files under `root` (or else the document's folder), as links from
    the document's folder would name them."""
    names = []
    for top in [root or folder]:
        for path, folders, files in os.walk(top):
            folders[:] = [name for name in folders if not name.startswith(".") and name != "build"]
            names += [os.path.relpath(os.path.join(path, name), folder).replace(os.sep, "/")
                      for name in files]
    return names


def check(context):
    return caught(leads_somewhere, context.document, context.root)


def leads_somewhere(document, root=None):
    """`root`, when given, is the folder that failures name paths from."""
    text = markdown.read(document)
    shown = os.path.relpath(document, root) if root else document
    folder = os.path.dirname(document)
    for line, name in markdown.undefined_references(text):
        raise Failure("{}:{}".format(shown, line), "the reference link [{}] has no "
                      "definition ([{}]: target)".format(name, name))
    for line, target in markdown.links(text):
        if ":" in target.split("/")[0] and target.split(":")[0].isalpha():
            continue  # not relative
        file, _, anchor = target.partition("#")
        path = os.path.join(folder, file) if file else document
        if not os.path.exists(path):
            nearest = difflib.get_close_matches(file, files_near(folder, root), 1, 0)
            raise Failure("{}:{}".format(shown, line), "the link {} leads nowhere".format(target),
                          diff.unified([target], nearest, "as written", "the nearest file"))
        if not path.endswith(".md"):
            continue
        anchors = markdown.anchors(markdown.read(path)) if anchor else []
        if anchor and anchor not in anchors:
            nearest = difflib.get_close_matches(anchor, anchors, 1, 0)
            raise Failure("{}:{}".format(shown, line), "{} has no heading for the link {}"
                          .format(file or shown, target),
                          diff.unified([target], [file + "#" + name for name in nearest],
                                       "as written", "the nearest heading"))


def wrong_copies(context):
    """The document, one that links to files in ../ in every form, beside
    those files, where it must pass, with each of its links broken alone."""
    import re
    import tempfile
    folder = tempfile.mkdtemp(prefix="links.")
    os.mkdir(os.path.join(folder, "doc"))
    text = markdown.read(context.document)
    targets = list(re.finditer(r"\.\./([\w.-]+(?:/[\w.-]+)*)", text))
    for target in targets:
        path = os.path.join(folder, target.group(1))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").close()
    copies = []
    for at in [None] + targets:
        copy = os.path.join(folder, "doc", "links{}.md".format(len(copies)))
        with open(copy, "w", encoding="utf-8") as file:
            file.write(text if at is None else text[:at.start(1)] + "no-" + text[at.start(1):])
        copies.append((at, copy))
    as_written = caught(leads_somewhere, copies[0][1], folder)
    if as_written:
        raise Failure(context.document, "fails as written, beside the files it names:\n"
                      + "\n".join(str(problem) for problem in as_written))
    return [("the link on line {}".format(text.count("\n", 0, at.start()) + 1),
             context.but(document=copy, root=folder)) for at, copy in copies[1:]]
