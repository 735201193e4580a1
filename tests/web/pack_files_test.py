#!/usr/bin/python3
"""scripts/web/pack-files.py packs files so that the page unpacks the same contents: a JSON
file comes back without the whitespace between its tokens and with the same values (spaces,
escaped quotes and backslashes inside its strings kept), a file that is not strict JSON
(a comment) and a file of another kind come back byte for byte.

Usage: pack_files_test.py REPO
"""
import json
import pathlib
import struct
import subprocess
import sys
import tempfile

SPACED = b'{\n  "name": "a \\"quoted\\" name\\\\",\n  "list": [ 1, 2.50, -3e-2 ],\n  "empty": { }\n}\n'
TIGHT = b'{"name":"a \\"quoted\\" name\\\\","list":[1,2.50,-3e-2],"empty":{}}'


def unpack(pack):
    data = pack.read_bytes()
    length = struct.unpack("<I", data[:4])[0]
    files, at = {}, 4 + length
    for name, size in json.loads(data[4:at]):
        files[name] = data[at:at + size]
        at += size
    return files


def main():
    repo = pathlib.Path(sys.argv[1])
    script = repo / "scripts" / "web" / "pack-files.py"
    inputs = {
        "Assets/Spaced.scene.json": SPACED,
        "Assets/Commented.json": b'{\n  // a comment\n  "a": 1\n}\n',
        "Assets/Sprite.png": b"\x89PNG  \n  not json at all \n",
    }
    problems = []
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        for name, data in inputs.items():
            (work / name).parent.mkdir(parents=True, exist_ok=True)
            (work / name).write_bytes(data)
        pack = work / "out" / "level.pack"
        subprocess.run([sys.executable, str(script), "--root", str(work), "--output", str(pack),
                        *inputs], check=True)
        files = unpack(pack)
        expected = dict(inputs, **{"Assets/Spaced.scene.json": TIGHT})
        if sorted(files) != sorted(expected):
            problems.append(f"packed names {sorted(files)}, expected {sorted(expected)}")
        for name, data in expected.items():
            if files.get(name) != data:
                problems.append(f"{name}: unpacked {files.get(name)!r}, expected {data!r}")
        if json.loads(files.get("Assets/Spaced.scene.json", b"null")) != json.loads(SPACED):
            problems.append("the packed JSON reads to other values")
    for problem in problems:
        print(problem)
    print(f"pack-files: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
