#!/usr/bin/env bash
# The headless runner on assets with a damaged table must exit non-zero and say which
# table failed, instead of waiting forever in the loading state.
set -uo pipefail
runner=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/Assets" "$work/Assets"
printf '\tnot-a-number\t\tBroken\t1\n' >> "$work/Assets/GameMain/DataTables/Scene.txt"
output=$("$runner" --assets "$work" --settings "$work/settings.json" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
  echo "expected a non-zero exit, got 0: $output"
  exit 1
fi
if ! grep -q "Data table 'Scene'" <<<"$output"; then
  echo "expected the failed table in the message, got: $output"
  exit 1
fi
echo "runner exited $status and reported: $(grep "could not start" <<<"$output")"
