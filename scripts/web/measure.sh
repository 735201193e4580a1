#!/usr/bin/env bash
# Measures the browser version beside its floor, a bare SDL2 page built with the same
# compiler (tools/floors): the size of everything the browser downloads (raw, gzip -9 and
# brotli, as a static host would serve it) and of what it fetches before the main menu takes
# input, page load to an interactive main menu in headless Chromium (the game and the floor
# in turn), and the frame times of level 1 (p50 and p99). scripts/measure.sh runs it as its
# browser part.
# Usage: scripts/web/measure.sh [--loads N] [--no-frames] [--json FILE]
#        (builds the site and the floor page first when needed)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$web_repo_root"
jobs="${MEASURE_JOBS:-3}"
logs=build/web/logs
mkdir -p "$logs"
# The game's page and the floor page are built here with a few jobs, as a shared machine
# wants; build-site.sh then finds the game up to date and readies the test packages.
scripts/web/build-libs.sh
if ! (flock 8 && cmake --preset web && cmake --build --preset web --target seatshuffle_web floor_web \
  --parallel "$jobs") 8>build/web/.site.lock >"$logs/measure-build.log" 2>&1; then
  tail -n 40 "$logs/measure-build.log" >&2
  web_die "the pages did not build; see $logs/measure-build.log"
fi
site="$(scripts/web/build-site.sh --tests)"
# Sizes and loads of the players' site; level 1's frame times from the tests' (the probe).
exec node web/tests/measure.mjs "$site" --floor "$web_repo_root/build/web/floor-site" \
  --frames-site "$web_repo_root/build/web/test-site" "$@"
