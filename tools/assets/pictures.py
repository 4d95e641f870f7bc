# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws every picture of the game: levels, strips, sprites, menu, custom set,
bonus pictures and the program icon. Run by tools/make-assets.sh."""

import os
import shutil
import sys

import bonus
import characters
import levels
import menu
import seaside
import svgkit
from render import SCENE_QUALITY, Renderer


def strip_from(renderer, wide, left, figure_svg, name):
    """A 100 x 420 strip cut from the rendered background drawing at column
    left, with the character laid over it; returns the PNG's path."""
    cut = os.path.join(renderer.work_dir, name + "-cut.png")
    renderer.crop(wide, cut, characters.STRIP_WIDTH, characters.STRIP_HEIGHT, left, 0)
    out = os.path.join(renderer.work_dir, name + ".png")
    renderer.overlay(cut, renderer.png(name + "-figure", figure_svg), out)
    return out


def make_levels(renderer, root):
    for level in range(1, 7):
        background = getattr(levels, f"level{level}")()
        folder = os.path.join(root, "img", f"level{level}")
        wide = renderer.png(f"level{level}-wide", background)
        crop = renderer.work_dir + f"/level{level}-field.png"
        renderer.crop(wide, crop, 680, 420, 0, 0)
        renderer.jpeg(crop, os.path.join(folder, "Pozadi.jpg"), quality=SCENE_QUALITY)
        villain = strip_from(renderer, wide, characters.VILLAIN_LEFT, characters.villain_figure(level),
                             f"level{level}-villain")
        renderer.jpeg(villain, os.path.join(folder, "Vodnak.jpg"), quality=SCENE_QUALITY)
        hero = strip_from(renderer, wide, characters.HERO_LEFT, characters.hero_figure(level),
                          f"level{level}-hero")
        renderer.jpeg(hero, os.path.join(folder, "Bumbal.jpg"), quality=SCENE_QUALITY)


def read_svg(name):
    with open(os.path.join(svgkit.SVG_DIR, name), encoding="utf-8") as handle:
        return handle.read()


def make_sprites(renderer, root):
    """The flying drink and the mug: GIFs with a transparent background.
    The game also looks for the drink as Pito.jpg: the same GIF bytes."""
    pito = renderer.png("pito", read_svg("pito.svg"))
    renderer.gif(pito, os.path.join(root, "img", "Pito.gif"))
    shutil.copyfile(os.path.join(root, "img", "Pito.gif"), os.path.join(root, "img", "Pito.jpg"))
    tuplak = renderer.png("tuplak", read_svg("tuplak.svg"))
    renderer.gif(tuplak, os.path.join(root, "img", "Tuplak.gif"))


def make_custom_set(renderer, root):
    """img/vlastni: an example of a player's own set, every picture different.
    The drink and the mug are GIF data under .jpg names, as the game accepts."""
    folder = os.path.join(root, "img", "vlastni")
    background = seaside.seaside()
    wide = renderer.png("vlastni-wide", background)
    field = os.path.join(renderer.work_dir, "vlastni-field.png")
    renderer.crop(wide, field, 680, 420, 0, 0)
    renderer.jpeg(field, os.path.join(folder, "pozadi.jpg"), quality=SCENE_QUALITY)
    villain = strip_from(renderer, wide, characters.VILLAIN_LEFT,
                         characters.custom_figure("robot.svg", characters.VILLAIN_FIGURE), "vlastni-villain")
    renderer.jpeg(villain, os.path.join(folder, "vodnak.jpg"), quality=SCENE_QUALITY)
    hero = strip_from(renderer, wide, characters.HERO_LEFT,
                      characters.custom_figure("namornik.svg", characters.HERO_FIGURE), "vlastni-hero")
    renderer.jpeg(hero, os.path.join(folder, "bumbal.jpg"), quality=SCENE_QUALITY)
    renderer.gif(renderer.png("vlastni-pito", read_svg("plechovka.svg")), os.path.join(folder, "pito.jpg"))
    renderer.gif(renderer.png("vlastni-tuplak", read_svg("sklenka.svg")), os.path.join(folder, "tuplak.jpg"))


def make_bonus_pictures(renderer, root):
    for level in range(1, 6):
        png = renderer.png(f"bonus{level}", bonus.bonus(level))
        renderer.jpeg(png, os.path.join(root, "resources", f"bonus{level}.jpg"))


def make_menu(renderer, root):
    renderer.jpeg(renderer.png("menu", menu.menu()), os.path.join(root, "img", "menu.jpg"))


def main():
    root = sys.argv[1]
    work = sys.argv[2]
    renderer = Renderer(work)
    only = sys.argv[3:] or ["levels"]
    if "levels" in only:
        make_levels(renderer, root)
    if "custom" in only:
        make_custom_set(renderer, root)
    if "bonus" in only:
        make_bonus_pictures(renderer, root)
    if "menu" in only:
        make_menu(renderer, root)
    if "sprites" in only:
        make_sprites(renderer, root)


if __name__ == "__main__":
    main()
