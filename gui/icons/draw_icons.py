#!/usr/bin/env python3
"""Draws Velmora's pictures in the 16-colour palette.

Its output lies beside it: one XPM file per picture and size, which the
program compiles in (gui/pictures.cpp; an XPM is C source, and reading one
costs Qt no image plugin), and PNGs of the program icon for the desktop menu
(app/CMakeLists.txt installs them). Run it again (python3 draw_icons.py) only
after changing a drawing. Every picture is drawn on a 32-unit design grid and
scaled to each size it is needed at, so the forms of one picture match.
"""

import math
import os
import struct
import zlib

# The 16 colours of the classic palette, then one fully transparent entry.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
    (0, 0, 0),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = 16


class Canvas:
    """A square of palette indices addressed in design units (32 a side)."""

    def __init__(self, size):
        self.size = size
        self.k = size / 32.0
        self.px = [[CLEAR] * size for _ in range(size)]

    def _p(self, v):
        return int(round(v * self.k))

    def dot(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, outline=None):
        """Filled box covering design units [x0, x1) x [y0, y1)."""
        a, b = self._p(x0), self._p(y0)
        c, d = max(self._p(x1), a + 1), max(self._p(y1), b + 1)
        for y in range(b, d):
            for x in range(a, c):
                edge = x in (a, c - 1) or y in (b, d - 1)
                self.dot(x, y, outline if (edge and outline is not None) else fill)

    def line(self, x0, y0, x1, y1, c):
        a, b, e, f = self._p(x0), self._p(y0), self._p(x1), self._p(y1)
        n = max(abs(e - a), abs(f - b), 1)
        for i in range(n + 1):
            self.dot(int(round(a + (e - a) * i / n)), int(round(b + (f - b) * i / n)), c)

    def polygon(self, pts, fill, outline=None):
        """Scan-line fill of a polygon given in design units, then its edges."""
        sp = [(x * self.k, y * self.k) for x, y in pts]
        for y in range(self.size):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(sp, sp[1:] + sp[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xa, xb in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(xa - 0.5)), int(math.floor(xb - 0.5)) + 1):
                    self.dot(x, y, fill)
        if outline is not None:
            for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                self.line(xa, ya, xb, yb, outline)

    def ellipse(self, cx, cy, rx, ry, fill, outline=None):
        s = self.k
        for y in range(self.size):
            for x in range(self.size):
                dx = (x + 0.5 - cx * s) / (rx * s)
                dy = (y + 0.5 - cy * s) / (ry * s)
                d = dx * dx + dy * dy
                if d <= 1.0:
                    inner_rx, inner_ry = rx * s - 1.0, ry * s - 1.0
                    ix = (x + 0.5 - cx * s) / max(inner_rx, 0.5)
                    iy = (y + 0.5 - cy * s) / max(inner_ry, 0.5)
                    edge = ix * ix + iy * iy > 1.0
                    self.dot(x, y, outline if (edge and outline is not None) else fill)


XPM_CODES = "0123456789abcdef "  # one character per palette entry; space is clear


def write_xpm(path, name, canvas):
    colours = ["#%02X%02X%02X" % c for c in PALETTE[:CLEAR]] + ["None"]
    lines = ['"%d %d %d 1",' % (canvas.size, canvas.size, len(colours))]
    lines += ['"%s c %s",' % (XPM_CODES[i], colour) for i, colour in enumerate(colours)]
    lines += ['"%s",' % "".join(XPM_CODES[i] for i in row) for row in canvas.px]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w") as f:
        f.write("/* XPM */\n")
        f.write("static const char* const %s[] = {\n" % name)
        f.write("\n".join(lines))
        f.write("\n};\n")


def write_png(path, canvas):
    raw = b"".join(b"\x00" + bytes(row) for row in canvas.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.size, canvas.size, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in PALETTE)
    trns = bytes([255] * CLEAR + [0])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"PLTE", plte))
        f.write(chunk(b"tRNS", trns))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


# --- the drawings, each on the 32-unit grid ---------------------------------

def folder(c):
    c.polygon([(2, 7), (12, 7), (14, 10), (29, 10), (29, 27), (2, 27)], OLIVE, BLACK)
    c.polygon([(5, 14), (31, 14), (28, 27), (2, 27)], YELLOW, BLACK)


def envelope(c, x0=3, y0=8, x1=29, y1=25):
    c.rect(x0, y0, x1, y1, WHITE, BLACK)
    mx = (x0 + x1) / 2.0
    c.line(x0, y0, mx, y0 + (y1 - y0) * 0.55, GRAY)
    c.line(x1 - 1, y0, mx, y0 + (y1 - y0) * 0.55, GRAY)


def person(c, cx, top, colour):
    c.ellipse(cx, top + 4, 4, 4, YELLOW, BLACK)
    c.polygon([(cx - 8, top + 17), (cx - 6, top + 10), (cx + 6, top + 10), (cx + 8, top + 17)],
              colour, BLACK)


def mail_user(c):
    envelope(c, 2, 10, 24, 26)
    person(c, 23, 11, BLUE)


def mailqor_user(c):
    person(c, 12, 4, TEAL)
    envelope(c, 15, 16, 31, 28)


def dialup(c):
    # A modem with its lights, and the handset of the line above it.
    c.rect(3, 17, 29, 27, SILVER, BLACK)
    c.rect(3, 24, 29, 27, GRAY, BLACK)
    for i, colour in enumerate((LIME, LIME, RED, YELLOW)):
        c.rect(6 + 4 * i, 20, 8 + 4 * i, 22, colour)
    c.polygon([(5, 10), (9, 6), (23, 6), (27, 10), (27, 13), (21, 13), (21, 10),
               (11, 10), (11, 13), (5, 13)], BLACK, BLACK)
    c.line(16, 13, 16, 17, BLACK)


def computer(c, x0, y0, screen):
    c.rect(x0, y0, x0 + 14, y0 + 11, SILVER, BLACK)
    c.rect(x0 + 2, y0 + 2, x0 + 12, y0 + 9, screen, BLACK)
    c.rect(x0 + 4, y0 + 11, x0 + 10, y0 + 13, GRAY, BLACK)


def connection(c):
    computer(c, 1, 3, TEAL)
    computer(c, 17, 16, NAVY)
    c.line(8, 16, 8, 23, BLACK)
    c.line(8, 23, 17, 23, BLACK)


def pencil(c, x0, y0, x1, y1):
    # A pencil lying from its tip (x0, y0) to its end (x1, y1).
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    wx, wy = -uy * 2.5, ux * 2.5
    tip = (x0, y0)
    bx, by = x0 + ux * 5, y0 + uy * 5
    ex, ey = x1 - ux * 4, y1 - uy * 4
    c.polygon([(bx + wx, by + wy), (ex + wx, ey + wy), (ex - wx, ey - wy), (bx - wx, by - wy)],
              YELLOW, BLACK)
    c.polygon([(ex + wx, ey + wy), (x1 + wx, y1 + wy), (x1 - wx, y1 - wy), (ex - wx, ey - wy)],
              FUCHSIA, BLACK)
    c.polygon([tip, (bx + wx, by + wy), (bx - wx, by - wy)], SILVER, BLACK)


def edit_connection(c):
    connection(c)
    pencil(c, 17, 15, 30, 2)


def gear(c):
    cx, cy = 16, 16
    teeth = []
    for i in range(16):
        a = i * math.pi / 8
        r = 14.5 if i % 2 == 0 else 11
        for da in (-0.17, 0.17):
            teeth.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    c.polygon(teeth, TEAL, BLACK)
    c.ellipse(cx, cy, 6, 6, NAVY, BLACK)
    c.ellipse(cx, cy, 2.5, 2.5, WHITE, BLACK)


def floppy(c):
    c.polygon([(3, 3), (27, 3), (29, 5), (29, 29), (3, 29)], NAVY, BLACK)
    c.rect(7, 3, 25, 13, WHITE, BLACK)
    c.rect(19, 5, 23, 11, NAVY)
    c.rect(7, 18, 25, 29, SILVER, BLACK)
    c.rect(9, 21, 23, 22, GRAY)
    c.rect(9, 24, 23, 25, GRAY)


def check(c):
    c.polygon([(3, 17), (8, 12), (13, 17), (25, 4), (30, 9), (13, 27)], GREEN, BLACK)


def cancel(c):
    c.ellipse(16, 16, 14, 14, RED, MAROON)
    w = 2.5
    for (ax, ay, bx, by) in ((9, 9, 23, 23), (23, 9, 9, 23)):
        n = math.hypot(bx - ax, by - ay)
        px, py = -(by - ay) / n * w, (bx - ax) / n * w
        c.polygon([(ax + px, ay + py), (bx + px, by + py), (bx - px, by - py), (ax - px, ay - py)],
                  WHITE)


def page_and_pencil(c):
    c.polygon([(4, 2), (20, 2), (26, 8), (26, 30), (4, 30)], WHITE, BLACK)
    for y in (10, 15, 20, 25):
        c.line(8, y, 20, y, GRAY)
    pencil(c, 12, 26, 30, 6)


def arrow(c, up):
    pts = [(16, 2), (30, 16), (22, 16), (22, 30), (10, 30), (10, 16), (2, 16)]
    if not up:
        pts = [(x, 32 - y) for x, y in pts]
    c.polygon(pts, BLUE, NAVY)


# The program's own icon, also installed for the desktop menu as PNG.
PROGRAM_ICON = "velmora"

PICTURES = {
    # name: (drawing, sizes)
    "velmora": (gear, (16, 32, 48)),
    "update": (edit_connection, (16, 32)),
    "folder": (folder, (16, 32)),
    "mail_user": (mail_user, (16, 32, 48)),
    "dialup": (dialup, (32,)),
    "mailqor_user": (mailqor_user, (32,)),
    "connection": (connection, (16, 32)),
    "save": (floppy, (32,)),
    "accept": (check, (32,)),
    "cancel": (cancel, (32,)),
    "edit": (page_and_pencil, (16,)),
    "up": (lambda c: arrow(c, True), (16,)),
    "down": (lambda c: arrow(c, False), (16,)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (draw, sizes) in PICTURES.items():
        for size in sizes:
            canvas = Canvas(size)
            draw(canvas)
            write_xpm(os.path.join(here, f"{name}_{size}.xpm"), f"{name}_{size}_xpm", canvas)
            if name == PROGRAM_ICON:
                write_png(os.path.join(here, f"{name}_{size}.png"), canvas)


if __name__ == "__main__":
    main()
