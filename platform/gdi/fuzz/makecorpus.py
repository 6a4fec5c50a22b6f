#!/usr/bin/env python3
"""Writes the seeds of the device-independent image target: packed images
(information header, colour table, bits) of 5 x 3 pixels, uncompressed and
run-length encoded, with delta moves, and cut off where an escape's bytes
would follow, so that the buffer ends exactly there."""
import os
import struct
import sys


def packed(bits, compression, data, colours=16, width=5, height=3):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(data), 2835, 2835, colours, 0)
    table = b"".join(struct.pack("<BBBB", i * 16, 255 - i * 16, i * 5, 0) for i in range(colours))
    return info + table + data


def main(folder):
    rle8 = bytes([0, 5, 6, 7, 8, 9, 10, 0, 0, 0]) + bytes([0, 3, 3, 4, 5, 0, 2, 6, 0, 0]) \
        + bytes([5, 1, 0, 1])
    # Right 1 and up 1; on the top row right 2; then up, above the top row.
    rle8_delta = bytes([1, 4, 0, 2, 1, 1, 2, 6, 0, 0, 0, 2, 2, 0, 2, 9, 0, 2, 0, 1, 0, 1])
    # A delta to an odd pixel, then a run in the low half first.
    rle4_delta = bytes([0, 2, 1, 0, 3, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1])
    files = {
        "rgb8": packed(8, 0, bytes(range(5)) + b"\0\0\0" + bytes(range(3, 8)) + b"\0\0\0" + bytes(8)),
        "rgb24": packed(24, 0, bytes(range(48)), colours=0),
        "rle8": packed(8, 1, rle8),
        "rle8-delta": packed(8, 1, rle8_delta),
        "rle4-delta": packed(4, 2, rle4_delta),
        "rle8-delta-cut": packed(8, 1, bytes([1, 4, 0, 2])),
        "rle4-absolute-cut": packed(4, 2, bytes([0, 5, 0x12, 0x34])),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "dib"))
