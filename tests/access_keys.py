#!/usr/bin/env python3
"""Fails when a translation gives two items of one menu, or two controls of one dialog, the same
access key, or drops or doubles the access key its English text has.

    access_keys.py SOURCE_ROOT [CATALOG.po ...]

Without catalogs it checks every po/*.po under SOURCE_ROOT. Which menu or dialog a text belongs
to comes from the resource script the catalog refers to: the entry's context names the menu or
dialog, and the script's own nesting of POPUP blocks in it the menu level (line numbers are not
trusted, so a template older than its script still checks). A text the catalog leaves untranslated (or fuzzy) shows in English,
so its English access key is the one counted. The English texts are not checked themselves: some
menus have always shared a key (Date and Distance in Sort), and English stays as it is.
"""

import glob
import os
import re
import sys

STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
RESOURCE = re.compile(r"^\s*(\w+)\s+(MENU|MENUEX|DIALOG|DIALOGEX)\b")
POPUP = re.compile(r"^\s*POPUP\b")


def unquote(body):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)


def read_catalog(path):
    """(context, msgid, msgstr, fuzzy, references) for every entry but the header."""
    entries = []
    entry = {}
    field = None

    def flush():
        if entry.get("msgid"):
            entries.append((entry.get("msgctxt", ""), entry["msgid"], entry.get("msgstr", ""),
                            entry.get("fuzzy", False), entry.get("refs", [])))

    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line.strip():
                flush()
                entry, field = {}, None
            elif line.startswith("#~"):
                continue
            elif line.startswith("#:"):
                entry.setdefault("refs", []).extend(line[2:].split())
            elif line.startswith("#,"):
                entry["fuzzy"] = entry.get("fuzzy", False) or "fuzzy" in line
            elif line.startswith("#"):
                continue
            elif line.startswith('"'):
                entry[field] += unquote(line.strip()[1:-1])
            else:
                field, _, rest = line.partition(" ")
                entry[field] = unquote(rest.strip()[1:-1])
    flush()
    return entries


def script_texts(path):
    """(resource, group, text) for every text of a menu or dialog of a resource script: the
    resource as catalogs name it ("NAME MENU"), the menu level or dialog the text is in."""
    texts = []
    depth = 0
    resource = None  # (name, kind, depth of its block)
    stack = []  # menu levels open: (group, depth of its block)
    pending = None  # the group a BEGIN about to come opens
    with open(path, encoding="cp1252", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            line = line.split("//")[0] if "//" in STRING.sub('""', line) else line
            code = STRING.sub('""', line)
            match = RESOURCE.match(code)
            if match:
                resource = (match.group(1), match.group(2), depth)
                pending = f"{match.group(1)} {match.group(2)}"
                stack = []
            elif resource and resource[1].startswith("MENU") and POPUP.match(code):
                pending = f"{resource[0]} popup at line {number}"
            group = None
            if resource:
                if resource[1].startswith("DIALOG"):
                    group = f"{resource[0]} {resource[1]}"
                elif stack:
                    group = stack[-1][0]
            if group:
                for literal in STRING.findall(line):
                    texts.append((f"{resource[0]} {resource[1]}", group, unquote(literal), number))
            for token in re.findall(r"\bBEGIN\b|\bEND\b|[{}]", code):
                if token in ("BEGIN", "{"):
                    depth += 1
                    if resource and resource[1].startswith("MENU") and pending:
                        stack.append((pending, depth))
                    pending = None
                else:
                    if stack and stack[-1][1] == depth:
                        stack.pop()
                    depth -= 1
                    if resource and depth == resource[2]:
                        resource = None
    return texts


def access_key(text):
    i = 0
    keys = []
    while i < len(text) - 1:
        if text[i] == "&":
            if text[i + 1] != "&":
                keys.append(text[i + 1].casefold())
            i += 2
        else:
            i += 1
    return keys


def check(root, catalog):
    faults = []
    scripts = {}
    groups = {}
    for context, english, translated, fuzzy, refs in read_catalog(catalog):
        shown = english if fuzzy or not translated else translated
        english_keys = access_key(english)
        shown_keys = access_key(shown)
        if shown is translated and len(shown_keys) != len(english_keys):
            faults.append(f"{catalog}: {translated!r} has {len(shown_keys)} access keys, "
                          f"{english!r} has {len(english_keys)}")
        scripts_named = {ref.rpartition(":")[0] for ref in refs if ".rc:" in ref}
        for file in scripts_named:
            if file not in scripts:
                scripts[file] = script_texts(os.path.join(root, file))
            for resource, group, text, line in scripts[file]:
                if resource == context and text == english and shown_keys:
                    groups.setdefault((file, group), []).append((shown_keys[0], shown, line))
    for (file, group), items in sorted(groups.items()):
        seen = {}
        for key, text, line in sorted(items, key=lambda item: item[2]):
            if key in seen and seen[key][1] != line:
                faults.append(f"{catalog}: {file}, {group}: {seen[key][0]!r} (line {seen[key][1]}) "
                              f"and {text!r} (line {line}) share the access key {key!r}")
            seen.setdefault(key, (text, line))
    return faults


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    catalogs = sys.argv[2:] or sorted(glob.glob(os.path.join(root, "po", "*.po")))
    if not catalogs:
        print(f"no catalogs under {root}/po")
        return 1
    faults = []
    for catalog in catalogs:
        faults += check(root, catalog)
    for fault in faults:
        print(fault)
    print(f"{len(catalogs)} catalogs checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
