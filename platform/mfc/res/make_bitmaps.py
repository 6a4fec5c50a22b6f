#!/usr/bin/env python3
"""Draws the mini frame's caption bitmap (minicaption.bmp): two close boxes
of 15 x 15 pixels side by side, raised and pressed, in the classic grey.
The bitmap's height is the mini frame's caption height. Run it from this
folder after changing the shape; the file it writes is committed and
compiled into the platform library by platform.rc."""

import struct

GLYPH = 15
WIDTH = 2 * GLYPH
HEIGHT = GLYPH
FACE = (0xC0, 0xC0, 0xC0)
LIGHT = (0xFF, 0xFF, 0xFF)
SHADOW = (0x80, 0x80, 0x80)
DARK = (0x00, 0x00, 0x00)


def glyph(pressed):
    pixels = [[FACE] * GLYPH for _ in range(GLYPH)]
    top_left, bottom_right = (SHADOW, LIGHT) if pressed else (LIGHT, DARK)
    for i in range(GLYPH):
        pixels[0][i] = top_left
        pixels[i][0] = top_left
        pixels[GLYPH - 1][i] = bottom_right
        pixels[i][GLYPH - 1] = bottom_right
    shift = 1 if pressed else 0
    for k in range(4, GLYPH - 5):
        for dx in (0, 1):
            pixels[k + shift][k + dx + shift] = DARK
            pixels[k + shift][GLYPH - 1 - k - dx + shift - 1] = DARK
    return pixels


def main():
    rows = [[] for _ in range(HEIGHT)]
    for pressed in (False, True):
        g = glyph(pressed)
        for y in range(HEIGHT):
            rows[y].extend(g[y])
    stride = (WIDTH * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(HEIGHT)):
        line = bytearray()
        for r, gr, b in rows[y]:
            line += bytes((b, gr, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(data), 0, 0, 14 + len(header))
    with open("minicaption.bmp", "wb") as out:
        out.write(file_header + header + data)


if __name__ == "__main__":
    main()
