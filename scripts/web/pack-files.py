#!/usr/bin/env python3
"""Packs files into one for the page to fetch in one request (web/shell.js unpacks it):
a 4-byte little-endian length N, N bytes of a JSON list of [asset name, size] pairs, then
the files' bytes in that order. Packed together they also compress better than one by one,
the more so as files of a kind (by suffix) come side by side: gzip's 32 KB window then finds
what they share, such as the set-up headers of the Ogg Vorbis sounds. JSON files go in
without the whitespace between their tokens (the same values, read the same way; about half
their compressed size); one that Python's parser does not read goes in as it is.

Usage: pack-files.py --root REPO --output PACK NAME...   (names relative to REPO)
"""
import argparse
import json
import pathlib
import re
import struct
import sys

# A JSON string (with its escapes), a run of whitespace, or any other run of characters.
JSON_TOKEN = re.compile(rb'"(?:[^"\\]|\\.)*"|[ \t\r\n]+|[^" \t\r\n]+')


def without_json_whitespace(data):
    """DATA with the whitespace between JSON tokens left out, when DATA is JSON that reads
    back to the same values; otherwise DATA itself."""
    try:
        values = json.loads(data)
    except ValueError:
        return data
    packed = b"".join(token for token in JSON_TOKEN.findall(data) if not token[:1].isspace())
    try:
        same = json.loads(packed) == values
    except ValueError:
        same = False
    return packed if same else data


def packed_contents(path):
    data = path.read_bytes()
    return without_json_whitespace(data) if path.suffix == ".json" else data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--output", required=True, type=pathlib.Path)
    parser.add_argument("names", nargs="+")
    args = parser.parse_args()
    names = sorted(args.names, key=lambda name: (pathlib.PurePosixPath(name).suffix, name))
    contents = [(name, packed_contents(args.root / name)) for name in names]
    index = json.dumps([[name, len(data)] for name, data in contents]).encode("utf-8")
    args.output.parent.mkdir(parents=True, exist_ok=True)
    partial = args.output.with_suffix(args.output.suffix + ".tmp")
    with open(partial, "wb") as out:
        out.write(struct.pack("<I", len(index)))
        out.write(index)
        for _, data in contents:
            out.write(data)
    partial.replace(args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
