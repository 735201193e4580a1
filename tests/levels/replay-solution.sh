#!/usr/bin/env bash
# Plays a shipped level's solution in the real game: seatshuffle-levels prints it as
# pointer steps, seatshuffle-sim starts the level from the menu, plays them and must reach
# the win form with the next level stored.
# Usage: replay-solution.sh LEVELS_TOOL SIM REPO_ROOT LEVEL
set -euo pipefail
tool=$1 sim=$2 root=$3 level=$4
script=$(mktemp "${TMPDIR:-/tmp}/seatshuffle-replay.XXXXXX")
trap 'rm -f "$script"' EXIT
next=$((level % 50 + 1))
{
  printf 'set Setting.CurrentLevelNum %d\nuntil form MainForm max 10\nclick OnBtnStartClick\n' "$level"
  printf 'until procedure ProcedureGame\nuntil idle\n'
  (cd "$root" && "$tool" --level "$level" --show --pointer)
  printf 'until form WinForm max 10\nstate\nexpect /level %d\nexpect /isPlay false\n' "$next"
} >"$script"
cd "$root"
"$sim" --script "$script"
