# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The aim's crosshair, resources/crosshair.png: 96 x 96 RGBA, drawn at three
times the 32 px it has in the game at zoom 1, so that it stays sharp at the
larger zooms.

In the game's cartoon style: a thick yellow ring and four stubby ticks, each
with a dark brown outline as the drawings' ink lines have, and a red dot in
the middle. Every shape is a distance from the centre, sampled 4 x 4 times a
pixel for smooth edges.
"""

import math
import struct
import sys
import zlib

SIZE = 96
SCALE = SIZE / 32          # the game's pixels to the picture's
CENTRE = SIZE / 2
RING_RADIUS = 10 * SCALE
RING_HALF = 1.6 * SCALE    # half the ring's width
TICK_FROM = 6.5 * SCALE    # the ticks run from here to the edge, outside in
TICK_TO = 15 * SCALE
TICK_HALF = 1.3 * SCALE
DOT_RADIUS = 1.8 * SCALE
INK = 1.1 * SCALE          # the outline's width
SAMPLES = 4

YELLOW = (255, 206, 58)
BROWN = (58, 36, 16)
RED = (226, 52, 40)


def ring(x, y):
    """How far outside the ring a point lies (negative: inside)."""
    return abs(math.hypot(x, y) - RING_RADIUS) - RING_HALF


def ticks(x, y):
    """How far outside the nearest tick a point lies: a box's distance."""
    best = float("inf")
    for along, across in ((abs(x), y), (abs(y), x)):
        dx = max(TICK_FROM - along, along - TICK_TO)
        dy = abs(across) - TICK_HALF
        best = min(best, math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0))
    return best


def dot(x, y):
    return math.hypot(x, y) - DOT_RADIUS


def colour_at(x, y):
    """The colour and coverage (0 or 1) of one sample."""
    if dot(x, y) <= 0:
        return RED, 1
    shape = min(ring(x, y), ticks(x, y))
    if shape <= 0:
        return YELLOW, 1
    if shape <= INK or dot(x, y) <= INK:
        return BROWN, 1
    return (0, 0, 0), 0


def pixel(px, py):
    red = green = blue = alpha = 0.0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES - CENTRE
            y = py + (sy + 0.5) / SAMPLES - CENTRE
            (r, g, b), cover = colour_at(x, y)
            red += r * cover
            green += g * cover
            blue += b * cover
            alpha += cover
    if alpha == 0:
        return (0, 0, 0, 0)
    return (round(red / alpha), round(green / alpha), round(blue / alpha),
            round(255 * alpha / SAMPLES ** 2))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_rgba():
    rows = b""
    for y in range(SIZE):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    with open(sys.argv[1], "wb") as handle:
        handle.write(png_rgba())


if __name__ == "__main__":
    main()
