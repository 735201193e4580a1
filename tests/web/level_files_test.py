#!/usr/bin/python3
"""scripts/web/level-files.py defers only what a level alone uses: on a small tree of
assets, a sprite that only a level's form names is deferred, and one that the menu's form,
the sprite table, another table by its path or the code also names is not (a sound or cue
of the same name, or an included header, does not count); a UI sound goes with the level
when only the level's code plays it (by its id or by a cue), and stays when the menu's
code, a form class the menu shares, or no code plays it; the menu's own files never are;
and a tree without the game scene is refused. On the shipped assets, no file that a form
of the menu names is deferred.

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


def sound(name):
    return f"Assets/GameMain/UI/UISounds/{name}.ogg"


def form(logic_class):
    return f'{{"components": [{{"type": "UIFormLogic", "class": "{logic_class}"}}]}}'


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
        sounds = ["ButtonClick", "LevelWin", "Tick", "Coins", "Refill", "Shared", "Silent", "Both"]
        for name in sounds:
            write(assets / "UI" / "UISounds" / f"{name}.ogg")
        # Row 3 is named Tick in the code and TickTock.ogg in the table: the row decides.
        write(assets / "UI" / "UISounds" / "TickTock.ogg")
        write(assets / "DataTables" / "UISound.txt", "#\tUI sound table\n#\tId\t\tAssetName\n" + "".join(
            f"\t{number}\t\t{'TickTock' if name == 'Tick' else name}\t0\t1\n"
            for number, name in enumerate(sounds, 1)))
        write(sources / "game" / "ui" / "UIIds.h", "enum class UISoundId {\n  Undefined = 0,\n" + "".join(
            f"  {name} = {number},\n" for number, name in enumerate(sounds, 1)) +
            "};\ninline constexpr UISoundId kAll[] = {" +
            ", ".join(f"UISoundId::{name}" for name in sounds) + "};\n")
        write(sources / "game" / "ui" / "FeedbackCues.cpp",
              '{"Won", UISoundId::LevelWin, {}},\n{"Ticked", UISoundId::Tick, {}},\n'
              '{"Gained", UISoundId::Refill, {}},\n{"Either", UISoundId::Both, {}},\n'
              '{"Booster", LevelSounds{SoundId::Booster, SoundId::Booster}, {}},\n')
        write(sources / "game" / "ui" / "FeedbackCues.h", "Cue::Won, Cue::Ticked, Cue::Gained, Cue::Either\n")
        write(sources / "game" / "actors" / "Bus.cpp", "Play(Cue::Won);\nPlay(Cue::Either);\n")
        write(sources / "game" / "flow" / "ProcedureGame.cpp", "Play(Cue::Ticked);\n")
        write(sources / "game" / "ui" / "WinForm.cpp", "PlayUISound(UISoundId::Coins);\n")
        write(sources / "game" / "ui" / "DialogForm.cpp", "PlayUISound(UISoundId::Shared);\n")
        write(sources / "game" / "ui" / "HeartForm.cpp", "Play(Cue::Gained);\n")
        write(sources / "app" / "App.cpp", "Play(Cue::Either);\n")
        write(assets / "Entities" / "Seat.template.json", "{}")
        for name in LEVEL_FORMS:
            write(assets / "UI" / "UIForms" / f"{name}.template.json", "{}")
        write(assets / "UI" / "UIForms" / "WinForm.template.json", form("WinForm"))
        write(assets / "UI" / "UIForms" / "PauseForm.template.json", form("DialogForm"))
        write(assets / "UI" / "UIForms" / "SetupForm.template.json", form("DialogForm"))
        write(assets / "UI" / "UIForms" / "HeartForm.template.json", form("HeartForm"))
        write(assets / "UI" / "UIForms" / "NormalGameForm.template.json",
              f'{{"sprite": "{sprite("LevelOnly")}", "b": "{sprite("Shared")}", '
              f'"c": "{sprite("Tabled")}", "d": "{sprite("Coded")}", '
              f'"e": "{sprite("Booster")}", "f": "{sprite("Pathed")}", "g": "{sprite("Timer")}"}}')
        # A booster sound and cue share the booster sprite's name; another table names a
        # sprite by its path.
        write(assets / "DataTables" / "Sound.txt", "\t1\tBooster used\tBooster\t0\tFalse\t1\n")
        write(assets / "DataTables" / "Entity.txt", f"\t1\t\t{sprite('Pathed').removeprefix('Assets/GameMain/')}\n")
        write(assets / "UI" / "UIForms" / "MainForm.template.json", f'{{"sprite": "{sprite("Shared")}"}}')
        write(assets / "DataTables" / "UISprite.txt", "\t1\t\tTabled\n")
        write(sources / "Hud.cpp", '#include "core/Timer.h"\nconst char* kIcon = "Coded";\n')
        for name in ["LevelOnly", "Shared", "Tabled", "Coded", "Unused", "Booster", "Pathed", "Timer"]:
            write(assets / "UI" / "UISprites" / f"{name}.png")

        result = run(script, assets, sources)
        deferred = set(result.stdout.split())
        cases = [
            ("a sprite only a level's form names", sprite("LevelOnly"), True),
            ("a sprite the menu's form names too", sprite("Shared"), False),
            ("a sprite the sprite table names", sprite("Tabled"), False),
            ("a sprite the code names", sprite("Coded"), False),
            ("a sprite nothing names", sprite("Unused"), False),
            ("a sprite named like a sound and a cue", sprite("Booster"), True),
            ("a sprite another table names by its path", sprite("Pathed"), False),
            ("a sprite named like a header the code includes", sprite("Timer"), True),
            ("the game scene", "Assets/GameMain/Scenes/Game.scene.json", True),
            ("an entity", "Assets/GameMain/Entities/Seat.template.json", True),
            ("the sound of a won level, played by a cue in an actor", sound("LevelWin"), True),
            ("a sound the level's procedure plays by a cue, through its table row", sound("TickTock"), True),
            ("the file named like that sound's id", sound("Tick"), False),
            ("a sound a level form's own class plays", sound("Coins"), True),
            ("a sound of a form class the menu's form shares", sound("Shared"), False),
            ("a sound the menu's form plays", sound("Refill"), False),
            ("a sound both a level and the app play", sound("Both"), False),
            ("a sound no code plays", sound("Silent"), False),
            ("a level's form", "Assets/GameMain/UI/UIForms/PauseForm.template.json", True),
            ("the menu's form", "Assets/GameMain/UI/UIForms/MainForm.template.json", False),
            ("the menu scene", "Assets/GameMain/Scenes/Menu.scene.json", False),
            ("the button sound", sound("ButtonClick"), False),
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
    if shipped.returncode != 0:
        problems.append(f"the script failed on the shipped assets: {shipped.stderr}")
    for path in sorted((repo / "Assets/GameMain/UI/UIForms").glob("*.template.json")):
        form_name = path.name.removesuffix(".template.json")
        if form_name in LEVEL_FORMS:
            continue
        text = path.read_text(encoding="utf-8")
        for name in shipped.stdout.split():
            if name in text:
                problems.append(f"the menu's {form_name} names {name}, which is deferred")

    for problem in problems:
        print(problem)
    print(f"level-files: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
