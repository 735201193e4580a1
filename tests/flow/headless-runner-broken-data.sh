#!/usr/bin/env bash
# The headless runner on assets with a damaged file must exit non-zero and say which file
# failed and where, instead of waiting forever in the loading state or opening the menu
# (a menu without its form counts as none), and must leave the player's settings file as
# it was.
set -uo pipefail
runner=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run_case NAME DAMAGE EXPECTED: DAMAGE is a command run in a fresh copy of Assets/GameMain.
run_case() {
  local name=$1 damage=$2 expected=$3
  local dir="$work/$name"
  mkdir -p "$dir"
  cp -r "$root/Assets" "$dir/Assets"
  (cd "$dir/Assets/GameMain" && eval "$damage")
  # A returning player's file, as the game writes it.
  cat >"$dir/settings.json" <<'EOF'
{
  "Setting.Coin": 250,
  "Setting.CurrentLevelNum": 4,
  "Setting.Heart": 5,
  "Setting.Language": "English",
  "Setting.MusicMuted": 0,
  "Setting.MusicVolume": 0.3,
  "Setting.SoundMuted": 0,
  "Setting.SoundVolume": 1.0,
  "Setting.UISoundMuted": 0,
  "Setting.UISoundVolume": 1.0
}
EOF
  cp "$dir/settings.json" "$dir/settings.before"
  local output status
  output=$("$runner" --assets "$dir" --settings "$dir/settings.json" 2>&1)
  status=$?
  if [ "$status" -eq 0 ]; then
    echo "$name: expected a non-zero exit, got 0: $output"
    failures=$((failures + 1))
  elif ! grep -qF "could not start: $expected" <<<"$output"; then
    echo "$name: expected '$expected' in the message, got: $output"
    failures=$((failures + 1))
  else
    echo "$name: exited $status and reported: $(grep "could not start" <<<"$output")"
  fi
  if ! cmp -s "$dir/settings.json" "$dir/settings.before"; then
    echo "$name: the settings file changed: $(cat "$dir/settings.json")"
    failures=$((failures + 1))
  fi
}

run_case table "printf '\tnot-a-number\t\tBroken\t1\n' >> DataTables/Scene.txt" "Data table 'Scene'"
run_case catalogue \
  "sed -i '0,/\"totalTime\": [0-9]*/s//\"totalTime\": \"soon\"/' Levels/LevelData.json" \
  "Level catalogue 'Assets/GameMain/Levels/LevelData.json': LevelData: level 1 (levelDesignList[0]).totalTime: "
run_case seat \
  "sed -i '0,/\"seatNumber\": [0-9]*/s//\"seatNumber\": 999/' Levels/LevelData.json" \
  "Level catalogue 'Assets/GameMain/Levels/LevelData.json': LevelData: level 1 (levelDesignList[0]).seatData[0].seatNumber: 999 is not a seat"
run_case shared-cell \
  "sed -i '0,/\"seatNumber\": 5,/s//\"seatNumber\": 4,/' Levels/LevelData.json" \
  "Level catalogue 'Assets/GameMain/Levels/LevelData.json': LevelData: level 1 (levelDesignList[0]).seatData[1]: cell (0, 1) is already taken by seatData[0]"
run_case time-range \
  "sed -i '0,/\"totalTime\": [0-9]*/s//\"totalTime\": 6000/' Levels/LevelData.json" \
  "Level catalogue 'Assets/GameMain/Levels/LevelData.json': LevelData: level 1 (levelDesignList[0]).totalTime: 6000 is outside 0 … 5999"
run_case menu-row "sed -i '/\tMainForm\t/d' DataTables/UIForm.txt" \
  "Main menu: the menu form can not be opened"
run_case menu-template "printf '{\"name\": ' > UI/UIForms/MainForm.template.json" \
  "Main menu: the menu form 'Assets/GameMain/UI/UIForms/MainForm.template.json' did not open"
exit $((failures > 0))
