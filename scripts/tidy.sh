#!/usr/bin/env bash
# The lint pass, apart from ./check to keep a two-core ./check short: builds the tidy
# preset (the debug build with clang-tidy on every file under src/; a finding fails the
# build). With --all, also runs the same .clang-tidy over tools/, tests/ and bench/.
# Usage: scripts/tidy.sh [--all]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(grep -hv '^#' scripts/build-packages.txt scripts/test-packages.txt)

jobs=$(nproc)
cmake --preset tidy >/dev/null
cmake --build --preset tidy --parallel "$jobs"
if [ "${1:-}" = "--all" ]; then
  run-clang-tidy-14 -quiet -j "$jobs" -p build/tidy '/(tools|tests|bench)/'
fi
echo "tidy: no findings"
