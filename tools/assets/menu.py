# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The menu picture, 680 x 420.

Every panel, button and caption of the menu lies in the middle, x 120..545
(the credits memo, the widest panel, spans x 120..544, y 24..240; the path
panel's caption "Cesty k souborům:" sits at x 288..378, y 16..30; the buttons
and difficulty buttons reach down to y 392). So the middle is one plain, light,
quiet board from the top edge to the bottom edge, on which every transparent
caption reads in black, and nothing of the picture's own story hides under a
panel: the "Vodnak 2" sign hangs at the top of the left column, the villain
stands under it and the hero fills the right column.
"""

from svgkit import (INK, Dice, document, linear, num, outlined_text, place, radial,
                    starfield)

WIDTH = 680
HEIGHT = 420
# left, top, right, bottom of the calm board in the middle
BOARD = (114, 0, 566, 420)
# where the sign with the title hangs in the left column
SIGN = (5, 14, 109, 104)


def side_column(x0, x1, dice):
    """Night sky, a strip of desert and a few stars for one side column."""
    parts = [f'<rect x="{x0}" y="0" width="{x1 - x0}" height="{HEIGHT}" fill="url(#night)"/>']
    parts.append(starfield(dice, 40, x0, 4, x1, 300, largest=1.6))
    parts.append(f'<path d="M{x0} 372 Q{(x0 + x1) / 2} 356 {x1} 370 L{x1} {HEIGHT} L{x0} {HEIGHT} Z" '
                 f'fill="url(#sand)" stroke="{INK}" stroke-width="2.5"/>')
    return "".join(parts)


def title_sign():
    """"Vodnak" in golden cartoon letters over a red "2" between two foaming
    mugs, on a dark wooden pub sign hanging on two chains."""
    left, top, right, bottom = SIGN
    middle = (left + right) / 2
    parts = []
    for x in (left + 16, right - 16):
        parts.append(f'<path d="M{x} 0 L{x} {top + 2}" stroke="#b8b0a0" stroke-width="2.5" '
                     f'stroke-dasharray="4 2"/>')
    parts.append(f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" rx="8" '
                 f'fill="url(#band)" stroke="{INK}" stroke-width="3"/>')
    parts.append(f'<rect x="{left + 4}" y="{top + 4}" width="{right - left - 8}" height="{bottom - top - 8}" '
                 f'rx="5" fill="none" stroke="#c8a060" stroke-width="1.5" opacity="0.8"/>')
    parts.append(outlined_text(middle + 1.5, top + 36, "Vodnak", 27, "#000000", "#000000", 6,
                               extra='opacity="0.5"'))
    parts.append(outlined_text(middle, top + 34, "Vodnak", 27, "url(#gold)", INK, 4.5))
    parts.append(f'<circle cx="{num(middle)}" cy="{top + 62}" r="17" fill="#d82020" stroke="{INK}" '
                 f'stroke-width="3"/>')
    parts.append(outlined_text(middle, top + 72, "2", 27, "#ffffff", INK, 4.5))
    for x in (left + 9, right - 31):
        parts.append(place("tuplak.svg", x, top + 44, 0.27))
    return "".join(parts)


def menu():
    dice = Dice(2085_0)
    left, top, right, bottom = BOARD
    defs = (linear("night", [(0, "#0a0c28"), (0.7, "#2a1e4a"), (1, "#5a2e4a")])
            + linear("sand", [(0, "#8a5a3a"), (1, "#5a3a24")])
            + linear("band", [(0, "#6a3a1a"), (0.5, "#4a2810"), (1, "#2a1608")])
            + linear("gold", [(0, "#fff6b0"), (0.45, "#ffd23a"), (1, "#e08a10")])
            + linear("boardWood", [(0, "#e6d2a4"), (1, "#d6be8c")])
            + radial("boardLight", [(0, "#f4e6c4", 0.55), (1, "#f4e6c4", 0)], 0.5, 0.35, 0.6))
    body = []
    body.append(side_column(0, left, dice))
    body.append(side_column(right, WIDTH, dice))
    # the calm board in the middle: light maple, barely any grain, so that the
    # black captions of the menu and the score table read on it
    body.append(f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" fill="url(#boardWood)"/>')
    body.append(f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" fill="url(#boardLight)"/>')
    for i in range(15):
        y = top + 10 + i * 28 + dice.between(-4, 4)
        body.append(f'<path d="M{left} {num(y)} Q{(left + right) / 2} {num(y + dice.between(-6, 6))} {right} {num(y)}" '
                    f'stroke="#b09468" stroke-width="1.2" fill="none" opacity="0.35"/>')
    body.append(f'<rect x="{left + 1.5}" y="-2" width="{right - left - 3}" height="{HEIGHT + 4}" '
                f'fill="none" stroke="#0c0806" stroke-width="3"/>')
    body.append(f'<path d="M{left - 1} {top} L{left - 1} {bottom} M{right + 1} {top} L{right + 1} {bottom}" '
                f'stroke="#8a6a3a" stroke-width="2"/>')
    # the two rivals, each in his column, facing the middle; the villain under
    # the sign with the title
    body.append(place("vodnak.svg", 14, 112, 0.73))
    body.append(place("bumbal.svg", 573, 38, 0.91))
    body.append(title_sign())
    return document(WIDTH, HEIGHT, "\n".join(body), defs)
