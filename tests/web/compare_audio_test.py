#!/usr/bin/python3
"""scripts/web/compare-audio.py tells a faithful encoding from one that changed the sound:
against a reference MP3 it passes the reference itself and an MP3 of the same source at a
lower rate that keeps its spectrum, and fails one that is quieter, one whose top octaves
are cut and one with an extra tone.

Usage: compare_audio_test.py REPO
"""
import pathlib
import subprocess
import sys
import tempfile


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *args], check=True)


def main():
    repo = pathlib.Path(sys.argv[1])
    script = repo / "scripts" / "web" / "compare-audio.py"
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        # Two seconds of a chord over soft noise reaching 16 kHz, as the game's loops have.
        sox("-n", "-r", "44100", "-b", "16", "-c", "1", str(work / "chord.wav"), "synth", "2",
            "sine", "220", "sine", "mix", "660", "sine", "mix", "2500")
        sox("-n", "-r", "44100", "-b", "16", "-c", "1", str(work / "hiss.wav"), "synth", "2",
            "noise", "highpass", "6000")
        sox("-m", "-v", "0.5", str(work / "chord.wav"), "-v", "0.05", str(work / "hiss.wav"),
            str(work / "source.wav"))
        source = work / "reference.mp3"
        lame = ["lame", "--quiet", "-m", "m"]
        subprocess.run([*lame, "-b", "128", str(work / "source.wav"), str(source)], check=True)
        subprocess.run([*lame, "-b", "96", str(work / "source.wav"), str(work / "faithful.mp3")], check=True)
        subprocess.run(["lame", "--quiet", "--decode", str(source), str(work / "decoded.wav")], check=True)
        decoded = work / "decoded.wav"
        sox(str(decoded), str(work / "quieter.wav"), "gain", "-1")
        sox(str(decoded), str(work / "dull.wav"), "lowpass", "9000")
        sox("-n", "-r", "44100", "-b", "16", "-c", "1", str(work / "tone.wav"), "synth", "2",
            "sine", "1200")
        sox("-m", str(decoded), "-v", "0.1", str(work / "tone.wav"), str(work / "extra-tone.wav"))
        cases = [
            ("the reference itself", source, 0),
            ("an MP3 at a lower rate that keeps the spectrum", work / "faithful.mp3", 0),
            ("1 dB quieter", work / "quieter.wav", 1),
            ("the top octaves cut", work / "dull.wav", 1),
            ("an extra tone", work / "extra-tone.wav", 1),
        ]
        problems = []
        for what, candidate, expected in cases:
            result = subprocess.run([sys.executable, str(script), str(source), "--check", str(candidate)],
                                    capture_output=True, text=True)
            if result.returncode != expected:
                problems.append(f"{what}: exit {result.returncode}, expected {expected}\n{result.stdout}{result.stderr}")
    for problem in problems:
        print(problem)
    print(f"compare-audio: {len(cases) - len(problems)} of {len(cases)} cases as expected")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
