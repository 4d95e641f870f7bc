# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Pictures for looking at the results, not shipped: every level as the game
shows it (background 50 px left of the field, villain strip at x 0, hero strip
at x 580, the mug and a few drinks in flight) and a contact sheet of all the
pictures.

    python3 tools/assets/preview.py [OUTPUT_FOLDER]   (default /tmp/vodnak2-preview)
"""

import os
import subprocess
import sys

from render import CONVERT

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def scene(out, background, villain, hero, mug, drink):
    args = [CONVERT, "-size", "680x420", "xc:black",
            background, "-geometry", "-50+0", "-composite",
            villain, "-geometry", "+0+0", "-composite",
            hero, "-geometry", "+580+0", "-composite",
            mug, "-geometry", "+300+170", "-composite"]
    for x, y in ((110, 120), (230, 250), (420, 90)):
        args += [drink, "-geometry", f"+{x}+{y}", "-composite"]
    subprocess.run(args + [out], check=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/vodnak2-preview"
    os.makedirs(out, exist_ok=True)
    img = os.path.join(ROOT, "img")
    scenes = []
    for level in range(1, 7):
        folder = os.path.join(img, f"level{level}")
        path = os.path.join(out, f"scene{level}.png")
        scene(path, os.path.join(folder, "Pozadi.jpg"), os.path.join(folder, "Vodnak.jpg"),
              os.path.join(folder, "Bumbal.jpg"), os.path.join(img, "Tuplak.gif"),
              os.path.join(img, "Pito.gif"))
        scenes.append(path)
    custom = os.path.join(img, "vlastni")
    if os.path.exists(os.path.join(custom, "pozadi.jpg")):
        path = os.path.join(out, "scene-vlastni.png")
        scene(path, os.path.join(custom, "pozadi.jpg"), os.path.join(custom, "vodnak.jpg"),
              os.path.join(custom, "bumbal.jpg"), "gif:" + os.path.join(custom, "tuplak.jpg"),
              "gif:" + os.path.join(custom, "pito.jpg"))
        scenes.append(path)
    # the contact sheet: everything, labelled, on a grey checker so transparency shows
    pictures = [os.path.join(img, "menu.jpg")] + scenes
    resources = os.path.join(ROOT, "resources")
    pictures += [os.path.join(resources, f"bonus{i}.jpg") for i in range(1, 6)]
    small = [os.path.join(img, "Pito.gif"), os.path.join(img, "Tuplak.gif"),
             "gif:" + os.path.join(custom, "pito.jpg"), "gif:" + os.path.join(custom, "tuplak.jpg"),
             os.path.join(resources, "crterc.png"), os.path.join(resources, "vodnak2.ico"),
             os.path.join(resources, "vodnak2-48.png")]
    present = [p for p in pictures if os.path.exists(p.split(":", 1)[-1])]
    subprocess.run([CONVERT, "-background", "#505050", "-fill", "white", "-font", "DejaVu-Sans",
                    "-pointsize", "12"]
                   + [item for p in present for item in ("-label", os.path.basename(p), p)]
                   + ["-resize", "680x420>", "miff:-"], check=True,
                   stdout=open(os.path.join(out, "all.miff"), "wb"))
    subprocess.run(["montage", os.path.join(out, "all.miff"), "-tile", "3x", "-geometry",
                    "+6+6", "-background", "#303030", "-fill", "white",
                    os.path.join(out, "contact-sheet.png")], check=True)
    present_small = [p for p in small if os.path.exists(p.split(":", 1)[-1])]
    if present_small:
        subprocess.run(["montage", "-background", "#6a8aa8"]
                       + [item for p in present_small for item in ("-label", os.path.basename(p.split(":", 1)[-1]), p + ("[0]" if p.endswith(".ico") else ""))]
                       + ["-filter", "point", "-resize", "400%", "-tile", "x1", "-geometry", "+8+8",
                          os.path.join(out, "sprites.png")], check=True)
    os.remove(os.path.join(out, "all.miff"))
    print(f"previews in {out}")


if __name__ == "__main__":
    main()
