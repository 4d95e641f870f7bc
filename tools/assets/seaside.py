# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The example custom set's background: a sunny seaside, 730 px wide like the
level drawings (see levels.py for why)."""

import math

from levels import HEIGHT, WIDTH, cloud, smooth_band
from svgkit import INK, Dice, document, linear, num, points, radial


def palm(x, base, height, lean=12):
    top_x, top_y = x + lean, base - height
    trunk = (f'<path d="M{x - 8} {base} Q{x + lean * 0.2 - 6} {base - height * 0.5} {top_x - 4} {top_y} '
             f'L{top_x + 4} {top_y} Q{x + lean * 0.2 + 6} {base - height * 0.5} {x + 8} {base} Z" fill="#a8743a"/>')
    rings = "".join(
        f'<path d="M{num(x - 7 + (lean + 4) * t)} {num(base - height * t)} l{num(13 - 6 * t)} -3" stroke-width="1.5"/>'
        for t in (0.15, 0.3, 0.45, 0.6, 0.75, 0.88))
    leaves = []
    for angle, length in ((200, 62), (230, 54), (270, 40), (310, 56), (340, 64), (165, 50), (15, 52)):
        a = math.radians(angle)
        ex, ey = top_x + length * math.cos(a), top_y + length * math.sin(a) + 18
        cx, cy = top_x + length * 0.5 * math.cos(a), top_y + length * 0.5 * math.sin(a) - 14
        nx, ny = -math.sin(a) * 9, math.cos(a) * 9
        leaves.append(f'<path d="M{num(top_x)} {num(top_y)} Q{num(cx + nx)} {num(cy + ny)} {num(ex)} {num(ey)} '
                      f'Q{num(cx - nx)} {num(cy - ny)} {num(top_x)} {num(top_y)} Z" fill="#2aa84a"/>')
    coconuts = "".join(f'<circle cx="{num(top_x + dx)}" cy="{num(top_y + 6 + dy)}" r="6" fill="#6a4220"/>'
                       for dx, dy in ((-6, 0), (5, 2), (0, 8)))
    return (f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">{trunk}{rings}'
            + "".join(leaves) + coconuts + "</g>\n")


def sailboat(x, y, scale):
    s = scale
    return (f'<g transform="translate({x} {y}) scale({s})" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
            f'<path d="M-30 0 L30 0 L22 12 L-24 12 Z" fill="#c8402a"/>'
            f'<path d="M0 0 L0 -58" />'
            f'<path d="M2 -56 L28 -4 L2 -4 Z" fill="#ffffff"/>'
            f'<path d="M-2 -50 L-22 -4 L-2 -4 Z" fill="#ffe24a"/></g>\n')


def lighthouse(x, base):
    parts = [f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">']
    parts.append(f'<polygon points="{points([(x - 22, base), (x + 22, base), (x + 14, base - 130), (x - 14, base - 130)])}" fill="#ffffff"/>')
    for i in range(3):
        y0 = base - 20 - i * 40
        parts.append(f'<polygon points="{points([(x - 21 + i * 2.5, y0), (x + 21 - i * 2.5, y0), (x + 19 - i * 2.5, y0 - 18), (x - 19 + i * 2.5, y0 - 18)])}" fill="#e0302a"/>')
    parts.append(f'<rect x="{x - 17}" y="{base - 136}" width="34" height="8" fill="#3a3a4a"/>')
    parts.append(f'<rect x="{x - 11}" y="{base - 156}" width="22" height="20" fill="#ffe88a"/>')
    parts.append(f'<path d="M{x - 15} {base - 156} L{x} {base - 172} L{x + 15} {base - 156} Z" fill="#e0302a"/>')
    parts.append(f'<rect x="{x - 6}" y="{base - 40}" width="12" height="22" rx="6" fill="#5a3a1e"/>')
    parts.append("</g>")
    parts.append(f'<polygon points="{points([(x - 8, base - 146), (x - 120, base - 170), (x - 120, base - 126)])}" fill="#fff6b0" opacity="0.35"/>')
    return "".join(parts) + "\n"


def umbrella(x, base):
    return (f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
            f'<path d="M{x} {base} L{x + 10} {base - 90}" stroke-width="3"/>'
            f'<path d="M{x - 42} {base - 78} Q{x + 8} {base - 130} {x + 62} {base - 86} Z" fill="#ff5a6a"/>'
            f'<path d="M{x - 42} {base - 78} Q{x - 8} {base - 118} {x + 10} {base - 104} Q{x + 4} {base - 94} {x - 6} {base - 84} Z" fill="#ffffff"/>'
            f'<path d="M{x + 62} {base - 86} Q{x + 30} {base - 122} {x + 10} {base - 104} Q{x + 20} {base - 94} {x + 32} {base - 86} Z" fill="#ffffff"/>'
            f'</g>\n')


def sandcastle(x, base):
    return (f'<g stroke="{INK}" stroke-width="2" stroke-linejoin="round" fill="#e8b860">'
            f'<rect x="{x - 30}" y="{base - 24}" width="60" height="24"/>'
            f'<rect x="{x - 34}" y="{base - 46}" width="18" height="46"/>'
            f'<rect x="{x + 16}" y="{base - 46}" width="18" height="46"/>'
            f'<rect x="{x - 10}" y="{base - 54}" width="20" height="54"/>'
            f'<path d="M{x} {base - 54} L{x} {base - 74}" stroke-width="1.5"/>'
            f'<path d="M{x} {base - 74} L{x + 14} {base - 69} L{x} {base - 64} Z" fill="#e0302a"/>'
            f'<path d="M{x - 5} {base} L{x - 5} {base - 12} Q{x} {base - 18} {x + 5} {base - 12} L{x + 5} {base} Z" fill="#8a5a2a"/>'
            f'</g>\n')


def starfish(x, y, r, colour):
    from svgkit import star
    return (f'<polygon points="{star(x, y, r, r * 0.45, 5, -80)}" fill="{colour}" stroke="{INK}" '
            f'stroke-width="2" stroke-linejoin="round"/>\n')


def gull(x, y, size):
    return (f'<path d="M{num(x - size)} {num(y)} Q{num(x - size / 2)} {num(y - size * 0.6)} {num(x)} {num(y)} '
            f'Q{num(x + size / 2)} {num(y - size * 0.6)} {num(x + size)} {num(y)}" stroke="{INK}" '
            f'stroke-width="2.2" fill="none" stroke-linecap="round"/>\n')


def seaside():
    dice = Dice(2085_7)
    defs = (linear("sky", [(0, "#3aa0f0"), (0.7, "#9ad8ff"), (1, "#e0f6ff")])
            + linear("sea", [(0, "#1a8ad0"), (0.5, "#2ab0d8"), (1, "#5ad8e0")])
            + linear("sand", [(0, "#ffe0a0"), (1, "#f0c070")])
            + radial("sun", [(0, "#ffffff"), (0.3, "#fff6b0"), (1, "#ffe070", 0)]))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    body.append('<circle cx="330" cy="78" r="80" fill="url(#sun)"/>')
    body.append('<circle cx="330" cy="78" r="28" fill="#fff8c0" stroke="#ffc83a" stroke-width="4"/>')
    body.append(cloud(150, 90, 0.9))
    body.append(cloud(520, 60, 0.7))
    for x, y, s in ((250, 150, 9), (275, 160, 7), (430, 130, 10), (600, 170, 8)):
        body.append(gull(x, y, s))
    # the sea with sparkles and waves
    body.append(f'<rect x="-10" y="250" width="{WIDTH + 20}" height="120" fill="url(#sea)" stroke="{INK}" stroke-width="2.5"/>')
    body.append(f'<path d="M0 250 L{WIDTH} 250" stroke="#0a5a98" stroke-width="3"/>')
    for _ in range(40):
        x = dice.between(0, WIDTH)
        y = dice.between(258, 320)
        w = 4 + (y - 250) * 0.3
        body.append(f'<path d="M{num(x)} {num(y)} q{num(w / 2)} -3 {num(w)} 0" stroke="#ffffff" stroke-width="1.8" '
                    f'fill="none" stroke-linecap="round" opacity="0.85"/>')
    body.append(sailboat(200, 262, 0.7))
    body.append(sailboat(470, 256, 0.45))
    # surf and the beach
    surf = "M-10 334"
    for x in range(-10, WIDTH + 20, 40):
        surf += f" Q{x + 20} 322 {x + 40} 334"
    body.append(f'<path d="{surf} L{WIDTH + 10} 350 L-10 350 Z" fill="#ffffff" stroke="{INK}" stroke-width="2"/>')
    body.append(smooth_band([(-10, 352), (160, 342), (340, 356), (520, 344), (740, 352)], "url(#sand)", INK))
    body.append(lighthouse(590, 350))
    body.append(palm(200, 392, 170, 18))
    body.append(umbrella(380, 396))
    body.append(sandcastle(480, 402))
    body.append(starfish(300, 404, 9, "#ff7a3a"))
    body.append(starfish(560, 410, 7, "#ff5a9a"))
    for _ in range(50):
        body.append(f'<circle cx="{num(dice.between(0, WIDTH))}" cy="{num(dice.between(360, 418))}" r="1.2" fill="#c8904a"/>')
    return document(WIDTH, HEIGHT, "\n".join(body), defs)
