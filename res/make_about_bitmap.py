#!/usr/bin/env python3
"""Draws the plain about box's picture (bitmap 105, 353 x 89, 24 bits): a dusk
gradient with a row of rings. Writes about_tamsor.bmp beside itself."""
import math
import os
import struct

W, H = 353, 89


def pixel(x, y):
    t = y / (H - 1)
    r, g, b = 30 + 60 * t, 60 + 90 * t, 120 + 110 * (1 - t)
    for i in range(5):
        cx, cy = 40 + i * 68, 44
        d = math.hypot(x - cx, y - cy)
        if 18 <= d <= 24:
            k = 1 - abs(d - 21) / 3
            r, g, b = r + (250 - r) * k, g + (200 - g) * k, b + (90 - b) * k
    return int(r), int(g), int(b)


def main():
    line = (W * 3 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        row = bytearray()
        for x in range(W):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        data += row + b"\0" * (line - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "about_tamsor.bmp"), "wb") as f:
        f.write(header + info + data)


main()
