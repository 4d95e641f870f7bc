# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The aiming cursor, resources/crterc.png: 32 x 32, every pixel either fully
transparent or opaque white, hot spot (15, 15).

Drawn pixel by pixel (no antialiasing): a circle of radius 11 and one of radius
6 round the hot spot, a small filled diamond in the middle, and a vertical and
a horizontal line from the cursor's edges in to the inner circle, stopping
there. Written as a 1-bit palette PNG whose colour 0 is transparent.
"""

import struct
import sys
import zlib

SIZE = 32
CENTRE = 15
OUTER_RADIUS = 11
INNER_RADIUS = 6
DIAMOND_RADIUS = 2


def circle(radius):
    """The pixels of a midpoint circle round the centre."""
    pixels = set()
    x, y, error = radius, 0, 1 - radius
    while x >= y:
        for dx, dy in ((x, y), (y, x), (-y, x), (-x, y), (-x, -y), (-y, -x), (y, -x), (x, -y)):
            pixels.add((CENTRE + dx, CENTRE + dy))
        y += 1
        if error < 0:
            error += 2 * y + 1
        else:
            x -= 1
            error += 2 * (y - x) + 1
    return pixels


def cross_hairs():
    """Lines from each edge of the cursor to the inner circle, not into it."""
    pixels = set()
    for distance in range(INNER_RADIUS, SIZE):
        for x, y in ((CENTRE, CENTRE - distance), (CENTRE, CENTRE + distance),
                     (CENTRE - distance, CENTRE), (CENTRE + distance, CENTRE)):
            if 0 <= x < SIZE and 0 <= y < SIZE:
                pixels.add((x, y))
    return pixels


def diamond():
    return {(CENTRE + dx, CENTRE + dy)
            for dx in range(-DIAMOND_RADIUS, DIAMOND_RADIUS + 1)
            for dy in range(-DIAMOND_RADIUS, DIAMOND_RADIUS + 1)
            if abs(dx) + abs(dy) <= DIAMOND_RADIUS}


def cursor_pixels():
    return circle(OUTER_RADIUS) | circle(INNER_RADIUS) | cross_hairs() | diamond()


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_1bit(pixels):
    """A PNG: 1 bit per pixel, palette (0 transparent black, 1 opaque white)."""
    rows = b""
    for y in range(SIZE):
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (1 if (x, y) in pixels else 0)
        rows += b"\x00" + bits.to_bytes(SIZE // 8, "big")
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 1, 3, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"PLTE", b"\x00\x00\x00\xff\xff\xff") + chunk(b"tRNS", b"\x00\xff")
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    with open(sys.argv[1], "wb") as handle:
        handle.write(png_1bit(cursor_pixels()))


if __name__ == "__main__":
    main()
