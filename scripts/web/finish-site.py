#!/usr/bin/env python3
"""Finishes a folder of the browser site after the build: writes its service worker
(web/sw.js) with the list of the site's files and a cache name made of their content's
hash, so that any change of any file is a new cache and a new worker.

With --copy-from, first copies every file of another site folder that this one does not
make itself (the program's own .js, .wasm and .data), so that the tests' site is the
players' site with only its program differing.

Usage: finish-site.py --site DIR --worker web/sw.js [--copy-from SITE_DIR]
"""

import argparse
import hashlib
import json
import os
import shutil
import sys

PROGRAM_FILES = {"seatshuffle.js", "seatshuffle.wasm", "seatshuffle.data"}
WORKER = "sw.js"
# Left by the build, never served to players.
SKIPPED_SUFFIXES = (".map", ".tmp")


def site_files(site):
    out = []
    for folder, dirs, files in os.walk(site):
        dirs.sort()
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path == WORKER or path.endswith(SKIPPED_SUFFIXES):
                continue
            out.append(path)
    return sorted(out)


def copy_missing(source, site):
    for path in site_files(source):
        if path in PROGRAM_FILES:
            continue
        target = os.path.join(site, path)
        src = os.path.join(source, path)
        if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(src):
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(src, target)


def content_hash(site, files):
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as handle:
            digest.update(hashlib.sha256(handle.read()).digest())
    return digest.hexdigest()[:16]


def write_worker(site, template):
    files = site_files(site)
    stamp = content_hash(site, files)
    with open(template, encoding="utf-8") as handle:
        text = handle.read()
    text = text.replace("@SEATSHUFFLE_CACHE_NAME@", "seatshuffle-" + stamp)
    text = text.replace("@SEATSHUFFLE_CACHE_FILES@", json.dumps(files))
    target = os.path.join(site, WORKER)
    if os.path.exists(target):
        with open(target, encoding="utf-8") as handle:
            if handle.read() == text:
                return stamp
    with open(target + ".tmp", "w", encoding="utf-8") as handle:
        handle.write(text)
    os.replace(target + ".tmp", target)
    return stamp


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--worker", required=True, help="the service worker's template (web/sw.js)")
    parser.add_argument("--copy-from", help="a site folder whose other files this one shares")
    args = parser.parse_args()
    if not os.path.isdir(args.site):
        sys.exit(f"finish-site.py: no site folder {args.site}")
    if args.copy_from:
        copy_missing(args.copy_from, args.site)
    missing = sorted(PROGRAM_FILES - set(site_files(args.site)))
    if missing:
        sys.exit(f"finish-site.py: {args.site} has no {', '.join(missing)}")
    stamp = write_worker(args.site, args.worker)
    print(f"finish-site.py: {args.site}: cache seatshuffle-{stamp}")


if __name__ == "__main__":
    main()
