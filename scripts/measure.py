#!/usr/bin/env python3
"""Every speed figure of the game beside its floor, measured in one run.

scripts/measure.sh builds what this needs and runs it under a private Xvfb; see there and
the README's "Speed" section. Each figure is measured in several runs that alternate with
its floor's (a small program in tools/floors doing the least the same libraries can), and
printed as min / median / max of the runs, the floor's the same way, the ratio of the
medians and the goal with a mark. Only the ratios are stable on a shared machine.
"""
import argparse
import glob
import json
import math
import os
import platform
import re
import shlex
import statistics
import subprocess
import sys
import tempfile
import time
import traceback
from dataclasses import dataclass, field


@dataclass
class Figure:
    name: str
    unit: str
    goal: str = ""            # as printed
    limit: float = None       # the goal's bound on the median ...
    ratio_limit: float = None  # ... or on the ratio to the floor
    values: list = field(default_factory=list)
    floor: list = field(default_factory=list)
    floor_name: str = ""
    note: str = ""
    error: str = ""

    def ratio(self):
        if not self.values or not self.floor or statistics.median(self.floor) <= 0:
            return None
        return statistics.median(self.values) / statistics.median(self.floor)

    def passed(self):
        if self.error or not self.values:
            return None
        if self.ratio_limit is not None:
            ratio = self.ratio()
            return None if ratio is None else ratio <= self.ratio_limit
        if self.limit is not None:
            return statistics.median(self.values) <= self.limit
        return None


def percentile(values, fraction):
    """Nearest rank, as the game's own frame statistics take it."""
    ordered = sorted(values)
    rank = max(1, math.ceil(fraction * len(ordered)))
    return ordered[min(rank, len(ordered)) - 1]


def spread(values, unit):
    if not values:
        return "—"
    digits = 2 if max(abs(v) for v in values) < 10 else (1 if max(values) < 100 else 0)
    text = "/".join(f"{v:.{digits}f}" for v in (min(values), statistics.median(values), max(values)))
    return f"{text} {unit}"


class Runner:
    def __init__(self, args):
        self.args = args
        self.root = os.path.abspath(args.root)
        self.build = os.path.abspath(args.build)
        self.work = tempfile.mkdtemp(prefix="seatshuffle-measure-")
        self.log = open(os.path.join(self.work, "measure.log"), "w")

    def path(self, *parts):
        return os.path.join(self.build, *parts)

    def run(self, command, env=None, check=True, **kwargs):
        self.log.write("$ " + " ".join(shlex.quote(c) for c in command) + "\n")
        self.log.flush()
        result = subprocess.run(command, cwd=kwargs.pop("cwd", self.root), env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, **kwargs)
        self.log.write(result.stdout[-20000:])
        if check and result.returncode != 0:
            raise RuntimeError(f"{os.path.basename(command[0])} exited with {result.returncode}: "
                               f"{result.stdout.strip()[-600:]}")
        return result

    def say(self, text):
        print(text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------------- logic per frame

LOGIC_FIGURES = [
    # (key, figure name, regex over benchmark and counter names, goal, limit, unit)
    ("level6", "Logic per frame, level 6, passengers walking",
     r"(?i)(level_?6(?!\d)|levelsix|/6$|passengerswalking$)", "≤ 35 µs", 35.0),
    ("level42", "Logic per frame, level 42 (7 × 6 bus, 27 seats)", r"(?i)(42|fortytwo)", "≤ 50 µs", 50.0),
    ("walker", "Extra logic per walking passenger",
     r"(?i)((per|extra|each|slope).*(walker|passenger)|(walker|passenger).*(per|extra|each|slope))",
     "≤ 1 µs", 1.0),
    ("form", "Extra logic per open form", r"(?i)((per|extra|each|slope).*form|form.*(per|extra|each|slope))",
     "≤ 3 µs", 3.0),
]

TIME_SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def benchmark_figures(report):
    """Median real time per benchmark (µs) and every counter, by name."""
    times, counters = {}, {}
    for bench in report.get("benchmarks", []):
        if bench.get("error_occurred"):
            raise RuntimeError(f"{bench['name']}: {bench.get('error_message', 'error')}")
        kind = bench.get("run_type")
        if kind == "aggregate" and bench.get("aggregate_name") != "median":
            continue
        name = re.sub(r"/repeats:\d+$", "", bench.get("run_name", bench["name"]))
        times[name] = bench["real_time"] * TIME_SCALE.get(bench.get("time_unit", "ns"), 1e-3)
        for key, value in bench.items():
            if key in ("iterations", "real_time", "cpu_time", "repetitions", "repetition_index",
                       "threads", "family_index", "per_family_instance_index"):
                continue
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                counters[f"{name}:{key}"] = value
    return times, counters


def run_bench(runner, program):
    out = os.path.join(runner.work, os.path.basename(program) + ".json")
    command = [program, f"--benchmark_out={out}", "--benchmark_out_format=json"]
    if runner.args.quick:
        command.append("--benchmark_min_time=0.05")
    runner.run(command, env=dict(os.environ, SEATSHUFFLE_ROOT=runner.root))
    with open(out) as file:
        return benchmark_figures(json.load(file))


def measure_logic(runner, figures):
    rows = {key: Figure(name, "µs", goal, limit, floor_name="empty frame")
            for key, name, _, goal, limit in LOGIC_FIGURES}
    unmatched = {}
    for run in range(runner.runs):
        runner.say(f"logic: run {run + 1} of {runner.runs}")
        order = ["floor", "game"] if run % 2 == 0 else ["game", "floor"]
        for which in order:
            if which == "floor":
                times, _ = run_bench(runner, runner.path("tools/floors/floor_logic_bench"))
                floor = times.get("BM_EmptyFrame")
                for key in ("level6", "level42"):
                    rows[key].floor.append(floor)
                continue
            times, counters = run_bench(runner, runner.path("bench/actors_bench"))
            taken = set()
            for key, _, pattern, _, _ in LOGIC_FIGURES:
                # A counter that names the figure wins over a benchmark whose name matches.
                counter = next((v for k, v in counters.items() if re.search(pattern, k.split(":", 1)[1])), None)
                bench = next((n for n in times if n not in taken and re.search(pattern, n)), None)
                if counter is not None:
                    rows[key].values.append(counter)
                elif bench is not None:
                    taken.add(bench)
                    rows[key].values.append(times[bench])
            for name, value in times.items():
                if name not in taken:
                    unmatched.setdefault(name, []).append(value)
    for key, row in rows.items():
        if key in ("walker", "form"):
            row.floor_name = ""
            row.note = "an extra cost: its floor is zero"
        if not row.values:
            row.error = "not reported by bench/actors_bench"
    figures.extend(rows.values())
    for name, values in unmatched.items():
        figures.append(Figure(f"actors_bench {name}", "µs", values=values, note="reported, no goal"))


# ---------------------------------------------------------------------- the window

class Window:
    """The desktop program and the window floor under the caller's X display."""

    def __init__(self, runner):
        self.runner = runner
        self.game = runner.path("src/app/seatshuffle")
        self.floor = runner.path("tools/floors/seatshuffle-floor")
        self.settings = os.path.join(runner.work, "settings.json")

    def floor_run(self, quads, frames):
        out = os.path.join(self.runner.work, "floor.json")
        self.runner.run([self.floor, "--quads", str(quads), "--frames", str(frames), "--timings", out])
        with open(out) as file:
            return json.load(file)

    def game_run(self, arguments, settings=None):
        out = os.path.join(self.runner.work, "game.json")
        self.runner.run([self.game, "--assets", self.runner.root, "--settings", settings or self.settings,
                         "--timings", out] + arguments)
        with open(out) as file:
            timings = json.load(file)
        if timings.get("menuInteractiveMs") is None:
            raise RuntimeError("the main menu never became interactive")
        return timings

    def level_run(self, level, frames):
        """Launches at the level's menu, presses Play as a mouse would, plays until the frames run out."""
        out = os.path.join(self.runner.work, f"level{level}.json")
        settings = os.path.join(self.runner.work, f"level{level}-settings.json")
        # A fresh player: the save and every copy kept beside it (a previous copy left alone
        # would be restored, with a notice over Play).
        for kept in glob.glob(glob.escape(settings) + "*"):
            os.remove(kept)
        log_path = os.path.join(self.runner.work, f"level{level}.log")
        with open(log_path, "w") as log:
            game = subprocess.Popen([self.game, "--assets", self.runner.root, "--settings", settings, "--level",
                                     str(level), "--frames", str(frames), "--timings", out, "--verbose"],
                                    cwd=self.runner.root, stdout=log, stderr=subprocess.STDOUT)
        try:
            self.press_play(game, log_path)
            if game.wait(timeout=120) != 0:
                raise RuntimeError(f"the game exited with {game.returncode}")
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
        with open(out) as file:
            timings = json.load(file)
        if "ProcedureGame" not in timings["procedures"]:
            raise RuntimeError(f"level {level} never started; the log:\n" + open(log_path).read()[-1500:])
        return timings

    def press_play(self, game, log_path):
        deadline = time.time() + 60
        while "main menu ready" not in open(log_path).read():
            if game.poll() is not None or time.time() > deadline:
                raise RuntimeError("the main menu never became interactive:\n" + open(log_path).read()[-1500:])
            time.sleep(0.05)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Seat Shuffle$"], stdout=subprocess.PIPE,
                                text=True, timeout=30, check=True).stdout.split()[0]
        width, height = (int(v) for v in re.findall(r"(\d+)x(\d+)", subprocess.run(
            ["xdotool", "getwindowgeometry", window], stdout=subprocess.PIPE, text=True, check=True).stdout)[0])
        # The Play button: the menu's wide green button at the foot of the screen.
        x, y = str(int(width * 0.5)), str(int(height * 0.925))
        for _ in range(10):
            time.sleep(0.5)  # the menu's forms settle
            subprocess.run(["xdotool", "mousemove", "--window", window, x, y], check=True)
            subprocess.run(["xdotool", "mousedown", "1"], check=True)
            time.sleep(0.05)
            subprocess.run(["xdotool", "mouseup", "1"], check=True)
            for _ in range(20):
                if "ProcedureGame" in open(log_path).read() or game.poll() is not None:
                    # The server outlives this run: a pointer left resting on Play would
                    # show the next run's menu with its button under the mouse.
                    subprocess.run(["xdotool", "mousemove", "0", "0"], check=False)
                    return
                time.sleep(0.05)


def frames_of(timings, procedure, start=0, hint_search=None):
    """The frame times of one procedure; hint_search True / False: only the frames with / without
    the hint's search under way beside them (the fourth column)."""
    names = timings["procedures"]
    return [f[0] for f in timings["frames"][start:] if names[f[2]] == procedure and
            (hint_search is None or bool(f[3] if len(f) > 3 else 0) == hint_search)]


def level_one_run(runner):
    """Level 1 played to its win by the window test, through X pointer events."""
    out = os.path.join(runner.work, "level1.json")
    test = "GameWindow.APlayerStartsLevelOneDragsTwoSeatsAndWins"
    env = dict(os.environ, SEATSHUFFLE_WINDOW_TIMINGS=out, SEATSHUFFLE_ROOT=runner.root)
    # The test checks screenshots as it plays; on a very busy machine one may catch a form
    # still popping in, so a failed play is tried again before the part gives up.
    for attempt in range(3):
        result = runner.run([runner.path("tests/window/window_game_tests"), f"--gtest_filter={test}"], env=env,
                            check=attempt == 2)
        if result.returncode == 0:
            break
        runner.say(f"window: the level 1 play failed (attempt {attempt + 1}); trying again")
    with open(out) as file:
        return json.load(file)


def measure_window(runner, figures):
    window = Window(runner)
    quads = runner.args.quads
    floor_name = f"{quads} blended quad{'s' if quads != 1 else ''}"
    threads = os.environ.get("LP_NUM_THREADS", "")
    frame = lambda what, goal="", limit=None: Figure(
        f"Frame at 540 × 960, LP_NUM_THREADS={threads}, {what}", "ms", goal, limit, floor_name=floor_name)
    rows = {
        "l42p50": frame("level 42, no hint search (under 10 s idle), p50", "≤ 8 ms", 8.0),
        "l42p99": frame("level 42, no hint search (under 10 s idle), p99", "≤ 12 ms", 12.0),
        "l42hp50": frame("level 42 while its hint searches, p50", "≤ 8 ms", 8.0),
        "l42hp99": frame("level 42 while its hint searches, p99", "≤ 12 ms", 12.0),
        "l1p50": frame("level 1 played to its win, p50"),
        "l1p99": frame("level 1 played to its win, p99", "≤ 12 ms", 12.0),
        "menup50": frame("main menu, p50"), "menup99": frame("main menu, p99", "≤ 12 ms", 12.0),
        "launch": Figure("Native launch to an interactive menu (paced, from main)", "ms", "≤ 1.6 × floor",
                         ratio_limit=1.6, floor_name="first cleared frame"),
        "memory": Figure("Desktop peak memory in a level (level 42, no hint search)", "MiB", "≤ 110 MiB",
                         110.0, floor_name=floor_name),
        "memoryh": Figure("Desktop peak memory in level 42, its hint search included", "MiB", "≤ 110 MiB",
                          110.0, floor_name=floor_name),
    }
    frames = 60 if runner.args.quick else 300
    # Frames count from the launch, menu included: the level stays under the 10 s of idle
    # after which the hint's search starts; the second run stays idle well past it, so the
    # search runs (and ends) while the frames are timed.
    level_frames = 420 if runner.args.quick else 540
    hint_frames = 1200 if runner.args.quick else 1500
    searched = []  # per hint run: frames of the level the search ran beside
    warm_up = 30  # the floor's first frames compile its shader and fill its caches
    # A first launch writes the settings anew; the measured launches start from them.
    first = window.game_run(["--frames", "120"])
    first_launch = first["menuInteractiveMs"]

    def floor_launch():
        rows["launch"].floor.append(window.floor_run(0, 1)["firstFrameMs"])

    def game_launch():
        timings = window.game_run(["--frames", str(frames)])
        rows["launch"].values.append(timings["menuInteractiveMs"])
        menu = frames_of(timings, "ProcedureMain", timings["menuInteractiveFrame"])
        rows["menup50"].values.append(percentile(menu, 0.5))
        rows["menup99"].values.append(percentile(menu, 0.99))

    def floor_frames():
        timings = window.floor_run(quads, frames + warm_up)
        steady = timings["frames"][warm_up:]
        for key in ("l42", "l42h", "l1", "menu"):
            rows[key + "p50"].floor.append(percentile(steady, 0.5))
            rows[key + "p99"].floor.append(percentile(steady, 0.99))
        rows["memory"].floor.append(timings["peakRssKb"] / 1024)
        rows["memoryh"].floor.append(timings["peakRssKb"] / 1024)

    def level_42():
        timings = window.level_run(42, level_frames)
        if frames_of(timings, "ProcedureGame", hint_search=True):
            raise RuntimeError("the hint's search ran in the level 42 run meant to have none")
        played = frames_of(timings, "ProcedureGame")
        rows["l42p50"].values.append(percentile(played, 0.5))
        rows["l42p99"].values.append(percentile(played, 0.99))
        rows["memory"].values.append(timings["peakRssKb"] / 1024)

    def level_42_hint():
        timings = window.level_run(42, hint_frames)
        searching = frames_of(timings, "ProcedureGame", hint_search=True)
        if not searching:
            raise RuntimeError("the hint's search never ran in level 42 left idle past 10 s")
        searched.append(len(searching))
        rows["l42hp50"].values.append(percentile(searching, 0.5))
        rows["l42hp99"].values.append(percentile(searching, 0.99))
        # The process's peak while in the level, the search's tables included.
        rows["memoryh"].values.append(timings["peakRssKb"] / 1024)

    def level_1():
        played = frames_of(level_one_run(runner), "ProcedureGame")
        rows["l1p50"].values.append(percentile(played, 0.5))
        rows["l1p99"].values.append(percentile(played, 0.99))

    for run in range(runner.runs):
        runner.say(f"window: run {run + 1} of {runner.runs}")
        steps = [floor_launch, game_launch, floor_frames, level_42, level_42_hint, level_1]
        if run % 2:
            steps = [game_launch, floor_launch, level_42, level_42_hint, floor_frames, level_1]
        for step in steps:
            step()
    rows["launch"].note = f"the very first launch (no settings yet): {first_launch:.0f} ms"
    rows["l42p50"].note = f"{level_frames} frames from launch: the search (after 10 s idle) never starts"
    rows["l42hp50"].note = (f"{hint_frames} frames from launch, the level left idle; only the frames the search "
                            f"ran beside: {', '.join(str(n) for n in searched)} a run (≈ "
                            f"{', '.join(f'{n / 60:.1f}' for n in searched)} s at 60 frames a second)")
    figures.extend(rows.values())


# ---------------------------------------------------------------------- the browser

def hint_times(runner, command, cwd=None):
    """The hint timer's one JSON line: worst and median seconds to the hint over its boards."""
    result = runner.run(command, cwd=cwd or runner.root)
    lines = [line for line in result.stdout.splitlines() if line.startswith("{")]
    if not lines:
        raise RuntimeError("the hint timer printed no figures:\n" + result.stdout[-1500:])
    return json.loads(lines[-1])


def measure_hint_in_browser(runner, figures):
    """The time to the hint in the browser build (run under node, one thread), beside the same
    boards on the desktop build."""
    web_build = os.path.join(runner.root, "build/web")
    runner.run(["cmake", "--build", web_build, "--target", "seatshuffle-hint-time", "--parallel",
                os.environ.get("MEASURE_JOBS", "3")])
    # Emscripten's loader reads its .wasm with fetch() when node offers one; files want fs.
    # Its packed /Assets (the .data file) is read from the working directory.
    wasm_dir = os.path.join(web_build, "tools/hint-time")
    wasm = [os.environ.get("NODE", "node"), "--no-experimental-fetch", "seatshuffle-hint-time.js", "/", "--goal", "2"]
    native = [runner.path("tools/hint-time/seatshuffle-hint-time"), runner.root, "--goal", "2"]
    if runner.args.quick:
        wasm += ["--levels", "10"]
        native += ["--levels", "10"]
    worst = Figure("Browser time to the hint, worst board (the browser build under node)", "ms", "≤ 2 s", 2000.0,
                   floor_name="the same boards, desktop build")
    median = Figure("Browser time to the hint, median board (the browser build under node)", "ms",
                    floor_name="the same boards, desktop build")
    over = []
    # A fixed amount of work and a goal far above the noise: one run (about 7 minutes, most of
    # it under node), not one per --runs.
    for run in range(1):
        runner.say("browser: the time to the hint over every board, under node and on the desktop")
        web = hint_times(runner, wasm, cwd=wasm_dir)
        desktop = hint_times(runner, native)
        worst.values.append(web["worstSeconds"] * 1000)
        worst.floor.append(desktop["worstSeconds"] * 1000)
        median.values.append(web["medianSeconds"] * 1000)
        median.floor.append(desktop["medianSeconds"] * 1000)
        over.append(web["overGoal"])
    worst.note = f"{web['boards']} boards (the hint benchmark's); over 2 s: {', '.join(map(str, over))} a run"
    figures.extend([worst, median])


def measure_web(runner, figures):
    out = os.path.join(runner.work, "web.json")
    runner.say("browser: building the pages, then the loads")
    result = runner.run([os.path.join(runner.root, "scripts/web/measure.sh"), "--loads", str(runner.runs),
                         "--no-frames", "--json", out])
    # The per-file sizes and load times as the browser part prints them.
    runner.say(result.stdout.rstrip())
    with open(out) as file:
        web = json.load(file)
    kib = lambda size: size["gzip"] / 1024
    fetched = ", ".join(web["fetchedBeforeMenu"])
    figures.extend([
        Figure("Browser download, the whole site (gzip -9)", "KB", "≤ 1.0 MB (1000 KB)", 1000.0,
               values=[kib(web["site"])], floor=[kib(web["floorSite"])], floor_name="bare SDL2 page"),
        Figure("Browser download before the menu is interactive (gzip -9)", "KB", "≤ 700 KB", 700.0,
               values=[kib(web["beforeMenu"])], floor=[kib(web["floorSite"])], floor_name="bare SDL2 page",
               note=f"fetched by then: {fetched}"),
        Figure("Browser cold load to an interactive menu (headless Chromium)", "ms", "≤ 2.6 × floor",
               ratio_limit=2.6, values=web["coldLoadMs"], floor=web["floorColdLoadMs"],
               floor_name="bare SDL2 page, first frame"),
    ])
    measure_hint_in_browser(runner, figures)


# ---------------------------------------------------------------------- the level check

def measure_levels(runner, figures):
    row = Figure("seatshuffle-levels --check on 2 cores (taskset -c 0,1)", "s", "≤ 8 s", 8.0,
                 floor_name="--check --level 1", note="the floor runs the same check on level 1 alone")
    tool = runner.path("tools/levels/seatshuffle-levels")

    def timed(extra):
        started = time.perf_counter()
        runner.run(["taskset", "-c", "0,1", tool, "--check"] + extra)
        return time.perf_counter() - started

    for run in range(runner.runs):
        runner.say(f"levels: run {run + 1} of {runner.runs}")
        if run % 2 == 0:
            row.floor.append(timed(["--level", "1"]))
            row.values.append(timed([]))
        else:
            row.values.append(timed([]))
            row.floor.append(timed(["--level", "1"]))
    figures.append(row)


# ---------------------------------------------------------------------- the table

PARTS = {"logic": measure_logic, "window": measure_window, "web": measure_web, "levels": measure_levels}


def table(figures):
    lines = ["| Figure | Measured (min/median/max) | Floor (min/median/max) | Ratio | Goal | |",
             "|---|---|---|---|---|---|"]
    for row in figures:
        if row.error:
            lines.append(f"| {row.name} | {row.error} | | | {row.goal} | **n/a** |")
            continue
        floor = f"{spread(row.floor, row.unit)} ({row.floor_name})" if row.floor else "—"
        ratio = row.ratio()
        passed = row.passed()
        mark = "" if passed is None else ("pass" if passed else "**FAIL**")
        note = f" — {row.note}" if row.note else ""
        lines.append(f"| {row.name}{note} | {spread(row.values, row.unit)} | {floor} | "
                     f"{'—' if ratio is None else f'{ratio:.2f} ×'} | {row.goal} | {mark} |")
    return "\n".join(lines)


def machine_line(runner):
    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")),
               platform.machine())
    return (f"Measured {time.strftime('%Y-%m-%d')} on {cpu}, {os.cpu_count()} cores, load average "
            f"{os.getloadavg()[0]:.1f}; release build; {runner.runs} alternating run(s) of each figure and "
            f"its floor; Xvfb + llvmpipe, LP_NUM_THREADS={os.environ.get('LP_NUM_THREADS', 'unset')}.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the repository root")
    parser.add_argument("--build", required=True, help="the release build folder")
    parser.add_argument("--runs", type=int, default=5, help="alternating runs of each figure and its floor")
    parser.add_argument("--quick", action="store_true", help="each part once, with shorter runs")
    parser.add_argument("--only", default=",".join(PARTS), help="parts to run: " + ", ".join(PARTS))
    parser.add_argument("--quads", type=int, default=1, help="full-screen blended quads of the frame floor")
    parser.add_argument("--out", help="also write the table (Markdown) to this file")
    args = parser.parse_args()
    parts = [p for p in args.only.split(",") if p]
    unknown = [p for p in parts if p not in PARTS]
    if unknown or args.runs < 1 or args.quads < 0:
        parser.error(f"unknown part(s) {', '.join(unknown)}" if unknown else "bad --runs or --quads")
    runner = Runner(args)
    runner.runs = 1 if args.quick else args.runs
    figures, failed = [], False
    for part in parts:
        try:
            PARTS[part](runner, figures)
        except Exception as error:  # one part failing still prints the others
            failed = True
            traceback.print_exc(file=runner.log)
            figures.append(Figure(f"{part}", "", error=f"failed: {str(error).splitlines()[0][:300]}"))
    text = machine_line(runner) + "\n\n" + table(figures) + "\n"
    print(text)
    print(f"(the runs' log: {runner.log.name})", file=sys.stderr)
    if args.out:
        with open(args.out, "w") as file:
            file.write(text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
