#!/usr/bin/env bash
# Proves the browser toolchain: builds the libraries (when missing) and the web smoke
# program with the web preset, serves it on 127.0.0.1 and loads it in headless Chromium.
# Passes when the page prints "web smoke ok" and its canvas shows the colour it clears to.
# Usage: scripts/web/smoke.sh      exit 0 on success, 1 on failure
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$web_repo_root"

build_dir=build/web
out_dir="$build_dir/tools/web-smoke"
tests_dir=web/tests
logs="$build_dir/smoke-logs"
timings=()

# stage NAME COMMAND...: runs a step quietly, timed; on failure shows its log.
stage() {
  local name="$1" start=$SECONDS
  shift
  mkdir -p "$logs"
  if ! "$@" >"$logs/$name.log" 2>&1; then
    echo "web: error: the $name step failed ('$*'); the end of $logs/$name.log:" >&2
    tail -n 40 "$logs/$name.log" >&2
    exit 1
  fi
  timings+=("$name $((SECONDS - start)) s")
}

# The library build reports its own progress on a first run and says nothing after.
start=$SECONDS
scripts/web/build-libs.sh
timings+=("libraries $((SECONDS - start)) s")

stage configure cmake --preset web
stage build cmake --build --preset web --target web_smoke

command -v npm >/dev/null || web_die "npm is missing; install Node.js with npm"
if [ ! -f "$tests_dir/node_modules/playwright-core/package.json" ] ||
  [ "$tests_dir/package-lock.json" -nt "$tests_dir/node_modules/.package-lock.json" ]; then
  stage npm npm ci --prefix "$tests_dir" --no-audit --no-fund
fi

# A server of our own on a free port of the loopback address, stopped when we exit.
server_log="$logs/server.log"
/usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$out_dir" >"$server_log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port="$(sed -nE 's/.*Serving HTTP on 127\.0\.0\.1 port ([0-9]+).*/\1/p' "$server_log")"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || web_die "the page server did not start; see $server_log"

start=$SECONDS
if node "$tests_dir/smoke.mjs" "http://127.0.0.1:$port/index.html" "$build_dir/smoke-screenshot.png"; then
  result=0
else
  result=1
fi
timings+=("browser $((SECONDS - start)) s")
echo "smoke: $(IFS=,; echo "${timings[*]}" | sed 's/,/, /g')"
exit $result
