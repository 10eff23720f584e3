"""```text: prose set in a fixed font. Nothing to check."""
