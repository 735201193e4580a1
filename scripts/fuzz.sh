#!/usr/bin/env bash
# Fuzzes every parser of the game with libFuzzer: builds the fuzz preset (clang 14,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each harness of fuzz/targets/
# for SECONDS over its work corpus build/fuzz/corpus/<target>, seeded from
# fuzz/corpus/<target>. What it finds stays: inputs that add coverage in the work corpus,
# crashes copied to fuzz/crashes/<target>/ (commit them: ./check replays them forever).
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   fuzz (60 s each by default; all targets)
#        scripts/fuzz.sh --merge [TARGET...]     minimise the work corpus, fuzz/corpus and
#                                                the seeds (fuzz/make-seeds.py) together
#                                                back into fuzz/corpus
# FUZZ_JOBS (default 2) harnesses run at a time, one process each; FUZZ_MAX_LEN (default
# 16384) bytes is the longest input they make.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

merge=false
seconds=60
if [ "${1:-}" = "--merge" ]; then
  merge=true
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
elif [[ "${1:-}" == -* ]]; then
  sed -n '2,13s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-2}

all_targets=$(ls fuzz/targets | sed -n 's/\.cpp$//p')
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then read -r -a targets <<<"$(echo $all_targets)"; fi
for target in "${targets[@]}"; do
  if ! grep -qx "$target" <<<"$all_targets"; then
    echo "fuzz: no harness '$target' (fuzz/targets/$target.cpp); there are:" $all_targets >&2
    exit 2
  fi
done

scripts/ensure-packages.sh $(grep -hv '^#' scripts/build-packages.txt scripts/fuzz-packages.txt)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"

build=$root/build/fuzz
# The harnesses' scratch folders go here, so an interrupted run leaves nothing in /tmp.
export TMPDIR=$build/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR" "$build/logs"
export SEATSHUFFLE_ROOT=$root
# The options every run shares: a hung or bloated input is a finding too. Inputs stay
# below FUZZ_MAX_LEN bytes (16 KB): mutations of a big file are big files, which fill the
# corpus without reaching more code than small ones do.
common=(-timeout=10 -rss_limit_mb=2048 -max_len="${FUZZ_MAX_LEN:-16384}" -print_final_stats=1)

fuzz_one() {
  local target=$1 work=$build/corpus/$1 artifacts=$build/artifacts/$1/
  mkdir -p "$work" "$artifacts" "fuzz/crashes/$target"
  # Seed the work corpus with the committed one (the files it lacks: names are content
  # hashes, so a file of the same name holds the same input).
  cp -n fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
  local status=0
  "$build/fuzz/fuzz-$target" "${common[@]}" -max_total_time="$seconds" \
    -artifact_prefix="$artifacts" "$work" >"$build/logs/$target.log" 2>&1 || status=$?
  local found=0
  for artifact in "$artifacts"crash-* "$artifacts"leak-* "$artifacts"timeout-* "$artifacts"oom-*; do
    [ -e "$artifact" ] || continue
    if [ ! -e "fuzz/crashes/$target/$(basename "$artifact")" ]; then
      cp "$artifact" "fuzz/crashes/$target/"
      found=$((found + 1))
    fi
  done
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$target.log" | tail -1)
  if [ "$found" -gt 0 ] || [ "$status" -ne 0 ]; then
    echo "fuzz: $target FOUND A FAULT after ${runs:-?} runs (log: build/fuzz/logs/$target.log);" \
      "new inputs in fuzz/crashes/$target/: $found; commit them"
    return 1
  fi
  echo "fuzz: $target: ${runs:-?} runs in ${seconds} s, no fault; work corpus $(ls "$work" | wc -l) inputs"
}

merge_one() {
  local target=$1 work=$build/corpus/$1 seeds=$build/seeds/$1 merged
  merged=$(mktemp -d "$TMPDIR/merge-$target-XXXXXX")
  mkdir -p "$work" "$seeds" "fuzz/corpus/$target"
  # Edges only, not how often each runs: the committed corpus stays a small seed.
  "$build/fuzz/fuzz-$target" "${common[@]}" -use_counters=0 -merge=1 "$merged" \
    "fuzz/corpus/$target" "$seeds" "$work" \
    >"$build/logs/$target-merge.log" 2>&1 || {
    echo "fuzz: merging $target failed (log: build/fuzz/logs/$target-merge.log)"
    return 1
  }
  rm -rf "fuzz/corpus/$target"
  mv "$merged" "fuzz/corpus/$target"
  chmod 755 "fuzz/corpus/$target"
  echo "fuzz: $target: fuzz/corpus/$target now $(ls "fuzz/corpus/$target" | wc -l) inputs," \
    "$(($(du -sb "fuzz/corpus/$target" | cut -f1) / 1024)) KB"
}

# The seeds (shipped files and the tests' fixtures, fuzz/make-seeds.py) join every merge,
# so that a changed asset reaches the committed corpus.
if $merge; then python3 fuzz/make-seeds.py "$build/seeds" "${FUZZ_MAX_LEN:-16384}" >/dev/null; fi

export -f fuzz_one merge_one
export build seconds
export common_options="${common[*]}"
action=fuzz_one
if $merge; then action=merge_one; fi
# Each worker re-reads the shared options from the environment.
status=0
printf '%s\n' "${targets[@]}" |
  xargs -P "$jobs" -I{} bash -c 'common=($common_options); '"$action"' "$1"' _ {} || status=$?
rm -rf "$TMPDIR"
if [ "$status" -ne 0 ]; then
  echo "fuzz: faults found or runs failed; see above" >&2
  exit 1
fi
