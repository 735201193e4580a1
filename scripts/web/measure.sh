#!/usr/bin/env bash
# Measures the browser version: the size of everything the browser downloads (raw, gzip -9
# and brotli, as a static host would serve it), page load to an interactive main menu in
# headless Chromium, and the frame times of level 1 (p50 and p99).
# Usage: scripts/web/measure.sh [--loads N]   (builds the site first when needed)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$web_repo_root"
site="$(scripts/web/build-site.sh --tests)"
exec node web/tests/measure.mjs "$site" "$@"
