#!/usr/bin/env python3
"""Draws the rectangle tracker's cursors as 32 x 32 monochrome .cur files:
black arrows with a white outline, the rest transparent, the hot spot in the
middle. Run it from this folder after changing a shape; the files it writes
are committed and compiled into the platform library by platform.rc."""

import struct

SIZE = 32
CENTRE = (15, 15)


def double_arrow(direction, length=10, head=4):
    dx, dy = direction
    cx, cy = CENTRE
    pixels = set()
    for t in range(-length, length + 1):
        pixels.add((cx + t * dx, cy + t * dy))
    px, py = -dy, dx  # across the arrow
    for sign in (1, -1):
        tip = (cx + sign * length * dx, cy + sign * length * dy)
        for s in range(head + 1):
            for k in range(-s, s + 1):
                pixels.add((tip[0] - sign * s * dx + k * px, tip[1] - sign * s * dy + k * py))
    if dx and dy:
        # Diagonal strokes have holes between their steps: close them.
        pixels |= {(x + 1, y) for (x, y) in pixels}
    return pixels


def box(half):
    cx, cy = CENTRE
    return {(cx + x, cy + y) for x in range(-half, half + 1) for y in range(-half, half + 1)
            if abs(x) == half or abs(y) == half}


SHAPES = {
    "tracknwse.cur": double_arrow((1, 1)),
    "tracknesw.cur": double_arrow((1, -1)),
    "trackns.cur": double_arrow((0, 1)),
    "trackwe.cur": double_arrow((1, 0)),
    "track4way.cur": double_arrow((1, 0)) | double_arrow((0, 1)),
    "move4way.cur": double_arrow((1, 0), length=12) | double_arrow((0, 1), length=12) | box(3),
}


def cursor_file(shape):
    outline = {(x + ox, y + oy) for (x, y) in shape for ox in (-1, 0, 1) for oy in (-1, 0, 1)} - shape
    rows_xor = []
    rows_and = []
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        xor_bits = 0
        and_bits = 0
        for x in range(SIZE):
            bit = 1 << (31 - x)
            if (x, y) in outline:
                xor_bits |= bit  # white
            elif (x, y) not in shape:
                and_bits |= bit  # transparent
        rows_xor.append(struct.pack(">I", xor_bits))
        rows_and.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, SIZE * SIZE // 4, 0, 0, 2, 0)
    colours = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + colours + b"".join(rows_xor) + b"".join(rows_and)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, CENTRE[0], CENTRE[1], len(image), 6 + 16)
    return directory + entry + image


for name, shape in SHAPES.items():
    with open(name, "wb") as out:
        out.write(cursor_file(shape))
