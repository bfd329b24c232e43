#!/usr/bin/env python3
"""Draws the tennis-ball icon the demo shows inline in its text (<sprite=99>): a 64x64 RGBA
PNG with a soft edge and the white seam. Usage: tools/make_demo_icon.py [OUT]"""
import math
import os
import struct
import sys
import zlib

SIZE = 64


def pixel(x, y):
    cx = cy = SIZE / 2
    r = SIZE / 2 - 2
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
    d = math.hypot(dx, dy)
    cover = max(0.0, min(1.0, r - d + 0.5))  # one pixel of soft edge
    if cover <= 0:
        return (0, 0, 0, 0)
    # Felt: yellow-green, a little darker towards the rim.
    shade = 1.0 - 0.25 * (d / r) ** 2
    col = [210 * shade, 235 * shade, 60 * shade]
    # Seam: two arcs bulging towards the centre from the left and right.
    for side in (-1, 1):
        sx = cx + side * r * 1.35
        seam = abs(math.hypot(x + 0.5 - sx, dy) - r * 1.0)
        if seam < 2.2:
            w = max(0.0, min(1.0, 2.2 - seam))
            col = [c * (1 - w) + 250 * w for c in col]
    return (int(col[0]), int(col[1]), int(col[2]), int(255 * cover))


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "sprites", "icons", "99.png")
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
