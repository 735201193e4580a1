#!/usr/bin/env python3
"""The tests' probe (seatshuffle_probe) is in the tests' site only: neither the players'
program (its loader and its WebAssembly exports) nor their page names it, while the tests'
site has it. Usage: test_hook_test.py BUILD_WEB_DIR"""

import os
import sys

HOOK = b"seatshuffle_probe"


def holds_hook(site):
    found = []
    for name in ("seatshuffle.js", "seatshuffle.wasm", "index.html", "shell.js"):
        with open(os.path.join(site, name), "rb") as handle:
            if HOOK in handle.read():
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
