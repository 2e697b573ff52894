#!/usr/bin/env python3
"""Fails when a block that docs/adding-a-feature.md quotes no longer matches
its file: each fenced block after a line "<!-- quoted from PATH -->" must
appear, line for line, in PATH (relative to the repository).

    tests/check_recipe_quotes.py REPOSITORY
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
doc = root / "docs" / "adding-a-feature.md"
quotes = re.findall(r"<!-- quoted from (\S+) -->\n```[a-z]*\n(.*?)\n```", doc.read_text(), re.S)
if not quotes:
    sys.exit(f"check_recipe_quotes: no quotes found in {doc}")
stale = []
for path, block in quotes:
    source = root / path
    if not source.is_file() or block not in source.read_text():
        stale.append(path)
for path in stale:
    print(f"{doc.relative_to(root)}: the quote of {path} no longer matches the file")
sys.exit(1 if stale else 0)
