# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The five bonus pictures, 592 x 400, one per difficulty: the higher the
difficulty, the greater the glory of the victory scene. Their boards, sign
and banners are left blank: the game writes the difficulty's name on them in
the player's language (levels/BonusBoards.cpp holds where and how)."""

import math

from levels import cloud, saucer
from svgkit import (INK, Dice, document, linear, num, place, points,
                    radial, read_drawing, star, starfield)

WIDTH = 592
HEIGHT = 400

def rating(level, x=WIDTH - 16, y=22):
    """Five stars in the top right corner, `level` of them golden."""
    parts = []
    for i in range(5):
        cx = x - (4 - i) * 26 - 10
        filled = i < level
        parts.append(f'<polygon points="{star(cx, y, 11, 5)}" fill="{"#ffd23a" if filled else "#000000"}" '
                     f'fill-opacity="{1 if filled else 0.25}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    return "".join(parts) + "\n"


def ribbon(y, size, band, width):
    """A banner ribbon with folded ends, for the difficulty's name."""
    half = width / 2
    cx = WIDTH / 2
    h = size * 1.45
    tails = (f'<polygon points="{points([(cx - half - 30, y + 10), (cx - half + 10, y + 10), (cx - half + 10, y + h + 10), (cx - half - 30, y + h + 10), (cx - half - 16, y + h / 2 + 10)])}" fill="{band}" opacity="0.8"/>'
             f'<polygon points="{points([(cx + half + 30, y + 10), (cx + half - 10, y + 10), (cx + half - 10, y + h + 10), (cx + half + 30, y + h + 10), (cx + half + 16, y + h / 2 + 10)])}" fill="{band}" opacity="0.8"/>')
    return (f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">{tails}'
            f'<rect x="{num(cx - half)}" y="{num(y)}" width="{num(width)}" height="{num(h)}" rx="4" fill="{band}"/></g>')


def golden_mug():
    """The mug drawing with its beer turned to gold."""
    text = read_drawing("tuplak.svg")
    swaps = {"#c8780a": "#8a5a00", "#ffc23a": "#ffe680", "#ffdb6a": "#fffbe0", "#d88a10": "#b07800",
             "#e8f4f8": "#fff6c0", "#a8c4cc": "#c89010", "#f2e2a0": "#ffd84a", "#fffdf2": "#ffc83a",
             "#e8e2c8": "#d89a10", "#fff6c8": "#ffffff", "tBeer": "goldBody", "tHandle": "goldHandle"}
    for old, new in swaps.items():
        text = text.replace(old, new)
    return text


def mug(x, y, scale, golden=False):
    inner = golden_mug() if golden else read_drawing("tuplak.svg")
    return f'<g transform="translate({num(x)} {num(y)}) scale({scale})">{inner}</g>\n'


def celebrating_bumbal(x, y, scale, golden=False, crown=False):
    """Bumbal with his fist up and a mug in it; (x, y) is the drawing's top left."""
    parts = []
    if golden:
        parts.append(f'<circle cx="{num(x + 2 * scale)}" cy="{num(y + 38 * scale)}" r="{num(60 * scale)}" '
                     f'fill="url(#mugGlow)"/>')
    parts.append(mug(x + (17 - 56) * scale, y + 2 * scale, 0.7 * scale, golden))
    parts.append(place("bumbal-slavi.svg", x, y, scale))
    if crown:
        cx, top = x + 84 * scale, y + 50 * scale
        w = 26 * scale
        parts.append(f'<polygon points="{points([(cx - w, top + 20 * scale), (cx - w, top - 6 * scale), (cx - w / 2, top + 6 * scale), (cx, top - 14 * scale), (cx + w / 2, top + 6 * scale), (cx + w, top - 6 * scale), (cx + w, top + 20 * scale)])}" '
                     f'fill="url(#crownGold)" stroke="{INK}" stroke-width="{num(3 * scale)}" stroke-linejoin="round"/>')
        for dx, c in ((-w / 2, "#e0203a"), (0, "#2a8ae0"), (w / 2, "#2ac060")):
            parts.append(f'<circle cx="{num(cx + dx)}" cy="{num(top + 11 * scale)}" r="{num(3.5 * scale)}" fill="{c}" stroke="{INK}" stroke-width="1.5"/>')
    return "".join(parts)


def confetti(dice, count, top=0, bottom=HEIGHT):
    colours = ["#ff3a5a", "#ffd23a", "#3ac0ff", "#5ae05a", "#ff8a2a", "#c05aff", "#ffffff"]
    parts = []
    for _ in range(count):
        x, y = dice.between(0, WIDTH), dice.between(top, bottom)
        w, h = dice.between(4, 8), dice.between(2, 4)
        parts.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" fill="{dice.pick(colours)}" '
                     f'transform="rotate({num(dice.between(0, 180))} {num(x)} {num(y)})"/>')
    return "".join(parts) + "\n"


def firework(x, y, radius, colour, rays=18):
    lines = []
    for i in range(rays):
        a = math.radians(i * 360 / rays)
        x0, y0 = x + radius * 0.25 * math.cos(a), y + radius * 0.25 * math.sin(a)
        x1, y1 = x + radius * math.cos(a), y + radius * math.sin(a)
        lines.append(f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}")
    dots = "".join(f'<circle cx="{num(x + radius * 1.12 * math.cos(math.radians(i * 360 / rays + 10)))}" '
                   f'cy="{num(y + radius * 1.12 * math.sin(math.radians(i * 360 / rays + 10)))}" r="2" fill="{colour}"/>'
                   for i in range(rays))
    return (f'<circle cx="{x}" cy="{y}" r="{num(radius * 1.2)}" fill="{colour}" opacity="0.15" filter="url(#soft)"/>'
            f'<path d="{" ".join(lines)}" stroke="{colour}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="{" ".join(lines)}" stroke="#ffffff" stroke-width="1" stroke-linecap="round" opacity="0.8"/>'
            f'{dots}\n')


def common_defs():
    return (radial("mugGlow", [(0, "#fff6c0", 0.75), (0.35, "#fff0a0", 0.5), (1, "#ffd23a", 0)])
            + linear("crownGold", [(0, "#fff6b0"), (0.5, "#ffd23a"), (1, "#c88a10")])
            + linear("wood", [(0, "#6a3e1e"), (1, "#3e2210")])
            + linear("table", [(0, "#8a5a2e"), (1, "#5a361a")])
            + '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>\n')


def small_glass(x, base, scale=1.0):
    """A modest 0.3 l glass of beer."""
    s = scale
    return (f'<g stroke="{INK}" stroke-width="{num(3 * s)}" stroke-linejoin="round">'
            f'<path d="M{num(x - 18 * s)} {num(base - 70 * s)} L{num(x + 18 * s)} {num(base - 70 * s)} L{num(x + 14 * s)} {num(base)} L{num(x - 14 * s)} {num(base)} Z" fill="#ffc23a"/>'
            f'<path d="M{num(x - 20 * s)} {num(base - 68 * s)} Q{num(x - 22 * s)} {num(base - 86 * s)} {num(x - 6 * s)} {num(base - 82 * s)} '
            f'Q{num(x + 4 * s)} {num(base - 92 * s)} {num(x + 14 * s)} {num(base - 82 * s)} Q{num(x + 24 * s)} {num(base - 80 * s)} {num(x + 20 * s)} {num(base - 68 * s)} Z" fill="#fffdf2"/>'
            f'</g><path d="M{num(x - 11 * s)} {num(base - 60 * s)} L{num(x - 9 * s)} {num(base - 8 * s)}" stroke="#fff6c8" stroke-width="{num(3 * s)}" stroke-linecap="round"/>\n')


# ---------------------------------------------------------------- the five pictures

def bonus1():
    """Nepíč: one small beer on a table in a quiet pub."""
    dice = Dice(1)
    defs = common_defs() + radial("lamp", [(0, "#ffe6a0", 0.55), (1, "#ffe6a0", 0)])
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="#4a3020"/>']
    for x in range(0, WIDTH, 48):
        body.append(f'<rect x="{x}" y="0" width="48" height="270" fill="#5a3a24" stroke="#2e1c10" stroke-width="2"/>')
    body.append('<circle cx="296" cy="110" r="230" fill="url(#lamp)"/>')
    body.append(f'<path d="M296 0 L296 50" stroke="{INK}" stroke-width="3"/>'
                f'<path d="M266 78 Q266 50 296 50 Q326 50 326 78 Z" fill="#2a5a3a" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="296" cy="82" r="7" fill="#fff6c0"/>')
    # the chalkboard for the name
    body.append(f'<g stroke="{INK}" stroke-width="3"><rect x="60" y="60" width="150" height="96" rx="4" fill="#8a5a2e"/>'
                f'<rect x="70" y="70" width="130" height="76" fill="#23302a"/></g>')
    # a chalk line under it, drawn in a few strokes that do not quite meet
    for x0, x1, y0, y1, alpha in ((84, 121, 128.4, 127.8, 0.7), (119, 158, 128, 128.6, 0.55),
                                  (156, 186, 128.5, 127.9, 0.65)):
        body.append(f'<path d="M{x0} {y0} L{x1} {y1}" stroke="#ecece4" stroke-width="1.8" '
                    f'stroke-linecap="round" opacity="{alpha}"/>')
    # the table and the glass on a beer mat
    body.append(f'<path d="M-10 270 L{WIDTH + 10} 270 L{WIDTH + 10} {HEIGHT + 10} L-10 {HEIGHT + 10} Z" fill="url(#table)" stroke="{INK}" stroke-width="3"/>')
    for y in (300, 336, 372):
        body.append(f'<path d="M0 {y} Q300 {y + 4} {WIDTH} {y - 2}" stroke="#4a2a12" stroke-width="2" fill="none" opacity="0.6"/>')
    body.append(f'<ellipse cx="320" cy="324" rx="46" ry="12" fill="#f4f0e0" stroke="{INK}" stroke-width="2.5"/>')
    body.append(small_glass(320, 326, 1.0))
    body.append(rating(1))
    for _ in range(6):
        body.append(f'<circle cx="{num(dice.between(308, 332))}" cy="{num(dice.between(270, 310))}" r="1.5" fill="#fff6c8"/>')
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


def bonus2():
    """Malej píč: Bumbal with a mug in a little pub garden."""
    dice = Dice(2)
    defs = (common_defs() + linear("sky", [(0, "#5ab0f0"), (1, "#c8ecff")])
            + linear("grass", [(0, "#6ac04a"), (1, "#3a8a2a")]))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    body.append(cloud(120, 70, 0.9))
    body.append(cloud(470, 110, 0.7))
    body.append(f'<path d="M-10 300 Q300 280 {WIDTH + 10} 300 L{WIDTH + 10} {HEIGHT + 10} L-10 {HEIGHT + 10} Z" fill="url(#grass)" stroke="{INK}" stroke-width="3"/>')
    # a string of little flags
    body.append(f'<path d="M0 40 Q296 110 {WIDTH} 40" stroke="{INK}" stroke-width="2" fill="none"/>')
    colours = ["#ffffff", "#d8202a", "#1a4aa8"]
    for i in range(15):
        t = (i + 0.5) / 15
        x = WIDTH * t
        y = 40 + (1 - (2 * t - 1) ** 2) * 35
        body.append(f'<polygon points="{points([(x - 10, y), (x + 10, y + 1), (x, y + 20)])}" fill="{colours[i % 3]}" stroke="{INK}" stroke-width="1.5"/>')
    # a garden table with a wooden sign
    body.append(f'<g stroke="{INK}" stroke-width="3"><rect x="360" y="282" width="180" height="14" fill="url(#table)"/>'
                f'<rect x="374" y="296" width="12" height="70" fill="#5a361a"/><rect x="514" y="296" width="12" height="70" fill="#5a361a"/></g>')
    body.append(small_glass(420, 282, 0.6))
    body.append(f'<g stroke="{INK}" stroke-width="3"><rect x="52" y="190" width="8" height="120" fill="#6a3e1e"/>'
                f'<rect x="6" y="150" width="150" height="50" rx="5" fill="#c08a4a"/></g>')
    body.append(celebrating_bumbal(200, 40, 0.85))
    body.append(rating(2))
    for _ in range(30):
        x = dice.between(0, WIDTH)
        y = dice.between(310, 395)
        body.append(f'<path d="M{num(x)} {num(y)} l-2 -7 M{num(x)} {num(y)} l2 -7" stroke="#2a6a1a" stroke-width="1.5"/>')
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


def bonus3():
    """Středni píč: Bumbal lifts the big mug at sunset, the goblin sulks."""
    dice = Dice(3)
    defs = (common_defs() + linear("sky", [(0, "#3a2a6a"), (0.5, "#d8586a"), (1, "#ffc06a")])
            + linear("sand", [(0, "#f0b06a"), (1, "#c8803e")])
            + '<filter id="sulk" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" values="0.45"/></filter>\n')
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    body.append('<circle cx="440" cy="250" r="70" fill="#ffe07a" stroke="#ffb040" stroke-width="4"/>')
    body.append(f'<path d="M-10 300 Q200 280 400 300 T{WIDTH + 10} 296 L{WIDTH + 10} {HEIGHT + 10} L-10 {HEIGHT + 10} Z" fill="url(#sand)" stroke="{INK}" stroke-width="3"/>')
    # the goblin in the distance, small and grey with envy, a tear on his cheek
    body.append(f'<g filter="url(#sulk)">{place("vodnak.svg", 470, 150, 0.42)}</g>')
    body.append('<path d="M491 202 Q488 208 491 211 Q494 208 491 202 Z" fill="#5fd0ff" stroke="#141414" stroke-width="1"/>')
    body.append(celebrating_bumbal(170, 10, 0.92))
    body.append(confetti(dice, 70))
    body.append(ribbon(318, 34, "#2a62c8", 300))
    body.append(rating(3))
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


def bonus4():
    """Velkej píč: on a barrel on stage, spotlights and a cheering crowd."""
    dice = Dice(4)
    defs = (common_defs() + linear("stage", [(0, "#2a0a3a"), (1, "#0a0414")])
            + linear("beam", [(0, "#fff6c0", 0.7), (1, "#fff6c0", 0)])
            + linear("curtain", [(0, "#a01020"), (0.5, "#e02a3a"), (1, "#a01020")], 0, 0, 1, 0))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#stage)"/>']
    for x0, x1 in ((60, 230), (532, 360)):
        body.append(f'<polygon points="{points([(x0 - 10, 0), (x0 + 10, 0), (x1 + 70, 380), (x1 - 70, 380)])}" fill="url(#beam)" opacity="0.6"/>')
    # curtains
    for side in (0, 1):
        x = 0 if side == 0 else WIDTH - 70
        body.append(f'<rect x="{x}" y="0" width="70" height="{HEIGHT}" fill="url(#curtain)" stroke="{INK}" stroke-width="3"/>')
        for k in range(1, 4):
            body.append(f'<path d="M{x + k * 17} 0 L{x + k * 17} {HEIGHT}" stroke="#7a0a18" stroke-width="3"/>')
    body.append(f'<path d="M0 0 L{WIDTH} 0 L{WIDTH} 30 Q{WIDTH * 0.75} 50 {WIDTH / 2} 30 Q{WIDTH / 4} 50 0 30 Z" fill="url(#curtain)" stroke="{INK}" stroke-width="3"/>')
    # the barrel podium with a second mug
    bx, by = 300, 282
    body.append(f'<g stroke="{INK}" stroke-width="3"><path d="M{bx} {by} Q{bx - 10} {by + 50} {bx} {by + 100} L{bx + 120} {by + 100} Q{bx + 130} {by + 50} {bx + 120} {by} Z" fill="#9a5a2a"/>'
                f'<path d="M{bx - 4} {by + 20} L{bx + 124} {by + 20} M{bx - 4} {by + 80} L{bx + 124} {by + 80}" stroke="#3a3a3a" stroke-width="5"/></g>')
    body.append(f'<text x="{bx + 60}" y="{by + 58}" font-family="Comic Neue" font-weight="bold" font-size="22" fill="#3a1e0c" text-anchor="middle">12°</text>')
    body.append(mug(bx + 116, by - 56, 0.56))
    body.append(celebrating_bumbal(bx - 14, by - 300 * 0.8 - 26, 0.8))
    # laurel wreath for the name, up on the left
    body.append(laurel(176, 112, 62))
    # the crowd, arms up
    for i in range(13):
        x = 20 + i * 46 + dice.between(-8, 8)
        y = 372 + dice.between(-8, 8)
        shade = dice.pick(["#1a1020", "#241830", "#2e2038"])
        body.append(f'<g fill="{shade}" stroke="#000000" stroke-width="2"><circle cx="{num(x)}" cy="{num(y)}" r="16"/>'
                    f'<path d="M{num(x - 26)} {HEIGHT + 4} Q{num(x - 24)} {num(y + 16)} {num(x)} {num(y + 16)} Q{num(x + 24)} {num(y + 16)} {num(x + 26)} {HEIGHT + 4} Z"/>'
                    f'<path d="M{num(x + 14)} {num(y + 20)} L{num(x + 26)} {num(y - 30)}" stroke="{shade}" stroke-width="8" stroke-linecap="round"/></g>')
    body.append(confetti(dice, 60, 30, 300))
    body.append(rating(4))
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


def laurel(cx, cy, radius):
    leaves = []
    for side in (-1, 1):
        for i in range(8):
            a = math.radians(100 + i * 17)
            x = cx + side * radius * 1.5 * math.cos(a) * -1
            y = cy + radius * 0.8 * math.sin(a) * 0.5 + 14
            rot = (i * 17 + 10) * side
            leaves.append(f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="11" ry="5" transform="rotate({num(rot)} {num(x)} {num(y)})"/>')
    return (f'<g fill="#5ab04a" stroke="{INK}" stroke-width="2">' + "".join(leaves) + "</g>\n")


def bonus5():
    """Norek: the crowned champion with the golden mug under fireworks."""
    dice = Dice(5)
    defs = (common_defs() + linear("night", [(0, "#05061e"), (0.6, "#1a1450"), (1, "#4a1e5a")])
            + radial("glory", [(0, "#fff6b0", 0.9), (0.5, "#ffd23a", 0.35), (1, "#ffd23a", 0)])
            + linear("hill", [(0, "#2a1a3a"), (1, "#120a1e")]))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#night)"/>']
    body.append(starfield(dice, 90, 0, 0, WIDTH, 300, largest=1.8))
    for x, y, r, c in ((90, 90, 52, "#ff4a6a"), (500, 80, 60, "#4ad0ff"), (160, 220, 36, "#ffd23a"),
                       (450, 220, 40, "#7aff5a"), (300, 60, 30, "#c07aff")):
        body.append(firework(x, y, r, c))
    # golden rays of glory behind the champion
    rays = []
    for i in range(16):
        a = math.radians(i * 22.5)
        b = math.radians(i * 22.5 + 9)
        rays.append(points([(296, 220), (296 + 400 * math.cos(a), 220 + 400 * math.sin(a)),
                            (296 + 400 * math.cos(b), 220 + 400 * math.sin(b))]))
    body.append('<g fill="#ffd23a" opacity="0.22">' + "".join(f'<polygon points="{r}"/>' for r in rays) + "</g>")
    body.append('<circle cx="296" cy="200" r="170" fill="url(#glory)"/>')
    # the defeated goblin flies home in his saucer
    body.append(saucer(520, 150, 0.45))
    body.append(f'<path d="M{WIDTH} 160 Q560 150 545 152" stroke="#ffffff" stroke-width="2" stroke-dasharray="4 4" fill="none" opacity="0.6"/>')
    # a hill and the champion on it
    body.append(f'<path d="M-10 340 Q296 290 {WIDTH + 10} 340 L{WIDTH + 10} {HEIGHT + 10} L-10 {HEIGHT + 10} Z" fill="url(#hill)" stroke="{INK}" stroke-width="3"/>')
    body.append(celebrating_bumbal(218, 28, 0.9, golden=True, crown=True))
    # sparkles round the golden mug
    for x, y in ((200, 40), (240, 20), (186, 84), (262, 60)):
        body.append(f'<polygon points="{star(x, y, 8, 2.5, 4, 0)}" fill="#ffffff"/>')
    body.append(confetti(dice, 90))
    # the name comes in big glowing gold at the foot
    body.append(rating(5))
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


def bonus(level):
    return [bonus1, bonus2, bonus3, bonus4, bonus5][level - 1]()

