#!/usr/bin/python3
"""The browser's fonts, cut down by scripts/web/subset-font.py, still draw every character
the game ships: each character of every text file under Assets/ (whatever its name) and
every printable ASCII character that the full font has is in the cut font, with the same
outline and advance, and every pair of printable ASCII characters keeps the kerning of the
full font (which the game's text layout reads from the 'kern' feature of GPOS).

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


def kern_lookups(font):
    """The pair-positioning lookups of the font's 'kern' feature, in lookup order."""
    if 'GPOS' not in font:
        return []
    table = font['GPOS'].table
    indices = sorted({index for record in table.FeatureList.FeatureRecord if record.FeatureTag == 'kern'
                      for index in record.Feature.LookupListIndex})
    return [table.LookupList.Lookup[i] for i in indices if table.LookupList.Lookup[i].LookupType == 2]


def pair_kerning(lookups, left, right):
    """The x advance adjustment of glyph left before glyph right, summed over the lookups;
    in each lookup the first subtable that covers left decides."""
    total = 0
    for lookup in lookups:
        for sub in lookup.SubTable:
            if left not in sub.Coverage.glyphs:
                continue
            value = None
            if sub.Format == 1:
                pairs = sub.PairSet[sub.Coverage.glyphs.index(left)].PairValueRecord
                found = [record for record in pairs if record.SecondGlyph == right]
                if not found:
                    continue  # format 1 without the pair passes on to the next subtable
                value = found[0].Value1
            else:
                first = sub.ClassDef1.classDefs.get(left, 0)
                second = sub.ClassDef2.classDefs.get(right, 0)
                value = sub.Class1Record[first].Class2Record[second].Value1
            total += getattr(value, 'XAdvance', 0) or 0
            break
    return total


def ascii_kerning(font):
    cmap = font.getBestCmap()
    lookups = kern_lookups(font)
    names = [(chr(code), cmap[code]) for code in range(0x21, 0x7F) if code in cmap]
    return {a + b: pair_kerning(lookups, left, right) for a, left in names for b, right in names}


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
            full_kerning, cut_kerning = ascii_kerning(full), ascii_kerning(cut)
            if not any(full_kerning.values()):
                problems.append(f'{font_path}: the full font kerns no pair, so the check proves nothing')
            changed = [pair for pair, value in full_kerning.items() if cut_kerning.get(pair) != value]
            if changed:
                problems.append(f'{font_path}: the kerning of {len(changed)} pairs is lost or changed, '
                                f'such as {changed[:5]}')
    for problem in problems:
        print(problem)
    print(f'{len(characters)} characters checked in {len(sys.argv) - 2} fonts: '
          f'{"ok" if not problems else f"{len(problems)} problems"}')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
