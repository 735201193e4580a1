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

# encode_ogg IN OUT SERIAL [PEAK_DB [QUALITY]] — normalises to PEAK_DB (default -1.5 dBFS)
# and writes Ogg Vorbis at oggenc's QUALITY (default 3). A lower peak keeps a dense sound as
# loud to the ear as the others. A sound gets a lower quality only where its encoding stays
# within half a decibel per band and 0.2 dB in peak and RMS of the quality-3 one
# (scripts/web/compare-audio.py --check).
encode_ogg() {
  sx "$1" -b 16 "$work/norm.wav" gain -n "${4:--1.5}"
  oggenc -Q -q "${5:-3}" --serial "$3" -o "$2" "$work/norm.wav"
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

# --- Play feedback sounds --------------------------------------------------------------
# Each is balanced by its peak so that its RMS level sits among the sounds above
# (about -8 to -15 dBFS): short, sparse sounds peak at -1.5, dense ones lower.

# PassengerSeated: a soft cushion "puff" under a small two-note chime (G5 then C6).
gen "$work/s1.wav" 13230 brownnoise lowpass 700 fade q 0.004 0.09 0.085
gen "$work/s2.wav" 13230 pluck %10 fade q 0.002 0.3 0.25
gen "$work/s3.wav" 13230 pluck %15 fade q 0.002 0.3 0.22
sx "$work/s3.wav" "$work/s3d.wav" pad 0.06 trim 0 0.3
sx -m -v 0.5 "$work/s1.wav" -v 0.55 "$work/s2.wav" -v 0.55 "$work/s3d.wav" "$work/seated.wav" \
  lowpass 6000 pad 0 0.02
encode_ogg "$work/seated.wav" "$sounds_dir/PassengerSeated.ogg" 4001

# DropRefused: two dull, falling "bonk"s: the slot is taken and the seat goes back.
bonk() {  # bonk OUT SWEEP
  gen "$1" 3969 square "$2" sine mix "$2" lowpass 900 fade q 0.002 0.09 0.08
}
bonk "$work/r1.wav" 190-150
bonk "$work/r2.wav" 150-115
sx "$work/r1.wav" "$work/r2.wav" "$work/refused.wav" pad 0 0.02
encode_ogg "$work/refused.wav" "$sounds_dir/DropRefused.ogg" 4002 -6

# BoosterFreeze: an icy shimmer of high bells falling, over a breath of cold noise.
gen "$work/f1.wav" 30870 sine 2637-1760 sine mix 3520-2349 tremolo 18 60 fade q 0.01 0.7 0.55
gen "$work/f2.wav" 30870 noise highpass 5000 fade q 0.05 0.7 0.6
sx -m -v 0.6 "$work/f1.wav" -v 0.12 "$work/f2.wav" "$work/freeze.wav" reverb 30 50 60 \
  trim 0 0.75 fade q 0 0.75 0.2
encode_ogg "$work/freeze.wav" "$sounds_dir/BoosterFreeze.ogg" 4003 -1.5

# BoosterJump: a springy upward "boing".
gen "$work/j1.wav" 13230 sine 260-880 fade q 0.004 0.3 0.2
gen "$work/j2.wav" 13230 sine 520-1760 fade q 0.004 0.2 0.15
sx -m -v 0.8 "$work/j1.wav" -v 0.2 "$work/j2.wav" "$work/jump.wav" tremolo 22 35 pad 0 0.02
encode_ogg "$work/jump.wav" "$sounds_dir/BoosterJump.ogg" 4004 -2

# BoosterExtra: a sliding "whoosh" and a click as the extra column unlocks, then a bright
# rising pair of notes.
gen "$work/e1.wav" 22050 pinknoise sinc 400-3000 fade q 0.05 0.3 0.2
gen "$work/e2.wav" 22050 sine 1800-900 fade q 0.001 0.03 0.028
sx "$work/e2.wav" "$work/e2d.wav" pad 0.28 trim 0 0.5
gen "$work/e3.wav" 22050 pluck %3 fade q 0.002 0.35 0.3
sx "$work/e3.wav" "$work/e3d.wav" pad 0.3 trim 0 0.5
gen "$work/e4.wav" 22050 pluck %10 fade q 0.002 0.3 0.25
sx "$work/e4.wav" "$work/e4d.wav" pad 0.38 trim 0 0.5
sx -m -v 0.35 "$work/e1.wav" -v 0.4 "$work/e2d.wav" -v 0.5 "$work/e3d.wav" -v 0.5 "$work/e4d.wav" \
  "$work/extra.wav" lowpass 7000 pad 0 0.03
encode_ogg "$work/extra.wav" "$sounds_dir/BoosterExtra.ogg" 4005 -2

# ClockTick: a short wooden "tock" for every second of the clock's last ten.
gen "$work/t1.wav" 2646 sine 1900-1500 fade q 0.0005 0.04 0.038
gen "$work/t2.wav" 2646 sine 950-800 fade q 0.0005 0.06 0.055
sx -m -v 0.6 "$work/t1.wav" -v 0.5 "$work/t2.wav" "$work/tick.wav" pad 0 0.01
encode_ogg "$work/tick.wav" "$ui_dir/ClockTick.ogg" 1003 -4

# TimeOut: a soft two-tone buzzer falling a fifth (G4 then C4).
buzz() {  # buzz OUT NOTE SECONDS
  local s; s=$(semi "$2")
  gen "$1" $((RATE * 2)) square "%$s" sine mix "%$((s - 12))" lowpass 1400 \
    fade q 0.01 "$3" "$(awk "BEGIN{print $3*0.4}")"
}
buzz "$work/o1.wav" G4 0.32
buzz "$work/o2.wav" C4 0.55
sx "$work/o1.wav" "$work/o1t.wav" trim 0 0.34
sx "$work/o1t.wav" "$work/o2.wav" "$work/timeout.wav" trim 0 0.95 reverb 20 50 40 trim 0 0.95
encode_ogg "$work/timeout.wav" "$ui_dir/TimeOut.ogg" 1004 -5 2

# LevelFail: three slow falling notes (E4, Eb4, D4) with a drooping last one.
sad() {  # sad OUT NOTE SECONDS [BEND]
  local s; s=$(semi "$2")
  gen "$1" $((RATE * 2)) triangle "%$s${4:+-%$((s + $4))}" sine mix "%$((s + 12))${4:+-%$((s + 12 + $4))}" \
    lowpass 1600 fade q 0.02 "$3" "$(awk "BEGIN{print $3*0.5}")"
}
sad "$work/l1.wav" E4 0.3
sad "$work/l2.wav" Ds4 0.3
sad "$work/l3.wav" D4 0.8 -1
sx "$work/l1.wav" "$work/l1t.wav" trim 0 0.3
sx "$work/l2.wav" "$work/l2t.wav" trim 0 0.3
sx "$work/l1t.wav" "$work/l2t.wav" "$work/l3.wav" "$work/fail.wav" trim 0 1.4 reverb 30 50 60 \
  trim 0 1.4 fade q 0 1.4 0.3
encode_ogg "$work/fail.wav" "$ui_dir/LevelFail.ogg" 1005 -5 0

# CoinsCounted: a quick run of bright coin "ting"s that rises as the coins come in.
coin() {  # coin OUT NOTE START_SECONDS
  local s; s=$(semi "$2")
  gen "$work/ca.wav" 8820 sine "%$s" sine mix "%$((s + 7))" fade q 0.001 0.18 0.17
  sx "$work/ca.wav" "$1" pad "$3" trim 0 0.7
}
coin "$work/k1.wav" B5 0.00
coin "$work/k2.wav" E6 0.07
coin "$work/k3.wav" B5 0.14
coin "$work/k4.wav" E6 0.21
coin "$work/k5.wav" Gs6 0.28
coin "$work/k6.wav" B6 0.36
sx -m "$work"/k{1,2,3,4,5,6}.wav "$work/coins.wav" lowpass 9000 reverb 15 50 30 trim 0 0.7
encode_ogg "$work/coins.wav" "$ui_dir/CoinsCounted.ogg" 1006 -1.5

# HeartGained: a warm rising chime, C5 to G5 to C6, over a soft swell.
bell "$work/h1.wav" 0.00 C5 0.5
bell "$work/h2.wav" 0.09 G5 0.5
bell "$work/h3.wav" 0.18 C6 0.7
gen "$work/h4.wav" 39690 sine %3 sine mix %7 fade h 0.15 0.9 0.5
sx -m "$work"/h{1,2,3}.wav -v 0.3 "$work/h4.wav" "$work/heart.wav" lowpass 7000 reverb 25 50 50 \
  trim 0 0.9 fade q 0 0.9 0.3
encode_ogg "$work/heart.wav" "$ui_dir/HeartGained.ogg" 1007 -3 2

# NotEnoughCoins: a short, flat "uh-uh" of two low buzzes: the price is more than the purse.
buzz() {  # buzz OUT FREQUENCY
  gen "$1" 2650 square "$2" sine mix "$2" lowpass 1200 fade q 0.003 0.06 0.04
}
buzz "$work/n1.wav" 233
buzz "$work/n2.wav" 196
sx "$work/n1.wav" "$work/n2.wav" "$work/nocoins.wav" pad 0 0.03
encode_ogg "$work/nocoins.wav" "$ui_dir/NotEnoughCoins.ogg" 1008 -6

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
