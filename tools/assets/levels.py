# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The six level backgrounds, drawn 730 px wide.

The game draws a background 50 px left of the play field and covers the
field's right 100 px with the hero's strip, so the drawing is wider than the
field: Pozadi.jpg is its first 680 columns, the villain's strip sits on columns
50..149 and the hero's strip on columns 630..729.
"""

import math

from svgkit import (INK, Dice, blur, document, linear, num, outlined_text, points,
                    radial, star, starfield)

WIDTH = 730
HEIGHT = 420


# ---------------------------------------------------------------- pieces

def cactus(x, base, height, scale=1.0, fill="#3f9a3a", shade="#2a6e28"):
    s = scale
    top = base - height * s
    trunk = (f'<path d="M{num(x - 9 * s)} {num(base)} L{num(x - 9 * s)} {num(top + 9 * s)} '
             f'Q{num(x - 9 * s)} {num(top)} {num(x)} {num(top)} Q{num(x + 9 * s)} {num(top)} '
             f'{num(x + 9 * s)} {num(top + 9 * s)} L{num(x + 9 * s)} {num(base)} Z" fill="{fill}"/>')
    arm_y = base - height * s * 0.55
    left = (f'<path d="M{num(x - 8 * s)} {num(arm_y)} L{num(x - 22 * s)} {num(arm_y)} '
            f'Q{num(x - 28 * s)} {num(arm_y)} {num(x - 28 * s)} {num(arm_y - 8 * s)} '
            f'L{num(x - 28 * s)} {num(arm_y - 30 * s)} Q{num(x - 28 * s)} {num(arm_y - 36 * s)} '
            f'{num(x - 23 * s)} {num(arm_y - 36 * s)} Q{num(x - 18 * s)} {num(arm_y - 36 * s)} '
            f'{num(x - 18 * s)} {num(arm_y - 30 * s)} L{num(x - 18 * s)} {num(arm_y - 10 * s)} '
            f'L{num(x - 8 * s)} {num(arm_y - 10 * s)} Z" fill="{fill}"/>')
    arm2 = arm_y - height * s * 0.12
    right = (f'<path d="M{num(x + 8 * s)} {num(arm2)} L{num(x + 20 * s)} {num(arm2)} '
             f'L{num(x + 20 * s)} {num(arm2 - 22 * s)} Q{num(x + 20 * s)} {num(arm2 - 28 * s)} '
             f'{num(x + 25 * s)} {num(arm2 - 28 * s)} Q{num(x + 30 * s)} {num(arm2 - 28 * s)} '
             f'{num(x + 30 * s)} {num(arm2 - 22 * s)} L{num(x + 30 * s)} {num(arm2 + 2 * s)} '
             f'Q{num(x + 30 * s)} {num(arm2 + 10 * s)} {num(x + 22 * s)} {num(arm2 + 10 * s)} '
             f'L{num(x + 8 * s)} {num(arm2 + 10 * s)} Z" fill="{fill}"/>')
    ribs = (f'<path d="M{num(x - 3 * s)} {num(top + 8 * s)} L{num(x - 3 * s)} {num(base - 4)} '
            f'M{num(x + 3 * s)} {num(top + 8 * s)} L{num(x + 3 * s)} {num(base - 4)}" '
            f'stroke="{shade}" stroke-width="{num(1.6 * s)}" fill="none"/>')
    return (f'<g stroke="{INK}" stroke-width="{num(2.5 * s)}" stroke-linejoin="round">'
            f"{left}{right}{trunk}</g>{ribs}\n")


def cloud(x, y, scale=1.0, fill="#ffffff", shade="#d6e2f2", opacity=1.0, outline=INK):
    """A puffy cartoon cloud: an outlined union of circles, lit from above."""
    s = scale
    bumps = [(-30, 4, 18), (-12, -8, 22), (10, -12, 24), (32, -2, 18), (46, 8, 12), (-44, 10, 10)]
    shapes = "".join(
        f'<circle cx="{num(x + dx * s)}" cy="{num(y + dy * s)}" r="{num(r * s)}"/>'
        for dx, dy, r in bumps)
    shapes += (f'<rect x="{num(x - 50 * s)}" y="{num(y + 2 * s)}" width="{num(104 * s)}" '
               f'height="{num(18 * s)}" rx="{num(9 * s)}"/>')
    light = "".join(
        f'<circle cx="{num(x + (dx - 3) * s)}" cy="{num(y + (dy - 4) * s)}" r="{num(max(r - 6, 3) * s)}"/>'
        for dx, dy, r in bumps)
    return (f'<g opacity="{opacity}">'
            f'<g fill="{shade}" stroke="{outline}" stroke-width="{num(5 * s)}">{shapes}</g>'
            f'<g fill="{shade}">{shapes}</g>'
            f'<g fill="{fill}">{light}</g></g>\n')


def pine(x, base, height, snow=True, fill="#1f5e3a", dark="#143f27"):
    w = height * 0.42
    layers = []
    for i in range(3):
        top = base - height + i * height * 0.24
        bottom = top + height * 0.42
        half = w * (0.55 + i * 0.22)
        tri = points([(x, top), (x + half, bottom), (x - half, bottom)])
        layers.append(f'<polygon points="{tri}" fill="{fill}"/>')
        if snow:
            cap = points([(x, top), (x + half * 0.55, top + (bottom - top) * 0.55),
                          (x + half * 0.2, top + (bottom - top) * 0.45),
                          (x - half * 0.1, top + (bottom - top) * 0.6),
                          (x - half * 0.55, top + (bottom - top) * 0.55)])
            layers.append(f'<polygon points="{cap}" fill="#f4f8ff"/>')
    trunk = (f'<rect x="{num(x - height * 0.05)}" y="{num(base - height * 0.16)}" '
             f'width="{num(height * 0.1)}" height="{num(height * 0.16)}" fill="#5a3a1e"/>')
    return (f'<g stroke="{INK}" stroke-width="2" stroke-linejoin="round">{trunk}'
            + "".join(layers) + "</g>\n")


def bare_tree(x, base, height, colour, width=3.0, seed=1):
    """A leafless tree as branching strokes."""
    dice = Dice(seed)
    lines = []

    def branch(x0, y0, length, angle, depth, thickness):
        x1 = x0 + length * math.cos(math.radians(angle))
        y1 = y0 - length * math.sin(math.radians(angle))
        lines.append(f'<path d="M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}" stroke-width="{num(thickness)}"/>')
        if depth == 0:
            return
        for turn in (-1, 1):
            branch(x1, y1, length * dice.between(0.6, 0.78), angle + turn * dice.between(18, 38),
                   depth - 1, thickness * 0.65)

    branch(x, base, height * 0.38, 90 + dice.between(-4, 4), 5, width)
    return (f'<g stroke="{colour}" stroke-linecap="round" fill="none">' + "".join(lines) + "</g>\n")


def ground_band(top_points, fill, bottom=HEIGHT, stroke=None):
    path = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in top_points)
    path += f" L{WIDTH + 10} {bottom + 10} L-10 {bottom + 10} Z"
    outline = f' stroke="{stroke}" stroke-width="2.5"' if stroke else ""
    return f'<path d="{path}" fill="{fill}"{outline}/>\n'


def hills(base, amplitude, waves, phase, step=10):
    pts = [(-10, base)]
    for x in range(-10, WIDTH + 20, step):
        y = base - amplitude * (0.55 + 0.45 * math.sin(x / WIDTH * math.pi * waves + phase)
                                * math.cos(x / WIDTH * math.pi * waves * 0.37 + phase * 1.7))
        pts.append((x, y))
    return pts


def smooth_band(top_points, fill, stroke=None, stroke_width=2.5):
    """A ground band whose upper edge is a smooth curve through the points."""
    path = f"M{num(top_points[0][0])} {num(top_points[0][1])}"
    for (x0, y0), (x1, y1) in zip(top_points, top_points[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        path += f" Q{num(x0)} {num(y0)} {num(mx)} {num(my)}"
    path += f" L{num(top_points[-1][0])} {num(top_points[-1][1])}"
    path += f" L{WIDTH + 10} {HEIGHT + 10} L-10 {HEIGHT + 10} Z"
    outline = f' stroke="{stroke}" stroke-width="{stroke_width}"' if stroke else ""
    return f'<path d="{path}" fill="{fill}"{outline}/>\n'


def pebbles(dice, count, top, bottom, colours):
    parts = []
    for _ in range(count):
        x = dice.between(0, WIDTH)
        y = dice.between(top, bottom)
        r = dice.between(1.0, 2.6) * (0.6 + (y - top) / max(bottom - top, 1))
        parts.append(f'<ellipse cx="{num(x)}" cy="{num(y)}" rx="{num(r * 1.6)}" ry="{num(r)}" '
                     f'fill="{dice.pick(colours)}"/>')
    return "".join(parts) + "\n"


# ---------------------------------------------------------------- level 1

def level1():
    """A desert at dawn with the last pub on Earth."""
    dice = Dice(2085_1)
    defs = (linear("sky", [(0, "#1d1640"), (0.35, "#5b2a6e"), (0.62, "#d9576a"),
                           (0.8, "#ff9a52"), (1, "#ffd27a")])
            + radial("sunGlow", [(0, "#fff6c8", 1), (0.25, "#ffd86a", 0.9), (1, "#ff9a52", 0)])
            + linear("dune1", [(0, "#f2b46a"), (1, "#d98a46")])
            + linear("dune2", [(0, "#e39b58"), (1, "#b86a34")])
            + linear("dune3", [(0, "#f7c47c"), (1, "#e09a52")])
            + linear("wall", [(0, "#b7773f"), (1, "#8a5228")], 0, 0, 1, 0)
            + linear("roof", [(0, "#8a2e1c"), (1, "#5e1c10")])
            + radial("window", [(0, "#fff4b0"), (1, "#ffb020")])
            + blur("soft", 3))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    body.append(starfield(dice, 70, 0, 0, WIDTH, 150, largest=1.6,
                          fade=lambda x, y: max(0.0, 1 - y / 150) * max(0.2, 1 - x / 900)))
    # the sun coming up behind the far mesas, left of where the mug hangs
    sun_x = 240
    body.append(f'<circle cx="{sun_x}" cy="300" r="150" fill="url(#sunGlow)"/>')
    body.append(f'<circle cx="{sun_x}" cy="298" r="46" fill="#ffe27a" stroke="#ffb040" stroke-width="4"/>')
    for i in range(14):
        a = math.radians(180 + i * 180 / 13)
        body.append(f'<path d="M{num(sun_x + 58 * math.cos(a))} {num(298 + 58 * math.sin(a))} '
                    f'L{num(sun_x + 92 * math.cos(a))} {num(298 + 92 * math.sin(a))}" '
                    f'stroke="#fff1a8" stroke-width="4" stroke-linecap="round" opacity="0.55"/>')
    # thin dawn clouds
    body.append('<g fill="#ff8a7a" opacity="0.7">'
                '<rect x="40" y="180" width="170" height="7" rx="3.5"/>'
                '<rect x="90" y="192" width="120" height="5" rx="2.5"/>'
                '<rect x="560" y="150" width="150" height="7" rx="3.5"/>'
                '<rect x="600" y="162" width="90" height="5" rx="2.5"/></g>')
    # far mesas
    mesa = [(-10, 300), (20, 300), (34, 262), (110, 258), (122, 300), (200, 300), (214, 276),
            (262, 274), (270, 300), (600, 300), (612, 250), (690, 246), (704, 300), (740, 300)]
    body.append(f'<polygon points="{points(mesa + [(740, 330), (-10, 330)])}" fill="#7a3a5e" '
                f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    body.append(smooth_band([(-10, 312), (90, 300), (200, 316), (330, 304), (460, 318),
                             (600, 302), (740, 314)], "url(#dune2)", INK))
    # the last pub, right of the mug's starting place (field x 300..379,
    # y 170..269) so that its sign is never hidden behind the mug
    body.append(pub(PUB_LEFT, 332))
    body.append(smooth_band([(-10, 346), (120, 334), (250, 344), (400, 336), (520, 348),
                             (640, 338), (740, 346)], "url(#dune1)", INK))
    body.append(cactus(215, 352, 70, 0.9))
    body.append(cactus(372, 358, 80, 0.9))
    body.append(smooth_band([(-10, 380), (160, 372), (330, 388), (500, 376), (740, 386)],
                            "url(#dune3)", INK))
    # wind ripples in the sand
    for i in range(26):
        x = dice.between(0, WIDTH)
        y = dice.between(352, 416)
        w = dice.between(14, 34)
        body.append(f'<path d="M{num(x)} {num(y)} q{num(w / 2)} -4 {num(w)} 0" stroke="#c27c3e" '
                    f'stroke-width="1.6" fill="none" opacity="0.8"/>')
    body.append(pebbles(dice, 40, 360, 418, ["#b0703a", "#8a5228", "#d49858"]))
    # a skull of some old cow and a sign that points to the pub
    body.append(signpost(290, 402, "PIVO", "#ffe9b0"))
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


PUB_LEFT = 445


def pub(x, base):
    """The last pub on Earth: a low adobe house, a glowing window, a sign."""
    w, h = 170, 86
    top = base - h
    parts = [f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">']
    parts.append(f'<rect x="{x}" y="{top}" width="{w}" height="{h}" fill="url(#wall)"/>')
    parts.append(f'<polygon points="{points([(x - 12, top + 4), (x + w / 2, top - 40), (x + w + 12, top + 4)])}" fill="url(#roof)"/>')
    # chimney with a little smoke
    parts.append(f'<rect x="{x + 122}" y="{top - 46}" width="16" height="30" fill="#7a4a2a"/>')
    parts.append(f'<path d="M{x + 130} {top - 50} q-8 -10 0 -20 q8 -10 0 -20" stroke="#e8d8d8" stroke-width="5" fill="none" opacity="0.6"/>')
    # door and two windows
    parts.append(f'<path d="M{x + 70} {base} L{x + 70} {top + 36} Q{x + 85} {top + 24} {x + 100} {top + 36} L{x + 100} {base} Z" fill="#5a2e12"/>')
    parts.append(f'<circle cx="{x + 94}" cy="{top + 62}" r="2.5" fill="#ffd84a" stroke-width="1.5"/>')
    for wx in (x + 16, x + 122):
        parts.append(f'<rect x="{wx}" y="{top + 34}" width="32" height="28" fill="url(#window)"/>')
        parts.append(f'<path d="M{wx + 16} {top + 34} L{wx + 16} {top + 62} M{wx} {top + 48} L{wx + 32} {top + 48}" stroke-width="2"/>')
    # the sign board
    parts.append(f'<rect x="{x + 22}" y="{top - 4}" width="126" height="26" rx="4" fill="#3a1e0c"/>')
    parts.append("</g>")
    parts.append(f'<text x="{x + 85}" y="{top + 16}" font-family="Comic Neue" font-weight="bold" '
                 f'font-size="20" text-anchor="middle" fill="#ffd84a">HOSPODA</text>')
    # barrel by the door
    bx, by = x + 150, base - 30
    parts.append(f'<g stroke="{INK}" stroke-width="2.5"><rect x="{bx}" y="{by}" width="30" height="32" rx="8" fill="#9a5a2a"/>'
                 f'<path d="M{bx} {by + 9} L{bx + 30} {by + 9} M{bx} {by + 23} L{bx + 30} {by + 23}" stroke="#3a3a3a" stroke-width="3"/></g>')
    # warm light spilling out of the windows
    parts.append(f'<ellipse cx="{x + 85}" cy="{base + 6}" rx="95" ry="10" fill="#ffcf6a" opacity="0.35"/>')
    return "".join(parts) + "\n"


def signpost(x, base, label, board):
    return (f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
            f'<rect x="{x - 3}" y="{base - 60}" width="6" height="60" fill="#7a4a24"/>'
            f'<polygon points="{points([(x - 26, base - 62), (x + 20, base - 62), (x + 32, base - 51), (x + 20, base - 40), (x - 26, base - 40)])}" fill="{board}"/>'
            f'</g><text x="{x - 1}" y="{base - 45}" font-family="Comic Neue" font-weight="bold" '
            f'font-size="15" text-anchor="middle" fill="{INK}">{label}</text>\n')


# ---------------------------------------------------------------- level 2

def level2():
    """The chase goes on: dry steppe by day, a long empty road."""
    dice = Dice(2085_2)
    defs = (linear("sky", [(0, "#2f7fd8"), (0.6, "#7cc0f2"), (1, "#d8f0ff")])
            + linear("far", [(0, "#8aa6c8"), (1, "#a9bfd8")])
            + linear("steppe", [(0, "#d6c36a"), (1, "#b89a42")])
            + linear("near", [(0, "#c8a94e"), (1, "#a07e32")])
            + linear("road", [(0, "#6a6a72"), (1, "#44444c")])
            + radial("sun", [(0, "#ffffff"), (0.3, "#fff6b0"), (1, "#ffe070", 0)]))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    body.append('<circle cx="620" cy="70" r="70" fill="url(#sun)"/>')
    body.append('<circle cx="620" cy="70" r="24" fill="#fff8c8" stroke="#ffd84a" stroke-width="4"/>')
    body.append(cloud(150, 70, 1.1))
    body.append(cloud(390, 110, 0.8))
    body.append(cloud(520, 45, 0.6))
    body.append(cloud(40, 160, 0.5, opacity=0.9))
    # far blue mountains
    far = [(-10, 260), (40, 226), (80, 244), (140, 196), (190, 236), (250, 214), (300, 250),
           (380, 256), (430, 220), (470, 240), (540, 190), (600, 232), (660, 210), (740, 250)]
    body.append(f'<polygon points="{points(far + [(740, 290), (-10, 290)])}" fill="url(#far)" '
                f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    snowcaps = [(140, 196), (540, 190)]
    for cx, cy in snowcaps:
        body.append(f'<polygon points="{points([(cx, cy), (cx + 16, cy + 13), (cx + 6, cy + 10), (cx - 4, cy + 15), (cx - 17, cy + 11)])}" '
                    f'fill="#ffffff" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>')
    # the steppe
    body.append(smooth_band([(-10, 270), (200, 262), (420, 272), (740, 264)], "url(#steppe)", INK))
    # the road, from the horizon to the bottom edge in perspective
    vanish = (395, 268)
    body.append(f'<polygon points="{points([(vanish[0] - 6, vanish[1]), (vanish[0] + 6, vanish[1]), (560, 420), (210, 420)])}" '
                f'fill="url(#road)" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    for i in range(9):
        t0 = (i / 9) ** 1.8
        t1 = ((i + 0.5) / 9) ** 1.8
        y0 = vanish[1] + (420 - vanish[1]) * t0
        y1 = vanish[1] + (420 - vanish[1]) * t1
        x0 = vanish[0] + (385 - vanish[0]) * t0
        x1 = vanish[0] + (385 - vanish[0]) * t1
        w0, w1 = 0.6 + 5 * t0, 0.6 + 5 * t1
        body.append(f'<polygon points="{points([(x0 - w0, y0), (x0 + w0, y0), (x1 + w1, y1), (x1 - w1, y1)])}" fill="#ffe27a"/>')
    # telegraph poles along the road, wires sagging between their tops
    tops = []
    for t in (0.03, 0.1, 0.22, 0.42, 0.72):
        y = vanish[1] + (420 - vanish[1]) * t
        x = vanish[0] + 20 + (680 - vanish[0]) * t
        h = 16 + 200 * t
        tops.append((x, y - h + 4 * t, t))
        body.append(f'<g stroke="{INK}" stroke-width="{num(1 + 2 * t)}"><rect x="{num(x - 1.5 - 2 * t)}" y="{num(y - h)}" '
                    f'width="{num(3 + 4 * t)}" height="{num(h)}" fill="#7a4a24"/>'
                    f'<rect x="{num(x - 6 - 18 * t)}" y="{num(y - h + 4 * t)}" width="{num(12 + 36 * t)}" height="{num(2 + 5 * t)}" fill="#7a4a24"/></g>')
    for side in (-1, 1):
        path = ""
        for (x0, y0, t0), (x1, y1, t1) in zip(tops, tops[1:]):
            a0, a1 = x0 + side * (4 + 14 * t0), x1 + side * (4 + 14 * t1)
            sag = 4 + 30 * t1
            path += f"M{num(a0)} {num(y0)} Q{num((a0 + a1) / 2)} {num((y0 + y1) / 2 + sag)} {num(a1)} {num(y1)} "
        body.append(f'<path d="{path}" stroke="{INK}" stroke-width="1.2" fill="none"/>')
    # the road sign
    body.append(f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
                f'<rect x="168" y="286" width="5" height="58" fill="#9aa0a8"/>'
                f'<rect x="126" y="264" width="90" height="34" rx="4" fill="#1d6fd0"/>'
                f'<rect x="130" y="268" width="82" height="26" rx="3" fill="none" stroke="#ffffff" stroke-width="1.5"/></g>'
                f'<text x="171" y="280" font-family="Comic Neue" font-weight="bold" font-size="11" fill="#fff" text-anchor="middle">HOSPODA</text>'
                f'<text x="171" y="292" font-family="Comic Neue" font-weight="bold" font-size="10" fill="#fff" text-anchor="middle">2085 km</text>')
    # tufts of dry grass and a tumbleweed
    for i in range(70):
        x = dice.between(0, WIDTH)
        y = dice.between(280, 418)
        if 200 + (y - 268) * 0.0 < x < 570 and y > 300:
            road_left = vanish[0] - (vanish[0] - 210) * (y - vanish[1]) / (420 - vanish[1])
            road_right = vanish[0] + (560 - vanish[0]) * (y - vanish[1]) / (420 - vanish[1])
            if road_left - 8 < x < road_right + 8:
                continue
        size = 3 + 12 * (y - 270) / 150
        blades = "".join(f'M{num(x)} {num(y)} q{num(k * size * 0.25)} {num(-size * 0.6)} {num(k * size * 0.5)} {num(-size)} '
                         for k in (-1.4, -0.6, 0, 0.6, 1.4))
        body.append(f'<path d="{blades}" stroke="{dice.pick(["#8a7a2a", "#a89234", "#6e6a24"])}" stroke-width="{num(0.6 + size / 10)}" '
                    f'fill="none" stroke-linecap="round"/>')
    body.append(tumbleweed(600, 384, 22))
    body.append(tumbleweed(300, 300, 8))
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


def tumbleweed(x, y, r):
    dice = Dice(int(x * 7 + y))
    arcs = "".join(
        f'<ellipse cx="{num(x + dice.between(-r * 0.3, r * 0.3))}" cy="{num(y + dice.between(-r * 0.3, r * 0.3))}" '
        f'rx="{num(r * dice.between(0.5, 0.95))}" ry="{num(r * dice.between(0.35, 0.8))}" '
        f'transform="rotate({num(dice.between(0, 180))} {num(x)} {num(y)})"/>'
        for _ in range(9))
    return (f'<ellipse cx="{num(x + 4)}" cy="{num(y + r + 2)}" rx="{num(r)}" ry="{num(r * 0.2)}" fill="#000" opacity="0.2"/>'
            f'<g fill="none" stroke="#7a5a24" stroke-width="{num(max(1, r / 10))}">{arcs}</g>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{INK}" stroke-width="{num(max(1, r / 9))}" stroke-dasharray="{num(r / 2)} {num(r / 4)}"/>\n')


# ---------------------------------------------------------------- level 3

def snowfall(dice, count, opacity=1.0):
    parts = []
    for _ in range(count):
        x = dice.between(0, WIDTH)
        y = dice.between(0, HEIGHT)
        r = dice.between(0.8, 3.2)
        parts.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r)}" fill="#ffffff" '
                     f'fill-opacity="{dice.between(0.55, 1.0) * opacity:.2f}"/>')
    return "".join(parts) + "\n"


def snowflake(x, y, r, colour="#ffffff", width=1.4):
    arms = ""
    for i in range(6):
        a = math.radians(i * 60)
        ex, ey = x + r * math.cos(a), y + r * math.sin(a)
        arms += f"M{num(x)} {num(y)} L{num(ex)} {num(ey)} "
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a)
            arms += f"M{num(mx)} {num(my)} L{num(mx + r * 0.3 * math.cos(b))} {num(my + r * 0.3 * math.sin(b))} "
    return f'<path d="{arms}" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" fill="none"/>\n'


def snowman(x, base):
    return (f'<g stroke="{INK}" stroke-width="2.5">'
            f'<circle cx="{x}" cy="{base - 22}" r="24" fill="#f4f8ff"/>'
            f'<circle cx="{x}" cy="{base - 60}" r="17" fill="#f4f8ff"/>'
            f'<circle cx="{x}" cy="{base - 88}" r="13" fill="#f4f8ff"/>'
            f'<path d="M{x - 16} {base - 62} L{x - 40} {base - 80} M{x - 32} {base - 74} L{x - 38} {base - 66}" fill="none" stroke="#5a3a1e" stroke-width="3"/>'
            f'<path d="M{x + 16} {base - 62} L{x + 38} {base - 76}" fill="none" stroke="#5a3a1e" stroke-width="3"/>'
            f'<rect x="{x + 34}" y="{base - 94}" width="14" height="18" fill="#f4b81e" stroke-width="2"/>'
            f'<path d="M{x + 33} {base - 94} q7 -6 16 0 z" fill="#fffdf2" stroke-width="2"/>'
            f'<polygon points="{points([(x + 2, base - 90), (x + 18, base - 86), (x + 2, base - 83)])}" fill="#ff7a1a" stroke-width="1.5"/>'
            f'<rect x="{x - 12}" y="{base - 112}" width="24" height="16" fill="#2a2a2a"/>'
            f'<rect x="{x - 17}" y="{base - 99}" width="34" height="5" fill="#2a2a2a"/>'
            f'<path d="M{x - 14} {base - 74} Q{x} {base - 68} {x + 14} {base - 74}" fill="none" stroke="#d02020" stroke-width="6"/>'
            f'</g>'
            f'<circle cx="{x - 5}" cy="{base - 92}" r="2" fill="{INK}"/><circle cx="{x + 5}" cy="{base - 92}" r="2" fill="{INK}"/>'
            f'<circle cx="{x}" cy="{base - 60}" r="2.4" fill="{INK}"/><circle cx="{x}" cy="{base - 48}" r="2.4" fill="{INK}"/>\n')


def level3():
    """Winter cold: snowy hills, pines, a frozen pond and falling snow."""
    dice = Dice(2085_3)
    defs = (linear("sky", [(0, "#5a78a8"), (0.55, "#a8c0dc"), (1, "#e4eef8")])
            + linear("snowFar", [(0, "#e8f0fa"), (1, "#c8d6ea")])
            + linear("snowNear", [(0, "#ffffff"), (1, "#d6e2f2")])
            + linear("ice", [(0, "#a8d8f0"), (1, "#6aa8d0")])
            + radial("pale", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)]))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    body.append('<circle cx="250" cy="90" r="60" fill="url(#pale)"/>')
    body.append('<circle cx="250" cy="90" r="20" fill="#f8fbff" opacity="0.9"/>')
    # far snowy mountains
    far = [(-10, 240), (60, 170), (110, 210), (170, 150), (240, 220), (320, 190), (400, 236),
           (470, 164), (540, 220), (610, 178), (680, 226), (740, 196)]
    body.append(f'<polygon points="{points(far + [(740, 300), (-10, 300)])}" fill="#8aa2c4" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    for (x0, y0), (x1, y1), (x2, y2) in zip(far, far[1:], far[2:]):
        if y1 < y0 and y1 < y2:
            body.append(f'<polygon points="{points([(x1, y1), (x1 + (x2 - x1) * 0.35, y1 + (y2 - y1) * 0.35), (x1 + (x2 - x1) * 0.15, y1 + (y2 - y1) * 0.3), (x1 - (x1 - x0) * 0.05, y1 + (y0 - y1) * 0.4), (x1 - (x1 - x0) * 0.35, y1 + (y0 - y1) * 0.35)])}" '
                        f'fill="#f4f8ff" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>')
    body.append(smooth_band([(-10, 262), (120, 246), (260, 268), (420, 250), (580, 266), (740, 248)], "url(#snowFar)", INK))
    for x in (40, 90, 300, 340, 470, 520, 560):
        body.append(pine(x, 272 + (x % 7), 50 + (x % 23), fill="#2a6a4a"))
    # the frozen pond
    body.append('<ellipse cx="330" cy="332" rx="150" ry="26" fill="url(#ice)" stroke="#141414" stroke-width="2.5"/>')
    body.append('<path d="M230 330 L300 324 M360 338 L420 330 M270 340 L330 344" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>')
    body.append(smooth_band([(-10, 350), (120, 330), (200, 356), (170, 420)], "url(#snowNear)", INK))
    body.append(smooth_band([(-10, 376), (180, 362), (380, 378), (560, 360), (740, 372)], "url(#snowNear)", INK))
    body.append(pine(170, 360, 120))
    body.append(pine(610, 356, 140))
    body.append(pine(660, 366, 90))
    body.append(snowman(470, 372))
    # blue shadows in the snow
    for i in range(12):
        x = dice.between(0, WIDTH)
        y = dice.between(382, 414)
        body.append(f'<path d="M{num(x)} {num(y)} q14 -4 28 0" stroke="#b8cae2" stroke-width="2.2" fill="none" stroke-linecap="round"/>')
    body.append(snowfall(dice, 260))
    for _ in range(10):
        body.append(snowflake(dice.between(0, WIDTH), dice.between(0, 300), dice.between(4, 8)))
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


# ---------------------------------------------------------------- level 4

def fog_band(y, height, opacity, dice=None):
    dice = dice or Dice(int(y * 13 + height))
    blobs = []
    x = -60
    while x < WIDTH + 60:
        w = dice.between(90, 200)
        blobs.append(f'<ellipse cx="{num(x)}" cy="{num(y + dice.between(-height * 0.2, height * 0.2))}" '
                     f'rx="{num(w)}" ry="{num(height * dice.between(0.6, 1.0))}"/>')
        x += w * 0.9
    return (f'<g fill="#f2f6fa" opacity="{opacity}" filter="url(#fogBlur)">' + "".join(blobs) + "</g>\n")


def fence(x0, x1, base, colour):
    parts = [f'<g stroke="{INK}" stroke-width="2" stroke-linejoin="round">']
    parts.append(f'<rect x="{x0}" y="{base - 44}" width="{x1 - x0}" height="6" fill="{colour}"/>')
    parts.append(f'<rect x="{x0}" y="{base - 22}" width="{x1 - x0}" height="6" fill="{colour}"/>')
    for x in range(x0 + 4, x1, 30):
        parts.append(f'<polygon points="{points([(x, base), (x, base - 52), (x + 5, base - 58), (x + 10, base - 52), (x + 10, base)])}" fill="{colour}"/>')
    parts.append("</g>")
    # icicles under the rails and frost on the tops
    dice = Dice(x0 * 3 + x1)
    for rail in (base - 38, base - 16):
        x = x0 + 3
        while x < x1 - 3:
            length = dice.between(4, 13)
            parts.append(f'<polygon points="{points([(x - 2.5, rail), (x + 2.5, rail), (x, rail + length)])}" fill="#e8f6ff" stroke="#7aa0c0" stroke-width="0.8"/>')
            x += dice.between(5, 10)
    parts.append(f'<path d="M{x0} {base - 44} L{x1} {base - 44} M{x0} {base - 22} L{x1} {base - 22}" stroke="#ffffff" stroke-width="2.5"/>')
    return "".join(parts) + "\n"


def lamp(x, base):
    """An old street lamp, its warm light blurred by the fog."""
    return (f'<circle cx="{x}" cy="{base - 150}" r="60" fill="#ffd890" opacity="0.45" filter="url(#fogBlur)"/>'
            f'<g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">'
            f'<rect x="{x - 4}" y="{base - 140}" width="8" height="140" fill="#2e3440"/>'
            f'<rect x="{x - 10}" y="{base - 12}" width="20" height="12" fill="#2e3440"/>'
            f'<polygon points="{points([(x - 14, base - 140), (x + 14, base - 140), (x + 10, base - 166), (x - 10, base - 166)])}" fill="#ffe6a0"/>'
            f'<polygon points="{points([(x - 16, base - 166), (x + 16, base - 166), (x, base - 180)])}" fill="#2e3440"/>'
            f'</g>'
            f'<path d="M{x - 14} {base - 140} L{x + 14} {base - 140}" stroke="#ffffff" stroke-width="3"/>'
            f'<path d="M{x - 16} {base - 166} L{x + 16} {base - 166}" stroke="#ffffff" stroke-width="2"/>\n')


def level4():
    """Fog and frost: layers of mist, frozen trees, hoarfrost on everything."""
    dice = Dice(2085_4)
    defs = (linear("sky", [(0, "#8c9aaa"), (0.5, "#b9c4d0"), (1, "#dfe6ec")])
            + linear("frost", [(0, "#dce8f2"), (1, "#b4c6d8")])
            + linear("frostNear", [(0, "#eef4fa"), (1, "#c8d8e8")])
            + blur("fogBlur", 12)
            + blur("farBlur", 2.5))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    body.append('<circle cx="520" cy="96" r="30" fill="#f4f2e8" opacity="0.55" filter="url(#farBlur)"/>')
    # three rows of trees, each deeper in the fog
    rows = [(268, 60, "#9aa6b4", 2.0, 8), (300, 110, "#76828f", 3.0, 6), (350, 200, "#3a4450", 7.0, 4)]
    for index, (base, height, colour, width, count) in enumerate(rows):
        body.append(smooth_band([(-10, base + 6), (200, base - 6), (420, base + 8), (740, base - 4)],
                                "#c9d4de" if index == 0 else "url(#frost)", None))
        for i in range(count):
            x = (i + 0.5) * WIDTH / count + dice.between(-30, 30)
            if index == 2 and (x < 170 or 600 < x):
                x = 330 + dice.between(-140, 200)
            body.append(bare_tree(x, base + 4, height * dice.between(0.8, 1.1), colour, width,
                                  seed=int(x) + index * 1000))
        body.append(fog_band(base - height * 0.2, 34, 0.75))
    body.append(smooth_band([(-10, 372), (160, 360), (360, 376), (560, 362), (740, 370)], "url(#frostNear)", INK))
    body.append(fence(200, 440, 378, "#6a5a4a"))
    body.append(lamp(560, 382))
    # hoarfrost crystals on the ground
    for _ in range(70):
        x = dice.between(0, WIDTH)
        y = dice.between(372, 418)
        body.append(snowflake(x, y, dice.between(1.5, 4.0), "#ffffff", 1.0))
    for _ in range(22):
        x = dice.between(0, WIDTH)
        y = dice.between(376, 416)
        blades = "".join(f'M{num(x + k * 3)} {num(y)} l{num(k * 2)} -{num(10 + abs(k) * 2)} ' for k in (-1, 0, 1))
        body.append(f'<path d="{blades}" stroke="#8aa0b6" stroke-width="2" fill="none" stroke-linecap="round"/>'
                    f'<path d="{blades}" stroke="#ffffff" stroke-width="0.8" fill="none" stroke-linecap="round"/>')
    body.append(fog_band(396, 20, 0.5))
    # frost creeping in from the top corners
    for corner_x, direction in ((0, 1), (WIDTH, -1)):
        for _ in range(7):
            x = corner_x + direction * dice.between(0, 70)
            y = dice.between(0, 60)
            body.append(snowflake(x, y, dice.between(5, 11), "#ffffff", 1.3))
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


# ---------------------------------------------------------------- level 5

def level5():
    """A starry night on the left turning into a blazing sun on the right."""
    dice = Dice(2085_5)
    defs = (linear("sky", [(0, "#060b2a"), (0.3, "#14205a"), (0.55, "#7a3a7a"), (0.75, "#ff7a2a"),
                           (1, "#ffd23a")], 0, 0, 1, 0)
            + linear("skyDown", [(0, "#000000", 0.35), (0.7, "#000000", 0), (1, "#ffffff", 0.12)])
            + radial("blaze", [(0, "#ffffff"), (0.18, "#fff4a0"), (0.45, "#ffb020", 0.7), (1, "#ff6a00", 0)])
            + linear("dunes", [(0, "#2a2350"), (0.45, "#6a3a5a"), (0.75, "#d8703a"), (1, "#f0a040")], 0, 0, 1, 0)
            + linear("dunesNear", [(0, "#1a1638"), (0.45, "#4e2c48"), (0.75, "#b8582a"), (1, "#e08a30")], 0, 0, 1, 0)
            + blur("glow", 4))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>',
            f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#skyDown)"/>']
    body.append(starfield(dice, 230, 0, 0, WIDTH, 330, largest=2.2,
                          fade=lambda x, y: max(0.0, min(1.0, (430 - x) / 220))))
    # a crescent moon
    body.append('<circle cx="110" cy="82" r="30" fill="#fff6c8" stroke="#141414" stroke-width="2.5"/>'
                '<circle cx="124" cy="72" r="27" fill="#0a1238"/>')
    # a shooting star
    body.append('<path d="M250 40 L318 70" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
                '<polygon points="' + star(250, 40, 7, 3) + '" fill="#fff6c8"/>')
    # the blazing sun with long rays
    sx, sy = 640, 150
    body.append(f'<circle cx="{sx}" cy="{sy}" r="230" fill="url(#blaze)"/>')
    rays = []
    for i in range(24):
        a = math.radians(i * 15 + 4)
        r0, r1 = 64, (130 if i % 2 else 100)
        w = math.radians(3.2)
        rays.append(points([(sx + r0 * math.cos(a - w), sy + r0 * math.sin(a - w)),
                            (sx + r1 * math.cos(a), sy + r1 * math.sin(a)),
                            (sx + r0 * math.cos(a + w), sy + r0 * math.sin(a + w))]))
    body.append('<g fill="#ffe860" stroke="#ff9a1a" stroke-width="2" stroke-linejoin="round">'
                + "".join(f'<polygon points="{r}"/>' for r in rays) + "</g>")
    body.append(f'<circle cx="{sx}" cy="{sy}" r="56" fill="#fff27a" stroke="#ff8a00" stroke-width="5"/>')
    body.append(f'<circle cx="{sx - 14}" cy="{sy - 14}" r="20" fill="#ffffff" opacity="0.6" filter="url(#glow)"/>')
    # heat shimmer lines under the sun
    for i in range(6):
        y = 250 + i * 10
        body.append(f'<path d="M{500 + i * 6} {y} q15 -5 30 0 t30 0 t30 0 t30 0" stroke="#fff2b0" stroke-width="2" fill="none" opacity="0.45"/>')
    body.append(smooth_band([(-10, 318), (140, 292), (300, 320), (460, 296), (620, 318), (740, 300)], "url(#dunes)", INK))
    # a lone cactus silhouette against the night, a sun-baked one in the day
    body.append(cactus(250, 330, 80, 0.8, fill="#1a2a3a", shade="#0e1824"))
    body.append(cactus(520, 338, 90, 0.85, fill="#4a8a2a", shade="#2a5a1a"))
    body.append(smooth_band([(-10, 370), (180, 352), (360, 372), (540, 356), (740, 368)], "url(#dunesNear)", INK))
    # glints in the sand: cold on the left, hot on the right
    for _ in range(60):
        x = dice.between(0, WIDTH)
        y = dice.between(372, 418)
        colour = "#8aa0ff" if x < 330 else "#ffe08a"
        body.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(dice.between(0.8, 1.8))}" fill="{colour}" opacity="0.8"/>')
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


# ---------------------------------------------------------------- level 6

def lightning(x, y, length, dice, width=4):
    pts = [(x, y)]
    while pts[-1][1] < y + length:
        px, py = pts[-1]
        pts.append((px + dice.between(-22, 22), py + dice.between(16, 34)))
    path = "M" + " L".join(f"{num(a)} {num(b)}" for a, b in pts)
    # one fork
    fx, fy = pts[len(pts) // 2]
    fork = f"M{num(fx)} {num(fy)} L{num(fx + 26)} {num(fy + 24)} L{num(fx + 18)} {num(fy + 46)} L{num(fx + 40)} {num(fy + 70)}"
    return (f'<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="{path} {fork}" stroke="#ff9aa0" stroke-width="{width * 4}" opacity="0.5" filter="url(#glow)"/>'
            f'<path d="{path} {fork}" stroke="#fff8e0" stroke-width="{width}"/></g>\n')


def saucer(x, y, scale=1.0):
    s = scale
    return (f'<g transform="translate({x} {y}) scale({s})">'
            f'<polygon points="-34,16 34,16 70,150 -70,150" fill="#8aff6a" opacity="0.22"/>'
            f'<g stroke="{INK}" stroke-width="3" stroke-linejoin="round">'
            f'<path d="M-24 -4 Q-22 -30 0 -30 Q22 -30 24 -4 Z" fill="#bff0ff" opacity="0.9"/>'
            f'<ellipse cx="0" cy="4" rx="58" ry="15" fill="#9aa4b4"/>'
            f'<ellipse cx="0" cy="0" rx="40" ry="8" fill="#c8d0dc" stroke-width="2"/>'
            f'<circle cx="-20" cy="-16" r="6" fill="#7ed957" stroke-width="2"/>'
            f'</g>'
            + "".join(f'<circle cx="{dx}" cy="8" r="3.5" fill="{c}" stroke="{INK}" stroke-width="1.5"/>'
                      for dx, c in ((-42, "#ff4a4a"), (-21, "#ffe24a"), (0, "#7aff6a"), (21, "#ffe24a"), (42, "#ff4a4a")))
            + "</g>\n")


def level6():
    """The final showdown: a dark red sky, lightning, crags and the goblin's saucer."""
    dice = Dice(2085_6)
    defs = (linear("sky", [(0, "#0c0204"), (0.45, "#4a0a10"), (0.8, "#a0201a"), (1, "#e0582a")])
            + linear("crag", [(0, "#2a1216"), (1, "#120609")])
            + linear("cragFar", [(0, "#5a1a1e"), (1, "#3a0e12")])
            + linear("rock", [(0, "#3a1a18"), (1, "#1a0a08")])
            + radial("lava", [(0, "#fff0a0"), (0.4, "#ff9a2a"), (1, "#d02a0a", 0)])
            + blur("glow", 5)
            + blur("haze", 10))
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>']
    # heavy storm clouds with red rims
    for i in range(9):
        x = i * 90 + dice.between(-20, 20)
        y = dice.between(10, 80)
        body.append(levels_cloud_dark(x, y, dice.between(0.9, 1.5)))
    body.append(lightning(180, 60, 220, dice, 4))
    body.append(lightning(560, 40, 180, dice, 3))
    body.append(lightning(400, 80, 90, dice, 2))
    body.append(saucer(330, 120, 0.9))
    # far crags
    far = [(-10, 300), (30, 250), (60, 270), (100, 200), (130, 260), (180, 236), (230, 280),
           (300, 246), (350, 290), (420, 230), (470, 270), (520, 214), (560, 262), (620, 226),
           (680, 276), (740, 240)]
    body.append(f'<polygon points="{points(far + [(740, 330), (-10, 330)])}" fill="url(#cragFar)" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    body.append('<ellipse cx="365" cy="318" rx="300" ry="30" fill="#ff5a1a" opacity="0.35" filter="url(#haze)"/>')
    # near crags framing the duel
    body.append(f'<polygon points="{points([(-10, 420), (-10, 220), (20, 190), (40, 240), (70, 262), (90, 330), (130, 350), (150, 420)])}" fill="url(#crag)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    body.append(f'<polygon points="{points([(740, 420), (740, 200), (720, 176), (696, 230), (664, 250), (640, 330), (600, 356), (590, 420)])}" fill="url(#crag)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    # cracked ground with lava glowing inside
    body.append(smooth_band([(-10, 366), (150, 356), (320, 370), (500, 356), (740, 366)], "url(#rock)", INK, 3))
    cracks = [[(60, 372), (110, 386), (150, 380), (200, 400), (260, 396)],
              [(300, 372), (330, 392), (390, 388), (420, 410)],
              [(470, 366), (500, 380), (560, 378), (600, 398), (680, 402)],
              [(110, 386), (120, 414)], [(560, 378), (580, 360)]]
    for crack in cracks:
        line = "M" + " L".join(f"{x} {y}" for x, y in crack)
        body.append(f'<path d="{line}" stroke="#ff6a1a" stroke-width="9" fill="none" opacity="0.6" filter="url(#glow)"/>'
                    f'<path d="{line}" stroke="#ffd24a" stroke-width="3" fill="none" stroke-linejoin="round"/>')
    # the broken sign of the last pub, lying in the dust
    body.append(f'<g transform="rotate(-14 470 394)" stroke="{INK}" stroke-width="2.5">'
                f'<rect x="420" y="382" width="100" height="22" rx="3" fill="#3a1e0c"/>'
                f'<text x="470" y="399" font-family="Comic Neue" font-weight="bold" font-size="16" text-anchor="middle" fill="#c8a040" stroke="none">HOSPODA</text></g>')
    # embers rising
    for _ in range(50):
        x = dice.between(0, WIDTH)
        y = dice.between(150, 410)
        body.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(dice.between(0.8, 2.2))}" fill="#ffb04a" opacity="{dice.between(0.4, 0.95):.2f}"/>')
    return document(WIDTH, HEIGHT, "\n".join(body), defs)


def levels_cloud_dark(x, y, scale):
    return cloud(x, y, scale, fill="#3a1018", shade="#240810", outline="#8a2020")
