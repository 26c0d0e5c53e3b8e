#!/usr/bin/env python3
"""Draws the program's button icons and writes them as XPM files.

Run from anywhere: python3 core/icons/make_icons.py
Each icon is drawn on a 32 x 32 grid (centriraj2 on 16 x 16) with a
transparent background, so it reads on the light and the dark theme.  The
XPM files are the source the program compiles in; this script only makes
their artwork reproducible.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = {
    ".": None,
    "k": "#000000",
    "w": "#FFFFFF",
    "b": "#2060FF",
    "B": "#0A2A90",
    "c": "#00E0E0",
    "y": "#FFD800",
    "Y": "#B08800",
    "r": "#E02020",
    "R": "#801010",
    "g": "#20C040",
    "G": "#0A6020",
    "o": "#FF8C00",
    "s": "#C8C8C8",
    "d": "#505050",
    "m": "#E040E0",
    "l": "#B8E0FF",
    "n": "#8B5A2B",
    "p": "#F4F4E0",
}

# 5 x 7 letters and digits, rows top to bottom.
FONT = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
}
SMALL = {  # 3 x 5
    "0": ["111", "101", "101", "101", "111"],
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "111", "001", "111"],
    "A": ["010", "101", "111", "101", "101"],
    "C": ["111", "100", "100", "100", "111"],
    "T": ["111", "010", "010", "010", "010"],
    "U": ["101", "101", "101", "101", "111"],
    "D": ["110", "101", "101", "101", "110"],
    "R": ["110", "101", "110", "101", "101"],
    "X": ["101", "101", "010", "101", "101"],
    "Y": ["101", "101", "010", "010", "010"],
}


class Icon:
    def __init__(self, name, size=32):
        self.name = name
        self.size = size
        self.px = [["."] * size for _ in range(size)]

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def dot(self, x, y, c, w=1):
        x0 = int(round(x - (w - 1) / 2.0))
        y0 = int(round(y - (w - 1) / 2.0))
        for yy in range(y0, y0 + w):
            for xx in range(x0, x0 + w):
                self.set(xx, yy, c)

    def line(self, x0, y0, x1, y1, c, w=1, dash=0):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            if dash and (i // (2 * dash)) % 2 == 1:
                continue
            t = i / n
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c, w)

    def polyline(self, pts, c, w=1, closed=False, dash=0):
        seq = list(pts) + ([pts[0]] if closed else [])
        for a, b in zip(seq, seq[1:]):
            self.line(a[0], a[1], b[0], b[1], c, w, dash)

    def rect(self, x0, y0, x1, y1, c, dash=0):
        self.polyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], c, 1, True, dash)

    def frect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def circle(self, cx, cy, r, c, w=1.0, dash=0):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x - cx, y - cy)
                if abs(d - r) <= w / 2.0:
                    if dash:
                        a = math.atan2(y - cy, x - cx)
                        if int((a + math.pi) * r / dash) % 2:
                            continue
                    self.set(x, y, c)

    def fcircle(self, cx, cy, r, c):
        for y in range(self.size):
            for x in range(self.size):
                if math.hypot(x - cx, y - cy) <= r:
                    self.set(x, y, c)

    def arc(self, cx, cy, r, a0, a1, c, w=1):
        # angles in degrees, y up on screen (counter-clockwise visually)
        steps = max(8, int(abs(a1 - a0) / 4))
        pts = []
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        self.polyline(pts, c, w)
        return pts

    def fpoly(self, pts, c):
        for y in range(self.size):
            for x in range(self.size):
                if _inside(pts, x, y):
                    self.set(x, y, c)

    def arrow(self, x0, y0, x1, y1, c, w=2, head=5):
        self.line(x0, y0, x1, y1, c, w)
        a = math.atan2(y1 - y0, x1 - x0)
        for s in (-1, 1):
            b = a + math.pi + s * math.radians(35)
            self.line(x1, y1, x1 + head * math.cos(b), y1 + head * math.sin(b), c, w)

    def head(self, x1, y1, a_deg, c, head=5, w=2):
        a = math.radians(a_deg)
        for s in (-1, 1):
            b = a + math.pi + s * math.radians(35)
            self.line(x1, y1, x1 + head * math.cos(b), y1 - head * math.sin(b), c, w)

    def text(self, x, y, s, c, small=False, scale=1):
        font = SMALL if small else FONT
        for ch in s:
            g = font[ch]
            for j, row in enumerate(g):
                for i, bit in enumerate(row):
                    if bit == "1":
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + i * scale + dx, y + j * scale + dy, c)
            x += (len(g[0]) + 1) * scale

    def magnifier(self, cx, cy, r, lens="l"):
        self.fcircle(cx, cy, r, lens)
        self.circle(cx, cy, r, "d", 2.2)
        k = r / math.sqrt(2)
        self.line(cx + k + 1, cy + k + 1, cx + k + 8, cy + k + 8, "n", 3)
        self.line(cx + k + 1, cy + k + 1, cx + k + 2, cy + k + 2, "d", 2)

    def xmark(self, x0, y0, x1, y1, c="r", w=3):
        self.line(x0, y0, x1, y1, c, w)
        self.line(x0, y1, x1, y0, c, w)

    def write(self):
        used = sorted({ch for row in self.px for ch in row})
        lines = ["/* XPM */", "static const char* %s_xpm[] = {" % self.name,
                 '"%d %d %d 1",' % (self.size, self.size, len(used))]
        for ch in used:
            col = PALETTE[ch]
            lines.append('"%s c %s",' % (ch, col if col else "None"))
        for j, row in enumerate(self.px):
            lines.append('"%s"%s' % ("".join(row), "," if j < self.size - 1 else ""))
        lines.append("};")
        with open(os.path.join(HERE, self.name + ".xpm"), "w") as f:
            f.write("\n".join(lines) + "\n")


def _inside(pts, x, y):
    x += 0.0
    y += 0.0
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < xc:
                inside = not inside
    return inside


ICONS = []


def icon(name, size=32):
    def deco(fn):
        ICONS.append((name, size, fn))
        return fn
    return deco


def part_shape(ic, x, y, s, fill, edge="k"):
    """A small L-shaped sheet-metal part with a round hole."""
    pts = [(x, y), (x + s, y), (x + s, y + s * 0.55), (x + s * 0.55, y + s * 0.55),
           (x + s * 0.55, y + s), (x, y + s)]
    ic.fpoly(pts, fill)
    ic.polyline(pts, edge, 1, True)
    ic.fcircle(x + s * 0.27, y + s * 0.27, s * 0.12, ".")
    ic.circle(x + s * 0.27, y + s * 0.27, s * 0.12, edge, 1.0)


# ---- main window: selection, tools, zoom --------------------------------

@icon("mirrorV")
def _(ic):
    ic.line(15.5, 1, 15.5, 30, "d", 2, dash=2)
    ic.fpoly([(2, 26), (13, 26), (13, 9)], "b")
    ic.polyline([(2, 26), (13, 26), (13, 9)], "B", 1, True)
    ic.fpoly([(29, 26), (18, 26), (18, 9)], "y")
    ic.polyline([(29, 26), (18, 26), (18, 9)], "Y", 1, True)
    ic.line(6, 4, 25, 4, "r", 1)
    ic.head(25, 4, 0, "r", 3, 1)
    ic.head(6, 4, 180, "r", 3, 1)


@icon("mirrorH")
def _(ic):
    ic.line(1, 15.5, 30, 15.5, "d", 2, dash=2)
    ic.fpoly([(7, 2), (7, 13), (24, 13)], "b")
    ic.polyline([(7, 2), (7, 13), (24, 13)], "B", 1, True)
    ic.fpoly([(7, 29), (7, 18), (24, 18)], "y")
    ic.polyline([(7, 29), (7, 18), (24, 18)], "Y", 1, True)
    ic.line(28, 6, 28, 25, "r", 1)
    ic.head(28, 25, -90, "r", 3, 1)
    ic.head(28, 6, 90, "r", 3, 1)


@icon("nest_left")
def _(ic):
    ic.frect(1, 3, 4, 28, "d")
    for y in range(4, 28, 4):
        ic.line(1, y + 3, 4, y, "s")
    ic.frect(17, 10, 29, 22, "y")
    ic.rect(17, 10, 29, 22, "Y")
    ic.arrow(15, 16, 6, 16, "g", 2, 5)


@icon("nest_down")
def _(ic):
    ic.frect(3, 27, 28, 30, "d")
    for x in range(4, 28, 4):
        ic.line(x, 30, x + 3, 27, "s")
    ic.frect(10, 2, 22, 14, "y")
    ic.rect(10, 2, 22, 14, "Y")
    ic.arrow(16, 16, 16, 25, "g", 2, 5)


@icon("nest777")
def _(ic):
    ic.frect(1, 3, 30, 28, "s")
    ic.rect(1, 3, 30, 28, "d")
    ic.fcircle(8, 10, 5, "b")
    ic.circle(8, 10, 5, "B", 1.0)
    ic.frect(15, 5, 28, 14, "y")
    ic.rect(15, 5, 28, 14, "Y")
    ic.fpoly([(3, 26), (14, 26), (3, 17)], "o")
    ic.polyline([(3, 26), (14, 26), (3, 17)], "R", 1, True)
    ic.frect(16, 17, 28, 26, "c")
    ic.rect(16, 17, 28, 26, "B")
    ic.fcircle(22, 21.5, 2, "s")


@icon("check777")
def _(ic):
    ic.circle(13, 15, 9, "b", 2.0)
    ic.line(2, 3, 6, 8, "r", 2)
    ic.fcircle(7, 9, 1.5, "r")
    ic.line(17, 22, 22, 28, "g", 3)
    ic.line(22, 28, 30, 14, "g", 3)


@icon("li777")
def _(ic):
    ic.rect(3, 12, 14, 27, "b")
    ic.rect(4, 13, 13, 26, "b")
    ic.circle(24, 20, 6, "b", 2.0)
    # lead-ins: a short hook from outside onto each contour
    ic.arc(9, 8, 4, 180, 330, "r", 1)
    ic.line(5, 8, 5, 3, "r", 2)
    ic.fcircle(12.5, 11, 1.4, "r")
    ic.line(24, 3, 24, 12, "r", 2)
    ic.fcircle(24, 13, 1.4, "r")
    ic.text(20, 1, "A", "w", small=True)


def holes_part(ic):
    ic.rect(2, 4, 29, 27, "b")
    ic.rect(3, 5, 28, 26, "b")
    for (x, y) in ((8, 11), (22, 11), (15, 21)):
        ic.circle(x, y, 3, "c", 1.2)


@icon("bosenoge")
def _(ic):
    holes_part(ic)
    ic.text(3, 14, "1", "y", small=True)
    ic.text(25, 14, "2", "y", small=True)
    ic.text(20, 19, "3", "y", small=True)


@icon("cipele")
def _(ic):
    holes_part(ic)
    ic.polyline([(8, 11), (22, 11), (15, 21)], "g", 1)
    ic.head(15, 21, 236, "g", 4, 1)
    ic.text(14, 0, "A", "w", small=True)


def three_parts(ic):
    for (x, y) in ((2, 3), (19, 3), (10, 19)):
        ic.frect(x, y, x + 10, y + 9, "b")
        ic.rect(x, y, x + 10, y + 9, "B")


@icon("bosenoge2")
def _(ic):
    three_parts(ic)
    ic.text(6, 5, "1", "y", small=True)
    ic.text(23, 5, "2", "y", small=True)
    ic.text(14, 21, "3", "y", small=True)


@icon("cipele2")
def _(ic):
    three_parts(ic)
    ic.polyline([(7, 7), (24, 7), (15, 23)], "g", 2)
    ic.head(15, 23, 240, "g", 4, 2)
    ic.text(27, 24, "A", "w", small=True)


@icon("centriraj")
def _(ic):
    ic.circle(14, 14, 9, "r", 1.5)
    ic.line(14, 1, 14, 27, "r", 1)
    ic.line(1, 14, 27, 14, "r", 1)
    ic.fcircle(14, 14, 2, "y")
    ic.line(23, 23, 30, 30, "n", 3)


@icon("zoomrectangle")
def _(ic):
    ic.rect(1, 2, 22, 18, "w", dash=2)
    ic.magnifier(18, 18, 7)
    ic.line(15, 18, 21, 18, "B", 1)
    ic.line(18, 15, 18, 21, "B", 1)


@icon("yellowpointer")
def _(ic):
    ic.rect(1, 1, 30, 24, "w", dash=2)
    part_shape(ic, 4, 5, 15, "b")
    ic.frect(18, 24, 30, 29, "r")
    ic.line(20, 26.5, 28, 26.5, "w", 1)


@icon("yellowrectangle")
def _(ic):
    ic.rect(1, 1, 30, 24, "w", dash=2)
    part_shape(ic, 4, 5, 15, "y")
    ic.frect(18, 20, 30, 31, "g")
    ic.line(20, 25.5, 28, 25.5, "w", 1)
    ic.line(24, 22, 24, 29, "w", 1)


@icon("eee")
def _(ic):
    part_shape(ic, 2, 2, 20, "y")
    pts = [(16, 14), (16, 30), (20, 26), (23, 31), (25, 30), (22, 25), (27, 25)]
    ic.fpoly(pts, "w")
    ic.polyline(pts, "k", 1, True)


@icon("fff")
def _(ic):
    ic.circle(18, 18, 11, "b", 2.0)
    # the lead-in arc comes from outside and joins the contour at the lead point
    ic.arc(11.5, 9.5, 5, 100, 280, "r", 2)
    ic.line(10.6, 4.6, 3, 4.6, "r", 2)
    ic.fcircle(11.3, 14.2, 2.2, "y")
    ic.circle(11.3, 14.2, 2.2, "k", 1.0)


@icon("zoomin")
def _(ic):
    ic.magnifier(12, 12, 9)
    ic.line(7, 12, 17, 12, "B", 2)
    ic.line(12, 7, 12, 17, "B", 2)


@icon("zoomout")
def _(ic):
    ic.magnifier(12, 12, 9)
    ic.line(7, 12, 17, 12, "B", 2)


@icon("zoompart")
def _(ic):
    ic.magnifier(12, 12, 10)
    part_shape(ic, 6, 6, 12, "b")


@icon("zoomtable")
def _(ic):
    ic.frect(1, 4, 26, 22, "k")
    for x in (7, 13, 19):
        ic.line(x, 5, x, 21, "G")
    for y in (10, 16):
        ic.line(2, y, 25, y, "G")
    ic.rect(1, 4, 26, 22, "g")
    ic.magnifier(20, 20, 6)


@icon("info")
def _(ic):
    ic.fcircle(15.5, 15.5, 14, "b")
    ic.circle(15.5, 15.5, 14, "B", 1.5)
    ic.text(11, 7, "i", "w", scale=2)


@icon("scale2fit")
def _(ic):
    ic.rect(2, 2, 29, 29, "s", dash=2)
    ic.frect(3, 19, 12, 28, "y")
    ic.rect(3, 19, 12, 28, "Y")
    ic.arrow(13, 18, 26, 5, "g", 2, 6)


@icon("bluebox")
def _(ic):
    for (x, y) in ((2, 2), (16, 9), (5, 18)):
        ic.frect(x, y, x + 12, y + 11, "b")
        ic.rect(x, y, x + 12, y + 11, "B")


@icon("yellowbox")
def _(ic):
    for (x, y) in ((2, 2), (16, 9), (5, 18)):
        ic.frect(x, y, x + 12, y + 11, "y")
        ic.rect(x, y, x + 12, y + 11, "Y")


@icon("redbox")
def _(ic):
    ic.frect(4, 4, 27, 27, "r")
    ic.rect(4, 4, 27, 27, "R")
    ic.xmark(9, 9, 22, 22, "w", 3)


@icon("grid")
def _(ic):
    for j in range(3):
        for i in range(3):
            x, y = 2 + i * 10, 2 + j * 10
            ic.frect(x, y, x + 7, y + 7, "b" if (i, j) != (0, 2) else "y")
            ic.rect(x, y, x + 7, y + 7, "B" if (i, j) != (0, 2) else "Y")


@icon("moveoutup")
def _(ic):
    ic.frect(1, 19, 30, 30, "k")
    ic.rect(1, 19, 30, 30, "g")
    ic.frect(4, 2, 11, 9, "y")
    ic.frect(20, 2, 27, 9, "y")
    ic.arrow(16, 27, 16, 5, "w", 2, 5)


@icon("centriraj2", 16)
def _(ic):
    ic.circle(7.5, 7.5, 5, "r", 1.2)
    ic.line(7.5, 0, 7.5, 15, "r", 1)
    ic.line(0, 7.5, 15, 7.5, "r", 1)


def page(ic):
    ic.fpoly([(4, 1), (22, 1), (28, 7), (28, 30), (4, 30)], "p")
    ic.polyline([(4, 1), (22, 1), (28, 7), (28, 30), (4, 30)], "d", 1, True)
    ic.polyline([(22, 1), (22, 7), (28, 7)], "d")


@icon("gcode")
def _(ic):
    page(ic)
    ic.text(7, 4, "G", "G", scale=2)
    for y in (21, 24, 27):
        ic.line(7, y, 25, y, "d")


@icon("gcode2")
def _(ic):
    page(ic)
    ic.text(7, 4, "CUT", "r", small=True)
    for y in (12, 15, 18, 21, 24, 27):
        ic.line(7, y, 10 + (y * 7) % 15, y, "d")


@icon("treefolder")
def _(ic):
    ic.fpoly([(1, 6), (11, 6), (13, 9), (30, 9), (30, 27), (1, 27)], "y")
    ic.polyline([(1, 6), (11, 6), (13, 9), (30, 9), (30, 27), (1, 27)], "Y", 1, True)
    ic.line(1, 12, 30, 12, "Y")
    ic.line(7, 15, 7, 24, "n")
    ic.line(7, 18, 13, 18, "n")
    ic.line(7, 24, 13, 24, "n")
    ic.frect(14, 16, 19, 20, "b")
    ic.frect(14, 22, 19, 26, "b")


@icon("movezero")
def _(ic):
    ic.line(2, 2, 2, 29, "g", 2)
    ic.line(2, 29, 29, 29, "g", 2)
    ic.frect(18, 3, 29, 13, "y")
    ic.rect(18, 3, 29, 13, "Y")
    ic.arrow(17, 14, 6, 25, "w", 2, 6)


@icon("material")
def _(ic):
    for k, c in ((0, "d"), (1, "s"), (2, "b")):
        y = 22 - k * 7
        pts = [(2, y), (20, y), (30, y - 6), (12, y - 6)]
        ic.fpoly(pts, c)
        ic.polyline(pts, "k", 1, True)
        ic.line(2, y, 2, y + 2, "k")
        ic.line(20, y, 20, y + 2, "k")
        ic.line(2, y + 2, 20, y + 2, "k")
    ic.text(21, 24, "3", "w", small=True)


@icon("node")
def _(ic):
    pts = [(2, 26), (9, 8), (17, 20), (24, 6), (30, 16)]
    ic.polyline(pts, "b", 2)
    for (x, y) in pts:
        ic.frect(x - 1, y - 1, x + 1, y + 1, "w")
    ic.frect(14, 17, 20, 23, "r")
    ic.xmark(13, 24, 21, 31, "r", 2)


@icon("poly")
def _(ic):
    ic.rect(2, 2, 29, 29, "b")
    ic.rect(3, 3, 28, 28, "b")
    ic.circle(15.5, 15.5, 7, "c", 2.0)
    ic.xmark(8, 8, 23, 23, "r", 3)


@icon("edit")
def _(ic):
    ic.rect(2, 2, 29, 29, "b")
    ic.rect(3, 3, 28, 28, "b")
    ic.circle(11, 13, 5, "c", 2.0)
    ic.circle(21, 20, 5, "s", 1.5, dash=2)
    ic.line(14, 28, 28, 14, "y", 2)


# ---- part designer ------------------------------------------------------

@icon("p1")
def _(ic):
    ic.line(2, 26, 22, 4, "g", 2)
    ic.line(10, 30, 30, 8, "y", 2, dash=2)
    ic.arrow(12, 15, 18, 21, "w", 1, 3)


@icon("p2")
def _(ic):
    ic.line(2, 24, 30, 24, "g", 2)
    ic.line(14, 2, 14, 30, "y", 2)
    ic.rect(15, 18, 20, 23, "w")


@icon("p3")
def _(ic):
    ic.line(1, 28, 30, 3, "y", 2)
    ic.fcircle(8, 22, 2.5, "w")
    ic.fcircle(23, 9, 2.5, "w")


@icon("p4")
def _(ic):
    ic.circle(15, 15, 11, "y", 2.0)
    ic.line(15, 15, 23, 7, "w", 1)
    ic.fcircle(15, 15, 2, "r")
    ic.fcircle(23, 7, 2.2, "w")


@icon("p5")
def _(ic):
    ic.circle(19, 19, 9, "y", 2.0)
    ic.fcircle(3, 4, 2.2, "w")
    # tangent from (3, 4) touching the circle
    ic.line(3, 4, 29, 19, "g", 2)
    ic.fcircle(19, 19, 1.5, "y")


@icon("p6")
def _(ic):
    ic.circle(11, 11, 8, "y", 2.0)
    ic.line(2, 28, 30, 16, "g", 2)
    ic.xmark(17, 17, 29, 29, "r", 3)


@icon("p7")
def _(ic):
    ic.circle(15.5, 15.5, 13, "y", 2.0)
    ic.circle(15.5, 15.5, 7, "y", 2.0, dash=2)
    ic.fcircle(15.5, 15.5, 1.5, "w")


@icon("p8")
def _(ic):
    ic.circle(8, 18, 6, "y", 2.0)
    ic.circle(23, 16, 8, "y", 2.0)
    ic.line(1, 11.5, 31, 7.5, "g", 2)


@icon("p9")
def _(ic):
    ic.line(2, 28, 29, 28, "d", 1)
    ic.line(2, 12, 30, 12, "y", 2)
    ic.line(24, 27, 24, 14, "w", 1)
    ic.head(24, 14, 90, "w", 3, 1)
    ic.head(24, 27, -90, "w", 3, 1)
    ic.text(6, 17, "D", "w", small=True)


@icon("p10")
def _(ic):
    ic.line(3, 2, 3, 29, "d", 1)
    ic.line(19, 2, 19, 30, "y", 2)
    ic.line(4, 24, 17, 24, "w", 1)
    ic.head(17, 24, 0, "w", 3, 1)
    ic.head(4, 24, 180, "w", 3, 1)
    ic.text(9, 12, "D", "w", small=True)


@icon("p11")
def _(ic):
    ic.line(2, 29, 29, 29, "d", 1)
    ic.line(6, 29, 26, 4, "y", 2)
    ic.fcircle(14, 19, 2.2, "w")
    ic.arc(6, 29, 12, 0, 51, "w", 1)


@icon("p12")
def _(ic):
    ic.line(5, 25, 26, 7, "y", 2)
    ic.frect(3, 23, 7, 27, "w")
    ic.frect(24, 5, 28, 9, "w")
    ic.text(9, 25, "1", "w", small=True)
    ic.text(19, 1, "2", "w", small=True)


@icon("p13")
def _(ic):
    ic.circle(15, 16, 12, "y", 2.0)
    ic.line(12, 16, 18, 16, "w")
    ic.line(15, 13, 15, 19, "w")
    ic.line(15, 16, 26, 10, "w")
    ic.text(19, 16, "R", "w", small=True)


@icon("p15")
def _(ic):
    ic.circle(15.5, 15.5, 12, "y", 2.0)
    for a in (100, 210, 330):
        x = 15.5 + 12 * math.cos(math.radians(a))
        y = 15.5 - 12 * math.sin(math.radians(a))
        ic.fcircle(x, y, 2.3, "w")


@icon("p16")
def _(ic):
    # a pen nib writing at a point
    pts = [(26, 2), (30, 6), (13, 23), (7, 25), (9, 19)]
    ic.fpoly(pts, "o")
    ic.polyline(pts, "n", 1, True)
    ic.line(9, 19, 13, 23, "n")
    ic.line(2, 30, 8, 24, "w")
    ic.line(2, 24, 8, 30, "r", 1)
    ic.line(2, 30, 8, 24, "r", 1)


@icon("p17")
def _(ic):
    ic.circle(8, 23, 5, "y", 1.5)
    ic.circle(19, 12, 11, "y", 1.5, dash=2)
    ic.arrow(11, 20, 24, 7, "w", 1, 4)


@icon("p18")
def _(ic):
    ic.circle(7, 22, 6, "y", 2.0)
    ic.circle(25, 22, 6, "y", 2.0)
    ic.circle(16, 10, 4.1, "g", 2.0)
    ic.text(14, 2, "R", "w", small=True)


def turn(ic, left):
    s = -1 if left else 1
    ic.line(16, 30, 16, 16, "y", 2)
    ic.fcircle(16, 16, 2, "w")
    x1 = 16 + s * 12
    ic.arc(16 + s * 8, 16, 8, 180 if not left else 0, 90, "w", 1)
    ic.line(16, 16, x1, 6, "g", 2)
    ic.head(x1, 6, 40 if not left else 140, "g", 5, 2)


@icon("p19")
def _(ic):
    turn(ic, True)


@icon("p20")
def _(ic):
    turn(ic, False)


@icon("p21")
def _(ic):
    ic.line(3, 27, 30, 27, "d", 1)
    ic.fcircle(4, 27, 2.2, "w")
    ic.line(4, 27, 24, 7, "g", 2, dash=2)
    ic.fcircle(24, 7, 2.8, "r")
    ic.arc(4, 27, 11, 0, 45, "w", 1)
    ic.text(21, 16, "D", "w", small=True)


# ---- text window ----------------------------------------------------------

@icon("font11")
def _(ic):
    ic.rect(1, 1, 30, 30, "y")
    ic.rect(3, 3, 28, 28, "y")
    ic.text(6, 6, "A", "b", scale=3)


@icon("font22")
def _(ic):
    ic.circle(15.5, 15.5, 12, "b", 3.0)
    ic.circle(15.5, 15.5, 5, "b", 2.0)
    ic.frect(13, 1, 18, 11, ".")
    ic.line(13, 3, 13, 11, "y", 1)
    ic.line(18, 3, 18, 11, "y", 1)


@icon("font33")
def _(ic):
    pts = [(2, 28), (10, 8), (22, 8), (29, 28)]
    ic.polyline(pts, "b", 2)
    for (x, y) in pts:
        ic.frect(x - 1, y - 1, x + 1, y + 1, "w")
    ic.fcircle(16, 8, 3, "g")
    ic.line(16, 14, 16, 22, "g", 2)
    ic.line(12, 18, 20, 18, "g", 2)


@icon("font44")
def _(ic):
    ic.polyline([(2, 28), (9, 10), (23, 10), (29, 28)], "b", 2)
    ic.fcircle(16, 16, 3, "y")
    for a in (0, 90, 180, 270):
        x = 16 + 11 * math.cos(math.radians(a))
        y = 16 - 11 * math.sin(math.radians(a))
        ic.line(16 + 5 * math.cos(math.radians(a)), 16 - 5 * math.sin(math.radians(a)), x, y, "w")
        ic.head(x, y, a, "w", 3, 1)


def main():
    for name, size, fn in ICONS:
        ic = Icon(name, size)
        fn(ic)
        ic.write()
    print(len(ICONS), "icons written")


if __name__ == "__main__":
    main()
