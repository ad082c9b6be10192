#!/usr/bin/python3
"""Writes web/cp437-font.js: the page's code page 437 glyphs, 8 x 16 for the forms and 8 x 9
for the bug-world, taken from the VGA fonts of Debian's console-setup-linux package, which calls
every console font public domain (the 8 x 16 ones are made from u_vga16.bdf, copyright Dmitry
Bolkhovityanov under an X11 licence), with a few 8 x 8 glyphs drawn here. Those fonts hold their
glyphs in their own order with a Unicode table, so each code takes the glyph of its character.
Run it again only to change the fonts: make-web-font.py [FONT-DIRECTORY]."""

import base64
import gzip
import pathlib
import struct
import sys

# The PC's glyphs for 1 to 31 and 127; 32 to 126 are ASCII, 128 to 255 Python's cp437 codec.
LOW = [0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
       0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
       0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC]
HOUSE = 0x2302

# No console font draws the pointers; their triangles look the same.
TRIANGLES = {0x25BA: 0x25B6, 0x25C4: 0x25C0}

# The 8 x 8 VGA fonts hold no pointers, peseta, reversed not, infinity, intersection or
# identity, and draw most Greek letters with other codes' glyphs: these are the project's own.
DRAWN_8X8 = {
    0x25BA: "#....... ###..... #####... #######. #####... ###..... #....... ........",
    0x25C4: "......#. ....###. ..#####. #######. ..#####. ....###. ......#. ........",
    0x20A7: "####.... ##.##... ##.##... ####.#.. ##.####. ##..#... ##..#.#. ##...#..",
    0x2310: "........ ........ ........ ######.. ##...... ##...... ........ ........",
    0x03B1: "........ ........ .###.##. ##.###.. ##..#... ##.###.. .###.##. ........",
    0x0393: "#######. ##....#. ##...... ##...... ##...... ##...... ##...... ........",
    0x03C0: "........ #######. .##.##.. .##.##.. .##.##.. .##.##.. .##.##.. ........",
    0x03A3: "#######. ##...##. .##..... ..##.... .##..... ##...##. #######. ........",
    0x03C3: "........ ........ .######. ##.##... ##.##... ##.##... .###.... ........",
    0x03C4: "........ .###.##. ##.###.. ...##... ...##... ...##... ...##... ........",
    0x03A6: "######.. ..##.... .####... ##..##.. ##..##.. .####... ..##.... ######..",
    0x0398: "..###... .##.##.. ##...##. #######. ##...##. .##.##.. ..###... ........",
    0x03A9: "..###... .##.##.. ##...##. ##...##. .##.##.. .##.##.. ###.###. ........",
    0x03B4: "..###... .##..... ..##.... .#####.. ##..##.. ##..##.. .####... ........",
    0x221E: "........ ........ .##..##. #..##..# #..##..# .##..##. ........ ........",
    0x03C6: "...##... ...##... .######. ##.##.## ##.##.## .######. ...##... ...##...",
    0x03B5: "........ ........ ..####.. .##..... .#####.. .##..... ..####.. ........",
    0x2229: "........ .####... ##..##.. ##..##.. ##..##.. ##..##.. ##..##.. ........",
    0x2261: "........ ######.. ........ ######.. ........ ######.. ........ ........",
}

# Each font: its files, the first holder of a character winning (Uni2 draws double lines and
# triangles with single lines and arrows, so it comes last); what stands in for a missing one.
FONTS = {
    "forms": {"files": ["FullGreek-VGA16.psf.gz", "Uni2-VGA16.psf.gz"], "stand_ins": TRIANGLES,
              "drawn": {}},
    "run": {"files": ["FullGreek-VGA8.psf.gz", "Uni2-VGA8.psf.gz"], "stand_ins": {},
            "drawn": DRAWN_8X8},
}
OUT = pathlib.Path(__file__).resolve().parent.parent / "web" / "cp437-font.js"


def characters():
    """Code page 437's character for each code; 0 is drawn blank."""
    upper = [ord(bytes([code]).decode("cp437")) for code in range(128, 256)]
    return [None] + LOW + list(range(32, 127)) + [HOUSE] + upper


def read_psf1(path):
    """The glyphs of a PSF 1 font with a Unicode table, and a map of character to glyph."""
    data = gzip.open(path).read()
    if data[:2] != b"\x36\x04" or not data[2] & 2:
        sys.exit(f"{path}: not a PSF 1 font with a Unicode table")
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    at = 4 + count * height
    holder = {}
    for glyph in range(count):
        in_sequence = False
        while True:
            (value,) = struct.unpack_from("<H", data, at)
            at += 2
            if value == 0xFFFF:
                break
            # After 0xFFFE come sequences of combining characters, which name no single one.
            in_sequence = in_sequence or value == 0xFFFE
            if not in_sequence:
                holder.setdefault(value, data[4 + glyph * height : 4 + (glyph + 1) * height])
    return height, holder


def merged(source, files):
    height, holder = None, {}
    for file in files:
        size, glyphs = read_psf1(source / file)
        if height not in (None, size):
            sys.exit(f"{file}: glyphs {size} rows high, not {height}")
        height = size
        for character, glyph in glyphs.items():
            holder.setdefault(character, glyph)
    return height, holder


def with_ninth_row(code, glyph):
    # Shades, lines and blocks go on into the ninth row so that they join the next cell's.
    return glyph + (glyph[-1:] if 176 <= code <= 223 else b"\0")


def drawn(rows):
    return bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in rows.split())


def glyph_of(key, font, holder, height, code, character):
    if character is None:
        return bytes(height)
    if character in font["drawn"]:
        return drawn(font["drawn"][character])
    if character in holder:
        return holder[character]
    if font["stand_ins"].get(character) in holder:
        return holder[font["stand_ins"][character]]
    sys.exit(f"{key} font: no glyph for code {code} (U+{character:04X}) in {font['files']}")


def font_glyphs(key, font, source):
    height, holder = merged(source, font["files"])
    glyphs = b""
    for code, character in enumerate(characters()):
        glyph = glyph_of(key, font, holder, height, code, character)
        glyphs += with_ninth_row(code, glyph) if height == 8 else glyph
    return (9 if height == 8 else height), glyphs


def main():
    source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/consolefonts")
    lines = ["// Generated by scripts/make-web-font.py from the VGA fonts of Debian's"
             " console-setup-linux (public domain; u_vga16.bdf: X11 licence) and glyphs of its"
             " own (MIT).",
             "const selvaFonts = {"]
    for key, font in FONTS.items():
        height, glyphs = font_glyphs(key, font, source)
        encoded = base64.b64encode(glyphs).decode()
        lines.append(f'  {key}: {{height: {height}, glyphs: "{encoded}"}},')
    lines.append("};")
    OUT.write_text("\n".join(lines) + "\n")


main()
