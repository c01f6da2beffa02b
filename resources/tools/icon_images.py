#!/usr/bin/env python3
"""Draws icons 129, 192 and 221 of Pelmira as PNG files with transparency.

129 is the document icon of the four document templates: a page with a ladder rung on it (32 x 32). 192 (32 x 32)
and 221 (16 x 16) show a PLC unit; the library carries them without a user.

    resources/tools/icon_images.py resources/pelmira/icons
"""
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import toolbar_images as t  # noqa: E402

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
GREY = (128, 128, 128, 255)
LIGHT = (192, 192, 192, 255)
WHITE = (255, 255, 255, 255)
BLUE = (0, 64, 200, 255)
NAVY = (0, 0, 128, 255)
GREEN = (0, 170, 0, 255)
DARK = (64, 64, 64, 255)


class Icon(t.Glyph):
    """A square image on a transparent ground, drawn with the toolbar's glyph routines."""

    def __init__(self, size):
        self.W = self.H = self.size = size
        self.px = [[CLEAR] * size for _ in range(size)]


def document(size=32):
    icon = Icon(size)
    # A page with its top right corner folded.
    icon.fill(5, 2, 26, 29, WHITE)
    icon.frame(5, 2, 26, 29, GREY)
    for i in range(7):
        icon.fill(21 + i, 2 + i, 26, 2 + i, CLEAR)
        icon.dot(20 + i, 2 + i, GREY)
        icon.fill(21, 2 + i, 19 + i, 2 + i, LIGHT)
    icon.fill(20, 2, 20, 8, GREY)
    icon.fill(20, 8, 26, 8, GREY)
    # The rails and one rung: a contact and a coil.
    icon.fill(8, 11, 8, 26, NAVY)
    icon.fill(23, 11, 23, 26, NAVY)
    icon.fill(9, 18, 11, 18, BLUE)
    icon.fill(12, 15, 12, 21, BLUE)
    icon.fill(14, 15, 14, 21, BLUE)
    icon.fill(15, 18, 16, 18, BLUE)
    icon.fill(17, 16, 17, 20, BLUE)
    icon.fill(20, 16, 20, 20, BLUE)
    icon.dot(18, 15, BLUE)
    icon.dot(19, 15, BLUE)
    icon.dot(18, 21, BLUE)
    icon.dot(19, 21, BLUE)
    icon.fill(21, 18, 22, 18, BLUE)
    return icon


def plc(size):
    icon = Icon(size)
    unit = size // 16
    top, bottom = 3 * unit, size - 3 * unit - 1
    icon.fill(1, top, size - 2, bottom, LIGHT)
    icon.frame(1, top, size - 2, bottom, DARK)
    # Terminal rows above and below, status lights in between.
    for x in range(3 * unit, size - 3 * unit, 2 * unit):
        icon.fill(x, top + unit, x + unit - 1, top + 2 * unit - 1, GREY)
        icon.fill(x, bottom - 2 * unit + 1, x + unit - 1, bottom - unit, GREY)
    middle = size // 2 - unit // 2
    for i, x in enumerate(range(3 * unit, 9 * unit, 2 * unit)):
        icon.fill(x, middle, x + unit - 1, middle + unit - 1, GREEN if i % 2 == 0 else NAVY)
    return icon


def write_png(path, icon):
    raw = b"".join(b"\x00" + bytes(v for c in row for v in c) for row in icon.px)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", icon.size, icon.size, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


ICONS = {129: lambda: document(32), 192: lambda: plc(32), 221: lambda: plc(16)}


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for id_, draw in ICONS.items():
        write_png(out / f"{id_}.png", draw())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
