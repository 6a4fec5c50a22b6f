#!/usr/bin/env python3
"""Writes the bitmap file corpus: well-formed images of each depth and
compression, 5 x 3 pixels, whose pixel (x, y) counted from the top left is
colour (x + 3 * y) % n of the palette below (n = 2 for one bit, else 16), and
malformed files the reader must refuse. The tests read the same files."""
import os
import struct
import sys

W, H = 5, 3


def palette(i):
    return ((i * 37) & 255, (i * 91 + 10) & 255, (255 - i * 13) & 255)


def index(x, y, n):
    return (x + 3 * y) % n


def row_bytes(bits):
    return ((W * bits + 31) // 32) * 4


def headers(bits, compression, pixels, colours, width=W, height=H, clr_used=0, off=None, size=None,
            info_size=40):
    """The file and information headers and the colour table. An information
    header of 12 bytes is the old core header, whose table entries are 3
    bytes; those of 108 and 124 bytes are the 40-byte header followed by
    zeros (no colour masks, no colour space)."""
    entry = "<BBB" if info_size == 12 else "<BBBB"
    table = b"".join(struct.pack(entry, b, g, r, *([] if info_size == 12 else [0]))
                     for r, g, b in (palette(i) for i in range(colours)))
    off = 14 + info_size + len(table) if off is None else off
    size = off + len(pixels) if size is None else size
    if info_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bits, compression, 0, 2835, 2835,
                           clr_used, 0)
        info += bytes(info_size - len(info))
    return b"BM" + struct.pack("<IHHI", size, 0, 0, off) + info + table


def plain(bits, info_size=40):
    n = 2 if bits == 1 else 16
    out = b""
    for y in reversed(range(H)):
        row = bytearray(row_bytes(bits))
        for x in range(W):
            i = index(x, y, n)
            if bits == 24:
                r, g, b = palette(i)
                row[3 * x:3 * x + 3] = bytes((b, g, r))
            elif bits == 8:
                row[x] = i
            elif bits == 4:
                row[x // 2] |= i << (4 if x % 2 == 0 else 0)
            else:
                row[x // 8] |= i << (7 - x % 8)
        out += bytes(row)
    colours = {1: 2, 4: 16, 8: 256, 24: 0}[bits]
    return headers(bits, 0, out, colours, info_size=info_size) + out


def rle8():
    # Bottom row y=2: 6 7 8 9 10 -> absolute run of 5 (odd: one pad byte).
    # y=1: 3 4 5 6 7 -> an absolute run of 3, then two single runs.
    # y=0: 0 1 2 3 4 -> single runs.
    data = bytes([0, 5, 6, 7, 8, 9, 10, 0, 0, 0])
    data += bytes([0, 3, 3, 4, 5, 0, 1, 6, 1, 7, 0, 0])
    data += bytes([1, 0, 1, 1, 1, 2, 1, 3, 1, 4, 0, 0, 0, 1])
    return headers(8, 1, data, 256) + data


def rle4():
    # y=2: 6 7 8 9 10 -> absolute run of 5 nibbles (3 bytes, then a pad byte).
    # y=1: 3 4 5 6 7 -> a run alternating 3,4 of 2 pixels, then absolute 5 6 7.
    # y=0: 0 1 2 3 4 -> a run of 1 (0), then absolute 1 2 3 4.
    data = bytes([0, 5, 0x67, 0x89, 0xA0, 0, 0, 0])
    data += bytes([2, 0x34, 0, 3, 0x56, 0x70, 0, 0])
    data += bytes([1, 0x00, 0, 4, 0x12, 0x34, 0, 0, 0, 1])
    return headers(4, 2, data, 16) + data


def rle8_delta():
    # The pixels of rle8(), the top row's first pixel (colour 0) skipped by a
    # delta; a last delta moves above the top row before the end mark.
    data = bytes([0, 5, 6, 7, 8, 9, 10, 0, 0, 0])
    data += bytes([0, 5, 3, 4, 5, 6, 7, 0, 0, 0])
    data += bytes([0, 2, 1, 0, 0, 4, 1, 2, 3, 4, 0, 2, 0, 1, 0, 1])
    return headers(8, 1, data, 256) + data


def with_data(bits, compression, data, colours, **kw):
    return headers(bits, compression, data, colours, **kw) + data


def malformed():
    good8 = plain(8)
    good24 = plain(24)
    cases = {
        "not-bm": b"MB" + good8[2:],
        "header-only": good8[:40],
        "pixels-cut": good24[:-7],
        "depth-7": with_data(7, 0, b"\0" * 16, 0),
        "too-many-colours": with_data(8, 0, b"\0" * 24, 0, clr_used=1000),
        "colours-past-end": headers(8, 0, b"", 256)[:300],
        "offset-past-end": headers(24, 0, b"", 0, off=5000) + b"\0" * 48,
        "offset-in-header": headers(24, 0, b"\0" * 48, 0, off=20) + b"\0" * 48,
        "zero-width": headers(24, 0, b"", 0, width=0),
        "huge": headers(24, 0, b"", 0, width=32768, height=32768),
        # 32768 rows of 131072 bytes: 2^32 bytes, 0 in a 32-bit size.
        "huge-size-wraps": headers(32, 0, b"", 0, width=32768, height=32768),
        "info-size-64": headers(8, 0, b"\0" * 24, 16, clr_used=16, info_size=64) + b"\0" * 24,
        "colours-past-end-v5": headers(8, 0, b"", 256, info_size=124)[:600],
        "rle8-run-past-image": with_data(8, 1, bytes([255, 1, 255, 1, 0, 1]), 256),
        "rle8-absolute-past-data": with_data(8, 1, bytes([0, 200, 1, 2, 3]), 256),
        "rle8-no-end": with_data(8, 1, bytes([2, 1, 0, 0]), 256),
        "rle8-delta-cut": with_data(8, 1, bytes([2, 1, 0, 2]), 256),
        "rle8-delta-past-image": with_data(8, 1, bytes([0, 2, 6, 0, 0, 1]), 256),
        "rle8-lines-past-image": with_data(8, 1, bytes([0, 0] * 4 + [1, 9, 0, 1]), 256),
        "rle4-on-8-bits": with_data(8, 2, bytes([2, 0x12, 0, 1]), 256),
        "rle4-run-past-image": with_data(4, 2, bytes([255, 0x12, 0, 1]), 16),
        "rle-top-down": with_data(8, 1, bytes([0, 1]), 256, height=-3),
        "bitfields": with_data(32, 3, b"\0" * 60, 0),
    }
    return cases


def main(folder):
    files = {
        "good-1bit.bmp": plain(1),
        "good-4bit.bmp": plain(4),
        "good-8bit.bmp": plain(8),
        "good-8bit-core.bmp": plain(8, info_size=12),
        "good-8bit-v4.bmp": plain(8, info_size=108),
        "good-8bit-v5.bmp": plain(8, info_size=124),
        "good-4bit-v5.bmp": plain(4, info_size=124),
        "good-24bit.bmp": plain(24),
        "good-rle8.bmp": rle8(),
        "good-rle4.bmp": rle4(),
        "good-rle8-delta.bmp": rle8_delta(),
    }
    for name, data in malformed().items():
        files["bad-" + name + ".bmp"] = data
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "bmp"))
