#!/usr/bin/env python3
"""Writes the form templates Assets/GameMain/UI/UIForms/<UIFormId name>.template.json (one
per row of DataTables/UIForm.txt) and the menu's level node
Assets/GameMain/UI/UIItems/LevelItem.template.json.

Layout rules every template keeps (1080 x 1920 portrait reference, canvas y up):
  * the form's root fills the screen; backdrops and the menu background fill it too;
  * bars and buttons sit under "SafeArea" (UiAdaptScreenSafeArea), top bars anchored to
    its top and bottom bars to its bottom, so that 9:16 to 9:21 screens keep them at the
    edges; dialogs are centred and fit the 1920 height; the dialog cards are stacked from
    their content (card_dialog: ribbon, inner panel "Body", button column "Buttons") with
    even margins, which tests/forms/DialogLayoutTest.cpp checks;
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
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprites import SIZES  # noqa: E402
from textwidth import text_width  # noqa: E402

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
    parts = side_by_side([
        (picture("Coin", "Coin", size=(52, 52)), 52),
        (label("txtPrice", str(price), 40, box=(number_width(4, 40), 60), colour=WHITE), number_width(4, 40)),
    ], 6)[0]
    return node(name, [rect(CENTRE, pos, SIZES["PriceChip"]), image("PriceChip")], parts)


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


# ---------------------------------------------------------------- the menu

def main_form():
    levels = 50
    node_size, spacing, end_pad = 160, 60, 100
    path_height = 2 * end_pad + levels * node_size + (levels - 1) * spacing
    # The track and the bar start at the first node's centre (the track ends at the last
    # one's) so that no end of the line shows; the code sizes the bar up to the current node.
    bar_start = end_pad + node_size // 2
    path = node("LevelItemParent", [
        rect(([0, 0], [1, 0]), (0, 0), (0, path_height), (0.5, 0)),
        {"type": "VerticalLayoutGroup", "padding": [0, 0, end_pad, end_pad], "spacing": spacing,
         "childAlignment": "UpperCenter", "reverseArrangement": True},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
    ], [
        # No rectangle of its own: the layout leaves it out, its children use the path's.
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
        # The path fades out at the top and bottom of its view instead of being cut there.
        {"type": "RectMask2D", "softness": [0, 90]},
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

# A dialog card is stacked from the top: the ribbon on its top edge, the inner panel
# ("Body") with the message, then the column of buttons ("Buttons"). The card takes the
# height its content needs; the inner panel's sides, the gap under it and the margin under
# the last button are all CARD_MARGIN, so every element keeps even margins to its panel.
CARD_WIDTH = 900
CARD_MARGIN = 36
INNER_WIDTH = CARD_WIDTH - 2 * CARD_MARGIN
BODY_TOP = 130      # card top to the inner panel: the ribbon's lower half and a gap
BODY_PADDING = 40   # inside the inner panel, above the first row and below the last
ROW_GAP = 24
BUTTON_GAP = 24
FOOTER_GAP = 4
RIBBON_SIZE = (740, 161)  # the ribbon sprite a little smaller, so the close button clears it
CREAM_TINT = [1, 0.969, 0.918, 1]   # sprites.py's CREAM on the White sprite
INNER_TINT = [0.965, 0.914, 0.831, 1]  # sprites.py's INNER
MUTED = [0.35, 0.4, 0.5, 1]


def at_top(item, y, size=None):
    """Places a node in its parent: top edge y below the parent's top, centred across."""
    for component in item["components"]:
        if component["type"] == "RectTransform":
            width, height = size or component["sizeDelta"]
            component.update(rect(([0.5, 1], [0.5, 1]), (0, -y), (width, height), (0.5, 1)))
            return item, height
    raise SystemExit(f"forms.py: '{item['name']}' has no rectangle to place")


def stack(items, gap, padding=0):
    """Places (node, height) pairs top to bottom; returns the nodes and the total height."""
    nodes, y = [], padding
    for index, (item, height) in enumerate(items):
        nodes.append(at_top(item, y, None)[0])
        y += height + (gap if index + 1 < len(items) else 0)
    return nodes, y + padding


def sized(item):
    """A node with the height of its rectangle, for stack()."""
    for component in item["components"]:
        if component["type"] == "RectTransform":
            return item, component["sizeDelta"][1]
    raise SystemExit(f"forms.py: '{item['name']}' has no rectangle")


def box_width(value, size, bold=True):
    """A label's box as wide as its text (whole units, a unit to spare)."""
    return math.ceil(text_width(value, size, bold)) + 1


def number_width(digits, size):
    """Wide enough for any number of that many digits."""
    return max(box_width(d * digits, size) for d in "0123456789")


def side_by_side(parts, gap, y=0):
    """Lays (node, width) pairs out left to right, centred on x = 0 of the parent; the nodes
    keep their heights. Returns the nodes and the width of the line."""
    total = sum(width for _, width in parts) + gap * (len(parts) - 1)
    x, nodes = -total / 2, []
    for item, width in parts:
        for component in item["components"]:
            if component["type"] == "RectTransform":
                height = component["sizeDelta"][1]
                component.update(rect(CENTRE, (round(x + width / 2, 1), y), (width, height)))
        nodes.append(item)
        x += width + gap
    return nodes, total


def text_line(name, value, size, height, colour=NAVY, bold=True, width=None, align="MiddleLeft"):
    """A label in a box as wide as its text, or as width when given (a number the code
    sets), with its (node, width) for side_by_side()."""
    width = width or box_width(value, size, bold)
    return label(name, value, size, (0, 0), (width, height), colour, align=align, bold=bold), width


def icon_row(name, parts, gap, height):
    """A row of icons and texts close together, as wide as they are."""
    nodes, width = side_by_side(parts, gap)
    return node(name, [rect(CENTRE, (0, 0), (width, height))], nodes)


def rounded_panel(name, size, top, bottom, tint, cap, below=0, raycast=False, children=()):
    """A rounded panel of any height from its two end sprites and a tinted middle; the
    bottom end may reach `below` units under the rectangle (the card's lip)."""
    width, height = size
    middle_inset = 2 * (cap - 4)  # the middle runs under both ends, so no seam shows
    parts = [
        node("Middle", [stretch(inset=(0, middle_inset)), image("White", tint, raycast=raycast)]),
        node("Top", [rect(([0, 1], [1, 1]), (0, 0), (0, cap), (0.5, 1)), image(top)]),
        node("Bottom", [rect(([0, 0], [1, 0]), (0, -below), (0, cap + below), (0.5, 0)), image(bottom)]),
    ]
    # The look lives under "Face", apart from what the panel holds.
    return node(name, [rect(CENTRE, (0, 0), (width, height))], [node("Face", [stretch()], parts), *children])


def card_dialog(name, logic, ribbon, title_name, title, rows, buttons, close_handler=None, footer=()):
    """A form that is one dialog card over a backdrop: rows of the message in the inner
    panel, buttons in a column under it, and small footer lines under the buttons."""
    body_rows, body_height = stack([sized(row) for row in rows], ROW_GAP, BODY_PADDING)
    body = rounded_panel("Body", (INNER_WIDTH, body_height), "DialogInnerTop", "DialogInnerBottom",
                         INNER_TINT, SIZES["DialogInnerTop"][1], children=body_rows)
    column, column_height = stack([sized(b) for b in buttons], BUTTON_GAP)
    width = max(b["components"][0]["sizeDelta"][0] for b in buttons)
    column_node = node("Buttons", [rect(CENTRE, (0, 0), (width, column_height))], column)
    items = [(body, body_height), (column_node, column_height)]
    if footer:
        lines, lines_height = stack([sized(line) for line in footer], FOOTER_GAP)
        items.append((node("Footer", [rect(CENTRE, (0, 0), (INNER_WIDTH, lines_height))], lines), lines_height))
    parts, height = stack(items, CARD_MARGIN, 0)
    height += BODY_TOP + CARD_MARGIN
    for part in parts:
        part["components"][0]["anchoredPosition"][1] -= BODY_TOP
    cap = SIZES["DialogCardTop"][1]
    lip = SIZES["DialogCardBottom"][1] - cap
    content = [
        # The card's face is the rectangle; its lip shows under it.
        rounded_panel("Panel", (CARD_WIDTH, height), "DialogCardTop", "DialogCardBottom", CREAM_TINT, cap,
                      below=lip, raycast=True),
        node("Ribbon", [rect(([0.5, 1], [0.5, 1]), (0, -6), RIBBON_SIZE), image(ribbon)], [
            label(title_name, title, 60, (0, 15), (600, 110), WHITE)]),
        *parts,
    ]
    if close_handler:
        content.append(button("btnClose", close_handler, "BtnCloseX", (0, 0), anchors=([1, 1], [1, 1])))
    # Centred a little low, so that the ribbon above the card has room.
    return form_root(name, logic, [backdrop(), node("Content", [rect(CENTRE, (0, -30), (CARD_WIDTH, height))],
                                                    content)])


def mode_row(mode):
    """The hard and super-hard modes' tag at the top of a dialog's message."""
    tag = MODES[mode]["tag"]
    if not tag:
        return []
    return [node("ModeTag", [rect(CENTRE, (0, 0), (460, 70)), image("PillWhite", MODES[mode]["pill"])], [
        label("txtMode", tag, 38, (0, 0), (440, 60), WHITE)])]


def button_line(parts, gap):
    """Children of a button, side by side on its face above the lip."""
    return side_by_side(parts, gap, y=7)[0]


def win_form():
    rows = [
        picture("Stars", "Stars"),
        label("txtCaption", "Reward", 48, box=(600, 70)),
        icon_row("RewardRow", [
            (picture("RewardCoin", "Coin", size=(110, 110)), 110),
            text_line("txtReward", "46", 100, 120, width=number_width(3, 100)),
        ], 20, 120),
        # The doubled reward is only shown: a plain line of text, nothing that looks pressable.
        icon_row("DoubleRow", [
            text_line("txtDouble", "Bonus x2", 38, 60, MUTED, bold=False),
            (picture("DoubleCoin", "Coin", size=(56, 56)), 56),
            text_line("txtDoubleReward", "92", 44, 60, MUTED, width=number_width(3, 44)),
        ], 12, 60),
    ]
    buttons = [button("btnReward", "OnBtnRewardClik", "BtnGreen", caption="Collect")]
    return card_dialog("WinForm", "WinForm", "RibbonGreen", "txtTitle", "LEVEL COMPLETE!", rows, buttons)


def paid_button(name, handler, caption, price):
    """A green button that costs coins: its caption, then the price on a chip."""
    return button(name, handler, "BtnGreen", children=button_line([
        text_line("Label", caption, 60, 110, WHITE), (price_chip("Price", price, (0, 0)), SIZES["PriceTag"][0])], 24))


def ad_button(caption):
    """The blue button of a free reward: the ad's icon, then its caption."""
    return button("btnAds", "OnBtnAdsClick", "BtnBlue", children=button_line([
        (picture("AdIcon", "AdIcon"), SIZES["AdIcon"][0]), text_line("Label", caption, 56, 110, WHITE)], 24))


def time_out_form():
    rows = [
        picture("Hourglass", "Hourglass", size=(170, 170)),
        label("txtAsk", "Need more time?", 56, box=(760, 80)),
    ]
    buttons = [
        paid_button("btnContinue", "OnBtnConClick", "+20s", 900),
        ad_button("+20s Free"),
        button("btnGiveUp", "OnBtnCloseClick", "BtnRed", caption="Give Up"),
    ]
    return card_dialog("TimeOutForm", "TimeOutForm", "RibbonRed", "txtTitle", "TIME'S UP!", rows, buttons)


def fail_form(mode):
    rows = mode_row(mode) + [
        picture("BrokenHeart", "BrokenHeart", size=(190, 190)),
        label("txtFailed", "Level Failed", 64, box=(760, 90)),
        icon_row("CostRow", [
            text_line("txtCost", "Try again for 1", 44, 70, MUTED),
            (picture("CostHeart", "Heart", size=(64, 64)), 64),
        ], 10, 70),
    ]
    buttons = [button("btnTryAgain", "OnBtnTryAgain", "BtnGreen", caption="Try Again")]
    return card_dialog(f"{mode}FailForm", "FailForm", MODES[mode]["ribbon"], "txtLevel", "LEVEL 1", rows, buttons,
                       close_handler="OnBtnClose")


def quit_form(mode):
    rows = mode_row(mode) + [
        picture("ExitDoor", "ExitDoor", size=(180, 180)),
        label("txtAsk", "Quit this level?", 60, box=(760, 90)),
        label("txtWarn", "The heart you spent is lost.", 40, box=(760, 60), colour=MUTED, bold=False),
    ]
    buttons = [
        button("btnGiveUp", "OnBtnGiveUp", "BtnRed", caption="Give Up"),
        button("btnBack", "OnBtnClose", "BtnGreen", caption="Keep Playing"),
    ]
    return card_dialog(f"{mode}QuitForm", "QuitForm", MODES[mode]["ribbon"], "txtLevel", "LEVEL 1", rows, buttons)


def pause_form():
    def switch(group, button_name, handler, sprite, caption_name, caption):
        size = SIZES[sprite]
        parts, height = stack([
            (button(button_name, handler, sprite), size[1]),
            (label(caption_name, caption, 44, box=(300, 60)), 60),
        ], 10)
        return node(group, [rect(CENTRE, (0, 0), (300, height))], parts), 300

    switches, width = side_by_side([
        switch("SoundSwitch", "BtnSound", "OnBtnSoundClick", "SoundOpen", "txtSound", "Sound"),
        switch("HapticsSwitch", "BtnHaptics", "OnBtnHapticsClick", "HapticsOpen", "txtHaptics", "Haptics"),
    ], 0)
    rows = [node("Switches", [rect(CENTRE, (0, 0), (width, SIZES["SoundOpen"][1] + 70))], switches)]
    buttons = [
        button("btnResume", "OnBtnCloseClick", "BtnGreen", caption="Resume"),
        button("btnQuit", "OnBtnQuitClick", "BtnRed", caption="Quit Level"),
    ]
    return card_dialog("PauseForm", "PauseForm", "RibbonNormal", "txtTitle", "PAUSED", rows, buttons)


def heart_form():
    rows = [
        picture("HeartBig", "HeartBig", size=(230, 230), children=[
            # A little above the middle, where the heart is widest.
            label("txtHeart", "0", 96, (0, 8), (0, -16), WHITE, STRETCH)]),
        label("txtNext", "Next heart in", 42, box=(600, 60), colour=MUTED, bold=False),
        label("txtTime", "30:00", 60, box=(400, 80)),
    ]
    buttons = [paid_button("btnRefill", "OnBtnRefillClick", "Refill", 700), ad_button("+1 Free")]
    return card_dialog("HeartForm", "HeartForm", "RibbonRed", "txtTitle", "No Hearts Left!", rows, buttons,
                       close_handler="OnBtnCloseClick")


def about_lines():
    """The version (filled in by the form's code) and the credits, small under the dialog's
    buttons."""
    return [
        label("txtVersion", "Version", 32, box=(INNER_WIDTH, 46), colour=MUTED, bold=False),
        label("txtCredits", "Code: MIT licence. Font: Quicksand, SIL Open Font Licence.", 28,
              box=(INNER_WIDTH, 40), colour=MUTED, bold=False),
    ]


def setup_form():
    def row(icon, caption, button_name, handler):
        # The whole row is the button: a tap on its icon, its caption or its switch toggles.
        return node(f"Row{caption}", [rect(CENTRE, (0, 0), (780, 170)), image("PillLight", raycast=True),
                                      {"type": "Button", "onClick": handler}, {"type": "CommonButton"}], [
            icon,
            label(f"txt{caption}", caption, 52, (-65, 0), (300, 80), align="MiddleLeft"),
            picture(button_name, "BtnOpen", (240, 0)),
        ])

    rows = [
        row(picture("SoundIron", "SoundIcon", (-290, 0)), "Sound", "BtnSound", "OnBtnSoundClick"),
        row(picture("HapticsIron", "HapticsIcon", (-290, 0)), "Haptics", "BtnHaptics", "OnBtnHapticsClick"),
        # The automatic hint: the guide's hand as its icon, at the size of the others.
        row(picture("HintIron", "GuideHand", (-290, 0), (95, 120)), "Hints", "BtnHint", "OnBtnHintClick"),
    ]
    buttons = [button("btnDone", "OnBtnCloseClick", "BtnGreen", caption="Done")]
    return card_dialog("SetupForm", "SetupForm", "RibbonNormal", "txtTitle", "SETTINGS", rows, buttons,
                       close_handler="OnBtnCloseClick", footer=about_lines())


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
