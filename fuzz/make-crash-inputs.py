#!/usr/bin/env python3
"""Writes the crash inputs of the known parser faults into fuzz/crashes/<target>/.

The big ones are made here rather than by hand: deep nesting that exhausted the stack
of the recursive readers, and a data-table line far beyond any sane line length. The
outputs are committed as raw files (each well under 400 KB) and replayed by the fuzz
tests; run this again only to change them. Usage: fuzz/make-crash-inputs.py
"""
import json
import pathlib

CRASHES = pathlib.Path(__file__).resolve().parent / "crashes"
ROOT = pathlib.Path(__file__).resolve().parent.parent


def write(target, name, data):
    folder = CRASHES / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / name).write_bytes(data)
    print(f"{target}/{name}: {len(data)} bytes")


def nested_nodes(depth, opening):
    """depth nodes, each the only child of the one before: opening + ... + ']}' closes."""
    return opening * depth + "]}" * depth


def main():
    # A template node with 15,000 generations of children below it.
    write("template", "nested-15000-children.template.json",
          nested_nodes(15000, '{"name":"n","children":['))
    # A scene whose one root has 15,000 generations of children (unnamed nodes).
    write("scene", "nested-15000-children.scene.json",
          '{"roots":[' + nested_nodes(15000, '{"children":[') + "]}")
    # A dictionary with 50,000 elements, each inside the one before.
    write("dictionary", "nested-50000-elements.xml",
          '<Dictionaries><Dictionary Language="English">' + "<a>" * 50000 + "</a>" * 50000 +
          "</Dictionary></Dictionaries>")
    # A route board whose first field holds lists nested 100,000 deep.
    write("route_board", "nested-100000-lists.json",
          '{"row":' + "[" * 100000 + "]" * 100000 + ',"col":3,"start":[0,0],"cells":[],'
          '"seats":[],"queries":[]}')
    # A simulator script expecting a value nested 100,000 deep (the runner compares and
    # quotes expected values recursively; the reader refuses such a depth).
    write("sim_script", "expect-nested-100000-lists.sim",
          "frames 1\nexpect /forms " + "[" * 100000 + "]" * 100000 + "\n")
    # An Entity table row followed by one line of 300,000 tabs.
    write("data_table", "line-of-300000-tabs.txt",
          "#\tId\tRemark\tAssetName\n\t7\t\tBus07\n\t8\t\tBus08" + "\t" * 300000 + "x\n")
    # Settings values of the wrong kinds under the game's keys.
    write("settings", "wrong-kinds.json",
          '{"Setting.Coin": "777", "Setting.Heart": 777.0, "Setting.CurrentLevelNum": 1e300,'
          ' "Setting.SoundMuted": "true", "Setting.MusicVolume": "0.3",'
          ' "Setting.Language": 777, "Setting.NextHeartTime": [2026, 1, 1],'
          ' "Setting.QualityLevel": {"level": 3}, "Setting.HapticsMuted": null,'
          ' "Setting.UISoundVolume": -1e39}')
    # Invalid UTF-8 inside a text value and in a key: a lone continuation byte, a cut
    # sequence, an overlong slash and a surrogate written out as bytes.
    write("settings", "invalid-utf8.json",
          b'{"Setting.Language": "Eng\x80lish\xe2\x82", "Setting.\xc0\xaf": 1,'
          b' "Setting.NextHeartTime": "\xed\xa0\x80"}')
    # Escapes that decode to a lone surrogate.
    write("settings", "lone-surrogate-escape.json", '{"Setting.Language": "\\ud800"}')
    # Levels whose layout and time are at the edge of int.
    levels = json.loads((ROOT / "tests/support/fixtures/TestLevels.json").read_text())
    design = levels["levelDesignList"][0]
    edges = []
    for layout, time in ((2147483647, 2147483647), (2147483646, -2147483648),
                         (-2147483648, 2147483647), (-1, 0)):
        edge = dict(design)
        edge["seatPanelNumber"] = layout
        edge["totalTime"] = time
        edges.append(edge)
    write("level_catalogue", "int-edges.json",
          json.dumps({"levelDesignList": edges}, separators=(",", ":")))
    # One past the edge: the reader refuses these as out of range.
    write("level_catalogue", "past-int-edges.json",
          json.dumps({"levelDesignList": [dict(design, seatPanelNumber=2147483648,
                                               totalTime=-2147483649)]},
                     separators=(",", ":")))


if __name__ == "__main__":
    main()
