# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The villain and hero strips: each character stands over the matching part
of its level's background, dressed and lit for that level.

A strip is cut from the very picture the background is cut from (the whole
730 px drawing, rendered once), and the character, drawn on its own, is laid
over that cut: so the scenery runs on across the strip's edge without a seam,
blurred glows included."""

from svgkit import INK, document, place, tint

STRIP_WIDTH = 100
STRIP_HEIGHT = 420

# Where each strip lies on the 730 px wide background drawing.
VILLAIN_LEFT = 50
HERO_LEFT = 630

SCARF = (
    f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
    '<path d="M56 160 Q62 184 58 206 L68 206 Q72 182 64 158 Z" fill="#d8262a"/>'
    '<path d="M58 196 L68 196 M59 186 L70 186" stroke="#ffffff" stroke-width="3"/>'
    '<path d="M36 148 Q50 158 64 148 L66 162 Q50 172 34 162 Z" fill="#d8262a"/>'
    '<path d="M42 153 L42 166 M50 156 L50 169 M58 153 L58 166" stroke="#ffffff" stroke-width="3"/>'
    '<path d="M58 206 L57 212 M62 206 L62 213 M66 206 L67 212" stroke-width="2"/>'
    "</g>")

BOBBLE_HAT = (
    f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
    '<path d="M18 70 Q18 28 54 26 Q88 28 88 68 Z" fill="#2a62c8"/>'
    '<path d="M30 40 Q54 30 78 40 M24 54 Q54 42 84 54" fill="none" stroke="#ffffff" stroke-width="4"/>'
    '<rect x="12" y="60" width="80" height="16" rx="6" fill="#e8eef8"/>'
    '<path d="M22 62 L22 74 M32 62 L32 74 M42 62 L42 74 M52 62 L52 74 M62 62 L62 74 M72 62 L72 74 M82 62 L82 74" '
    'stroke="#b8c4d8" stroke-width="2"/>'
    '<circle cx="54" cy="22" r="11" fill="#ffffff"/>'
    "</g>")

SUNGLASSES = (
    f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
    '<path d="M42 80 Q46 76 50 80" fill="none"/>'
    '<path d="M50 80 L82 78" fill="none"/>'
    '<rect x="22" y="74" width="21" height="14" rx="5" fill="#1a1a2a"/>'
    '<rect x="49" y="74" width="19" height="14" rx="5" fill="#1a1a2a"/>'
    "</g>"
    '<path d="M26 78 L32 78 M52 78 L58 78" stroke="#8ad0ff" stroke-width="2" stroke-linecap="round"/>')

HEADBAND = (
    f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
    '<path d="M84 66 Q96 62 99 72 Q94 74 92 70 Q98 84 94 92 Q90 84 86 76 Z" fill="#c01818"/>'
    '<path d="M20 70 Q50 60 86 66 L86 76 Q50 70 20 80 Z" fill="#d82020"/>'
    "</g>"
    '<path d="M24 74 Q50 66 84 70" stroke="#ff8a8a" stroke-width="1.5" fill="none"/>')

ANGRY_BROWS = (
    f'<g stroke="{INK}" stroke-width="4" stroke-linecap="round" fill="none">'
    '<path d="M30 90 L50 100"/><path d="M58 100 L80 88"/></g>')

# Per level: (tint colour, strength, keep) and extra drawings over each character.
LOOKS = {
    1: {"tint": ("#ff9a52", 0.08, 0.94), "villain": "", "hero": ""},
    2: {"tint": None, "villain": "", "hero": ""},
    3: {"tint": ("#cfe0ff", 0.08, 0.93), "villain": SCARF, "hero": BOBBLE_HAT},
    4: {"tint": ("#e8eef4", 0.2, 0.8), "villain": SCARF, "hero": BOBBLE_HAT},
    5: {"tint": None, "villain": "", "hero": SUNGLASSES,
        "villain_tint": ("#3a4aa0", 0.12, 0.8), "hero_tint": ("#ffb040", 0.12, 0.9)},
    6: {"tint": ("#ff2a1a", 0.12, 0.82), "villain": ANGRY_BROWS, "hero": HEADBAND},
}


# The figures keep clear of the strip's inner edge (the villain's right edge,
# the hero's left edge), so nothing is cut off where the strip meets the
# background: (scale, left, top) of each 100 x 420 drawing inside its strip.
VILLAIN_FIGURE = (0.93, 1, 420 * 0.07)
HERO_FIGURE = (0.93, 100 * 0.07 - 1, 420 * 0.07)


def figure(drawing, dressing, look, placement):
    """The character alone, on a transparent 100 x 420 canvas, tinted and
    dressed for the level."""
    scale, left, top = placement
    defs = ""
    filter_attr = ""
    if look is not None:
        colour, strength, keep = look
        defs = tint("look", colour, strength, keep)
        filter_attr = 'filter="url(#look)"'
    body = (f'<g {filter_attr}><g transform="translate({left:.1f} {top:.1f}) scale({scale})">'
            f'{place(drawing, 0, 0, 1.0)}{dressing}</g></g>\n')
    return document(STRIP_WIDTH, STRIP_HEIGHT, body, defs)


def villain_figure(level):
    look = LOOKS[level]
    return figure("vodnak.svg", look["villain"], look.get("villain_tint", look["tint"]), VILLAIN_FIGURE)


def hero_figure(level):
    look = LOOKS[level]
    return figure("bumbal.svg", look["hero"], look.get("hero_tint", look["tint"]), HERO_FIGURE)


def custom_figure(drawing, placement):
    return figure(drawing, "", None, placement)
