"""Widths of a line of text in the fonts the game's canvas draws with, so that forms.py can
give a label a box as wide as its text and put an icon right beside it.

Reads the TrueType tables the measure needs (hhea, hmtx, cmap format 4) and sums the
glyphs' advances, scaled as the canvas scales them: the font's ascent minus descent maps
onto the font size (stb_truetype's ScaleForPixelHeight). Pairs are not kerned, so a width
is never less than the drawn text.
"""

import functools
import struct

# The faces of platform/render/canvas/CanvasFonts.h: Bold for bold labels, Medium otherwise.
FONT_FILES = {
    True: "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    False: "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
}


class Font:
    def __init__(self, path):
        try:
            with open(path, "rb") as handle:
                self.data = handle.read()
        except OSError as error:
            raise SystemExit(f"textwidth.py: cannot read the font {path} ({error}); "
                             "install it with: apt-get install fonts-quicksand")
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        for tag in ("hhea", "hmtx", "cmap"):
            if tag not in self.tables:
                raise SystemExit(f"textwidth.py: {path} has no '{tag}' table")
        hhea = self.tables["hhea"][0]
        ascent, descent = struct.unpack_from(">hh", self.data, hhea + 4)
        self.height_units = ascent - descent
        self.metric_count = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self.glyphs = self._read_cmap()

    def _read_cmap(self):
        cmap = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, cmap + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, cmap + 4 + 8 * i)
            table = cmap + offset
            if platform == 3 and encoding == 1 and struct.unpack_from(">H", self.data, table)[0] == 4:
                return self._format4(table)
        raise SystemExit("textwidth.py: the font has no Unicode BMP character map")

    def _format4(self, table):
        segments = struct.unpack_from(">H", self.data, table + 6)[0] // 2
        ends = table + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        ranges = deltas + 2 * segments
        out = {}
        for s in range(segments):
            end, start = (struct.unpack_from(">H", self.data, at + 2 * s)[0] for at in (ends, starts))
            delta = struct.unpack_from(">h", self.data, deltas + 2 * s)[0]
            range_offset = struct.unpack_from(">H", self.data, ranges + 2 * s)[0]
            for code in range(start, min(end, 0xFFFE) + 1):
                if range_offset == 0:
                    glyph = (code + delta) & 0xFFFF
                else:
                    at = ranges + 2 * s + range_offset + 2 * (code - start)
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    glyph = (glyph + delta) & 0xFFFF if glyph else 0
                out[code] = glyph
        return out

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.metric_count - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * index)[0]

    def width(self, value, size):
        missing = self.glyphs.get(ord("?"), 0)
        units = sum(self.advance(self.glyphs.get(ord(c), missing)) for c in value)
        return units * size / self.height_units


@functools.lru_cache(maxsize=None)
def _font(bold):
    return Font(FONT_FILES[bold])


def text_width(value, size, bold=True):
    """The width in canvas units of one line of text drawn size units tall."""
    return _font(bold).width(value, size)
