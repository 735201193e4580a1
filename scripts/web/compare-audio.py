#!/usr/bin/env python3
"""Compares encodings of one sound with a reference (its source, or the encoding heard
today), band by band, through sox.

For the reference and each encoded file it prints the peak and RMS levels and the RMS
level of every third-octave band from 50 Hz to 16 kHz (sox's sinc band-pass and stats);
then, for each encoding, how far each band strays from the source. A band quieter than
--floor dB in the source is left out (its level is noise and its error unheard).
It fails (exit 1) when an encoding given with --check strays further than --tolerance dB
in a band, or further than --level-tolerance dB in peak or RMS level.

Usage: compare-audio.py REFERENCE [ENCODED...] [--check ENCODED]... [--tolerance 0.5]
"""
import argparse
import math
import re
import subprocess
import sys

BAND_CENTRES = [50 * 2 ** (i / 3) for i in range(0, 25)]  # 50 Hz .. ~12.7 kHz
BAND_CENTRES += [16000.0]


def sox_stats(path, *effects):
    """Peak and RMS level (dBFS) of PATH after sox EFFECTS, mixed to mono."""
    result = subprocess.run(
        ["sox", "-V1", path, "-n", "remix", "-", *effects, "stats"],
        capture_output=True, text=True, check=True)
    values = {}
    for line in result.stderr.splitlines():
        match = re.match(r"(Pk lev dB|RMS lev dB)\s+(\S+)", line)
        if match:
            text = match.group(2)
            values[match.group(1)] = -math.inf if text == "-inf" else float(text)
    return values["Pk lev dB"], values["RMS lev dB"]


def band_edges(centre):
    return centre / 2 ** (1 / 6), centre * 2 ** (1 / 6)


def measure(path):
    peak, rms = sox_stats(path)
    bands = []
    for centre in BAND_CENTRES:
        low, high = band_edges(centre)
        high = min(high, 21000.0)
        bands.append(sox_stats(path, "sinc", f"{low:.1f}-{high:.1f}")[1])
    return peak, rms, bands


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("encoded", nargs="*")
    parser.add_argument("--check", action="append", default=[],
                        help="an encoding that must match the source within the tolerances")
    parser.add_argument("--tolerance", type=float, default=0.5, help="dB per band")
    parser.add_argument("--level-tolerance", type=float, default=0.2, help="dB, peak and RMS")
    parser.add_argument("--floor", type=float, default=-60.0,
                        help="bands quieter than this in the source (dBFS RMS) are left out")
    args = parser.parse_args()
    for path in args.check:
        if path not in args.encoded:
            args.encoded.append(path)

    source = measure(args.source)
    encoded = {path: measure(path) for path in args.encoded}

    names = [args.source] + args.encoded
    width = max(10, *(len(name.rsplit("/", 1)[-1]) for name in names))
    header = "".join(f"{name.rsplit('/', 1)[-1]:>{width + 2}}" for name in names)
    print(f"{'':>12}{header}")
    for label, index in (("peak dBFS", 0), ("RMS dBFS", 1)):
        row = [source[index]] + [encoded[path][index] for path in args.encoded]
        print(f"{label:>12}" + "".join(f"{value:>{width + 2}.2f}" for value in row))
    worst = {path: 0.0 for path in args.encoded}
    for i, centre in enumerate(BAND_CENTRES):
        level = source[2][i]
        cells = [f"{level:>{width + 2}.2f}"]
        for path in args.encoded:
            other = encoded[path][2][i]
            if level < args.floor:
                cells.append(f"{'(quiet)':>{width + 2}}")
                continue
            delta = other - level
            worst[path] = max(worst[path], abs(delta))
            cells.append(f"{delta:>+{width + 2}.2f}")
        print(f"{centre:>9.0f} Hz" + "".join(cells))

    failed = False
    for path in args.encoded:
        level_error = max(abs(encoded[path][0] - source[0]), abs(encoded[path][1] - source[1]))
        verdict = ""
        if path in args.check:
            ok = worst[path] <= args.tolerance and level_error <= args.level_tolerance
            failed |= not ok
            verdict = " ok" if ok else " TOO FAR"
        print(f"{path}: largest band error {worst[path]:.2f} dB, level error {level_error:.2f} dB{verdict}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
