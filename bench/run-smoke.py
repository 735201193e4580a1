#!/usr/bin/env python3
"""Runs one benchmark program once, briefly, and fails when it errors or reports nothing.

Usage: run-smoke.py BENCHMARK [FILTER]
The program runs with a tiny minimum time and SEATSHUFFLE_BENCH_QUICK=1 (benchmarks with a
long fixed workload shrink it); its JSON report must list at least one benchmark, none of
them with an error. This keeps every benchmark building and running; the figures it prints
mean nothing in a debug build.
"""
import json
import os
import subprocess
import sys
import tempfile


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="seatshuffle-bench-") as folder:
        report = os.path.join(folder, "report.json")
        command = [program, "--benchmark_min_time=0.01", f"--benchmark_out={report}",
                   "--benchmark_out_format=json"]
        if len(sys.argv) == 3:
            command.append(f"--benchmark_filter={sys.argv[2]}")
        environment = dict(os.environ, SEATSHUFFLE_BENCH_QUICK="1")
        result = subprocess.run(command, env=environment, check=False)
        if result.returncode != 0:
            print(f"{program} exited with {result.returncode}", file=sys.stderr)
            return 1
        try:
            with open(report, encoding="utf-8") as file:
                benchmarks = json.load(file).get("benchmarks", [])
        except (OSError, ValueError) as error:
            print(f"{program} wrote no readable report: {error}", file=sys.stderr)
            return 1
    if not benchmarks:
        print(f"{program} reported no benchmark", file=sys.stderr)
        return 1
    failed = [b for b in benchmarks if b.get("error_occurred")]
    for benchmark in failed:
        print(f"{benchmark['name']}: {benchmark.get('error_message', 'error')}", file=sys.stderr)
    print(f"{os.path.basename(program)}: {len(benchmarks)} reported, {len(failed)} with errors")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
