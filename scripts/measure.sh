#!/usr/bin/env bash
# Measures every speed figure of the game beside its floor in one run and prints one table:
# logic per frame (bench/actors_bench against the framework's empty frame), frame times at
# 540 x 960 under Xvfb + llvmpipe for level 42, level 1 and the menu (against N full-screen
# blended quads), the native launch to an interactive menu (against a window's first
# cleared frame), peak memory in a level, the browser download and cold load (against a
# bare SDL2 page), the browser's time to the hint (the hint timer built for the browser,
# under node, against the same boards on the desktop build) and the level check on two
# cores (against the same check of level 1).
# The floors are small programs in tools/floors. Each figure and its floor run in turn,
# several times; the table gives min / median / max of each, the ratio of the medians and
# the goal with a mark. Builds what it needs first: a release build with the tests and
# benchmarks in build/measure, and for the browser part the site and the floor page.
#
# Usage: scripts/measure.sh [--quick] [--runs N] [--only PART,...] [--quads N] [--out FILE]
#   --quick     each part once, with shorter runs
#   --runs N    alternating runs of each figure and its floor (default 5)
#   --only      some of: logic, window, web, levels (default all)
#   --quads N   full-screen blended quads a frame of the frame floor draws (default 1)
#   --out FILE  also write the table to FILE
# LP_NUM_THREADS (llvmpipe's rasteriser threads) defaults to 2; MEASURE_JOBS (build jobs)
# to 3.
set -euo pipefail
cd "$(dirname "$0")/.."

only=logic,window,web,levels
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) args+=("$1") ;;
    --runs | --quads | --out) args+=("$1" "${2:?$1 wants a value}") && shift ;;
    --only) only="${2:?--only wants a value}" && shift ;;
    -h | --help)
      sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "measure: unknown option '$1' (see scripts/measure.sh --help)" >&2
      exit 2
      ;;
  esac
  shift
done

build=build/measure
jobs="${MEASURE_JOBS:-3}"
scripts/ensure-packages.sh $(grep -hv '^#' scripts/build-packages.txt scripts/test-packages.txt) \
  python3 xdotool util-linux >/dev/null

targets=()
case ",$only," in *,logic,*) targets+=(actors_bench floor_logic_bench) ;; esac
case ",$only," in *,window,*) targets+=(seatshuffle window_game_tests seatshuffle-floor) ;; esac
case ",$only," in *,levels,*) targets+=(seatshuffle-levels) ;; esac
case ",$only," in *,web,*) targets+=(seatshuffle-hint-time) ;; esac
if [ ${#targets[@]} -gt 0 ]; then
  echo "measure: building ${targets[*]} in $build" >&2
  mkdir -p "$build"
  if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSEATSHUFFLE_BUILD_TESTS=ON \
    -DSEATSHUFFLE_BUILD_BENCH=ON && cmake --build "$build" --target "${targets[@]}" --parallel "$jobs"; } \
    >"$build/measure-build.log" 2>&1; then
    tail -n 40 "$build/measure-build.log" >&2
    echo "measure: the build failed; see $build/measure-build.log" >&2
    exit 1
  fi
fi

export SEATSHUFFLE_ROOT="$PWD"
# There is no sound device on a build machine; SDL's silent driver stands in for one.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
export MEASURE_JOBS="$jobs"
exec tests/window/run-under-xvfb.sh python3 scripts/measure.py --root . --build "$build" --only "$only" \
  ${args[@]+"${args[@]}"}
