#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game from a folder
# without Assets/ and without --assets: it must find its data, open its window with the
# game's icon and the desktop entry's window class, reach the menu and save a screenshot.
# Usage (under run-under-xvfb.sh): installed-game.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 app_id=$2
here=$(dirname "$0")
source "$here/installed-files.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/seatshuffle-install.XXXXXX")
game=""
cleanup() {
  if [[ -n "$game" ]]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
missing=0
while read -r file; do
  if [[ ! -s "$work/prefix/$file" ]]; then
    echo "not installed: $file" >&2
    missing=1
  fi
done < <(installed_files "$app_id")
(( missing == 0 ))
"$work/prefix/bin/seatshuffle" --version | grep -qx "seatshuffle [0-9]*\.[0-9]*\.[0-9]*"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
# A player's own data folder, empty; no data folder of the machine's holds the game.
export XDG_DATA_HOME="$work/home-data" XDG_DATA_DIRS="$work/no-such-dir"
"$work/prefix/bin/seatshuffle" --frames 240 --screenshot "$work/shot.png" &
game=$!
window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --classname "^$app_id\$" 2>/dev/null | head -n1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.05
done
if [[ -z "$window" ]]; then
  echo "no window of class $app_id appeared" >&2
  wait "$game" || true
  exit 1
fi
xprop -id "$window" WM_CLASS | grep -q "\"$app_id\", \"$app_id\"" ||
  { echo "window class: $(xprop -id "$window" WM_CLASS)" >&2; exit 1; }
# _NET_WM_ICON, read as plain numbers, is the width, the height, then the pixels. It is set
# just after the window opens.
icon=""
for _ in $(seq 1 100); do
  icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null | head -c 200 || true)
  grep -q "= 256, 256," <<<"$icon" && break
  sleep 0.05
done
grep -q "= 256, 256," <<<"$icon" || { echo "window icon: $icon" >&2; exit 1; }
wait "$game"
game=""
# The menu is drawn, not a bare background: a screenshot of many colours.
colours=$(identify -format "%k" "$work/shot.png")
if (( colours < 500 )); then
  echo "the screenshot has $colours colours: the menu was not drawn" >&2
  exit 1
fi
[[ -f "$work/home-data/seatshuffle/settings.json" ]] ||
  { echo "no save under \$XDG_DATA_HOME/seatshuffle" >&2; exit 1; }
echo "installed game: window $app_id with its icon, menu drawn ($colours colours)"
