"""The checks of a document as a whole (its picture, links, build folders,
blocks and figures) and of what ships it (the install tree, the licence,
the files that the manual page names)."""
