#!/usr/bin/python3
"""The browser's fonts, cut down by scripts/web/subset-font.py, still draw every character
the game ships: each character of every text file under Assets/ (whatever its name) and
every printable ASCII character that the full font has is in the cut font, with the same
outline and advance.

Usage: subset_font_test.py REPO FONT...
"""
import pathlib
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont


def shipped_characters(assets):
    characters = {chr(code) for code in range(0x20, 0x7F)}
    for path in sorted(assets.rglob('*')):
        if not path.is_file():
            continue
        try:
            characters.update(path.read_bytes().decode('utf-8'))
        except UnicodeDecodeError:
            continue  # images and sounds
    return {ch for ch in characters if ch.isprintable()}


def glyph_of(font, character):
    name = font.getBestCmap().get(ord(character))
    if name is None:
        return None
    glyph = font['glyf'][name]
    coordinates, ends, flags = glyph.getCoordinates(font['glyf'])
    return list(coordinates), list(ends), list(flags), font['hmtx'][name]


def main():
    repo = pathlib.Path(sys.argv[1])
    problems = []
    characters = shipped_characters(repo / 'Assets')
    with tempfile.TemporaryDirectory() as out:
        for font_path in sys.argv[2:]:
            cut_path = pathlib.Path(out) / pathlib.Path(font_path).name
            subprocess.run([str(repo / 'scripts/web/subset-font.py'), '--assets', str(repo / 'Assets'),
                            '--sources', str(repo / 'src'), '--output', str(cut_path), font_path],
                           check=True)
            full, cut = TTFont(font_path), TTFont(str(cut_path))
            if pathlib.Path(cut_path).stat().st_size >= pathlib.Path(font_path).stat().st_size:
                problems.append(f'{font_path}: the cut font is not smaller')
            for table in ('head', 'hhea'):
                for field in ('unitsPerEm', 'ascent', 'descent', 'lineGap'):
                    if hasattr(full[table], field) and getattr(full[table], field) != getattr(cut[table], field):
                        problems.append(f'{font_path}: {table}.{field} changed')
            for character in sorted(characters):
                expected = glyph_of(full, character)
                if expected is not None and glyph_of(cut, character) != expected:
                    problems.append(f'{font_path}: {character!r} (U+{ord(character):04X}) is lost or changed')
    for problem in problems:
        print(problem)
    print(f'{len(characters)} characters checked in {len(sys.argv) - 2} fonts: '
          f'{"ok" if not problems else f"{len(problems)} problems"}')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
