#!/usr/bin/env bash
# Debian's emcmake with the Python and Node settings its tools need.
# Usage: scripts/web/emcmake.sh cmake [cmake arguments]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
command -v emcmake >/dev/null || web_die "emcmake is missing; run scripts/web/build-libs.sh to install emscripten"
exec emcmake "$@"
