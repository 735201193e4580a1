#!/usr/bin/env bash
# Kills the simulator at random moments while it wins level 1 and saves, KILLS times, and
# checks after every kill that the save is whole: it parses, its previous copy parses, no
# load found it damaged (nothing was kept aside), and it holds what was earned before the
# run (coins plus a reward won but not yet collected, which the next launch banks) or that
# plus one win, and never fewer coins than before.
#
# Usage: scripts/soak-kill.sh [KILLS]      (default 500)
# The simulator is $SEATSHUFFLE_SIM, else build/release's, else build/debug's.
set -euo pipefail

kills=${1:-500}
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${SEATSHUFFLE_SIM:-}
if [ -z "$sim" ]; then
  for build in release debug; do
    if [ -x "$root/build/$build/src/app/seatshuffle-sim" ]; then
      sim="$root/build/$build/src/app/seatshuffle-sim"
      break
    fi
  done
fi
if [ -z "$sim" ] || [ ! -x "$sim" ]; then
  echo "soak-kill: no simulator; build one (cmake --build --preset debug) or set SEATSHUFFLE_SIM" >&2
  exit 2
fi
command -v jq >/dev/null || { echo "soak-kill: needs jq" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/settings.json"
win="$work/win.sim"
reward=46  # a normal level's win

# Level 1 from the menu to the banked reward, as the simulator's own test plays it, with
# its checks left out (the coins grow from run to run). Level and hearts are put back
# before each launch so every run wins level 1 again.
{
  echo "set Setting.CurrentLevelNum 1"
  echo "set Setting.Heart 5"
  grep -vE '^\s*(expect|state)\b' "$root/tests/sim/scripts/level1_win.sim"
} >"$win"

coins_in() { jq -e '."Setting.Coin" // 0 | numbers' "$1"; }
earned_in() { jq -e '(."Setting.Coin" // 0) + (."Setting.PendingReward" // 0) | numbers' "$1"; }

fail() {
  echo "soak-kill: kill $1: $2" >&2
  ls -la "$work" >&2
  exit 1
}

# One whole run first: the time a run takes, and a save to start from.
start=$(date +%s%N)
"$sim" --assets "$root" --settings "$save" --script "$win" >/dev/null
run_ns=$(($(date +%s%N) - start))
coins=$(coins_in "$save") || fail 0 "the first run left no readable save"
[ "$coins" -eq "$reward" ] || fail 0 "the first run banked $coins coins, not $reward"
earned=$(earned_in "$save")
first=$earned

inside_save=0  # kills that left a temporary file: they landed inside a save
for ((kill = 1; kill <= kills; ++kill)); do
  "$sim" --assets "$root" --settings "$save" --script "$win" >/dev/null 2>&1 &
  pid=$!
  # A random moment of the run (a few finish before it and are whole runs).
  delay_us=$(((RANDOM * 32768 + RANDOM) % (run_ns / 1000 + 1)))
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  [ -f "$save" ] || fail "$kill" "the save is gone"
  now=$(coins_in "$save") || fail "$kill" "the save does not parse: $(head -c 200 "$save")"
  now_earned=$(earned_in "$save") || fail "$kill" "the pending reward does not read"
  if [ -e "$save.prev" ]; then
    jq -e 'type == "object"' "$save.prev" >/dev/null || fail "$kill" "the previous copy does not parse"
  fi
  if compgen -G "$save.bad-*" >/dev/null || compgen -G "$save.prev.bad-*" >/dev/null; then
    fail "$kill" "a load found the save damaged and kept it aside"
  fi
  [ "$now" -ge "$coins" ] || fail "$kill" "coins went down from $coins to $now"
  [ "$now_earned" -eq "$earned" ] || [ "$now_earned" -eq $((earned + reward)) ] ||
    fail "$kill" "the coins earned went from $earned to $now_earned"
  [ -e "$save.tmp" ] && inside_save=$((inside_save + 1))
  coins=$now
  earned=$now_earned
done

echo "soak-kill: $kills kills, every save whole; $inside_save landed inside a save;" \
  "$(((earned - first) / reward)) more wins kept (earned $first -> $earned coins)"
