# SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Turning SVG text into the game's files with rsvg-convert and ImageMagick."""

import os
import subprocess

CONVERT = os.environ.get("CONVERT", "convert")
RSVG = os.environ.get("RSVG_CONVERT", "rsvg-convert")
JPEG_QUALITY = 90
# The level pictures meet at the strips' edges: finer quantisation keeps the
# two pictures' compression noise from drawing a line there.
SCENE_QUALITY = 95


class Renderer:
    def __init__(self, work_dir):
        self.work_dir = work_dir
        os.makedirs(work_dir, exist_ok=True)

    def png(self, name, svg_text):
        """Renders SVG text to a PNG (with alpha) in the work folder; returns its path."""
        svg_path = os.path.join(self.work_dir, name + ".svg")
        png_path = os.path.join(self.work_dir, name + ".png")
        with open(svg_path, "w", encoding="utf-8") as handle:
            handle.write(svg_text)
        subprocess.run([RSVG, "--format=png", "-o", png_path, svg_path], check=True)
        return png_path

    def jpeg(self, png_path, out_path, background="#000000", quality=JPEG_QUALITY):
        """A baseline, 8-bit, three-component JPEG without metadata."""
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        subprocess.run([CONVERT, png_path, "-background", background, "-alpha", "remove",
                        "-alpha", "off", "-type", "TrueColor", "-colorspace", "sRGB",
                        "-strip", "-interlace", "none", "-sampling-factor", "1x1",
                        "-quality", str(quality), "jpeg:" + out_path], check=True)

    def gif(self, png_path, out_path):
        """A single-frame GIF whose background is one transparent colour."""
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        subprocess.run([CONVERT, png_path, "-channel", "A", "-threshold", "50%", "+channel",
                        "+dither", "-colors", "255", "-strip", "gif:" + out_path], check=True)

    def png_file(self, png_path, out_path, size=None):
        """A clean PNG copy (no time stamps), optionally scaled."""
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        args = [CONVERT, png_path]
        if size:
            args += ["-resize", f"{size}x{size}"]
        args += ["-strip", "-define", "png:exclude-chunks=date,time", "png32:" + out_path]
        subprocess.run(args, check=True)

    def crop(self, png_path, out_path, width, height, left, top):
        subprocess.run([CONVERT, png_path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                        out_path], check=True)

    def overlay(self, under_path, over_path, out_path):
        """over_path laid on under_path at the top-left corner (same size)."""
        subprocess.run([CONVERT, under_path, over_path, "-compose", "over", "-composite",
                        out_path], check=True)
