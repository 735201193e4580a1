#!/usr/bin/env bash
# Plays a shipped level's solution in the real game: seatshuffle-levels prints it (FORM
# "drag": the simulator's drag lines with their ways round other seats; "pointer": press,
# move and release steps), seatshuffle-sim starts the level from the menu, plays it and
# must reach the win form with the next level stored.
# Usage: replay-solution.sh LEVELS_TOOL SIM REPO_ROOT LEVEL FORM
set -euo pipefail
tool=$1 sim=$2 root=$3 level=$4 form=$5
case "$form" in
  drag) show=(--show) ;;
  pointer) show=(--show --pointer) ;;
  *) echo "replay-solution: FORM is drag or pointer, not '$form'" >&2; exit 2 ;;
esac
script=$(mktemp "${TMPDIR:-/tmp}/seatshuffle-replay.XXXXXX")
trap 'rm -f "$script"' EXIT
next=$((level % 50 + 1))
{
  printf 'set Setting.CurrentLevelNum %d\nuntil form MainForm max 10\nclick OnBtnStartClick\n' "$level"
  printf 'until procedure ProcedureGame\nuntil idle\n'
  (cd "$root" && "$tool" --level "$level" "${show[@]}")
  printf 'until form WinForm max 10\nstate\nexpect /level %d\nexpect /isPlay false\n' "$next"
} >"$script"
cd "$root"
"$sim" --script "$script"
