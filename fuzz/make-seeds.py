#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz harness into OUT/<target>/ (default build/fuzz/seeds).

Seeds are the shipped files under Assets/GameMain, the tests' fixtures, and a few small
inputs in the shapes the tests use. A file bigger than MAX_LEN (the fuzzing input limit of
scripts/fuzz.sh) is cut down to a smaller file of the same shape: the first levels of a
catalogue, the first children of each node of a template. scripts/fuzz.sh --merge keeps the
seeds that add coverage in fuzz/corpus. Usage: fuzz/make-seeds.py [OUT] [MAX_LEN]
"""
import json
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "Assets" / "GameMain"


def seed(out, target, name, data):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / name).write_bytes(data)


def copy(out, target, path, name=None):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(path, folder / (name or path.name))


def component_types(node, found):
    for component in node.get("components", []):
        found.add(component.get("type"))
    for child in node.get("children", []):
        component_types(child, found)
    return found


def pruned(node, keep):
    """node with only its first `keep` children at every level."""
    copy_ = {key: value for key, value in node.items() if key != "children"}
    if "children" in node:
        copy_["children"] = [pruned(child, keep) for child in node["children"][:keep]]
    return copy_


def nodes_with(node, wanted, out):
    """The first node of each component type in wanted, without its children."""
    for component in node.get("components", []):
        if component.get("type") in wanted:
            wanted.discard(component.get("type"))
            out.append({key: value for key, value in node.items() if key != "children"})
            break
    for child in node.get("children", []):
        nodes_with(child, wanted, out)
    return out


def small_template(path, max_len):
    """The template cut to its first children, with one node kept for each component type
    the cut lost, so the seed still names every component the file uses."""
    node = json.loads(path.read_text())
    all_types = component_types(node, set())
    for keep in (3, 2, 1):
        small = pruned(node, keep)
        lost = all_types - component_types(small, set())
        small.setdefault("children", []).extend(nodes_with(node, set(lost), []))
        text = json.dumps(small, separators=(",", ":"))
        if len(text) <= max_len:
            return text
    return None


def small_catalogue(path, max_len):
    levels = json.loads(path.read_text())
    for count in (4, 3, 2, 1):
        text = json.dumps({"levelDesignList": levels["levelDesignList"][:count]},
                          separators=(",", ":"))
        if len(text) <= max_len:
            return text
    return None


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "fuzz" / "seeds"
    max_len = int(sys.argv[2]) if len(sys.argv) > 2 else 16384
    shutil.rmtree(out, ignore_errors=True)

    def fits(path):
        return path.stat().st_size <= max_len

    # Settings: the file the game writes, and the tests' shapes.
    seed(out, "settings", "after-a-win.json", json.dumps({
        "Setting.Coin": 46, "Setting.CurrentLevelNum": 2, "Setting.Heart": 5,
        "Setting.MusicMuted": 0, "Setting.MusicVolume": 0.3,
        "Setting.NextHeartTime": "2026/01/01 12:30:00", "Setting.SoundMuted": 0,
        "Setting.SoundVolume": 1.0, "Setting.UISoundMuted": 0, "Setting.UISoundVolume": 1.0,
        "Setting.Language": "Korean", "Setting.HapticsMuted": 1}, indent=2))
    seed(out, "settings", "edges.json", b'\xef\xbb\xbf{"On": true, "Off": false, '
         b'"Huge": 99999999999, "Big": 1e300, "Setting.Coin": null}')
    seed(out, "settings", "empty.json", "{}")

    # Configs and tables share their text layout, so each seeds the other's reader.
    for table in sorted((ASSETS / "DataTables").glob("*.txt")):
        copy(out, "data_table", table)
        copy(out, "config", table)
    for config in sorted((ASSETS / "Configs").glob("*.txt")):
        copy(out, "config", config)
        copy(out, "data_table", config)

    catalogues = [ASSETS / "Levels" / "LevelData.json",
                  ROOT / "tests" / "support" / "fixtures" / "TestLevels.json",
                  ROOT / "tests" / "data" / "levels" / "LevelData.json",
                  ROOT / "tests" / "sim" / "scripts" / "broken_catalogue.json"]
    for index, path in enumerate(catalogues):
        name = f"{index}-{path.name}"
        if fits(path):
            copy(out, "level_catalogue", path, name)
        elif (text := small_catalogue(path, max_len)):
            seed(out, "level_catalogue", name, text)
    for index, path in enumerate([ASSETS / "Levels" / "CustomerConfigs.json",
                                  ROOT / "tests" / "data" / "levels" / "CustomerConfigs.json"]):
        copy(out, "passenger_looks", path, f"{index}-{path.name}")

    for path in sorted(ASSETS.rglob("*.template.json")):
        if fits(path):
            copy(out, "template", path)
        elif (text := small_template(path, max_len)):
            seed(out, "template", path.name, text)

    for path in sorted((ASSETS / "Scenes").glob("*.scene.json")):
        copy(out, "scene", path)
    seed(out, "scene", "named-templates.scene.json", json.dumps({"roots": [
        {"name": "Bus", "quaternion": [0, 0, 0, 1], "scale": [1, 1, 1], "layer": "Seat",
         "template": "Assets/GameMain/Entities/SeatHighlight.template.json",
         "children": [{"name": "Item",
                       "template": "Assets/GameMain/UI/UIItems/LevelItem.template.json"}]},
        {"name": "Camera", "position": [0, 10, -5], "rotation": [60, 0, 0], "active": False}]}))

    for path in sorted((ASSETS / "Localization").glob("*.xml")):
        copy(out, "dictionary", path)
    seed(out, "dictionary", "two-languages.xml", """<Dictionaries>
    <Dictionary Language="English"><String Key="Hello" Value="Hello" /></Dictionary>
    <Dictionary Language="Korean"><String Key="Hello" Value="안녕" /><Other /><String Key="Bye" Value="잘가" /></Dictionary>
  </Dictionaries>""")
    seed(out, "dictionary", "duplicate-key.xml", '<Dictionaries><Dictionary Language="English">'
         '<String Key="A" Value="1" /><String Key="A" Value="2" /></Dictionary></Dictionaries>')

    for path in sorted((ROOT / "tests" / "sim" / "scripts").glob("*.sim")):
        copy(out, "sim_script", path)

    board = {"row": 3, "col": 4, "start": [0, 0],
             "cells": [[0, 0, 0, 2], [1, 0, 1, 2], [0, 1, 0, 2]],
             "seats": [{"seatNumber": 4, "color": 1},
                       {"seatNumber": 6, "color": 1, "isStatic": True},
                       {"seatNumber": 9, "color": 2}],
             "queries": [1, 1, 1, 2]}
    seed(out, "route_board", "three-by-four.json", json.dumps(board))
    seed(out, "route_board", "colour-zero.json", json.dumps(dict(board, queries=[0])))
    double = json.loads(json.dumps(board))
    double["seats"][0].update(seatNumber=5, isDouble=True)
    double["cells"][1][1] = 1
    seed(out, "route_board", "double-seat.json", json.dumps(double))
    seed(out, "route_board", "readme.json",
         '{"row":2,"col":3,"start":[0,0],"cells":[[0,0,2],[1,0,2]],'
         '"seats":[{"seatNumber":3,"color":1}],"queries":[1,1]}')
    # The level source: each of the first levels alone, renumbered 1 as a source must start,
    # and the whole file.
    designs = ROOT / "tools" / "levels" / "LevelDesigns.txt"
    blocks = designs.read_text(encoding="utf-8").split("\nlevel ")[1:]
    for block in blocks[:10]:
        number, rest = block.split("\n", 1)
        seed(out, "level_solver", f"level-{number.strip()}.txt", "level 1\n" + rest)
    if fits(designs):
        copy(out, "level_solver", designs)
    for path in sorted((ASSETS / "Materials").glob("*.material.json")):
        copy(out, "material", path)
    copy(out, "material", ROOT / "tests" / "data" / "levels" / "Passenger1_0.material.json",
         "test-Passenger1_0.material.json")
    copy(out, "device_models", ASSETS / "Configs" / "DeviceModelConfig.json")
    copy(out, "game_entry", ASSETS / "Configs" / "GameEntry.json")
    print(f"seeds in {out}")


if __name__ == "__main__":
    main()
