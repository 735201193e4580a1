#!/usr/bin/env python3
"""Runs tools/sprites/forms.py into a temporary root and compares what it writes with the
committed templates, byte for byte. Fails when a template was edited by hand (the next run
of the generator would drop the edit), when the generator's output changed without the
templates being regenerated, or when a committed template is one the generator no longer
writes.

Usage: check_forms_generated.py REPO_ROOT
"""

import difflib
import os
import subprocess
import sys
import tempfile

# The folders forms.py writes, relative to the repository root.
OUTPUT_DIRS = ("Assets/GameMain/UI/UIForms", "Assets/GameMain/UI/UIItems")


def templates_in(folder):
    if not os.path.isdir(folder):
        return set()
    return {name for name in os.listdir(folder) if name.endswith(".template.json")}


def first_lines_of_diff(committed, generated, name):
    with open(committed, encoding="utf-8") as handle:
        old = handle.readlines()
    with open(generated, encoding="utf-8") as handle:
        new = handle.readlines()
    diff = difflib.unified_diff(old, new, f"committed/{name}", f"generated/{name}", n=2)
    return "".join(list(diff)[:40])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    generator = os.path.join(root, "tools", "sprites", "forms.py")
    problems = []
    with tempfile.TemporaryDirectory(prefix="forms-check-") as scratch:
        run = subprocess.run([sys.executable, generator, "--root", scratch], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"forms.py failed ({run.returncode}):\n{run.stdout}{run.stderr}")
        for folder in OUTPUT_DIRS:
            committed_dir = os.path.join(root, folder)
            generated_dir = os.path.join(scratch, folder)
            generated, committed = templates_in(generated_dir), templates_in(committed_dir)
            if not generated:
                problems.append(f"{folder}: forms.py wrote no templates here")
            for name in sorted(committed - generated):
                problems.append(f"{folder}/{name}: in the tree, but forms.py does not write it")
            for name in sorted(generated - committed):
                problems.append(f"{folder}/{name}: forms.py writes it, but it is not in the tree")
            for name in sorted(generated & committed):
                old, new = os.path.join(committed_dir, name), os.path.join(generated_dir, name)
                with open(old, "rb") as a, open(new, "rb") as b:
                    if a.read() != b.read():
                        problems.append(f"{folder}/{name}: differs from forms.py's output\n"
                                        + first_lines_of_diff(old, new, name))
    if problems:
        print("\n".join(problems))
        print("Run tools/sprites/forms.py and commit its output, or teach it the hand edit.")
        return 1
    print(f"forms.py reproduces every template in {', '.join(OUTPUT_DIRS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
