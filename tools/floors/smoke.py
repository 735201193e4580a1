#!/usr/bin/env python3
"""Runs the window floor briefly and checks what it reports, so that the floor of the speed
figures (scripts/measure.sh) keeps building and drawing. Usage: smoke.py SEATSHUFFLE_FLOOR"""
import json
import os
import subprocess
import sys
import tempfile


def main() -> int:
    floor = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="seatshuffle-floor-") as folder:
        out = os.path.join(folder, "floor.json")
        result = subprocess.run([floor, "--quads", "3", "--frames", "5", "--timings", out], check=False)
        if result.returncode != 0:
            print(f"the floor exited with {result.returncode}", file=sys.stderr)
            return 1
        with open(out, encoding="utf-8") as file:
            report = json.load(file)
    problems = []
    if len(report["frames"]) != 5 or min(report["frames"]) <= 0:
        problems.append(f"frames {report['frames']}, wanted 5 timed frames")
    if not 0 < report["firstFrameMs"] < 60000:
        problems.append(f"first frame at {report['firstFrameMs']} ms")
    if report["quads"] != 3 or report["peakRssKb"] <= 0:
        problems.append(f"quads {report['quads']}, peak {report['peakRssKb']} KiB")
    bad = subprocess.run([floor, "--quads", "-1"], check=False, stderr=subprocess.DEVNULL).returncode
    if bad != 2:
        problems.append(f"a bad flag exited with {bad}, wanted 2")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
