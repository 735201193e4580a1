#!/usr/bin/env bash
# The desktop window's part of scripts/measure.sh: launch to an interactive main menu,
# frame times at 540 x 960 under Xvfb + llvmpipe (level 42, level 1 played to its win, the
# menu) and peak memory in a level, each beside its floor (tools/floors).
# Usage: scripts/measure-window.sh [runs, default 5]
set -euo pipefail
exec "$(dirname "$0")/measure.sh" --only window --runs "${1:-5}"
