#!/usr/bin/env bash
# Runs a command against a private Xvfb display: starts Xvfb on a free display number,
# runs the command with DISPLAY set, stops Xvfb. Exits 77 (skipped) when Xvfb is not
# installed. Usage: run-under-xvfb.sh COMMAND [ARGS...]
set -uo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "run-under-xvfb: Xvfb is not installed (Debian package xvfb); window tests skipped." >&2
  exit 77
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/seatshuffle-xvfb.XXXXXX")
cleanup() {
  if [[ -n "${xvfb_pid:-}" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

# -noreset keeps the server up between the clients that each test opens and closes (a
# server that resets after its last client refuses connections for a moment).
# -displayfd makes Xvfb pick a free display number itself and report it once it is
# ready, so parallel runs never race for the same number.
Xvfb -displayfd 3 -noreset -screen 0 1080x1920x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [[ -s "$workdir/display" ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "run-under-xvfb: Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s "$workdir/display" ]]; then
  echo "run-under-xvfb: Xvfb reported no display in 10 s." >&2
  exit 1
fi

export DISPLAY=":$(head -n1 "$workdir/display")"
# The tests talk to this X display only: no Wayland session of the caller, SDL on X11,
# and a private runtime directory for the libraries that look for one.
unset WAYLAND_DISPLAY WAYLAND_SOCKET
export SDL_VIDEODRIVER=x11
mkdir -m 700 "$workdir/runtime"
export XDG_RUNTIME_DIR="$workdir/runtime"
# llvmpipe starts a thread per core otherwise.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
# The GL driver keeps a few allocations that it frees only as it is unloaded at exit,
# where the leak checker can no longer name them; the headless tests check our leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$@"
