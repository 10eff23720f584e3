"""What every check shares: the Markdown scanner, the transcript matcher,
the diff that failures show, and the numbering of addresses."""
