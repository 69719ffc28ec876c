#!/usr/bin/env python3
"""Prints the translation that a gettext catalog gives a text: po_text.py CATALOG TEXT [CONTEXT].
TEXT is the English text as the catalog's msgid holds it; without CONTEXT the first entry of the
text in any context answers. An entry without a translation, or a text the catalog lacks, prints
TEXT itself, as the programs show it then. Exits 1 when no entry has the text, so that a run
notices a text it looks for under a wrong name."""
import ast
import sys


def entries(path):
    entry, field = {}, None
    with open(path, encoding="utf-8") as catalog:
        for line in catalog:
            line = line.strip()
            if not line or line.startswith("#"):
                if "msgid" in entry:
                    yield entry
                entry, field = {}, None
                continue
            if line.startswith('"'):
                entry[field] += ast.literal_eval(line)
                continue
            keyword, _, value = line.partition(" ")
            if keyword == "msgctxt" and "msgid" in entry:
                yield entry
                entry = {}
            field = keyword
            entry[field] = ast.literal_eval(value)
    if "msgid" in entry:
        yield entry


def main():
    path, text = sys.argv[1], sys.argv[2]
    context = sys.argv[3] if len(sys.argv) > 3 else None
    for entry in entries(path):
        if entry["msgid"] == text and context in (None, entry.get("msgctxt")):
            print(entry.get("msgstr") or text)
            return 0
    print(text)
    return 1


sys.exit(main())
