# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program icon: resources/vodnak2.svg (the drawing), resources/vodnak2-48.png
and resources/vodnak2.ico, a 32 x 32 icon with 16 colours (4 bits per pixel):
colour 0 is black and stands under the transparent pixels, the AND mask says
which those are, and ImageMagick picks the other 15 colours.

    python3 icon.py WORK_FOLDER RESOURCES_FOLDER
"""

import os
import shutil
import struct
import subprocess
import sys

from render import CONVERT, RSVG
from svgkit import SVG_DIR

SIZE = 32


def raw_pixels(args):
    return subprocess.run([CONVERT] + args, check=True, stdout=subprocess.PIPE).stdout


def quantised(png_path):
    """(palette of 16 RGB triples, 32*32 palette indices) for the 32 px picture."""
    rgba = raw_pixels([png_path, "-depth", "8", "rgba:-"])
    opaque = [rgba[i * 4 + 3] >= 128 for i in range(SIZE * SIZE)]
    rgb = raw_pixels([png_path, "-background", "#ffb21e", "-alpha", "remove", "-alpha", "off",
                      "+dither", "-colors", "15", "-depth", "8", "rgb:-"])
    colours = [tuple(rgb[i * 3:i * 3 + 3]) for i in range(SIZE * SIZE)]
    palette = [(0, 0, 0)]
    for colour, solid in zip(colours, opaque):
        if solid and colour not in palette:
            palette.append(colour)
    if len(palette) > 16:
        raise SystemExit(f"icon has {len(palette)} colours, more than 16")
    palette += [(0, 0, 0)] * (16 - len(palette))
    indices = [palette.index(c) if solid else 0 for c, solid in zip(colours, opaque)]
    return palette, indices, opaque


def ico_4bit(palette, indices, opaque):
    xor_rows = []
    and_rows = []
    for y in reversed(range(SIZE)):  # bitmaps are stored bottom-up
        row = indices[y * SIZE:(y + 1) * SIZE]
        xor_rows.append(bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)))
        bits = 0
        for x in range(SIZE):
            bits = (bits << 1) | (0 if opaque[y * SIZE + x] else 1)
        and_rows.append(bits.to_bytes(SIZE // 8, "big"))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    image = header + colour_table + pixels
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    work, resources = sys.argv[1], sys.argv[2]
    source = os.path.join(SVG_DIR, "ikona.svg")
    shutil.copyfile(source, os.path.join(resources, "vodnak2.svg"))
    small = os.path.join(work, "icon32.png")
    subprocess.run([RSVG, "-w", str(SIZE), "-h", str(SIZE), "-o", small, source], check=True)
    with open(os.path.join(resources, "vodnak2.ico"), "wb") as handle:
        handle.write(ico_4bit(*quantised(small)))
    large = os.path.join(work, "icon48.png")
    subprocess.run([RSVG, "-w", "48", "-h", "48", "-o", large, source], check=True)
    subprocess.run([CONVERT, large, "-strip", "-define", "png:exclude-chunks=date,time",
                    "png32:" + os.path.join(resources, "vodnak2-48.png")], check=True)


if __name__ == "__main__":
    main()
