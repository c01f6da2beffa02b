#!/usr/bin/env python3
"""Draws bitmap 153, the project tree's strip of 32 images of 16 x 16, on red, the colour that becomes
transparent. It reuses the glyph drawing of toolbar_images.py.

    resources/tools/tree_images.py resources/pelmira/bitmaps
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolbar_images as t  # noqa: E402

TREE_KEY = (255, 0, 0)
ORANGE = (230, 120, 0)


class TreeGlyph(t.Glyph):
    H = 16


def folder(g, colour=t.YELLOW):
    g.box(1, 3, 6, 5, colour, t.BROWN)
    g.box(1, 5, 14, 13, colour, t.BROWN)


def sheet(g):
    g.box(3, 1, 12, 14, t.WHITE)


def lock(g):
    g.box(9, 10, 15, 15, t.YELLOW, t.BLACK)
    g.frame(10, 7, 14, 10, t.BLACK)


def project(g):
    g.box(1, 2, 14, 13, t.CYAN, t.NAVY)
    g.fill(2, 3, 13, 4, t.NAVY)


def unit(g):
    sheet(g)
    g.line(5, 4, 5, 11, t.BLUE)
    g.line(10, 4, 10, 11, t.BLUE)
    g.line(5, 7, 10, 7, t.BLUE)


def protected_unit(g):
    unit(g)
    lock(g)


def device(g):
    g.box(2, 3, 13, 12, t.LIGHT, t.DARK)
    for x in (4, 7, 10):
        g.fill(x, 5, x + 1, 6, t.GREEN)
    g.line(4, 9, 11, 9, t.DARK)


def table(g):
    g.box(1, 2, 14, 13, t.WHITE, t.DARK)
    for y in (5, 8, 11):
        g.line(2, y, 13, y, t.GREY)
    g.line(6, 3, 6, 12, t.GREY)


def instruction(g):
    g.line(1, 8, 4, 8, t.BLACK)
    g.line(5, 4, 5, 12, t.BLACK)
    g.line(10, 4, 10, 12, t.BLACK)
    g.line(11, 8, 14, 8, t.BLACK)


def settings(g):
    folder(g)
    g.ring(9, 9, 3, t.DARK)


def page(g):
    sheet(g)
    g.ring(8, 8, 3, t.DARK)
    g.dot(8, 8, t.DARK)


def source(g):
    sheet(g)
    g.text(6, 5, "C", t.BLUE)


def header(g):
    sheet(g)
    g.text(6, 5, "C", t.GREEN)
    g.line(5, 11, 10, 11, t.GREEN)


def user_folder(g):
    folder(g, ORANGE)


def usage(g):
    g.box(1, 2, 14, 13, t.WHITE, t.DARK)
    g.fill(3, 4, 5, 6, t.GREEN)
    g.fill(7, 4, 9, 6, t.RED)
    g.fill(11, 4, 12, 6, t.YELLOW)
    g.fill(3, 8, 5, 10, t.YELLOW)
    g.fill(7, 8, 9, 10, t.GREEN)
    g.fill(11, 8, 12, 10, t.GREEN)


def user_instruction(g):
    g.box(3, 3, 12, 12, t.WHITE, ORANGE)
    g.text(5, 5, "C", ORANGE)


def protected_user_instruction(g):
    user_instruction(g)
    lock(g)


def spare(g):
    sheet(g)


# Image index: glyph, as the tree's items use them.
IMAGES = {0: project, 1: folder, 2: folder, 3: folder, 5: unit, 6: settings, 7: device, 8: table,
          9: instruction, 19: folder, 20: page, 22: user_folder, 25: source, 26: header, 27: user_folder,
          28: usage, 29: user_instruction, 30: protected_user_instruction, 31: protected_unit}
COUNT = 32


def main(folder_path):
    rows = [[TREE_KEY] * (16 * COUNT) for _ in range(16)]
    for index in range(COUNT):
        glyph = TreeGlyph()
        IMAGES.get(index, spare)(glyph)
        for y, row in enumerate(glyph.px):
            for x, colour in enumerate(row):
                rows[y][16 * index + x] = TREE_KEY if colour == t.KEY else colour
    out = Path(folder_path)
    out.mkdir(parents=True, exist_ok=True)
    t.write_png(out / "153.png", rows)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/pelmira/bitmaps")
