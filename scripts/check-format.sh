#!/usr/bin/env bash
# Checks that every tracked C++ source matches .clang-format; names each file that does not
# and exits 1. Usage: scripts/check-format.sh [clang-format binary]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${1:-clang-format-14}
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format is not installed (Debian package clang-format-14)" >&2
  exit 2
fi
files=()
while IFS= read -r file; do
  # A file deleted but not yet committed is still listed by git.
  if [ -f "$file" ]; then files+=("$file"); fi
done < <(git ls-files '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no tracked C++ sources found (is this a git checkout?)" >&2
  exit 2
fi
# One run over all files; each difference is reported as "FILE:LINE:COL: error: ...".
report=$("$clang_format" --dry-run -Werror "${files[@]}" 2>&1) && status=0 || status=$?
off=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u |
  grep -Fx -f <(printf '%s\n' "${files[@]}") || true)
if [ -n "$off" ]; then
  sed 's/^/not formatted: /' <<<"$off"
  echo "$(wc -l <<<"$off") of ${#files[@]} files differ from .clang-format;" \
    "clang-format -i FILE rewrites one"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  # clang-format failed for another reason (a bad .clang-format, an unreadable file).
  echo "$report" >&2
  exit 2
fi
echo "all ${#files[@]} files are formatted"
