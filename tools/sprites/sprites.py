#!/usr/bin/env python3
"""Draws every interface sprite of the game as SVG and rasterises it to
Assets/GameMain/UI/UISprites/<Name>.png with rsvg-convert (Debian: librsvg2-bin), then
shrinks the files losslessly with optipng when it is installed.

Sizes are pixels on the 1080 x 1920 portrait reference, the size each sprite is shown at,
so that an image resized to its sprite's native size keeps the intended layout. The form
templates (forms.py) read SIZES from here.

Look: flat, rounded shapes with a darker "lip" under buttons and tiles, a soft highlight
on top, no outlines; difficulty is told by colour and by shape (circle, hexagon, badge).

Usage: tools/sprites/sprites.py [--root REPO_ROOT] [--keep-svg DIR]
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile

# Palette.
NAVY = "#24324A"
WHITE = "#FFFFFF"
GREEN, GREEN_LIP = "#45C46C", "#2E9A52"
BLUE, BLUE_LIP = "#3FA3F0", "#2A78C2"
ORANGE, ORANGE_LIP = "#FF8A3D", "#D2642A"
PURPLE, PURPLE_LIP = "#9B5DE5", "#6F3FB3"
RED, RED_LIP = "#F0524F", "#C23B39"
GREY, GREY_LIP = "#B7C0CA", "#8E99A6"
GOLD, GOLD_DARK = "#FFC933", "#E39B17"
CREAM, CREAM_LIP = "#FFF7EA", "#E9D6BA"
INNER = "#F6E9D4"  # the inner panel of a dialog
# Heights of the dialog card's ends, of its lip and of the inner panel's ends (forms.py).
DIALOG_CAP, DIALOG_LIP, INNER_CAP = 100, 18, 60
ICE, ICE_LIP = "#6FD0F5", "#3EA6D1"
TEAL, TEAL_LIP = "#2BC4A6", "#1C967E"

DIFFICULTY = {
    "Normal": (BLUE, BLUE_LIP),
    "Hard": (ORANGE, ORANGE_LIP),
    "SuperHard": (PURPLE, PURPLE_LIP),
}


def svg(width, height, body, view=None):
    view = view or (0, 0, width, height)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="{view[0]} {view[1]} {view[2]} {view[3]}">{body}</svg>'
    )


def f(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {extra}/>'


def line(x1, y1, x2, y2, colour, width):
    return (
        f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{colour}" '
        f'stroke-width="{f(width)}" stroke-linecap="round"/>'
    )


def polygon(points, fill, round_by=0.0):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    rounding = (
        f' stroke="{fill}" stroke-width="{f(round_by)}" stroke-linejoin="round"' if round_by else ""
    )
    return f'<polygon points="{pts}" fill="{fill}"{rounding}/>'


def outline(points, colour, width, opacity=1.0):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return (f'<polygon points="{pts}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linejoin="round" opacity="{f(opacity)}"/>')


def group(content, transform):
    return f'<g transform="{transform}">{content}</g>'


def icon(content, x, y, size):
    """Places content drawn on a 100 x 100 canvas at (x, y) with the given size."""
    return group(content, f"translate({f(x)} {f(y)}) scale({f(size / 100.0)})")


def star_points(cx, cy, outer, inner, count, turn=-90.0):
    pts = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180.0 / count)
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return pts


def regular_points(cx, cy, radius, count, turn=-90.0):
    return [
        (cx + radius * math.cos(math.radians(turn + i * 360.0 / count)),
         cy + radius * math.sin(math.radians(turn + i * 360.0 / count)))
        for i in range(count)
    ]


# ---------------------------------------------------------------- shapes with a lip

def pill_button(w, h, fill, lip, radius=None, lip_height=None):
    """A rounded button: its face over a darker lip, with a soft highlight."""
    lip_height = lip_height if lip_height is not None else max(8, round(h * 0.09))
    radius = radius if radius is not None else (h - lip_height) / 2
    face_h = h - lip_height
    body = rrect(0, lip_height, w, face_h, radius, lip)
    body += rrect(0, 0, w, face_h, radius, fill)
    inset = radius * 0.35 + 6
    body += rrect(inset, face_h * 0.1, w - 2 * inset, face_h * 0.32, face_h * 0.16, WHITE, 'opacity="0.22"')
    return body


def round_button(size, fill, lip):
    lip_height = round(size * 0.06)
    r = (size - lip_height) / 2
    body = circle(size / 2, r + lip_height, r, lip)
    body += circle(size / 2, r, r, fill)
    body += f'<ellipse cx="{f(size / 2)}" cy="{f(r * 0.45)}" rx="{f(r * 0.62)}" ry="{f(r * 0.22)}" fill="{WHITE}" opacity="0.22"/>'
    return body, r


def tile(size, fill, lip):
    lip_height = round(size * 0.07)
    face = size - lip_height
    radius = size * 0.22
    body = rrect(0, lip_height, size, face, radius, lip)
    body += rrect(0, 0, size, face, radius, fill)
    body += rrect(size * 0.14, face * 0.07, size * 0.72, face * 0.2, face * 0.1, WHITE, 'opacity="0.22"')
    return body, face


# ---------------------------------------------------------------- icons (100 x 100)

def speaker(colour):
    return polygon([(18, 38), (34, 38), (54, 20), (54, 80), (34, 62), (18, 62)], colour, 8)


def sound_waves(colour):
    return (
        f'<path d="M64 36 Q74 50 64 64" stroke="{colour}" stroke-width="7" fill="none" stroke-linecap="round"/>'
        f'<path d="M72 26 Q88 50 72 74" stroke="{colour}" stroke-width="7" fill="none" stroke-linecap="round"/>'
    )


def cross(colour, cx, cy, half, width):
    return line(cx - half, cy - half, cx + half, cy + half, colour, width) + line(
        cx - half, cy + half, cx + half, cy - half, colour, width)


def phone(colour):
    body = rrect(36, 20, 28, 60, 7, "none", f'stroke="{colour}" stroke-width="7"')
    body += line(24, 38, 24, 62, colour, 6) + line(76, 38, 76, 62, colour, 6)
    body += line(13, 44, 13, 56, colour, 6) + line(87, 44, 87, 56, colour, 6)
    return body


def slash(colour, under):
    return line(20, 82, 82, 20, under, 14) + line(20, 82, 82, 20, colour, 7)


def gear(colour, hole):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45.0)
        for da, radius in ((-0.22, 40), (-0.15, 46), (0.15, 46), (0.22, 40)):
            teeth.append((50 + radius * math.cos(a + da), 50 + radius * math.sin(a + da)))
        for da in (0.3, 0.48):
            teeth.append((50 + 36 * math.cos(a + da), 50 + 36 * math.sin(a + da)))
    return polygon(teeth, colour, 4) + circle(50, 50, 14, hole)


def coin_icon():
    body = circle(50, 52, 44, GOLD_DARK)
    body += circle(50, 48, 44, GOLD)
    body += circle(50, 48, 33, "none", f'stroke="{GOLD_DARK}" stroke-width="5"')
    body += polygon(star_points(50, 49, 20, 9, 5), GOLD_DARK, 3)
    body += f'<ellipse cx="36" cy="26" rx="12" ry="6" fill="{WHITE}" opacity="0.45" transform="rotate(-30 36 26)"/>'
    return body


HEART_PATH = ("M50 88 C22 68 6 50 6 32 C6 17 18 7 31 7 C40 7 46 12 50 19 "
              "C54 12 60 7 69 7 C82 7 94 17 94 32 C94 50 78 68 50 88 Z")


def heart_icon(fill=RED, shade=RED_LIP):
    body = f'<path d="{HEART_PATH}" fill="{shade}" transform="translate(0 4)"/>'
    body += f'<path d="{HEART_PATH}" fill="{fill}"/>'
    body += f'<ellipse cx="29" cy="25" rx="11" ry="7" fill="{WHITE}" opacity="0.45" transform="rotate(-35 29 25)"/>'
    return body


def lock_icon(body_colour="#FFD466", shackle="#E9EEF4"):
    out = f'<path d="M32 46 V32 A18 18 0 0 1 68 32 V46" stroke="{shackle}" stroke-width="10" fill="none" stroke-linecap="round"/>'
    out += rrect(20, 42, 60, 48, 12, "#D9A72E")
    out += rrect(20, 40, 60, 46, 12, body_colour)
    out += circle(50, 58, 7, "#8A6A1E") + rrect(46.5, 60, 7, 14, 3, "#8A6A1E")
    return out


def clock_icon(colour):
    out = circle(50, 52, 36, "none", f'stroke="{colour}" stroke-width="9"')
    out += line(50, 52, 50, 32, colour, 8) + line(50, 52, 64, 60, colour, 8)
    out += rrect(40, 4, 20, 10, 4, colour)
    return out


def snowflake(colour):
    out = ""
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = math.cos(a) * 38, math.sin(a) * 38
        out += line(50 - dx, 50 - dy, 50 + dx, 50 + dy, colour, 8)
        for sign in (1, -1):
            for t in (0.62,):
                px, py = 50 + sign * dx * t, 50 + sign * dy * t
                for da in (-40, 40):
                    b = math.atan2(sign * dy, sign * dx) + math.radians(180 + da)
                    out += line(px, py, px + 14 * math.cos(b), py + 14 * math.sin(b), colour, 6)
    return out + circle(50, 50, 8, colour)


def seat_shape(x, y, w, h, colour, back):
    """A seat seen from above: a back bar and a cushion."""
    return rrect(x, y, w, h * 0.32, h * 0.12, back) + rrect(x + w * 0.06, y + h * 0.22, w * 0.88, h * 0.78, h * 0.2, colour)


def jump_icon(colour):
    out = seat_shape(52, 58, 36, 34, colour, "#1B7A66")
    out += circle(22, 78, 11, colour)
    out += f'<path d="M22 62 Q40 6 70 46" stroke="{colour}" stroke-width="8" fill="none" stroke-linecap="round" stroke-dasharray="1 13"/>'
    out += polygon([(62, 40), (78, 44), (70, 56)], colour, 5)
    return out


def extra_icon(colour):
    out = ""
    for i in range(3):
        out += seat_shape(14, 8 + i * 30, 34, 26, colour, "#B5501C")
    out += circle(72, 56, 24, colour)
    out += line(72, 44, 72, 68, ORANGE, 8) + line(60, 56, 84, 56, ORANGE, 8)
    return out


def play_icon(colour):
    return polygon([(36, 26), (76, 50), (36, 74)], colour, 10)


def ad_icon():
    out = rrect(6, 18, 88, 64, 14, WHITE)
    out += polygon([(42, 34), (64, 50), (42, 66)], BLUE, 6)
    return out


def hourglass_icon():
    out = rrect(18, 6, 64, 12, 6, "#8A5A34") + rrect(18, 82, 64, 12, 6, "#8A5A34")
    out += polygon([(26, 18), (74, 18), (54, 50), (74, 82), (26, 82), (46, 50)], "#E8F6FF", 4)
    out += polygon([(36, 30), (64, 30), (50, 46)], GOLD, 3)
    out += polygon([(50, 62), (66, 78), (34, 78)], GOLD, 3)
    return out


def broken_heart_icon():
    out = heart_icon(GREY, GREY_LIP)
    out += f'<path d="M50 19 L42 38 L56 50 L44 64 L50 86" stroke="{WHITE}" stroke-width="6" fill="none" stroke-linejoin="round" stroke-linecap="round"/>'
    return out


def exit_icon():
    out = rrect(14, 8, 48, 84, 8, "#A8744A") + rrect(20, 14, 36, 72, 5, "#C98F5E")
    out += circle(48, 52, 4, GOLD)
    out += line(58, 50, 90, 50, RED, 10) + polygon([(80, 36), (96, 50), (80, 64)], RED, 6)
    return out


def warning_icon(fill):
    out = polygon([(50, 10), (92, 86), (8, 86)], fill, 14)
    out += line(50, 38, 50, 60, WHITE, 10) + circle(50, 74, 6, WHITE)
    return out


def trophy_stars():
    out = polygon(star_points(110, 130, 80, 36, 5), GOLD_DARK, 10)
    out += polygon(star_points(110, 124, 80, 36, 5), GOLD, 10)
    out += polygon(star_points(490, 130, 80, 36, 5), GOLD_DARK, 10)
    out += polygon(star_points(490, 124, 80, 36, 5), GOLD, 10)
    out += polygon(star_points(300, 106, 100, 45, 5), GOLD_DARK, 12)
    out += polygon(star_points(300, 98, 100, 45, 5), GOLD, 12)
    return out


# ---------------------------------------------------------------- sprites

def pointing_hand(skin, shade):
    """A hand pointing up, the fingertip at the top middle (72, 6) of a 150 x 190 box: a
    shade copy under it gives it depth, a white cuff shows where the arm goes."""
    def shape(dy, fill):
        return (rrect(54, 6 + dy, 36, 104, 18, fill) +            # index finger
                rrect(86, 70 + dy, 30, 58, 15, fill) +            # middle finger, folded
                rrect(110, 80 + dy, 28, 54, 14, fill) +           # ring finger, folded
                rrect(24, 92 + dy, 44, 34, 17, fill, 'transform="rotate(-28 46 109)"') +  # thumb
                rrect(34, 84 + dy, 104, 78, 34, fill))            # palm
    return (shape(6, shade) + shape(0, skin) +
            rrect(44, 150, 88, 34, 12, "#DCE6F2") + rrect(44, 146, 88, 34, 12, WHITE))


def sprite_defs():
    """name -> (width, height, svg text)."""
    d = {}

    def add(name, w, h, body, view=None):
        d[name] = (w, h, svg(w, h, body, view))

    # Switches of the pause form (round, 180).
    for name, fill, lip, glyph in (
        ("SoundOpen", GREEN, GREEN_LIP, speaker(WHITE) + sound_waves(WHITE)),
        ("SoundClose", GREY, GREY_LIP, speaker(WHITE) + cross(WHITE, 74, 50, 11, 7)),
        ("HapticsOpen", GREEN, GREEN_LIP, phone(WHITE)),
        ("HapticsClose", GREY, GREY_LIP, phone(WHITE) + slash(WHITE, GREY))):
        body, r = round_button(180, fill, lip)
        add(name, 180, 180, body + icon(glyph, 90 - r * 0.62, r - r * 0.62, r * 1.24))

    # Toggles of the setup form.
    for name, on in (("BtnOpen", True), ("BtnClose", False)):
        w, h = 220, 120
        track, track_lip = (GREEN, GREEN_LIP) if on else (GREY, GREY_LIP)
        body = rrect(0, 10, w, h - 10, (h - 10) / 2, track_lip) + rrect(0, 0, w, h - 10, (h - 10) / 2, track)
        knob_x = w - 55 if on else 55
        body += circle(knob_x, 58, 44, "#000000", 'opacity="0.12"') + circle(knob_x, 54, 44, WHITE)
        add(name, w, h, body)

    # Icons of the setup form's rows.
    add("SoundIcon", 110, 110, icon(speaker(NAVY) + sound_waves(NAVY), 0, 0, 110))
    add("SoundIconMuted", 110, 110, icon(speaker(NAVY) + cross(NAVY, 74, 50, 11, 7), 0, 0, 110))
    add("HapticsIcon", 110, 110, icon(phone(NAVY), 0, 0, 110))

    # Level nodes: circle (normal), hexagon (hard), badge (super hard); grey when locked.
    def node(fill, lip, shape):
        s = 160
        if shape == "circle":
            return circle(80, 86, 72, lip) + circle(80, 78, 72, fill) + circle(80, 78, 58, "none", f'stroke="{WHITE}" stroke-width="7" opacity="0.6"')
        if shape == "hex":
            pts = regular_points(80, 80, 66, 6, -90)
            lip_pts = [(x, y + 8) for x, y in pts]
            return (polygon(lip_pts, lip, 22) + polygon(pts, fill, 22) +
                    outline(regular_points(80, 80, 50, 6, -90), WHITE, 7, 0.6))
        pts = star_points(80, 78, 74, 60, 12)
        lip_pts = [(x, y + 8) for x, y in pts]
        return polygon(lip_pts, lip, 10) + polygon(pts, fill, 10) + circle(80, 78, 48, "none", f'stroke="{WHITE}" stroke-width="7" opacity="0.6"')

    add("LevelNodeNormal", 160, 160, node(BLUE, BLUE_LIP, "circle"))
    add("LevelNodeLocked", 160, 160, node(GREY, GREY_LIP, "circle"))
    add("LevelNodeHard", 160, 160, node(ORANGE, ORANGE_LIP, "hex"))
    add("LevelNodeSuperHard", 160, 160, node(PURPLE, PURPLE_LIP, "badge"))
    add("LevelNodeHardLocked", 160, 160, node(GREY, GREY_LIP, "hex"))
    add("LevelNodeSuperHardLocked", 160, 160, node(GREY, GREY_LIP, "badge"))

    # Start buttons per difficulty.
    for name, (fill, lip) in (("BtnStartNormal", (GREEN, GREEN_LIP)), ("BtnStartHard", DIFFICULTY["Hard"]),
                              ("BtnStartSuperHard", DIFFICULTY["SuperHard"])):
        add(name, 640, 210, pill_button(640, 210, fill, lip))

    # Wide dialog buttons.
    for name, fill, lip in (("BtnGreen", GREEN, GREEN_LIP), ("BtnBlue", BLUE, BLUE_LIP), ("BtnRed", RED, RED_LIP)):
        add(name, 560, 150, pill_button(560, 150, fill, lip))

    # Round icon buttons.
    for name, fill, lip, glyph in (
        ("BtnPause", BLUE, BLUE_LIP, rrect(30, 24, 14, 52, 6, WHITE) + rrect(56, 24, 14, 52, 6, WHITE)),
        ("BtnSetup", BLUE, BLUE_LIP, gear(WHITE, BLUE)),
        ("BtnCloseX", RED, RED_LIP, cross(WHITE, 50, 50, 20, 14))):
        body, r = round_button(140, fill, lip)
        add(name, 140, 140, body + icon(glyph, 70 - r * 0.6, r - r * 0.6, r * 1.2))
    body, r = round_button(72, GREEN, GREEN_LIP)
    add("BadgePlus", 72, 72, body + line(36, r - 16, 36, r + 16, WHITE, 10) + line(20, r, 52, r, WHITE, 10))

    # Small icons.
    add("Coin", 96, 96, icon(coin_icon(), 0, 0, 96))
    add("Heart", 96, 96, icon(heart_icon(), 0, 0, 96))
    add("HeartBig", 260, 260, icon(heart_icon(), 0, 0, 260))
    add("Lock", 96, 96, icon(lock_icon(), 0, 0, 96))
    add("Clock", 84, 84, icon(clock_icon(WHITE), 0, 0, 84))
    add("AdIcon", 80, 80, icon(ad_icon(), 0, 0, 80))
    add("LockBadge", 110, 110, circle(55, 55, 52, NAVY, 'opacity="0.85"') + icon(lock_icon(), 15, 12, 80))

    # Boosters.
    for name, fill, lip, glyph in (("BoosterFreeze", ICE, ICE_LIP, snowflake(WHITE)),
                                   ("BoosterJump", TEAL, TEAL_LIP, jump_icon(WHITE)),
                                   ("BoosterExtra", ORANGE, ORANGE_LIP, extra_icon(WHITE))):
        body, face = tile(200, fill, lip)
        add(name, 200, 200, body + icon(glyph, 30, face / 2 - 70, 140))
    add("BoosterMask", 200, 200, rrect(0, 0, 200, 200, 44, "#000000"))
    # A dark chip, so that a price reads both in white (affordable) and in red.
    body = rrect(0, 0, 170, 66, 33, GOLD_DARK) + rrect(3, 3, 164, 58, 29, NAVY) + icon(coin_icon(), 8, 7, 52)
    add("PriceTag", 170, 66, body)
    # The same chip without its coin: the dialogs set a coin beside the price on it.
    add("PriceChip", 170, 66, rrect(0, 0, 170, 66, 33, GOLD_DARK) + rrect(3, 3, 164, 58, 29, NAVY))

    # Dialog parts.
    panel = rrect(0, 18, 900, 982, 64, CREAM_LIP) + rrect(0, 0, 900, 982, 64, CREAM)
    panel += rrect(36, 150, 828, 690, 40, INNER)
    add("DialogPanel", 900, 1000, panel)
    # The ends of a dialog card of any height and of the inner panel on it: forms.py fills
    # the middle with White tinted to the same colour. The bottom end carries the lip.
    add("DialogCardTop", 900, DIALOG_CAP, rrect(0, 0, 900, 3 * DIALOG_CAP, 64, CREAM))
    add("DialogCardBottom", 900, DIALOG_CAP + DIALOG_LIP,
        rrect(0, -2 * DIALOG_CAP + DIALOG_LIP, 900, 3 * DIALOG_CAP, 64, CREAM_LIP) +
        rrect(0, -2 * DIALOG_CAP, 900, 3 * DIALOG_CAP, 64, CREAM))
    add("DialogInnerTop", 828, INNER_CAP, rrect(0, 0, 828, 3 * INNER_CAP, 40, INNER))
    add("DialogInnerBottom", 828, INNER_CAP, rrect(0, -2 * INNER_CAP, 828, 3 * INNER_CAP, 40, INNER))
    for name, (fill, lip) in (("RibbonNormal", DIFFICULTY["Normal"]), ("RibbonHard", DIFFICULTY["Hard"]),
                              ("RibbonSuperHard", DIFFICULTY["SuperHard"]), ("RibbonGreen", (GREEN, GREEN_LIP)),
                              ("RibbonRed", (RED, RED_LIP))):
        w, h = 780, 170
        body = polygon([(0, 40), (110, 40), (110, 160), (0, 160), (40, 100)], lip, 8)
        body += polygon([(w, 40), (w - 110, 40), (w - 110, 160), (w, 160), (w - 40, 100)], lip, 8)
        body += rrect(70, 10, w - 140, 136, 30, lip)
        body += rrect(70, 0, w - 140, 136, 30, fill)
        body += rrect(110, 14, w - 220, 34, 17, WHITE, 'opacity="0.2"')
        add(name, w, h, body)
    add("Pill", 320, 120, rrect(0, 0, 320, 120, 60, "#1E2A44", 'opacity="0.55"'))
    add("PillLight", 320, 120, rrect(0, 0, 320, 120, 60, WHITE, 'opacity="0.85"'))
    add("PillWhite", 320, 120, rrect(0, 0, 320, 120, 60, WHITE))
    add("White", 8, 8, rrect(0, 0, 8, 8, 0, WHITE))
    add("Stars", 600, 230, trophy_stars())
    add("Hourglass", 200, 200, icon(hourglass_icon(), 0, 0, 200))
    add("BrokenHeart", 200, 200, icon(broken_heart_icon(), 0, 0, 200))
    add("ExitDoor", 200, 200, icon(exit_icon(), 0, 0, 200))
    add("WarningHard", 200, 200, icon(warning_icon(ORANGE), 0, 0, 200))
    add("WarningSuperHard", 200, 200, icon(warning_icon(PURPLE), 0, 0, 200))
    # The guiding hand; its fingertip is the point it shows (GUIDE_HAND_TIP in forms.py).
    add("GuideHand", 150, 190, pointing_hand("#FFD9B8", "#D9A27C"))
    # The caption panel of the guide, at the size the HUD shows it.
    add("GuidePanel", 960, 170, rrect(0, 8, 960, 162, 48, "#16223A", 'opacity="0.35"') +
        rrect(0, 0, 960, 162, 48, "#24324A", 'opacity="0.92"'))

    # Backgrounds, stretched by the forms.
    sky = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#7CC8F8"/><stop offset="0.62" stop-color="#BDE6FB"/>'
           '<stop offset="1" stop-color="#FFE2B0"/></linearGradient></defs>'
           '<rect width="135" height="240" fill="url(#sky)"/>')
    add("MenuBackground", 135, 240, sky)
    cloud = (circle(90, 100, 50, WHITE) + circle(160, 76, 66, WHITE) + circle(230, 102, 46, WHITE) +
             rrect(40, 100, 240, 50, 25, WHITE))
    add("Cloud", 320, 160, f'<g opacity="0.9">{cloud}</g>')
    frost = ('<defs><radialGradient id="frost" cx="0.5" cy="0.5" r="0.75">'
             '<stop offset="0.45" stop-color="#BFEFFF" stop-opacity="0"/>'
             '<stop offset="0.8" stop-color="#9FE3FF" stop-opacity="0.45"/>'
             '<stop offset="1" stop-color="#E8FAFF" stop-opacity="0.85"/></radialGradient></defs>'
             '<rect width="135" height="240" fill="url(#frost)"/>')
    add("FreezeOverlay", 135, 240, frost)
    return d


SIZES = {name: (w, h) for name, (w, h, _) in sprite_defs().items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--keep-svg", default=None, help="also write the SVG sources to this folder")
    args = parser.parse_args()

    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("sprites.py: rsvg-convert is missing; install it with: apt-get install librsvg2-bin")
    optipng = shutil.which("optipng")
    out_dir = os.path.join(args.root, "Assets", "GameMain", "UI", "UISprites")
    os.makedirs(out_dir, exist_ok=True)
    if args.keep_svg:
        os.makedirs(args.keep_svg, exist_ok=True)

    total = 0
    with tempfile.TemporaryDirectory() as work:
        for name, (w, h, text) in sorted(sprite_defs().items()):
            source = os.path.join(args.keep_svg or work, name + ".svg")
            with open(source, "w", encoding="utf-8") as handle:
                handle.write(text)
            target = os.path.join(out_dir, name + ".png")
            subprocess.run([rsvg, "-w", str(w), "-h", str(h), "-f", "png", "-o", target, source], check=True)
            if optipng:
                subprocess.run([optipng, "-quiet", "-o2", "-strip", "all", target], check=True)
            total += os.path.getsize(target)
    print(f"sprites.py: {len(SIZES)} sprites, {total / 1024:.1f} KB in {out_dir}")
    if not optipng:
        print("sprites.py: optipng is missing (apt-get install optipng); the files are not shrunk")


if __name__ == "__main__":
    main()
