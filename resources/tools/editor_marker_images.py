#!/usr/bin/env python3
"""Draws bitmap 182 of Pelmira: the C code editor's marker and list images, 16 pixels wide each, on pure red,
the colour the editor masks out.

Image 0 is the bookmark, 3 an element of the PLC (the X, Y and M entries of the scope lists), 7 a structure
member; the others are plain marks for further marker kinds.

    resources/tools/editor_marker_images.py resources/pelmira/bitmaps
"""
import sys
from pathlib import Path

from toolbar_images import BLUE, CYAN, DARK, GREEN, NAVY, WHITE, YELLOW, BROWN, Glyph, write_png

MASK = (255, 0, 0)
PURPLE = (128, 0, 160)
MAROON = (150, 0, 40)


def bookmark(g):
    g.box(3, 3, 12, 11, CYAN, NAVY)


def breakpoint_mark(g):
    g.disc(7, 7, 5, MAROON)


def current_line(g):
    g.arrow(13, 7, "right", YELLOW, 10)


def element(g):
    g.box(2, 4, 13, 10, GREEN, DARK)
    g.fill(5, 6, 10, 8, WHITE)


def function_mark(g):
    g.box(4, 2, 11, 12, BROWN, DARK)


def variable_mark(g):
    g.box(3, 5, 12, 9, BLUE, NAVY)


def type_mark(g):
    g.box(2, 2, 8, 8, YELLOW, DARK)
    g.box(7, 6, 13, 12, YELLOW, DARK)


def member(g):
    g.box(4, 3, 11, 11, PURPLE, DARK)
    g.fill(6, 5, 9, 9, WHITE)


GLYPHS = [bookmark, breakpoint_mark, current_line, element, function_mark, variable_mark, type_mark, member]


def main(folder):
    rows = [[MASK] * (16 * len(GLYPHS)) for _ in range(Glyph.H)]
    for i, draw in enumerate(GLYPHS):
        g = Glyph()
        draw(g)
        for y in range(Glyph.H):
            for x in range(Glyph.W):
                pixel = g.px[y][x]
                # The toolbar glyphs are drawn on magenta; here red is the mask.
                rows[y][i * 16 + x] = MASK if pixel == (255, 0, 255) else pixel
    Path(folder).mkdir(parents=True, exist_ok=True)
    write_png(Path(folder) / "182.png", rows)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/pelmira/bitmaps")
