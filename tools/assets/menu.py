"""The menu picture, 680 x 420.

The menu's panels and buttons sit in the middle (a memo at x 128..553,
y 27..260; buttons at x 176..251 and 416..491, y 265..377), so the middle is a
plain, light, low-contrast board; the title rides in the band along the top and
the two heroes of the story stand in the side columns.
"""

from svgkit import (INK, Dice, document, linear, num, outlined_text, place, radial,
                    starfield)

WIDTH = 680
HEIGHT = 420
BOARD = (118, 32, 562, 420)
PLAQUE = (270, 244, 394, 280)  # left, top, right, bottom of the plaque under "Obtížnost:"  # left, top, right, bottom of the calm middle


def side_column(x0, x1, dice):
    """Night sky, a strip of desert and a few stars for one side column."""
    parts = [f'<rect x="{x0}" y="0" width="{x1 - x0}" height="{HEIGHT}" fill="url(#night)"/>']
    parts.append(starfield(dice, 40, x0, 34, x1, 300, largest=1.6))
    parts.append(f'<path d="M{x0} 372 Q{(x0 + x1) / 2} 356 {x1} 370 L{x1} {HEIGHT} L{x0} {HEIGHT} Z" '
                 f'fill="url(#sand)" stroke="{INK}" stroke-width="2.5"/>')
    return "".join(parts)


def title():
    """"Vodnak 2" in golden cartoon letters, a foaming mug on each side."""
    parts = [outlined_text(341, 27, "Vodnak", 31, "#000000", "#000000", 7,
                           anchor="end", extra='letter-spacing="2" opacity="0.5"'),
             outlined_text(338, 25, "Vodnak", 31, "url(#gold)", INK, 5,
                           anchor="end", extra='letter-spacing="2"'),
             '<circle cx="367" cy="15" r="15" fill="#d82020" stroke="#141414" stroke-width="3"/>',
             outlined_text(367, 26, "2", 28, "#ffffff", INK, 4.5)]
    for x in (203, 389):
        parts.append(small_mug(x, 3, 0.26))
    return "".join(parts)


def small_mug(x, y, scale):
    return place("tuplak.svg", x, y, scale)


def menu():
    dice = Dice(2085_0)
    left, top, right, bottom = BOARD
    defs = (linear("night", [(0, "#0a0c28"), (0.7, "#2a1e4a"), (1, "#5a2e4a")])
            + linear("sand", [(0, "#8a5a3a"), (1, "#5a3a24")])
            + linear("band", [(0, "#6a3a1a"), (0.5, "#4a2810"), (1, "#2a1608")])
            + linear("gold", [(0, "#fff6b0"), (0.45, "#ffd23a"), (1, "#e08a10")])
            + linear("boardWood", [(0, "#e2cc9c"), (1, "#d2b986")])
            + radial("boardLight", [(0, "#f2e2bc", 0.55), (1, "#f2e2bc", 0)], 0.5, 0.35, 0.6))
    body = []
    body.append(side_column(0, left, dice))
    body.append(side_column(right, WIDTH, dice))
    # the calm board in the middle: light maple, barely any grain, so that the
    # black captions of the menu and the score table read on it
    body.append(f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" fill="url(#boardWood)"/>')
    body.append(f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" fill="url(#boardLight)"/>')
    for i in range(14):
        y = top + 12 + i * 28 + dice.between(-4, 4)
        body.append(f'<path d="M{left} {num(y)} Q{(left + right) / 2} {num(y + dice.between(-6, 6))} {right} {num(y)}" '
                    f'stroke="#a88a5a" stroke-width="1.2" fill="none" opacity="0.4"/>')
    body.append(f'<rect x="{left + 1}" y="{top + 1}" width="{right - left - 2}" height="{bottom - top}" '
                f'fill="none" stroke="#0c0806" stroke-width="3"/>')
    body.append(f'<path d="M{left - 1} {top} L{left - 1} {bottom} M{right + 1} {top} L{right + 1} {bottom}" '
                f'stroke="#8a6a3a" stroke-width="2"/>')
    # the two rivals, each in his column, facing the middle
    body.append(place("vodnak.svg", 10, 38, 0.91))
    body.append(place("bumbal.svg", 571, 38, 0.91))
    # the title band
    body.append(f'<rect x="0" y="0" width="{WIDTH}" height="{top}" fill="url(#band)"/>')
    body.append(f'<path d="M0 {top} L{WIDTH} {top}" stroke="{INK}" stroke-width="3"/>')
    body.append(f'<path d="M0 2 L{WIDTH} 2" stroke="#a86a3a" stroke-width="1.5" opacity="0.7"/>')
    for x in (8, 100, 580, 672):
        body.append(f'<circle cx="{x}" cy="16" r="3" fill="#c8a060" stroke="{INK}" stroke-width="1.5"/>')
    body.append(title())
    return document(WIDTH, HEIGHT, "\n".join(body), defs)
