"""```sh: commands for the reader. .ci/documents runs them as written; the
tests check the build folders that they use (checks/paths.py)."""
