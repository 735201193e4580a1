#!/usr/bin/python3
"""Cuts a TrueType font down to the glyphs the game can show, for the browser download.

The characters are gathered from what the game ships and says: every printable ASCII
character (numbers, counters and any text made at run time), every character of the text
assets (dictionaries, data tables, templates, levels) and every character inside a string
literal of the game's code. The outlines of the glyphs kept stay as they are, and so
does their kerning (the GPOS 'kern' feature, or an old 'kern' table), which the game's
layout reads; hinting, which its rasteriser ignores, and the other layout features (glyph
substitutions, mark positioning) are dropped.

Usage: subset-font.py --assets DIR --sources DIR [--sources DIR...] --output OUT FONT
Needs Debian's fonttools (pyftsubset).
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

TEXT_SUFFIXES = ('.json', '.txt', '.xml', '.csv')
SOURCE_SUFFIXES = ('.cpp', '.h')
# A C++ string literal on one line (escaped quotes included).
STRING_LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
# The few typographic characters the font atlas always bakes besides ASCII and Latin-1:
# kept so that a text using one of them later still shows it. The other characters the
# atlas bakes map to the empty .notdef glyph: no text shows them, and empty glyphs keep the
# atlas small.
ATLAS_EXTRAS = '\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u20ac'


def gather_characters(asset_dirs, source_dirs):
    characters = {chr(code) for code in range(0x20, 0x7F)}
    characters.update(ATLAS_EXTRAS)
    for folder in asset_dirs:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.is_file() and path.name.endswith(TEXT_SUFFIXES):
                characters.update(path.read_text(encoding='utf-8'))
    for folder in source_dirs:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                for literal in STRING_LITERAL.findall(path.read_text(encoding='utf-8')):
                    characters.update(literal)
    # Line breaks and tabs are laid out, never drawn.
    return sorted(ch for ch in characters if ch.isprintable())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--assets', action='append', default=[], required=True)
    parser.add_argument('--sources', action='append', default=[])
    parser.add_argument('--output', required=True)
    parser.add_argument('font')
    args = parser.parse_args()

    characters = gather_characters(args.assets, args.sources)
    output = pathlib.Path(args.output)
    output.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt', delete=False) as text:
        text.write(''.join(characters))
    partial = output.with_name(output.name + '.part')
    command = [
        'pyftsubset', args.font, f'--text-file={text.name}', f'--output-file={partial}',
        '--no-hinting', '--layout-features=kern', '--no-layout-closure', '--drop-tables+=GSUB',
        '--name-IDs=*', '--name-languages=*', '--glyph-names',
    ]
    result = subprocess.run(command, capture_output=True, text=True)
    pathlib.Path(text.name).unlink()
    if result.returncode != 0:
        sys.stderr.write(f'subset-font: pyftsubset failed on {args.font}:\n{result.stderr}')
        return 1
    partial.replace(output)
    return 0


if __name__ == '__main__':
    sys.exit(main())
