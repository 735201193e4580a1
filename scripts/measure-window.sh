#!/usr/bin/env bash
# Measures the desktop game at 540 x 960 under a private Xvfb with Mesa's software GL
# (llvmpipe): the time from launch to an interactive main menu, frame times on the menu
# and while level 1 is played to its win through real pointer events, and the peak
# resident memory. Builds a release build with the window tests in build/measure and
# prints a Markdown summary. Usage: scripts/measure-window.sh [launches, default 5]
# LP_NUM_THREADS (llvmpipe's rasteriser threads) defaults to 2, as in the window tests.
set -euo pipefail
cd "$(dirname "$0")/.."
launches=${1:-5}
scripts/ensure-packages.sh $(grep -hv '^#' scripts/build-packages.txt scripts/test-packages.txt) python3

cmake -S . -B build/measure -G Ninja -DCMAKE_BUILD_TYPE=Release -DSEATSHUFFLE_BUILD_BENCH=OFF >/dev/null
cmake --build build/measure --target seatshuffle window_game_tests --parallel "$(nproc)" >/dev/null

export SEATSHUFFLE_ROOT="$PWD"
# There is no sound device on a build machine; SDL's silent driver stands in for one.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
workdir=$(mktemp -d "${TMPDIR:-/tmp}/seatshuffle-measure.XXXXXX")
trap 'rm -rf "$workdir"' EXIT

tests/window/run-under-xvfb.sh python3 - "$workdir" "$launches" <<'PYTHON'
import json, math, os, platform, statistics, subprocess, sys, time

workdir, launches = sys.argv[1], int(sys.argv[2])
root = os.environ["SEATSHUFFLE_ROOT"]
program = os.path.join(root, "build/measure/src/app/seatshuffle")
window_tests = os.path.join(root, "build/measure/tests/window/window_game_tests")
settings = os.path.join(workdir, "settings.json")

def percentile(values, fraction):
    """Nearest rank, as the program's own statistics take it."""
    ordered = sorted(values)
    rank = max(1, math.ceil(fraction * len(ordered)))
    return ordered[min(rank, len(ordered)) - 1]

def frames_of(timings, procedure, start=0):
    names = timings["procedures"]
    return [f[0] for f in timings["frames"][start:] if names[f[2]] == procedure]

launch_ms, first_launch_ms, menu_frames, peaks = [], None, [], []
for run in range(launches + 1):
    # Run 0 is a first launch (no settings yet); the others start from its settings.
    out = os.path.join(workdir, f"launch{run}.json")
    started = time.time_ns()
    subprocess.run([program, "--assets", root, "--settings", settings, "--frames", "240", "--timings", out],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    timings = json.load(open(out))
    if timings["menuInteractiveUnixNs"] is None:
        sys.exit("the main menu never became interactive")
    ms = (timings["menuInteractiveUnixNs"] - started) / 1e6
    if run == 0:
        first_launch_ms = ms
    else:
        launch_ms.append(ms)
    menu_frames += frames_of(timings, "ProcedureMain", timings["menuInteractiveFrame"])
    peaks.append(timings["peakRssKb"])

play = os.path.join(workdir, "play.json")
result = subprocess.run([window_tests, "--gtest_filter=GameWindow.*"], env=dict(os.environ, SEATSHUFFLE_WINDOW_TIMINGS=play),
                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
if result.returncode != 0:
    print(result.stdout[-4000:])
    sys.exit("the played level failed")
timings = json.load(open(play))
level_frames = frames_of(timings, "ProcedureGame")
peaks.append(timings["peakRssKb"])

def row(name, values, goal50, goal99):
    return (f"| {name} | {len(values)} | {percentile(values, 0.5):.1f} ms | {percentile(values, 0.99):.1f} ms "
            f"| {max(values):.1f} ms | p50 < {goal50} ms, p99 < {goal99} ms |")

cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), platform.machine())
print(f"Measured {time.strftime('%Y-%m-%d')} on {cpu}, {os.cpu_count()} cores, load average "
      f"{os.getloadavg()[0]:.1f}; Xvfb, llvmpipe with LP_NUM_THREADS={os.environ['LP_NUM_THREADS']}, release build.\n")
print("| Frames | Count | p50 | p99 | Longest | Goal |")
print("|---|---|---|---|---|---|")
print(row("Main menu (after it took input)", menu_frames, 8, 16))
print(row("Level 1 played to its win", level_frames, 8, 16))
print()
print("| Launch and memory | Value | Goal |")
print("|---|---|---|")
print(f"| Launch to interactive main menu, median of {len(launch_ms)} launches | {statistics.median(launch_ms):.0f} ms "
      f"(slowest {max(launch_ms):.0f} ms) | < 500 ms |")
print(f"| The same on the very first launch (settings written anew) | {first_launch_ms:.0f} ms | < 500 ms |")
print(f"| Peak resident memory (largest of all runs) | {max(peaks) / 1024:.0f} MB | < 150 MB |")
PYTHON
