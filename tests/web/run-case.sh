#!/usr/bin/env bash
# Runs one browser test case (web/tests/game.test.mjs) against the site that the
# WebSite.BuildsTheBrowserVersion test built. Usage: tests/web/run-case.sh CASE
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The tests' build of the page: the players' site with the probe in its program.
site="$root/build/web/test-site"
command -v node >/dev/null || { echo "web: node is missing; run scripts/web/build-site.sh --tests" >&2; exit 1; }
[ -s "$site/seatshuffle.wasm" ] || { echo "web: no site in $site; run scripts/web/build-site.sh --tests" >&2; exit 1; }
exec node "$root/web/tests/game.test.mjs" "$site" "$1"
