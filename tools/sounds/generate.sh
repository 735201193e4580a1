#!/usr/bin/env bash
# Synthesises every sound and music file of the game from nothing but sox's oscillators
# and noise, then encodes them (OGG for sounds, MP3 for music). Deterministic: sox runs
# in repeatable mode, and the Ogg streams get fixed serial numbers, so the same tools
# give the same bytes on every run.
#
# Usage: tools/sounds/generate.sh [output-root]   (default: the repository's root)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="${1:-$(cd "$here/../.." && pwd)}"
sounds_dir="$root/Assets/GameMain/Sounds"
ui_dir="$root/Assets/GameMain/UI/UISounds"
music_dir="$root/Assets/GameMain/Music"

for tool in sox oggenc lame; do
  if ! command -v "$tool" >/dev/null; then
    echo "generate.sh: '$tool' is missing; install it with: apt-get install sox vorbis-tools lame" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

readonly RATE=44100
# -R: repeatable noise and dither; -V1: errors only.
sx() { sox -R -V1 "$@"; }
# A mono 16-bit source of N samples from sox's synth: gen OUT SAMPLES synth-args... effects...
gen() {
  local out="$1" len="$2"
  shift 2
  sx -n -r $RATE -b 16 -c 1 "$out" synth "${len}s" "$@"
}
# Pads or cuts a file to exactly N samples (sox's fade and pluck may shorten a note).
fit() { sx "$1" "$2" pad 0 "$3s" trim 0 "$3s"; }

# Note names (C4, Fs3 for F sharp) to semitones from A4, the form sox's synth reads as %n.
semi() {
  local name="$1" letter="${1:0:1}" rest="${1:1}" sharp=0 idx
  if [[ "$rest" == s* ]]; then sharp=1; rest="${rest:1}"; fi
  case "$letter" in
    C) idx=0 ;; D) idx=2 ;; E) idx=4 ;; F) idx=5 ;; G) idx=7 ;; A) idx=9 ;; B) idx=11 ;;
    *) echo "generate.sh: bad note '$name'" >&2; exit 1 ;;
  esac
  echo $(( (rest - 4) * 12 + idx + sharp - 9 ))
}

# --- Instruments: inst_NAME OUT SAMPLES SEMITONES... -------------------------------------
# Each writes one note (or chord) of exactly SAMPLES samples, its decay inside that length.

inst_pad() {  # slow, warm chord: sines with a soft triangle an octave down
  local out="$1" len="$2"; shift 2
  local args=() first=1 s
  for s in "$@"; do
    if ((first)); then args+=(sine "%$s"); first=0; else args+=(sine mix "%$s"); fi
  done
  args+=(triangle mix "%$(($1 - 12))")
  local secs; secs=$(awk "BEGIN{print $len/$RATE}")
  gen "$work/n.wav" "$len" "${args[@]}" tremolo 0.4 20 lowpass 1800 \
    fade h 0.6 "$secs" 1.0
  fit "$work/n.wav" "$out" "$len"
}

inst_pluck() {  # harp-like pluck with a quiet octave shimmer
  local out="$1" len="$2" s="$3"
  gen "$work/a.wav" "$len" pluck "%$s"
  gen "$work/b.wav" "$len" sine "%$((s + 12))" fade q 0.004 0.35 0.34
  sx -m -v 1 "$work/a.wav" -v 0.18 "$work/b.wav" "$work/n.wav" lowpass 4500
  fit "$work/n.wav" "$out" "$len"
}

inst_bass() {  # round bass note that dies away within its step
  local out="$1" len="$2" s="$3"
  local secs; secs=$(awk "BEGIN{print $len/$RATE}")
  gen "$work/n.wav" "$len" sine "%$s" triangle mix "%$s" lowpass 600 \
    fade q 0.01 "$secs" "$(awk "BEGIN{print $secs*0.8}")"
  fit "$work/n.wav" "$out" "$len"
}

inst_lead() {  # soft square-ish lead, filtered so it stays friendly
  local out="$1" len="$2" s="$3"
  local secs; secs=$(awk "BEGIN{print $len/$RATE}")
  gen "$work/n.wav" "$len" square "%$s" sine mix "%$s" lowpass 2200 \
    fade q 0.008 "$secs" "$(awk "BEGIN{print $secs*0.7}")"
  fit "$work/n.wav" "$out" "$len"
}

inst_stab() {  # short plucked chord on the off-beats
  local out="$1" len="$2"; shift 2
  local s
  local parts=()
  local i=0
  for s in "$@"; do
    gen "$work/s$i.wav" "$len" pluck "%$s"
    parts+=("$work/s$i.wav")
    i=$((i + 1))
  done
  sx -m "${parts[@]}" "$work/n.wav" lowpass 3500 fade q 0.002 0.22 0.2
  fit "$work/n.wav" "$out" "$len"
}

inst_kick() {
  gen "$work/n.wav" "$2" sine 140-45 fade q 0.001 0.17 0.16
  fit "$work/n.wav" "$1" "$2"
}

inst_snare() {  # a soft clap: band-limited noise over a short tone
  gen "$work/a.wav" "$2" noise highpass 500 lowpass 4000 fade q 0.001 0.12 0.11
  gen "$work/b.wav" "$2" sine 200-160 fade q 0.001 0.08 0.07
  sx -m -v 0.8 "$work/a.wav" -v 0.5 "$work/b.wav" "$work/n.wav"
  fit "$work/n.wav" "$1" "$2"
}

inst_hat() {
  gen "$work/n.wav" "$2" noise highpass 7000 fade q 0.001 0.035 0.033
  fit "$work/n.wav" "$1" "$2"
}

# track OUT STEP INSTRUMENT "TOKEN..." — one voice as a sequence of steps of STEP samples.
# A token is NOTE/STEPS, CHORD/STEPS with notes joined by '+', x/STEPS for a drum hit or
# -/STEPS for a rest; STEPS defaults to 1.
track() {
  local out="$1" step="$2" inst="$3" tokens="$4"
  local files=() i=0 tok notes steps len parts
  for tok in $tokens; do
    notes="${tok%%/*}"
    steps=1
    [[ "$tok" == */* ]] && steps="${tok#*/}"
    len=$((steps * step))
    local f="$work/t_$i.wav"
    if [[ "$notes" == "-" ]]; then
      gen "$f" "$len" sine 0 vol 0
    elif [[ "$notes" == "x" ]]; then
      "inst_$inst" "$f" "$len"
    else
      local semis=() n
      IFS='+' read -ra parts <<<"$notes"
      for n in "${parts[@]}"; do semis+=("$(semi "$n")"); done
      "inst_$inst" "$f" "$len" "${semis[@]}"
    fi
    files+=("$f")
    i=$((i + 1))
  done
  sx "${files[@]}" "$out"
  rm -f "${files[@]}"
}

# loop OUT SAMPLES VOICE... — mixes the voices (file, volume pairs), adds the room, and cuts
# one period out of the middle of three so that reverb tails wrap round: the loop's end
# runs straight into its start.
loop() {
  local out="$1" len="$2"; shift 2
  local mix=()
  while (($#)); do mix+=(-v "$2" "$1"); shift 2; done
  sx -m "${mix[@]}" "$work/mix.wav"
  sx "$work/mix.wav" "$work/mix.wav" "$work/mix.wav" "$work/x3.wav" reverb 40 50 70
  sx "$work/x3.wav" "$work/once.wav" trim "${len}s" "${len}s"
}

# encode_ogg IN OUT SERIAL — normalises to -1.5 dBFS and writes Ogg Vorbis.
encode_ogg() {
  sx "$1" -b 16 "$work/norm.wav" gain -n -1.5
  oggenc -Q -q 3 --serial "$3" -o "$2" "$work/norm.wav"
}

# encode_mp3 IN OUT RATE... — peak at -3 dBFS, mono, at lame's bit-rate options RATE. Each
# loop gets the smallest encoding whose spectrum stays within half a decibel of the 64 kbps
# one in every band that holds sound (scripts/web/compare-audio.py): the menu loop, all
# below 6 kHz, at an average 40 kbps (an average rate keeps lame's gapless header, which a
# constant rate under 64 kbps has no room for); the game loop's hi-hats reach 16 kHz and
# keep a constant 64.
encode_mp3() {
  local in="$1" out="$2"
  shift 2
  sx "$in" -b 16 "$work/norm.wav" gain -n -3
  lame --quiet --noreplaygain -m m "$@" --resample 44.1 "$work/norm.wav" "$out"
}

mkdir -p "$sounds_dir" "$ui_dir" "$music_dir"

# --- Interface sounds --------------------------------------------------------------------

# ButtonClick: a short, rounded "tock" with a little body under it.
gen "$work/c1.wav" 3528 sine 1500-750 fade q 0.001 0.07 0.066
gen "$work/c2.wav" 3528 sine 620-420 fade q 0.002 0.08 0.075
sx -m -v 0.7 "$work/c1.wav" -v 0.6 "$work/c2.wav" "$work/click.wav" lowpass 5000 pad 0 0.02
encode_ogg "$work/click.wav" "$ui_dir/ButtonClick.ogg" 1001

# LevelWin: a rising C major arpeggio of bells landing on a bright chord, about 1.5 s.
bell() {  # bell OUT START_SECONDS NOTE LENGTH_SECONDS
  local s; s=$(semi "$3")
  gen "$work/b1.wav" $((RATE * 2)) sine "%$s" fade q 0.004 "$4" "$(awk "BEGIN{print $4-0.005}")"
  gen "$work/b2.wav" $((RATE * 2)) sine "%$((s + 12))" fade q 0.002 "$(awk "BEGIN{print $4*0.5}")" \
    "$(awk "BEGIN{print $4*0.5-0.003}")"
  gen "$work/b3.wav" $((RATE * 2)) pluck "%$s"
  sx -m -v 0.6 "$work/b1.wav" -v 0.25 "$work/b2.wav" -v 0.5 "$work/b3.wav" "$1" pad "$2"
}
bell "$work/w1.wav" 0.00 C5 0.7
bell "$work/w2.wav" 0.10 E5 0.7
bell "$work/w3.wav" 0.20 G5 0.7
bell "$work/w4.wav" 0.30 C6 0.9
bell "$work/w5.wav" 0.45 E6 1.0
bell "$work/w6.wav" 0.45 G5 1.0
bell "$work/w7.wav" 0.45 C6 1.0
sx -m "$work"/w{1,2,3,4,5,6,7}.wav "$work/win.wav" lowpass 7000 reverb 30 50 60 \
  trim 0 1.55 fade q 0 1.55 0.4
encode_ogg "$work/win.wav" "$ui_dir/LevelWin.ogg" 1002

# --- Seat sounds --------------------------------------------------------------------------

# SeatPick1/2: a light upward "pop" as the seat lifts, the second a touch higher and quicker.
pick() {  # pick OUT SWEEP LENGTH_SECONDS SERIAL
  gen "$work/p1.wav" 6615 sine "$2" fade q 0.003 "$3" "$(awk "BEGIN{print $3-0.02}")"
  gen "$work/p2.wav" 6615 noise highpass 2500 lowpass 6000 fade q 0.001 0.012 0.011
  sx -m -v 0.9 "$work/p1.wav" -v 0.12 "$work/p2.wav" "$work/pick.wav" pad 0 0.02
  encode_ogg "$work/pick.wav" "$1" "$4"
}
pick "$sounds_dir/SeatPick1.ogg" 380-1050 0.12 2001
pick "$sounds_dir/SeatPick2.ogg" 440-1200 0.105 2002

# SeatDrop1..3: soft "thunk"s as the seat settles, each of a slightly different pitch.
drop() {  # drop OUT SWEEP SERIAL
  gen "$work/d1.wav" 7938 sine "$2" fade q 0.002 0.17 0.16
  gen "$work/d2.wav" 7938 brownnoise lowpass 500 fade q 0.001 0.05 0.048
  sx -m -v 0.9 "$work/d1.wav" -v 0.35 "$work/d2.wav" "$work/drop.wav" lowpass 2500 pad 0 0.03
  encode_ogg "$work/drop.wav" "$1" "$3"
}
drop "$sounds_dir/SeatDrop1.ogg" 210-64 3001
drop "$sounds_dir/SeatDrop2.ogg" 186-57 3002
drop "$sounds_dir/SeatDrop3.ogg" 236-72 3003

# --- Music --------------------------------------------------------------------------------

# MenuLoop: calm, 84 beats a minute, 8 bars (22.86 s); an eighth note is 15750 samples.
step=15750
bar=$((step * 8))
track "$work/m_pad.wav" $bar pad \
  "C4+E4+G4+B4 A3+C4+E4+G4 F3+A3+C4+E4 G3+B3+D4+E4 C4+E4+G4+B4 E3+G3+B3+D4 F3+A3+C4+E4 G3+C4+D4+G4"
track "$work/m_bass.wav" $step bass \
  "C3/4 G2/4 A2/4 E2/4 F2/4 C3/4 G2/4 D3/4 C3/4 G2/4 E2/4 B2/4 F2/4 C3/4 G2/4 D2/4"
track "$work/m_mel.wav" $step pluck \
  "E5/2 G5 -/1 B5/2 G5/2  C6/2 A5 -/1 E5/2 -/2  A5/2 C5 E5 F5/2 E5/2  D5/2 G5 -/1 B5/2 -/2 \
   G5/2 E5 -/1 B5/2 C6/2  B5/2 G5 E5 D5/2 -/2  A5/2 F5 -/1 C6/2 A5/2  G5/2 D5/2 C5/2 -/2"
loop "$work/menu.wav" $((bar * 8)) "$work/m_pad.wav" 0.55 "$work/m_bass.wav" 0.7 "$work/m_mel.wav" 0.55
encode_mp3 "$work/once.wav" "$music_dir/MenuLoop.mp3" --abr 40

# GameLoop: brighter, 126 beats a minute, 12 bars (22.86 s); a sixteenth is 5250 samples.
step=5250
bar=$((step * 16))
chords=(C G A F C G F G A F C G)
declare -A triad=([C]="C4+E4+G4" [G]="B3+D4+G4" [A]="A3+C4+E4" [F]="A3+C4+F4")
declare -A root=([C]=C2 [G]=G2 [A]=A2 [F]=F2)
declare -A fifth=([C]=G2 [G]=D3 [A]=E3 [F]=C3)
stabs="" bass="" kick="" snare="" hats=""
for c in "${chords[@]}"; do
  t="${triad[$c]}"
  stabs+="-/2 $t/2 -/2 $t/2 -/2 $t/2 -/2 $t/2 "
  bass+="${root[$c]}/3 ${root[$c]}/1 ${fifth[$c]}/2 ${root[$c]}/2 ${root[$c]}/3 ${root[$c]}/1 ${fifth[$c]}/4 "
  kick+="x/4 x/4 x/4 x/4 "
  snare+="-/4 x/4 -/4 x/4 "
  hats+="x/2 x/2 x/2 x/2 x/2 x/2 x/1 x/1 x/2 "
done
track "$work/g_stab.wav" $step stab "$stabs"
track "$work/g_bass.wav" $step bass "$bass"
track "$work/g_kick.wav" $step kick "$kick"
track "$work/g_snare.wav" $step snare "$snare"
track "$work/g_hat.wav" $step hat "$hats"
track "$work/g_lead.wav" $step lead \
  "E5/2 G5/2 C6/4 G5/2 E5/2 C5/4  D5/2 G5/2 B5/4 A5/2 G5/2 D5/4 \
   C5/2 E5/2 A5/4 G5/2 E5/2 C5/4  A4/2 C5/2 F5/4 -/8 \
   E5/2 G5/2 C6/4 B5/2 G5/2 E5/4  D5/2 G5/2 D6/4 B5/2 G5/2 D5/4 \
   C5/2 F5/2 A5/4 C6/2 A5/2 F5/4  G5/2 A5/2 B5/4 -/8 \
   C6/2 B5/2 A5/4 E5/2 C5/2 E5/4  F5/2 A5/2 C6/4 A5/2 F5/2 C5/4 \
   E5/2 G5/2 C6/4 G5/2 E5/2 C5/4  D5/2 G5/2 B5/4 -/8"
loop "$work/game.wav" $((bar * 12)) "$work/g_stab.wav" 0.45 "$work/g_bass.wav" 0.8 \
  "$work/g_kick.wav" 0.75 "$work/g_snare.wav" 0.3 "$work/g_hat.wav" 0.12 "$work/g_lead.wav" 0.35
encode_mp3 "$work/once.wav" "$music_dir/GameLoop.mp3" -b 64

echo "generate.sh: wrote sounds to $sounds_dir, $ui_dir and $music_dir"
