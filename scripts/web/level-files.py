#!/usr/bin/env python3
"""Prints the asset names that only a level uses, one a line: the browser fetches them once
the menu is up instead of with the data package, and a level waits for them.

They are the game scene, the entities, materials and seat sounds, the forms that only a
level opens, every sprite that those forms name and nothing else does (no other text asset,
no string literal of the code), and every UI sound that only the level's code plays. The
data tables other than the sprite table name sounds, forms and scenes, so only a sprite's
path counts there; the cue table's literals are cue names and an include's a header's, so
they do not count.

The level's code is the level's procedure, the actors and the logic classes of the level's
forms (the class each form's template names, when no other form names it too). A UI sound
is played where the code names its id (UISoundId::LevelWin) or a cue that plays it
(Cue::LevelWon, as the cue table maps them); one that any other code names, or that no code
names, stays with the menu.

Usage: level-files.py --assets ASSETS_DIR --sources SRC_DIR
"""
import argparse
import json
import pathlib
import re
import sys

ROOT = "Assets/GameMain"
LEVEL_FOLDERS = ["Entities", "Materials", "Sounds"]
LEVEL_SCENE = "Scenes/Game.scene.json"
LEVEL_FORMS = [
    "NormalGameForm", "DiffGameForm", "HellGameForm", "PauseForm", "WinForm", "TimeOutForm",
    "NormalFailForm", "DiffFailForm", "HellFailForm",
    "NormalQuitForm", "DiffQuitForm", "HellQuitForm",
]
FORMS = "UI/UIForms"
SPRITES = "UI/UISprites"
UI_SOUNDS = "UI/UISounds"
TABLES = "DataTables"
SPRITE_TABLE = "DataTables/UISprite.txt"
UI_SOUND_TABLE = "DataTables/UISound.txt"
# Under the sources folder: code that runs only in a level, and the tables that map UI
# sounds to ids and cues (they name every sound and cue without playing any).
LEVEL_CODE = ["game/actors", "game/flow/ProcedureGame.cpp", "game/flow/ProcedureGame.h"]
UI_SOUND_IDS = "game/ui/UIIds.h"
CUE_TABLE = "game/ui/FeedbackCues.cpp"
CUE_LIST = "game/ui/FeedbackCues.h"
CODE_SUFFIXES = {".cpp", ".h"}
TEXT_SUFFIXES = {".json", ".txt", ".xml", ".csv"}


def asset_name(assets, path):
    return f"{ROOT}/{path.relative_to(assets).as_posix()}"


def read(path):
    return path.read_text(encoding="utf-8")


def required(path):
    if not path.is_file():
        raise SystemExit(f"level-files: {path} is missing")
    return path


def form_classes(form_path):
    """The logic classes a form's template names."""
    form = json.loads(form_path.read_text(encoding="utf-8"))
    classes = set()

    def visit(node):
        for component in node.get("components", []):
            if component.get("type") == "UIFormLogic" and component.get("class"):
                classes.add(component["class"])
        for child in node.get("children", []):
            visit(child)

    visit(form)
    return classes


def level_code(assets, sources, level_forms):
    """The source files that run only in a level."""
    level_classes, other_classes = set(), set()
    for form in (assets / FORMS).glob("*.template.json"):
        name = form.name.removesuffix(".template.json")
        (level_classes if name in level_forms else other_classes).update(form_classes(form))
    classes = level_classes - other_classes
    code = set()
    for path in sources.rglob("*"):
        relative = path.relative_to(sources).as_posix()
        if path.suffix in CODE_SUFFIXES and (
                path.stem in classes or
                any(relative == place or relative.startswith(place + "/") for place in LEVEL_CODE)):
            code.add(path)
    return code


def ui_sound_assets(assets, sources):
    """UISoundId name -> the sound's asset name, through the id's row of the sound table."""
    ids_text = required(sources / UI_SOUND_IDS).read_text(encoding="utf-8")
    enum = re.search(r"enum\s+class\s+UISoundId\s*\{([^}]*)\}", ids_text)
    if not enum:
        raise SystemExit(f"level-files: {sources / UI_SOUND_IDS} has no UISoundId")
    ids = {int(number): name for name, number in re.findall(r"(\w+)\s*=\s*(\d+)", enum.group(1))}
    rows = {}
    for line in required(assets / UI_SOUND_TABLE).read_text(encoding="utf-8").splitlines():
        cells = line.split("\t")
        if line.startswith("#") or len(cells) < 4 or not cells[1].strip().isdigit():
            continue
        rows[int(cells[1])] = cells[3].strip()
    return {ids[number]: rows[number] for number in ids if number in rows}


def level_ui_sounds(assets, sources, code):
    """The UI sound files that only the level's code plays."""
    by_id = ui_sound_assets(assets, sources)
    cue_text = required(sources / CUE_TABLE).read_text(encoding="utf-8")
    by_cue = dict(re.findall(r'\{\s*"(\w+)"\s*,\s*UISoundId::(\w+)', cue_text))
    tables = {sources / UI_SOUND_IDS, sources / CUE_TABLE, sources / CUE_LIST}
    played_by_level, played_elsewhere = set(), set()
    for path in sources.rglob("*"):
        if path.suffix not in CODE_SUFFIXES or path in tables:
            continue
        text = path.read_text(encoding="utf-8")
        named = set(re.findall(r"\bUISoundId::(\w+)", text))
        named.update(by_cue[cue] for cue in re.findall(r"\bCue::(\w+)", text) if cue in by_cue)
        (played_by_level if path in code else played_elsewhere).update(named)
    level = set()
    for sound_id in played_by_level - played_elsewhere:
        if sound_id in by_id:
            path = assets / UI_SOUNDS / f"{by_id[sound_id]}.ogg"
            if path.is_file():
                level.add(asset_name(assets, path))
    return level


def level_files(assets, sources):
    level = set()
    for folder in LEVEL_FOLDERS:
        level.update(asset_name(assets, p) for p in (assets / folder).rglob("*") if p.is_file())
    level.add(asset_name(assets, required(assets / LEVEL_SCENE)))
    for form in LEVEL_FORMS:
        level.add(asset_name(assets, required(assets / FORMS / f"{form}.template.json")))
    level.update(level_ui_sounds(assets, sources, level_code(assets, sources, set(LEVEL_FORMS))))

    texts = [p for p in assets.rglob("*") if p.is_file() and p.suffix in TEXT_SUFFIXES]
    level_text = "".join(read(p) for p in texts if asset_name(assets, p) in level)
    # The data tables other than the sprite table name assets of their own folders (sounds,
    # forms, scenes): a sprite's bare name there is another asset's, only its path is its own.
    other_tables = {p for p in texts if asset_name(assets, p) not in level and
                    p.parent == assets / TABLES and p != assets / SPRITE_TABLE}
    other_text = "".join(read(p) for p in texts if asset_name(assets, p) not in level and p not in other_tables)
    tables_text = "".join(read(p) for p in other_tables)
    # The cue table's literals are the cues' own names, which some sprites share, and an
    # include names a header.
    code_literals = set()
    for path in sources.rglob("*"):
        if path.suffix in CODE_SUFFIXES and path != sources / CUE_TABLE:
            code = re.sub(r'^\s*#\s*include\s*"[^"]*"', "", read(path), flags=re.MULTILINE)
            code_literals.update(re.findall(r'"([^"\\]*)"', code))

    for sprite in sorted((assets / SPRITES).glob("*.png")):
        name = asset_name(assets, sprite)
        stem = sprite.stem
        named = re.compile(rf"(?<![A-Za-z0-9_]){re.escape(stem)}(?![A-Za-z0-9_])")
        if (named.search(level_text) and not named.search(other_text) and
                f"{SPRITES}/{sprite.name}" not in tables_text and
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
