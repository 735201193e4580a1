#!/usr/bin/env python3
"""The tests' probe (seatshuffle_probe, src/app/web/WebProbe) is in the tests' site only:
the players' loader does not export it and their WebAssembly holds none of its code (its
answers' texts), while the tests' site has both. Usage: test_hook_test.py BUILD_WEB_DIR"""

import os
import sys

# What each file holds of the probe: the loader its export's name, the program the texts
# of the probe's answers (the export's own name is shortened there).
MARKS = {
    "seatshuffle.js": [b"seatshuffle_probe"],
    "seatshuffle.wasm": [b"no seat stands on seat number", b"the game is not running"],
    "index.html": [b"seatshuffle_probe"],
    "shell.js": [b"seatshuffle_probe"],
}


def holds_hook(site):
    found = []
    for name, marks in MARKS.items():
        with open(os.path.join(site, name), "rb") as handle:
            data = handle.read()
        if any(mark in data for mark in marks):
            found.append(name)
    return found


def main():
    build = sys.argv[1]
    shipped = holds_hook(os.path.join(build, "site"))
    tests = holds_hook(os.path.join(build, "test-site"))
    problems = []
    if shipped:
        problems.append(f"the players' site names the test hook in {', '.join(shipped)}")
    if "seatshuffle.wasm" not in tests or "seatshuffle.js" not in tests:
        problems.append(f"the tests' site lacks the test hook (found in: {tests or 'nothing'})")
    for problem in problems:
        print(f"test_hook_test: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
