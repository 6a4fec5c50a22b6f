#!/usr/bin/env python3
"""Writes the seed corpus of the frame decoder: well-formed frames of the
client's codes, as a thin client sends them after its greeting."""
import os
import struct
import sys


def i16(v):
    return struct.pack(">h", v)


def i32(v):
    return struct.pack(">i", v)


def narrow(text):
    return i16(len(text)) + text.encode()


def wide(text):
    return i16(len(text)) + b"".join(i16(ord(c)) for c in text)


def versions(version, pairs=()):
    return bytes([len(pairs)]) + b"".join(i32(p) + i32(v) for p, v in pairs) + i32(version)


def sub(code, ident, body=b""):
    return i16(code) + i32(ident) + body


def frame(*subs):
    body = i16(len(subs)) + b"".join(subs)
    return i32(len(body)) + body


SEEDS = {
    "ping": frame(sub(2, 3, b"abc")),
    "two-changes": frame(
        sub(201, 4, versions(3, [(8, 1)]) + i32(11) + i32(12) + narrow("first") + i16(6) + narrow("7")),
        sub(501, 0),
        sub(201, 5, versions(2) + i32(13) + i32(14) + narrow("second") + i16(23) + wide("Hi"))),
    "call": frame(sub(300, 1, versions(0) + i32(0) + i32(0) + i32(0) + narrow("f") + i16(2)
                      + i16(48) + i16(2) + i32(1) + i32(2) + i16(4) + narrow("5") + narrow("block"))),
    "query": frame(sub(322, 2, versions(0) + i32(1) + i32(1) + i32(0) + i32(9) + narrow("q") + narrow("r"))),
    "open-and-address": frame(sub(101, 0, i32(-1) + i32(0) + i32(10) + i32(20) + i16(1) + i16(0) + i16(0)
                                  + i16(0) + i16(4) + i16(4) + narrow("Main") + wide("Title")),
                              sub(130, 0, bytes([10, 0, 0, 7]) + i16(800) + i16(600))) + frame(sub(511, 0)),
}


def main(directory):
    os.makedirs(directory, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(directory, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "frames"))
