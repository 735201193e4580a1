#!/usr/bin/env python3
"""Writes the form templates Assets/GameMain/UI/UIForms/<UIFormId name>.template.json (one
per row of DataTables/UIForm.txt) and the menu's level node
Assets/GameMain/UI/UIItems/LevelItem.template.json.

Layout rules every template keeps (1080 x 1920 portrait reference, canvas y up):
  * the form's root fills the screen; backdrops and the menu background fill it too;
  * bars and buttons sit under "SafeArea" (UiAdaptScreenSafeArea), top bars anchored to
    its top and bottom bars to its bottom, so that 9:16 to 9:21 screens keep them at the
    edges; dialogs are centred and fit the 1920 height;
  * every button is at least 120 x 120 and carries {"type": "Button", "onClick": <handler>}
    and a CommonButton for its press feel;
  * the objects the form code looks up carry the names it looks for (txtCoin, btnFreeze,
    btnFreeze/lock, ...);
  * the ids that share a logic differ in colour and title (normal blue, hard orange,
    super hard purple).

Sprite sizes come from sprites.py, so run that first when sprites change.

Usage: tools/sprites/forms.py [--root REPO_ROOT]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprites import SIZES  # noqa: E402

SPRITE_DIR = "Assets/GameMain/UI/UISprites/"
NAVY = [0.14, 0.2, 0.29, 1]
WHITE = [1, 1, 1, 1]
HARD_RED = [0.85, 0.27, 0.17, 1]

CENTRE = ([0.5, 0.5], [0.5, 0.5])
STRETCH = ([0, 0], [1, 1])

# Per difficulty: ribbon and start-button sprites, HUD pill tint, the mode's tag text.
MODES = {
    "Normal": {"ribbon": "RibbonNormal", "pill": [0.12, 0.16, 0.27, 0.6], "tag": None, "warn": None,
               "button": "BtnBlue"},
    "Diff": {"ribbon": "RibbonHard", "pill": [0.8, 0.36, 0.12, 0.85], "tag": "HARD LEVEL",
             "warn": "WarningHard", "button": "BtnOrange"},
    "Hell": {"ribbon": "RibbonSuperHard", "pill": [0.42, 0.24, 0.72, 0.85], "tag": "SUPER HARD LEVEL",
             "warn": "WarningSuperHard", "button": "BtnPurple"},
}


# ---------------------------------------------------------------- building blocks

def rect(anchors=CENTRE, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchors[0]), "anchorMax": list(anchors[1]),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(pos=(0, 0), inset=(0, 0)):
    """Fills the parent, less inset (total width and height taken off)."""
    return rect(STRETCH, pos, (-inset[0], -inset[1]))


def image(sprite, colour=None, raycast=False, **fields):
    if sprite not in SIZES:
        raise SystemExit(f"forms.py: there is no sprite '{sprite}' in sprites.py")
    out = {"type": "Image", "sprite": SPRITE_DIR + sprite + ".png", "spriteSize": list(SIZES[sprite]),
           "raycastTarget": raycast}
    if colour is not None:
        out["color"] = colour
    out.update(fields)
    return out


def text(value, size, colour=NAVY, align="MiddleCenter", bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": colour, "alignment": align, "bold": bold,
            "raycastTarget": False}


def node(name, components, children=(), active=True):
    out = {"name": name}
    if not active:
        out["active"] = False
    out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def label(name, value, size, pos=(0, 0), box=(800, 90), colour=NAVY, anchors=CENTRE, align="MiddleCenter",
          bold=True, pivot=(0.5, 0.5)):
    return node(name, [rect(anchors, pos, box, pivot), text(value, size, colour, align, bold)])


def picture(name, sprite, pos=(0, 0), size=None, anchors=CENTRE, colour=None, pivot=(0.5, 0.5), children=()):
    size = size or SIZES[sprite]
    return node(name, [rect(anchors, pos, size, pivot), image(sprite, colour)], children)


def button(name, handler, sprite, pos=(0, 0), size=None, anchors=CENTRE, pivot=(0.5, 0.5), children=(),
           caption=None, caption_size=60):
    """A pressable image bound to a handler; a caption sits on the face above the lip."""
    size = size or SIZES[sprite]
    if min(size) < 120:
        raise SystemExit(f"forms.py: button '{name}' is {size[0]} x {size[1]}; buttons need 120 x 120 at least")
    parts = list(children)
    if caption is not None:
        lift = round(size[1] * 0.045)
        parts.insert(0, label("Label", caption, caption_size, (0, lift), (size[0] - 40, size[1] - 20), WHITE))
    return node(name, [rect(anchors, pos, size, pivot), image(sprite, raycast=True),
                       {"type": "Button", "onClick": handler}, {"type": "CommonButton"}], parts)


def price_chip(name, price, pos):
    """A dark chip with a coin and the price text (txtPrice), tinted white or red by code."""
    return node(name, [rect(CENTRE, pos, SIZES["PriceTag"]), image("PriceTag")], [
        label("txtPrice", str(price), 40, (26, 2), (104, 60), WHITE)])


def form_root(name, logic, children):
    return {
        "name": name,
        "components": [
            {"type": "UIFormLogic", "class": logic},
            stretch(),
            {"type": "Canvas", "overrideSorting": True, "sortingOrder": 0},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
        ],
        "children": children,
    }


def safe_area(children):
    return node("SafeArea", [stretch(), {"type": "UiAdaptScreenSafeArea"}], children)


def backdrop():
    # A raycast target over the whole screen: the dialog takes every touch.
    return node("Backdrop", [stretch(), image("White", [0.06, 0.09, 0.16, 0.62], raycast=True)])


def dialog_layers(ribbon, title_name, title, body, close_handler=None, content_name="Content"):
    """The backdrop and the centred panel with a ribbon title that every dialog shows."""
    content = [
        node("Panel", [stretch(), image("DialogPanel", raycast=True)]),
        node("Ribbon", [rect(([0.5, 1], [0.5, 1]), (0, -6), SIZES[ribbon]), image(ribbon)], [
            label(title_name, title, 60, (0, 16), (600, 120), WHITE)]),
    ]
    content += body
    if close_handler:
        content.append(button("btnClose", close_handler, "BtnCloseX", (-30, -30), anchors=([1, 1], [1, 1])))
    return [backdrop(), node(content_name, [rect(CENTRE, (0, -30), SIZES["DialogPanel"])], content)]


def dialog(name, logic, ribbon, title_name, title, body, close_handler=None):
    """A form that is one dialog: its panel over a backdrop."""
    return form_root(name, logic, dialog_layers(ribbon, title_name, title, body, close_handler))


def mode_tag(mode, pos):
    """The hard and super-hard modes' tag under a dialog's ribbon."""
    tag = MODES[mode]["tag"]
    if not tag:
        return []
    return [node("ModeTag", [rect(([0.5, 1], [0.5, 1]), pos, (460, 70)),
                             image("PillWhite", MODES[mode]["pill"])], [
        label("txtMode", tag, 38, (0, 0), (440, 60), WHITE)])]


# ---------------------------------------------------------------- the menu

def main_form():
    levels = 50
    node_size, spacing, end_pad = 160, 60, 100
    path_height = 2 * end_pad + levels * node_size + (levels - 1) * spacing
    bar_start = 60
    path = node("LevelItemParent", [
        rect(([0, 0], [1, 0]), (0, 0), (0, path_height), (0.5, 0)),
        {"type": "VerticalLayoutGroup", "padding": [0, 0, end_pad, end_pad], "spacing": spacing,
         "childAlignment": "UpperCenter", "reverseArrangement": True},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
    ], [
        # No rectangle of its own: the layout leaves it out, its children use the path's.
        # The code sizes the bar to cur / 50 of (path height - 200): starting it this far up
        # puts its top inside the current node from level 1 to 50.
        node("PathLine", [], [
            node("ProgressTrack", [rect(([0.5, 0], [0.5, 1]), (0, bar_start), (40, -2 * bar_start), (0.5, 0)),
                                   image("White", [1, 1, 1, 0.75])]),
            node("Progress", [rect(([0.5, 0], [0.5, 0]), (0, bar_start), (40, 0), (0.5, 0)),
                              image("White", [0.27, 0.77, 0.42, 1])]),
        ]),
    ])
    top_inset, bottom_inset = 200, 470
    scroll = node("ScrollRect", [
        rect(STRETCH, (0, (bottom_inset - top_inset) / 2), (0, -(top_inset + bottom_inset))),
        image("White", [1, 1, 1, 0], raycast=True),
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "LevelItemParent", "inertia": True, "decelerationRate": 0.135},
    ], [path])

    top_bar = node("TopBar", [rect(([0, 1], [1, 1]), (0, -24), (0, 150), (0.5, 1))], [
        node("CoinPill", [rect(([0, 0.5], [0, 0.5]), (30, 0), (290, 120), (0, 0.5)), image("Pill")], [
            picture("CoinIcon", "Coin", (62, 0), anchors=([0, 0.5], [0, 0.5])),
            label("txtCoin", "0", 52, (62, 0), (-132, 0), WHITE, STRETCH, "MiddleLeft"),
        ]),
        button("btnHeart", "OnBtnHeartClick", "Pill", (0, 0), (350, 120), children=[
            picture("HeartIcon", "Heart", (62, 2), anchors=([0, 0.5], [0, 0.5]), children=[
                label("txtHeart", "5", 44, (0, 4), (0, 0), WHITE, STRETCH)]),
            label("txtTime", "Max", 48, (10, 0), (-220, 0), WHITE, STRETCH),
            picture("Plus", "BadgePlus", (-46, 0), anchors=([1, 0.5], [1, 0.5])),
        ]),
        button("btnSetup", "OnBtnSetupClick", "BtnSetup", (-30, 0), anchors=([1, 0.5], [1, 0.5]), pivot=(1, 0.5)),
    ])
    bottom = node("BottomArea", [rect(([0, 0], [1, 0]), (0, 0), (0, 460), (0.5, 0))], [
        label("txtLevelNum", "Level 1", 72, (0, 117), (800, 90)),
        label("txtDes", "", 44, (0, 52), (800, 60), HARD_RED),
        button("btnStart", "OnBtnStartClick", "BtnStartNormal", (0, -95), caption="PLAY", caption_size=84),
    ])
    clouds = [
        picture("Cloud1", "Cloud", (210, -430), anchors=([0, 1], [0, 1])),
        picture("Cloud2", "Cloud", (-190, -760), (260, 130), anchors=([1, 1], [1, 1])),
        picture("Cloud3", "Cloud", (170, 620), (220, 110), anchors=([0, 0], [0, 0])),
    ]
    return form_root("MainForm", "MainForm", [
        node("Background", [stretch(), image("MenuBackground", raycast=True)]),
        *clouds,
        safe_area([scroll, top_bar, bottom]),
        notice_panel(),
    ])


def notice_panel():
    """The menu's notices (a restored save, a level that could not be built), one at a time:
    a dialog over the menu, hidden until the code fills txtNotice; btnNoticeOk moves on."""
    body = [
        label("txtNotice", "", 50, (0, 90), (740, 460), bold=False),
        button("btnNoticeOk", "OnBtnNoticeOkClick", "BtnGreen", (0, -245), caption="OK"),
    ]
    layers = dialog_layers("RibbonNormal", "txtNoticeTitle", "Notice", body, content_name="NoticeContent")
    return node("NoticePanel", [stretch()], layers, active=False)


def level_item():
    # Locked until the menu sets the node's sprite for the level it shows.
    return node("LevelItem", [rect(CENTRE, (0, 0), (160, 160)), image("LevelNodeLocked")], [
        label("txtNum", "1", 60, (0, 6), (0, 0), WHITE, STRETCH),
        picture("lock", "LockBadge", (-18, 18), (76, 76), anchors=([1, 0], [1, 0])),
    ])


# ---------------------------------------------------------------- the HUD

def booster(name, handler, sprite, x, unlock, price):
    return button(name, handler, sprite, (x, 0), children=[
        node("mask", [stretch(), image("BoosterMask", [0, 0, 0, 0.5], imageType="Filled",
                                       fillMethod="Radial360", fillOrigin=2, fillAmount=0)]),
        node("lock", [stretch(), image("BoosterMask", [0.1, 0.12, 0.2, 0.72])], [
            picture("LockIcon", "Lock", (0, 22)),
            label("txtUnlock", f"Lv {unlock}", 40, (0, -56), (180, 56), WHITE),
        ]),
        node("coin", [rect(([0.5, 0], [0.5, 0]), (0, -6), SIZES["PriceTag"]), image("PriceTag")], [
            label("txtPrice", str(price), 40, (26, 2), (104, 60), WHITE)]),
    ])


def game_form(mode):
    pill = MODES[mode]["pill"]
    top = node("TopBar", [rect(([0, 1], [1, 1]), (0, -24), (0, 300), (0.5, 1))], [
        button("btnPause", "OnBtnPauseClick", "BtnPause", (30, -80), anchors=([0, 1], [0, 1]), pivot=(0, 0.5)),
        node("LevelPill", [rect(([0.5, 1], [0.5, 1]), (0, -80), (380, 110)), image("PillWhite", pill)], [
            label("txtLevel", "Level 1", 56, (0, 0), (360, 100), WHITE)]),
        node("CoinPill", [rect(([1, 1], [1, 1]), (-30, -80), (270, 110), (1, 0.5)), image("PillWhite", pill)], [
            picture("CoinIcon", "Coin", (58, 0), (84, 84), anchors=([0, 0.5], [0, 0.5])),
            label("txtCoin", "0", 48, (56, 0), (-120, 0), WHITE, STRETCH, "MiddleLeft"),
        ]),
        node("TimePill", [rect(([0.5, 1], [0.5, 1]), (0, -210), (300, 110)), image("PillWhite", pill)], [
            picture("ClockIcon", "Clock", (56, 2), (76, 76), anchors=([0, 0.5], [0, 0.5])),
            label("txtTime", "00:00", 56, (44, 0), (-100, 0), WHITE, STRETCH),
        ]),
    ])
    if MODES[mode]["tag"]:
        top["children"].append(node("ModeTag", [rect(([0, 1], [0, 1]), (30, -210), (300, 80), (0, 0.5)),
                                                image("PillWhite", pill)], [
            label("txtMode", "HARD" if mode == "Diff" else "SUPER HARD", 36, (0, 0), (280, 70), WHITE)]))
    boosters = node("BoosterBar", [rect(([0, 0], [1, 0]), (0, 60), (0, 240), (0.5, 0))], [
        booster("btnFreeze", "OnBtnFreezeClick", "BoosterFreeze", -280, 8, 300),
        booster("btnJump", "OnBtnJumpClick", "BoosterJump", 0, 12, 750),
        booster("btnExtra", "OnBtnExtraClick", "BoosterExtra", 280, 16, 1000),
    ])
    return form_root(f"{mode}GameForm", "GameForm", [
        # The frost over the whole screen while the timer is frozen; it never takes touches.
        node("Freeze", [stretch(), image("FreezeOverlay", [1, 1, 1, 0])]),
        safe_area([top, boosters]),
        guide(),
    ])


# The fingertip of GuideHand in its 150 x 190 box, as a pivot (canvas y up).
GUIDE_HAND_TIP = (72 / 150, 1 - 6 / 190)


def guide():
    """The hand and the caption the code places over the bus; neither takes touches."""
    return node("Guide", [stretch()], [
        node("Caption", [rect(CENTRE, (0, 0), SIZES["GuidePanel"]), image("GuidePanel")], [
            label("txtCaption", "", 46, (0, 4), (-80, -30), WHITE, STRETCH),
        ], active=False),
        node("Hand", [rect(CENTRE, (0, 0), SIZES["GuideHand"], GUIDE_HAND_TIP), image("GuideHand")],
             active=False),
    ])


# ---------------------------------------------------------------- dialogs

def win_form():
    body = [
        picture("Stars", "Stars", (0, 290)),
        label("txtCaption", "Reward", 48, (0, 140), (600, 70)),
        picture("RewardCoin", "Coin", (-120, 40), (110, 110)),
        label("txtReward", "46", 100, (90, 40), (260, 120), NAVY, align="MiddleLeft"),
        node("DoublePill", [rect(CENTRE, (0, -110), (420, 100)), image("PillLight")], [
            label("txtDouble", "Bonus x2", 38, (-70, 0), (220, 80), [0.45, 0.5, 0.6, 1]),
            picture("DoubleCoin", "Coin", (50, 0), (60, 60)),
            label("txtDoubleReward", "92", 44, (140, 0), (140, 80), [0.45, 0.5, 0.6, 1], align="MiddleLeft"),
        ]),
        button("btnReward", "OnBtnRewardClik", "BtnGreen", (0, -320), caption="Collect"),
    ]
    return dialog("WinForm", "WinForm", "RibbonGreen", "txtTitle", "LEVEL COMPLETE!", body)


def time_out_form():
    body = [
        picture("Hourglass", "Hourglass", (0, 270), (170, 170)),
        label("txtAsk", "Need more time?", 56, (0, 135), (760, 80)),
        button("btnContinue", "OnBtnConClick", "BtnGreen", (0, -20), children=[
            label("Label", "+20s", 60, (-110, 7), (240, 110), WHITE),
            price_chip("Price", 900, (120, 7)),
        ]),
        button("btnAds", "OnBtnAdsClick", "BtnBlue", (0, -190), children=[
            picture("AdIcon", "AdIcon", (-150, 7)),
            label("Label", "+20s Free", 56, (40, 7), (320, 110), WHITE),
        ]),
        button("btnGiveUp", "OnBtnCloseClick", "BtnRed", (0, -360), caption="Give Up"),
    ]
    return dialog("TimeOutForm", "TimeOutForm", "RibbonRed", "txtTitle", "TIME'S UP!", body)


def fail_form(mode):
    ribbon = MODES[mode]["ribbon"]
    body = mode_tag(mode, (0, -150)) + [
        picture("BrokenHeart", "BrokenHeart", (0, 190), (190, 190)),
        label("txtFailed", "Level Failed", 64, (0, 40), (760, 90)),
        label("txtCost", "Try again for 1", 44, (-30, -50), (600, 70), [0.35, 0.4, 0.5, 1]),
        picture("CostHeart", "Heart", (170, -50), (64, 64)),
        button("btnTryAgain", "OnBtnTryAgain", "BtnGreen", (0, -260), caption="Try Again"),
    ]
    return dialog(f"{mode}FailForm", "FailForm", ribbon, "txtLevel", "LEVEL 1", body, close_handler="OnBtnClose")


def quit_form(mode):
    ribbon = MODES[mode]["ribbon"]
    body = mode_tag(mode, (0, -150)) + [
        picture("ExitDoor", "ExitDoor", (0, 190), (180, 180)),
        label("txtAsk", "Quit this level?", 60, (0, 50), (760, 90)),
        label("txtWarn", "The heart you spent is lost.", 40, (0, -30), (760, 60), [0.35, 0.4, 0.5, 1], bold=False),
        button("btnGiveUp", "OnBtnGiveUp", "BtnRed", (0, -180), caption="Give Up"),
        button("btnBack", "OnBtnClose", "BtnGreen", (0, -350), caption="Keep Playing"),
    ]
    return dialog(f"{mode}QuitForm", "QuitForm", ribbon, "txtLevel", "LEVEL 1", body)


def pause_form():
    body = [
        button("BtnSound", "OnBtnSoundClick", "SoundOpen", (-150, 200)),
        label("txtSound", "Sound", 44, (-150, 70), (300, 60)),
        button("BtnHaptics", "OnBtnHapticsClick", "HapticsOpen", (150, 200)),
        label("txtHaptics", "Haptics", 44, (150, 70), (300, 60)),
        button("btnResume", "OnBtnCloseClick", "BtnGreen", (0, -120), caption="Resume"),
        button("btnQuit", "OnBtnQuitClick", "BtnRed", (0, -300), caption="Quit Level"),
    ]
    return dialog("PauseForm", "PauseForm", "RibbonNormal", "txtTitle", "PAUSED", body)


def hint_row(y):
    """The automatic hint's switch: the guide's hand as its icon, at the size of the others."""
    return node("RowHints", [rect(CENTRE, (0, y), (780, 170)), image("PillLight")], [
        picture("HintIron", "GuideHand", (-290, 0), (95, 120)),
        label("txtHints", "Hints", 52, (-40, 0), (300, 80), align="MiddleLeft"),
        button("BtnHint", "OnBtnHintClick", "BtnOpen", (240, 0)),
    ])


def setup_form():
    def row(y, icon_name, sprite, caption, button_name, handler):
        return node(f"Row{caption}", [rect(CENTRE, (0, y), (780, 170)), image("PillLight")], [
            picture(icon_name, sprite, (-290, 0)),
            label(f"txt{caption}", caption, 52, (-40, 0), (300, 80), align="MiddleLeft"),
            button(button_name, handler, "BtnOpen", (240, 0)),
        ])

    body = [
        row(190, "SoundIron", "SoundIcon", "Sound", "BtnSound", "OnBtnSoundClick"),
        row(0, "HapticsIron", "HapticsIcon", "Haptics", "BtnHaptics", "OnBtnHapticsClick"),
        hint_row(-190),
        button("btnDone", "OnBtnCloseClick", "BtnGreen", (0, -380), caption="Done"),
    ]
    return dialog("SetupForm", "SetupForm", "RibbonNormal", "txtTitle", "SETTINGS", body,
                  close_handler="OnBtnCloseClick")


def heart_form():
    body = [
        picture("HeartBig", "HeartBig", (0, 220), (230, 230), children=[
            label("txtHeart", "0", 96, (0, 8), (0, 0), WHITE, STRETCH)]),
        label("txtNext", "Next heart in", 42, (0, 75), (600, 60), [0.35, 0.4, 0.5, 1], bold=False),
        label("txtTime", "30:00", 60, (0, 15), (400, 80)),
        button("btnRefill", "OnBtnRefillClick", "BtnGreen", (0, -160), children=[
            label("Label", "Refill", 60, (-110, 7), (240, 110), WHITE),
            price_chip("Price", 700, (120, 7)),
        ]),
        button("btnAds", "OnBtnAdsClick", "BtnBlue", (0, -330), children=[
            picture("AdIcon", "AdIcon", (-150, 7)),
            label("Label", "+1 Free", 56, (40, 7), (320, 110), WHITE),
        ]),
    ]
    return dialog("HeartForm", "HeartForm", "RibbonRed", "txtTitle", "No Hearts Left!", body,
                  close_handler="OnBtnCloseClick")


def tips_form(mode):
    tag = MODES[mode]["tag"]
    sub = "Less time, trickier seats!" if mode == "Diff" else "The toughest bus yet!"
    # Nothing here takes touches: the level can be played while the notice shows.
    content = node("Content", [rect(CENTRE, (0, 260), (860, 460))], [
        picture("Warning", MODES[mode]["warn"], (0, 150), (170, 170)),
        node("Ribbon", [rect(CENTRE, (0, -10), SIZES[MODES[mode]["ribbon"]]), image(MODES[mode]["ribbon"])], [
            label("txtTitle", tag, 60, (0, 16), (640, 120), WHITE)]),
        node("SubPill", [rect(CENTRE, (0, -150), (640, 90)), image("PillLight")], [
            label("txtSub", sub, 40, (0, 0), (620, 80))]),
    ])
    return form_root(f"{mode}TipsForm", "TipsForm", [content])


# ---------------------------------------------------------------- output

def templates():
    out = {
        "MainForm": main_form(),
        "SetupForm": setup_form(),
        "WinForm": win_form(),
        "TimeOutForm": time_out_form(),
        "PauseForm": pause_form(),
        "HeartForm": heart_form(),
    }
    for mode in ("Normal", "Diff", "Hell"):
        out[f"{mode}GameForm"] = game_form(mode)
        out[f"{mode}FailForm"] = fail_form(mode)
        out[f"{mode}QuitForm"] = quit_form(mode)
    for mode in ("Diff", "Hell"):
        out[f"{mode}TipsForm"] = tips_form(mode)
    return out


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as handle:
        json.dump(data, handle, indent=1)
        handle.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    args = parser.parse_args()
    forms_dir = os.path.join(args.root, "Assets", "GameMain", "UI", "UIForms")
    items_dir = os.path.join(args.root, "Assets", "GameMain", "UI", "UIItems")
    forms = templates()
    for name, data in sorted(forms.items()):
        write(os.path.join(forms_dir, name + ".template.json"), data)
    write(os.path.join(items_dir, "LevelItem.template.json"), level_item())
    print(f"forms.py: {len(forms)} form templates in {forms_dir}, the level node in {items_dir}")


if __name__ == "__main__":
    main()
