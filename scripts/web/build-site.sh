#!/usr/bin/env bash
# Builds the browser version of the game into build/web/site: the folder of static files
# (index.html, shell.js, shell.css, the manifest, icons and service worker, seatshuffle.js,
# .wasm and .data) that any static web host can serve. Builds SDL2, SDL2_mixer and Box2D for the browser first when their
# cached build is missing (a few minutes, once per machine); later runs rebuild only
# what changed.
# Usage: scripts/web/build-site.sh [--tests]   --tests also builds the tests' site
#                                              (build/web/test-site, with the probe) and
#                                              readies their npm packages
# Prints the site folder on success.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$web_repo_root"

with_tests=false
case "${1:-}" in
  "") ;;
  --tests) with_tests=true ;;
  *) web_die "unknown option '$1' (usage: build-site.sh [--tests])" ;;
esac

build_dir=build/web
site_dir="$build_dir/site"
logs="$build_dir/logs"

# Installs what is missing (emscripten, chromium, ...) and builds the libraries once.
scripts/web/build-libs.sh
# fonttools cuts the fonts down to the glyphs of the game's texts; zopflipng recompresses
# the page's icons and terser the program's loader (scripts/web/shrink-program.sh).
packages=(fonts-quicksand fonttools zopfli terser)
# Node.js may come from elsewhere with its own npm; Debian's npm only when there is none.
if $with_tests && ! command -v npm >/dev/null; then packages+=(npm); fi
# sox and lame for the test of the music's comparison script.
if $with_tests; then packages+=(sox lame); fi
if ! install_log="$(scripts/ensure-packages.sh "${packages[@]}" 2>&1)"; then
  echo "$install_log" >&2
  web_die "could not install ${packages[*]}"
fi

# One build of build/web at a time (./play --web and ./check may meet here).
mkdir -p "$logs"
exec 8>"$build_dir/.site.lock"
flock 8

# run_logged NAME COMMAND...: quiet unless it fails; then the end of its log.
run_logged() {
  local name="$1"
  shift
  if ! "$@" >"$logs/$name.log" 2>&1; then
    echo "web: error: '$*' failed; the end of $logs/$name.log:" >&2
    tail -n 40 "$logs/$name.log" >&2
    exit 1
  fi
}

run_logged configure cmake --preset web
# The players' site; with --tests also the tests' one (the same page, its program with the
# tests' probe), which shares everything but the program's link.
targets=(seatshuffle_web_site)
sites=("$site_dir")
if $with_tests; then
  targets+=(seatshuffle_web_test_site)
  sites+=("$build_dir/test-site")
fi
run_logged build cmake --build --preset web --target "${targets[@]}" --parallel "${SEATSHUFFLE_WEB_JOBS:-$(nproc)}"
for site in "${sites[@]}"; do
  for file in index.html shell.js shell.css manifest.webmanifest sw.js icons/icon-512.png \
    seatshuffle.js seatshuffle.wasm seatshuffle.data; do
    [ -s "$site/$file" ] || web_die "the build left no $site/$file; see $logs/build.log"
  done
done

if $with_tests; then
  tests_dir=web/tests
  if [ ! -f "$tests_dir/node_modules/playwright-core/package.json" ] ||
    [ "$tests_dir/package-lock.json" -nt "$tests_dir/node_modules/.package-lock.json" ]; then
    run_logged npm npm ci --prefix "$tests_dir" --no-audit --no-fund
  fi
fi
echo "$web_repo_root/$site_dir"
