# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Small helpers for writing the game's SVG drawings from Python.

Everything here is plain text building: no third-party modules. Numbers are
rounded so the SVG text (and so the rendered pictures) stay identical from run
to run.
"""

import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SVG_DIR = os.path.join(HERE, "svg")

INK = "#141414"
FONT = "Comic Neue"


def num(value):
    """A number as short SVG text: at most one decimal."""
    text = f"{value:.1f}"
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


def points(pairs):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pairs)


def document(width, height, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
        f"<defs>\n{defs}\n</defs>\n{body}\n</svg>\n"
    )


def linear(ident, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
    parts = []
    for stop in stops:
        opacity = f' stop-opacity="{stop[2]}"' if len(stop) > 2 else ""
        parts.append(f'<stop offset="{stop[0]}" stop-color="{stop[1]}"{opacity}/>')
    return (
        f'<linearGradient id="{ident}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
        + "".join(parts)
        + "</linearGradient>\n"
    )


def radial(ident, stops, cx=0.5, cy=0.5, r=0.5):
    parts = []
    for stop in stops:
        opacity = f' stop-opacity="{stop[2]}"' if len(stop) > 2 else ""
        parts.append(f'<stop offset="{stop[0]}" stop-color="{stop[1]}"{opacity}/>')
    return (
        f'<radialGradient id="{ident}" cx="{cx}" cy="{cy}" r="{r}">'
        + "".join(parts)
        + "</radialGradient>\n"
    )


def blur(ident, amount):
    return (
        f'<filter id="{ident}" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{amount}"/></filter>\n'
    )


def tint(ident, colour, strength, keep=1.0):
    """A colour filter: keep*original + strength*colour (alpha untouched)."""
    r, g, b = (int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    k = keep
    return (
        f'<filter id="{ident}" color-interpolation-filters="sRGB">'
        f'<feColorMatrix type="matrix" values="'
        f"{k} 0 0 0 {r * strength:.3f} "
        f"0 {k} 0 0 {g * strength:.3f} "
        f"0 0 {k} 0 {b * strength:.3f} "
        f'0 0 0 1 0"/></filter>\n'
    )


def read_drawing(name):
    """The inner part of one of the SVG files in svg/: its defs and shapes."""
    with open(os.path.join(SVG_DIR, name), encoding="utf-8") as handle:
        text = handle.read()
    match = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
    return match.group(1)


def drawing_size(name):
    with open(os.path.join(SVG_DIR, name), encoding="utf-8") as handle:
        text = handle.read()
    match = re.search(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"', text)
    return float(match.group(1)), float(match.group(2))


def place(name, x, y, scale=1.0, flip=False, extra=""):
    """One of the SVG files in svg/ drawn with its top-left corner at (x, y)."""
    width, _ = drawing_size(name)
    transform = f"translate({num(x)} {num(y)}) scale({scale})"
    if flip:
        transform += f" translate({num(width)} 0) scale(-1 1)"
    return f'<g transform="{transform}" {extra}>{read_drawing(name)}</g>\n'


def outlined_text(x, y, text, size, fill, outline=INK, width=None, anchor="middle",
                  family=FONT, weight="bold", extra=""):
    """Cartoon lettering: a thick outline under a filled copy of the text."""
    width = width if width is not None else max(2.0, size / 9.0)
    common = (
        f'x="{num(x)}" y="{num(y)}" font-family="{family}" font-weight="{weight}" '
        f'font-size="{num(size)}" text-anchor="{anchor}" {extra}'
    )
    return (
        f'<text {common} fill="{outline}" stroke="{outline}" stroke-width="{num(width)}" '
        f'stroke-linejoin="round">{text}</text>\n'
        f'<text {common} fill="{fill}">{text}</text>\n'
    )


class Dice:
    """Deterministic random numbers for scattering stars, snow and grass."""

    def __init__(self, seed):
        self._random = random.Random(seed)

    def between(self, low, high):
        return low + (high - low) * self._random.random()

    def chance(self, probability):
        return self._random.random() < probability

    def pick(self, items):
        return items[int(self._random.random() * len(items)) % len(items)]


def star(cx, cy, outer, inner, spikes=5, rotation=-90.0):
    import math
    corners = []
    for i in range(spikes * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / spikes)
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points(corners)


def starfield(dice, count, left, top, right, bottom, colour="#ffffff", largest=1.8,
              fade=None):
    """Twinkling dots; a few bigger ones get a cross sparkle."""
    parts = []
    for _ in range(count):
        x = dice.between(left, right)
        y = dice.between(top, bottom)
        r = dice.between(0.4, largest)
        opacity = dice.between(0.5, 1.0)
        if fade is not None:
            opacity *= fade(x, y)
        if opacity < 0.05:
            continue
        parts.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r)}" fill="{colour}" '
                     f'fill-opacity="{opacity:.2f}"/>')
        if r > largest * 0.8:
            size = r * 4
            parts.append(
                f'<path d="M{num(x - size)} {num(y)} L{num(x + size)} {num(y)} M{num(x)} {num(y - size)} '
                f'L{num(x)} {num(y + size)}" stroke="{colour}" stroke-width="0.7" '
                f'stroke-opacity="{opacity * 0.8:.2f}"/>')
    return "\n".join(parts) + "\n"
