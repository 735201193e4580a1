#!/usr/bin/env python3
"""Draws the game's icon, in the look of its interface sprites (tools/sprites/sprites.py):
a bus seen from above with coloured seats on its floor and a passenger at the door.

Writes, all committed:
  packaging/icons/seatshuffle.svg           the scalable icon (desktop, page)
  packaging/icons/seatshuffle-maskable.svg  the same drawing on a full square, kept inside
                                            the middle 80 % a launcher may crop to
  Assets/GameMain/UI/AppIcon.png            256 px, the desktop window's own icon

The PNG sizes of the desktop and the page are rendered from the SVGs at build time with
rsvg-convert (Debian: librsvg2-bin).

Usage: tools/icons/app_icon.py [--root REPO_ROOT]
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sprites"))
import sprites as s  # noqa: E402  (the sprites' shapes and palette)

SEAT_COLOURS = [(s.RED, s.RED_LIP), (s.BLUE, s.BLUE_LIP), (s.GREEN, s.GREEN_LIP),
                (s.GOLD, s.GOLD_DARK), (s.PURPLE, s.PURPLE_LIP), (s.ORANGE, s.ORANGE_LIP)]


def bus_drawing():
    """The bus and its seats on a 100 x 100 canvas."""
    out = s.rrect(22, 9, 56, 86, 12, s.GREY_LIP)          # the bus's shadow side
    out += s.rrect(22, 6, 56, 86, 12, s.CREAM)            # the roofless body
    out += s.rrect(26, 11, 48, 8, 4, s.ICE)               # the windscreen
    out += s.rrect(70, 58, 8, 16, 3, s.NAVY)              # the door
    for row in range(3):
        for col in range(2):
            colour, lip = SEAT_COLOURS[row * 2 + col]
            out += s.seat_shape(30 + col * 22, 26 + row * 21, 16, 16, colour, lip)
    out += s.circle(88, 66, 7, s.BLUE, f'stroke="{s.WHITE}" stroke-width="2.5"')  # a passenger
    return out


def icon_svg(size, maskable):
    if maskable:
        background = s.rrect(0, 0, 100, 100, 0, s.TEAL)
        art = s.icon(bus_drawing(), 14, 14, 72)
    else:
        background = s.rrect(4, 4, 92, 92, 20, s.TEAL_LIP) + s.rrect(4, 4, 92, 89, 20, s.TEAL)
        art = s.icon(bus_drawing(), 10, 8, 80)
    return s.svg(size, size, background + art, view=(0, 0, 100, 100))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    args = parser.parse_args()
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("app_icon.py: rsvg-convert is missing; install it with: apt-get install librsvg2-bin")

    icons = os.path.join(args.root, "packaging", "icons")
    os.makedirs(icons, exist_ok=True)
    scalable = os.path.join(icons, "seatshuffle.svg")
    for path, maskable in ((scalable, False), (os.path.join(icons, "seatshuffle-maskable.svg"), True)):
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(icon_svg(256, maskable) + "\n")
    window_icon = os.path.join(args.root, "Assets", "GameMain", "UI", "AppIcon.png")
    subprocess.run([rsvg, "-w", "256", "-h", "256", "-f", "png", "-o", window_icon, scalable], check=True)
    if shutil.which("optipng"):
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", window_icon], check=True)
    print(f"app_icon.py: wrote {icons} and {window_icon}")


if __name__ == "__main__":
    main()
