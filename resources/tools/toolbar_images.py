#!/usr/bin/env python3
"""Draws the toolbar image strips of Pelmira (and the bar image strip 147) as PNG files.

Each glyph is 16 pixels wide and drawn within 15 rows, on magenta, the colour that becomes transparent.
Normal strips are slightly muted; hot strips show the same glyphs in full colour.

    resources/tools/toolbar_images.py resources/pelmira/bitmaps
"""
import struct
import sys
import zlib
from pathlib import Path

KEY = (255, 0, 255)
BLACK = (0, 0, 0)
DARK = (64, 64, 64)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
WHITE = (255, 255, 255)
BLUE = (0, 64, 200)
NAVY = (0, 0, 128)
GREEN = (0, 150, 0)
RED = (210, 0, 0)
YELLOW = (240, 200, 40)
BROWN = (150, 100, 40)
CYAN = (0, 160, 200)

# A 3 x 5 pixel font for the few letters the glyphs carry.
FONT = {
    "A": ["010", "101", "111", "101", "101"],
    "C": ["011", "100", "100", "100", "011"],
    "N": ["101", "111", "111", "111", "101"],
    "P": ["110", "101", "110", "100", "100"],
    "S": ["011", "100", "010", "001", "110"],
    "T": ["111", "010", "010", "010", "010"],
    "?": ["110", "001", "010", "000", "010"],
}


class Glyph:
    """One 16 x 15 image; drawing outside it is clipped."""

    W, H = 16, 15

    def __init__(self):
        self.px = [[KEY] * self.W for _ in range(self.H)]

    def dot(self, x, y, c):
        if 0 <= x < self.W and 0 <= y < self.H:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def box(self, x0, y0, x1, y1, inside, border=BLACK):
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, border)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r // 2:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if (r - 1) ** 2 + (r - 1) // 2 < d <= r * r + r // 2:
                    self.dot(x, y, c)

    def text(self, x, y, letters, c):
        for letter in letters:
            for row, bits in enumerate(FONT[letter]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.dot(x + col, y + row, c)
            x += 4

    def arrow(self, x, y, direction, c, length=6):
        """A filled arrow whose tip is at (x, y), pointing "left", "right", "up" or "down"."""
        step = {"left": (1, 0), "right": (-1, 0), "up": (0, 1), "down": (0, -1)}[direction]
        for i in range(3):
            bx, by = x + step[0] * i, y + step[1] * i
            if step[0]:
                self.line(bx, by - i, bx, by + i, c)
            else:
                self.line(bx - i, by, bx + i, by, c)
        self.line(x + step[0] * 3, y + step[1] * 3, x + step[0] * length, y + step[1] * length, c)
        self.line(x + step[0] * 3 + step[1], y + step[1] * 3 + step[0], x + step[0] * length + step[1],
                  y + step[1] * length + step[0], c)


# Glyphs of the commands, by command id.

def page(g, x0=3, y0=1, x1=12, y1=13):
    g.box(x0, y0, x1, y1, WHITE)


def g_new(g):
    page(g)
    g.fill(10, 1, 12, 3, KEY)
    g.line(10, 1, 10, 3, BLACK)
    g.line(10, 3, 12, 3, BLACK)
    g.line(10, 1, 12, 3, BLACK)
    g.line(5, 6, 10, 6, GREY)
    g.line(5, 8, 10, 8, GREY)
    g.line(5, 10, 10, 10, GREY)


def g_open(g):
    g.box(1, 3, 6, 5, YELLOW, BROWN)
    g.box(1, 5, 14, 13, YELLOW, BROWN)
    g.line(2, 6, 13, 6, WHITE)


def g_save(g):
    g.box(1, 1, 14, 13, BLUE, NAVY)
    g.fill(4, 2, 11, 6, WHITE)
    g.fill(5, 9, 10, 13, LIGHT)
    g.fill(8, 10, 9, 12, NAVY)


def g_cut(g):
    g.line(5, 1, 9, 9, DARK)
    g.line(10, 1, 6, 9, DARK)
    g.ring(4, 11, 2, RED)
    g.ring(11, 11, 2, RED)


def g_copy(g):
    page(g, 1, 1, 9, 10)
    g.line(3, 4, 7, 4, GREY)
    page(g, 6, 4, 14, 14)
    g.line(8, 7, 12, 7, GREY)
    g.line(8, 9, 12, 9, GREY)
    g.line(8, 11, 12, 11, GREY)


def g_paste(g):
    g.box(1, 2, 11, 13, BROWN, DARK)
    g.box(4, 1, 8, 3, LIGHT, DARK)
    page(g, 7, 6, 14, 14)
    g.line(9, 9, 12, 9, GREY)
    g.line(9, 11, 12, 11, GREY)


def g_delete(g):
    for d in (0, 1):
        g.line(3 + d, 2, 12 + d, 11, RED)
        g.line(12 + d, 2, 3 + d, 11, RED)


def g_undo(g):
    g.line(12, 12, 12, 7, BLUE)
    g.line(11, 12, 11, 7, BLUE)
    g.line(12, 6, 5, 6, BLUE)
    g.line(12, 5, 5, 5, BLUE)
    g.arrow(2, 5, "left", BLUE, 3)


def g_redo(g):
    g.line(3, 12, 3, 7, BLUE)
    g.line(4, 12, 4, 7, BLUE)
    g.line(3, 6, 10, 6, BLUE)
    g.line(3, 5, 10, 5, BLUE)
    g.arrow(13, 5, "right", BLUE, 3)


def g_compile(g):
    g.disc(7, 7, 5, GREY)
    for x, y in ((7, 1), (7, 13), (1, 7), (13, 7), (3, 3), (11, 3), (3, 11), (11, 11)):
        g.fill(x - 1, y - 1, x + 1, y + 1, GREY)
    g.disc(7, 7, 2, WHITE)
    g.ring(7, 7, 5, DARK)


def g_print(g):
    page(g, 4, 1, 11, 6)
    g.box(1, 6, 14, 11, LIGHT, DARK)
    g.dot(12, 8, GREEN)
    page(g, 4, 10, 11, 14)


def g_about(g):
    g.disc(7, 7, 6, BLUE)
    g.text(6, 5, "?", WHITE)
    g.dot(6, 5, WHITE)


def rails(g):
    g.line(1, 1, 1, 13, DARK)
    g.line(14, 1, 14, 13, DARK)
    g.line(1, 4, 14, 4, BLACK)
    g.line(6, 2, 6, 6, BLACK)
    g.line(9, 2, 9, 6, BLACK)


def g_add_network(g):
    rails(g)
    g.fill(7, 8, 8, 13, GREEN)
    g.fill(5, 10, 10, 11, GREEN)


def g_insert_network(g):
    rails(g)
    g.arrow(11, 10, "right", BLUE, 7)


def g_delete_network(g):
    rails(g)
    for d in (0, 1):
        g.line(5 + d, 8, 9 + d, 12, RED)
        g.line(9 + d, 8, 5 + d, 12, RED)


def titled(g, letter):
    g.box(1, 1, 14, 13, WHITE, DARK)
    g.fill(2, 2, 13, 4, NAVY)
    g.text(6, 6, letter, BLACK)


def g_program_title(g):
    titled(g, "P")


def g_network_title(g):
    titled(g, "N")


def g_network_comment(g):
    g.box(1, 1, 14, 11, YELLOW, BROWN)
    g.line(3, 11, 3, 14, BROWN)
    g.line(3, 14, 6, 11, BROWN)
    for y in (4, 6, 8):
        g.line(3, y, 12, y, BROWN)


def g_show_symbol(g):
    g.box(1, 3, 14, 11, WHITE, DARK)
    g.text(6, 5, "S", BLUE)


def g_show_address(g):
    g.box(1, 3, 14, 11, WHITE, DARK)
    g.text(6, 5, "A", BLUE)


def g_show_both(g):
    g.box(1, 3, 14, 11, WHITE, DARK)
    g.text(4, 5, "AS", BLUE)


def contact(g, y=7):
    g.line(0, y, 5, y, BLACK)
    g.line(10, y, 15, y, BLACK)
    g.line(5, y - 4, 5, y + 4, BLACK)
    g.line(10, y - 4, 10, y + 4, BLACK)


def coil(g, y=7):
    g.line(0, y, 4, y, BLACK)
    g.line(11, y, 15, y, BLACK)
    for x, mirror in ((5, 1), (10, -1)):
        g.dot(x + mirror, y - 3, BLACK)
        g.line(x, y - 2, x, y + 2, BLACK)
        g.dot(x + mirror, y + 3, BLACK)


def g_contact_no(g):
    contact(g)


def g_contact_nc(g):
    contact(g)
    g.line(9, 3, 6, 11, BLACK)


def g_contact_rise(g):
    contact(g)
    g.line(7, 4, 7, 10, BLUE)
    g.line(8, 4, 8, 10, BLUE)
    g.line(6, 5, 9, 5, BLUE)


def g_contact_fall(g):
    contact(g)
    g.line(7, 4, 7, 10, BLUE)
    g.line(8, 4, 8, 10, BLUE)
    g.line(6, 9, 9, 9, BLUE)


def g_coil(g):
    coil(g)


def g_parallel_contact(g):
    g.line(0, 3, 15, 3, GREY)
    g.line(1, 3, 1, 10, BLACK)
    g.line(14, 3, 14, 10, BLACK)
    g.line(1, 10, 5, 10, BLACK)
    g.line(10, 10, 14, 10, BLACK)
    g.line(5, 7, 5, 13, BLACK)
    g.line(10, 7, 10, 13, BLACK)


def g_parallel_coil(g):
    g.line(0, 3, 15, 3, GREY)
    g.line(1, 3, 1, 10, BLACK)
    g.line(1, 10, 4, 10, BLACK)
    g.line(11, 10, 15, 10, BLACK)
    for x, mirror in ((5, 1), (10, -1)):
        g.dot(x + mirror, 7, BLACK)
        g.line(x, 8, x, 12, BLACK)
        g.dot(x + mirror, 13, BLACK)


def bookmark(g, x0=1):
    g.box(x0, 4, x0 + 8, 10, CYAN, NAVY)


def g_bookmark(g):
    bookmark(g, 3)


def g_next_bookmark(g):
    bookmark(g)
    g.arrow(15, 7, "right", BLUE, 5)


def g_prev_bookmark(g):
    bookmark(g, 6)
    g.arrow(0, 7, "left", BLUE, 5)


def g_clear_bookmarks(g):
    bookmark(g)
    g.line(10, 9, 14, 13, RED)
    g.line(14, 9, 10, 13, RED)
    g.line(11, 9, 15, 13, RED)
    g.line(15, 9, 11, 13, RED)


def g_find(g):
    g.disc(6, 6, 4, WHITE)
    g.ring(6, 6, 4, DARK)
    g.line(9, 9, 13, 13, BROWN)
    g.line(10, 9, 14, 13, BROWN)


def text_lines(g):
    for y in (1, 4, 7, 10, 13):
        g.line(7, y, 14, y, GREY)


def g_indent(g):
    text_lines(g)
    g.arrow(5, 7, "right", BLUE, 5)


def g_outdent(g):
    text_lines(g)
    g.arrow(0, 7, "left", BLUE, 5)


def g_run(g):
    for x in range(3, 13):
        half = (12 - x) * 6 // 9
        g.line(x, 7 - half, x, 7 + half, GREEN)


def g_stop(g):
    g.box(3, 2, 12, 11, RED, (128, 0, 0))


def plc(g):
    g.box(1, 10, 14, 14, LIGHT, DARK)
    g.dot(3, 12, GREEN)
    g.dot(5, 12, GREEN)


def g_download(g):
    plc(g)
    g.arrow(7, 8, "down", BLUE, 8)


def g_upload(g):
    plc(g)
    g.arrow(7, 0, "up", BLUE, 8)


def eye(g):
    g.line(1, 7, 4, 4, DARK)
    g.line(4, 4, 11, 4, DARK)
    g.line(11, 4, 14, 7, DARK)
    g.line(1, 7, 4, 10, DARK)
    g.line(4, 10, 11, 10, DARK)
    g.line(11, 10, 14, 7, DARK)
    g.fill(5, 5, 10, 9, WHITE)
    g.disc(7, 7, 2, GREEN)


def g_start_monitor(g):
    eye(g)


def g_stop_monitor(g):
    eye(g)
    g.line(1, 13, 14, 1, RED)
    g.line(1, 14, 14, 2, RED)


def g_tree(g):
    g.box(1, 1, 5, 4, YELLOW, BROWN)
    g.line(3, 5, 3, 12, DARK)
    g.line(3, 8, 7, 8, DARK)
    g.line(3, 12, 7, 12, DARK)
    g.box(8, 7, 13, 9, WHITE, DARK)
    g.box(8, 11, 13, 13, WHITE, DARK)


def g_output(g):
    g.box(1, 2, 14, 12, WHITE, DARK)
    for y in (5, 7, 9):
        g.line(3, y, 11, y, GREY)


def g_watch(g):
    g.box(1, 2, 14, 12, WHITE, DARK)
    g.line(1, 7, 14, 7, DARK)
    g.line(7, 2, 7, 12, DARK)
    g.dot(10, 4, GREEN)
    g.dot(10, 9, RED)


TOOLBAR_128 = [g_new, g_open, g_save, g_cut, g_copy, g_paste, g_delete, g_undo, g_redo, g_compile, g_print,
               g_about]
TOOLBAR_176 = [g_add_network, g_insert_network, g_delete_network, g_program_title, g_network_title,
               g_network_comment, g_show_address, g_show_symbol, g_show_both]
TOOLBAR_190 = [g_contact_no, g_contact_nc, g_contact_rise, g_contact_fall, g_coil, g_parallel_contact,
               g_parallel_coil]
TOOLBAR_209 = [g_bookmark, g_next_bookmark, g_prev_bookmark, g_clear_bookmarks, g_find, g_indent, g_outdent]
TOOLBAR_180 = [g_run, g_stop, g_download, g_upload, g_start_monitor, g_stop_monitor]
BARS_147 = [g_tree, g_output, g_watch]


def muted(c):
    return c if c == KEY else tuple((3 * v + 128) // 4 for v in c)


def strip(glyphs, width, height, tone=lambda c: c):
    """A strip of the given size holding the glyphs from the left; room beyond them stays transparent."""
    rows = [[KEY] * width for _ in range(height)]
    for i, draw in enumerate(glyphs[: width // Glyph.W]):
        g = Glyph()
        draw(g)
        for y in range(min(height, Glyph.H)):
            for x in range(Glyph.W):
                rows[y][i * Glyph.W + x] = tone(g.px[y][x])
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for c in row for v in c) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


# Bitmap id: glyphs, width, height, hot (full colour) or normal (muted).
BITMAPS = {
    128: (TOOLBAR_128, 192, 16, False),
    151: (TOOLBAR_128, 192, 15, True),
    154: (TOOLBAR_128, 160, 15, True),
    176: (TOOLBAR_176, 144, 15, False),
    190: (TOOLBAR_190, 112, 15, False),
    166: (TOOLBAR_190, 144, 15, True),
    209: (TOOLBAR_209, 112, 16, False),
    215: (TOOLBAR_209, 112, 16, True),
    180: (TOOLBAR_180, 96, 16, False),
    195: (TOOLBAR_180, 96, 15, True),
    147: (BARS_147, 48, 16, True),
}


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for bitmap, (glyphs, width, height, hot) in BITMAPS.items():
        write_png(out / f"{bitmap}.png", strip(glyphs, width, height, (lambda c: c) if hot else muted))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/pelmira/bitmaps")
