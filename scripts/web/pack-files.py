#!/usr/bin/env python3
"""Packs files into one for the page to fetch in one request (web/shell.js unpacks it):
a 4-byte little-endian length N, N bytes of a JSON list of [asset name, size] pairs, then
the files' bytes in that order. Packed together they also compress better than one by one,
the more so as files of a kind (by suffix) come side by side: gzip's 32 KB window then finds
what they share, such as the set-up headers of the Ogg Vorbis sounds.

Usage: pack-files.py --root REPO --output PACK NAME...   (names relative to REPO)
"""
import argparse
import json
import pathlib
import struct
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--output", required=True, type=pathlib.Path)
    parser.add_argument("names", nargs="+")
    args = parser.parse_args()
    names = sorted(args.names, key=lambda name: (pathlib.PurePosixPath(name).suffix, name))
    contents = [(name, (args.root / name).read_bytes()) for name in names]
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
