#!/usr/bin/env bash
# Shrinks a linked browser program in place, after emcc: one more size pass of Binaryen's
# optimiser over the .wasm (emcc's own runs before its last clean-ups, which leave more to
# fold), and terser over the .js (without the Closure Compiler emcc keeps the loader's
# local names and spacing inside functions). Both keep what the code does; the names the
# page and the program share (Module's members, the wasm's imports and exports) stay.
# Usage: scripts/web/shrink-program.sh PROGRAM.js   (its .wasm beside it)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
js="${1:?usage: shrink-program.sh PROGRAM.js}"
wasm="${js%.js}.wasm"
[ -f "$js" ] && [ -f "$wasm" ] || web_die "shrink-program: $js or $wasm is missing"
for tool in wasm-opt terser; do
  command -v "$tool" >/dev/null || web_die "shrink-program: $tool is missing (apt-get install binaryen terser)"
done
# The program catches C++ exceptions as WebAssembly exceptions; it uses no other feature
# beyond the first WebAssembly version.
wasm-opt "$wasm" --enable-exception-handling -Oz -o "$wasm.tmp"
mv "$wasm.tmp" "$wasm"
terser "$js" --compress --mangle -o "$js.tmp"
mv "$js.tmp" "$js"
