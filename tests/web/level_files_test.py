#!/usr/bin/python3
"""scripts/web/level-files.py defers only what a level alone uses: on a small tree of
assets, a sprite that only a level's form names is deferred, and one that the menu's form,
the sprite table or the code also names is not; the menu's own files never are; and a
tree without the game scene is refused. On the shipped assets, no file the main menu
names is deferred.

Usage: level_files_test.py REPO
"""
import pathlib
import subprocess
import sys
import tempfile

LEVEL_FORMS = ["NormalGameForm", "DiffGameForm", "HellGameForm", "PauseForm", "WinForm",
               "TimeOutForm", "NormalFailForm", "DiffFailForm", "HellFailForm",
               "NormalQuitForm", "DiffQuitForm", "HellQuitForm"]


def sprite(name):
    return f"Assets/GameMain/UI/UISprites/{name}.png"


def run(script, assets, sources):
    return subprocess.run([sys.executable, str(script), "--assets", str(assets), "--sources", str(sources)],
                          capture_output=True, text=True)


def write(path, text=""):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    repo = pathlib.Path(sys.argv[1])
    script = repo / "scripts" / "web" / "level-files.py"
    problems = []
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        assets, sources = work / "Assets" / "GameMain", work / "src"
        write(assets / "Scenes" / "Game.scene.json", "{}")
        write(assets / "Scenes" / "Menu.scene.json", "{}")
        write(assets / "UI" / "UISounds" / "LevelWin.ogg")
        write(assets / "UI" / "UISounds" / "ButtonClick.ogg")
        write(assets / "Entities" / "Seat.template.json", "{}")
        for form in LEVEL_FORMS:
            write(assets / "UI" / "UIForms" / f"{form}.template.json", "{}")
        write(assets / "UI" / "UIForms" / "NormalGameForm.template.json",
              f'{{"sprite": "{sprite("LevelOnly")}", "b": "{sprite("Shared")}", '
              f'"c": "{sprite("Tabled")}", "d": "{sprite("Coded")}"}}')
        write(assets / "UI" / "UIForms" / "MainForm.template.json", f'{{"sprite": "{sprite("Shared")}"}}')
        write(assets / "DataTables" / "UISprite.txt", "\t1\t\tTabled\n")
        write(sources / "Hud.cpp", 'const char* kIcon = "Coded";\n')
        for name in ["LevelOnly", "Shared", "Tabled", "Coded", "Unused"]:
            write(assets / "UI" / "UISprites" / f"{name}.png")

        result = run(script, assets, sources)
        deferred = set(result.stdout.split())
        cases = [
            ("a sprite only a level's form names", sprite("LevelOnly"), True),
            ("a sprite the menu's form names too", sprite("Shared"), False),
            ("a sprite the sprite table names", sprite("Tabled"), False),
            ("a sprite the code names", sprite("Coded"), False),
            ("a sprite nothing names", sprite("Unused"), False),
            ("the game scene", "Assets/GameMain/Scenes/Game.scene.json", True),
            ("an entity", "Assets/GameMain/Entities/Seat.template.json", True),
            ("the sound of a won level", "Assets/GameMain/UI/UISounds/LevelWin.ogg", True),
            ("a level's form", "Assets/GameMain/UI/UIForms/PauseForm.template.json", True),
            ("the menu's form", "Assets/GameMain/UI/UIForms/MainForm.template.json", False),
            ("the menu scene", "Assets/GameMain/Scenes/Menu.scene.json", False),
            ("the button sound", "Assets/GameMain/UI/UISounds/ButtonClick.ogg", False),
        ]
        if result.returncode != 0:
            problems.append(f"the script failed: {result.stderr}")
        for what, name, expected in cases:
            if (name in deferred) != expected:
                problems.append(f"{what} ({name}) is {'not ' if expected else ''}deferred")

        (assets / "Scenes" / "Game.scene.json").unlink()
        if run(script, assets, sources).returncode == 0:
            problems.append("a tree without the game scene is accepted")

    shipped = run(script, repo / "Assets" / "GameMain", repo / "src")
    main_form = (repo / "Assets/GameMain/UI/UIForms/MainForm.template.json").read_text(encoding="utf-8")
    for name in shipped.stdout.split():
        if name in main_form:
            problems.append(f"the main menu names {name}, which is deferred")

    for problem in problems:
        print(problem)
    print(f"level-files: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
