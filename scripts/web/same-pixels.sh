#!/usr/bin/env bash
# Checks that two folders hold the same pictures: every PNG under the first has a file of
# the same name under the second that decodes to the same width, height and RGBA bytes
# (ImageMagick), whatever the compression or the PNG colour type. For recompressing the
# shipped images losslessly. Usage: scripts/web/same-pixels.sh BEFORE_DIR AFTER_DIR
set -euo pipefail
before="$1"
after="$2"
checked=0
failed=0
while IFS= read -r -d '' file; do
  name="${file#"$before"/}"
  if [ ! -f "$after/$name" ]; then
    echo "missing: $name"
    failed=$((failed + 1))
    continue
  fi
  a="$(identify -format '%w %h' "$file") $(convert "$file" -depth 8 rgba:- | sha256sum)"
  b="$(identify -format '%w %h' "$after/$name") $(convert "$after/$name" -depth 8 rgba:- | sha256sum)"
  if [ "$a" != "$b" ]; then
    echo "differs: $name"
    failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done < <(find "$before" -name '*.png' -print0)
echo "same-pixels: $checked pictures compared, $failed differ or are missing"
[ "$failed" -eq 0 ]
