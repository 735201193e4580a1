#!/usr/bin/env python3
"""Prints the asset names that only a level uses, one a line: the browser fetches them once
the menu is up instead of with the data package, and a level waits for them.

They are the game scene, the entities, materials and seat sounds, the sound of a won
level, the forms that only a level opens, and every sprite that those forms name and
nothing else does: no other text asset (the menu's forms, the sprite table) and no string
literal of the code.

Usage: level-files.py --assets ASSETS_DIR --sources SRC_DIR
"""
import argparse
import pathlib
import re
import sys

ROOT = "Assets/GameMain"
LEVEL_FOLDERS = ["Entities", "Materials", "Sounds"]
LEVEL_FILES = ["Scenes/Game.scene.json", "UI/UISounds/LevelWin.ogg"] + [
    f"UI/UIForms/{name}.template.json"
    for name in [
        "NormalGameForm", "DiffGameForm", "HellGameForm", "PauseForm", "WinForm", "TimeOutForm",
        "NormalFailForm", "DiffFailForm", "HellFailForm",
        "NormalQuitForm", "DiffQuitForm", "HellQuitForm",
    ]
]
SPRITES = "UI/UISprites"
TEXT_SUFFIXES = {".json", ".txt", ".xml", ".csv"}


def asset_name(assets, path):
    return f"{ROOT}/{path.relative_to(assets).as_posix()}"


def level_files(assets, sources):
    level = set()
    for folder in LEVEL_FOLDERS:
        level.update(asset_name(assets, p) for p in (assets / folder).rglob("*") if p.is_file())
    for name in LEVEL_FILES:
        path = assets / name
        if not path.is_file():
            raise SystemExit(f"level-files: {path} is missing")
        level.add(asset_name(assets, path))

    texts = [p for p in assets.rglob("*") if p.is_file() and p.suffix in TEXT_SUFFIXES]
    level_text = "".join(p.read_text(encoding="utf-8") for p in texts if asset_name(assets, p) in level)
    other_text = "".join(p.read_text(encoding="utf-8") for p in texts if asset_name(assets, p) not in level)
    code_literals = set()
    for path in sources.rglob("*"):
        if path.suffix in {".cpp", ".h"}:
            code_literals.update(re.findall(r'"([^"\\]*)"', path.read_text(encoding="utf-8")))

    for sprite in sorted((assets / SPRITES).glob("*.png")):
        name = asset_name(assets, sprite)
        stem = sprite.stem
        named = re.compile(rf"(?<![A-Za-z0-9_]){re.escape(stem)}(?![A-Za-z0-9_])")
        if (named.search(level_text) and not named.search(other_text) and
                not any(named.search(literal) for literal in code_literals)):
            level.add(name)
    return sorted(level)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, type=pathlib.Path,
                        help="the game's Assets/GameMain folder")
    parser.add_argument("--sources", required=True, type=pathlib.Path)
    args = parser.parse_args()
    for name in level_files(args.assets, args.sources):
        print(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
