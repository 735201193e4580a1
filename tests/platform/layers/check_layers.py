#!/usr/bin/env python3
"""Checks every #include line of a source tree against the layer table (LayerRules.txt).

    check_layers.py ROOT RULES              lists each include a rule forbids as
                                            "path:line: ..."; exit 1 when there is one
    check_layers.py ROOT RULES --expect F   exit 0 only when the violations found are
                                            exactly the "path:line" entries of F

A rule line of the table is "FOLDER KIND PREFIX...", FOLDER a path under ROOT ending in
"/" (the rule covers every file below it):
  forbid    the files may not include anything that starts with one of the prefixes
  only      the files' "quoted" includes must each start with one of the prefixes
  internal  the headers named are the folder's internals: included only by files in the
            folder, and there not by its public headers (every other header)
"""
import re
import sys
from pathlib import Path

SCANNED = ("src", "tools")
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
KINDS = {"forbid", "only", "internal"}


def read_rules(path):
    rules = []
    for number, raw in enumerate(Path(path).read_text().splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        if len(words) < 3 or words[1] not in KINDS or not words[0].endswith("/"):
            sys.exit(f"{path}:{number}: expected 'FOLDER/ forbid|only|internal PREFIX...'")
        rules.append((number, words[0], words[1], words[2:]))
    return rules


def source_files(root):
    for top in SCANNED:
        base = root / top
        if base.is_dir():
            for file in sorted(base.rglob("*")):
                if file.suffix in SUFFIXES and file.is_file():
                    yield file.relative_to(root).as_posix()


def includes(root, path):
    text = (root / path).read_text(errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1) == '"', match.group(2)


def violations(root, rules):
    found = []
    for path in source_files(root):
        covering = [rule for rule in rules if path.startswith(rule[1])]
        if not covering and not any(kind == "internal" for _, _, kind, _ in rules):
            continue
        for number, quoted, target in includes(root, path):
            for rule_line, folder, kind, prefixes in rules:
                inside = path.startswith(folder)
                if kind == "forbid" and inside:
                    hit = next((p for p in prefixes if target.startswith(p)), None)
                    if hit:
                        found.append((path, number, f'includes "{target}": {folder} must not use {hit}', rule_line))
                elif kind == "only" and inside and quoted:
                    if not any(target.startswith(p) for p in prefixes):
                        found.append((path, number, f'includes "{target}": {folder} may use only {" ".join(prefixes)}', rule_line))
                elif kind == "internal" and target in prefixes:
                    own = path[len("src/"):] if path.startswith("src/") else path
                    public_header = inside and path.endswith(".h") and own not in prefixes
                    if not inside or public_header:
                        where = "a public header" if inside else f"outside {folder}"
                        found.append((path, number, f'includes "{target}", internal to {folder}, from {where}', rule_line))
    return found


def main(argv):
    if len(argv) not in (3, 5) or (len(argv) == 5 and argv[3] != "--expect"):
        sys.exit(__doc__)
    root, rules = Path(argv[1]), read_rules(argv[2])
    found = violations(root, rules)
    for path, number, text, rule_line in found:
        print(f"{path}:{number}: {text} (layer table line {rule_line})")
    if len(argv) == 5:
        expected = {line.strip() for line in Path(argv[4]).read_text().splitlines()
                    if line.strip() and not line.startswith("#")}
        seen = {f"{path}:{number}" for path, number, _, _ in found}
        for missing in sorted(expected - seen):
            print(f"{missing}: expected a violation here, found none")
        return 0 if seen == expected else 1
    if found:
        print(f"{len(found)} include(s) break the layers; the table is {argv[2]}")
        return 1
    print(f"Every #include of {', '.join(SCANNED)} keeps the layers.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
