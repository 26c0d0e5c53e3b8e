#!/usr/bin/env python3
"""Writes DXF drawings with ezdxf, an independent DXF writer, for the DXF
reader tests, and beside each drawing NAME.dxf a file NAME.expect holding
what the conversion must give, one contour a line:

    part <part number> <OUTSIDE|INSIDE|CENTRE> <area> <x> <y>

area is the exact enclosed area (0 for an open contour) and (x, y) a point
that lies on the contour in drawing coordinates, as ezdxf computes it.
Two more kinds of line may follow:

    length <total cut length of the job>
    notice <text the conversion's notice must hold>

Without a notice line the notice must be empty.
Usage: dxfreader_ezdxf.py FOLDER
"""
import math
import os
import sys

import ezdxf
from ezdxf.math import OCS, Vec3


def save(doc, folder, name, expect, length=None, notice=None):
    doc.saveas(os.path.join(folder, name + ".dxf"))
    with open(os.path.join(folder, name + ".expect"), "w") as f:
        for e in expect:
            f.write("part %d %s %.10f %.10f %.10f\n" % e)
        if length is not None:
            f.write("length %.10f\n" % length)
        if notice is not None:
            f.write("notice %s\n" % notice)


def square(x, y, s):
    return [(x, y), (x + s, y), (x + s, y + s), (x, y + s)]


def square_with_hole(folder, version, name):
    # Outline as four LINEs drawn counter-clockwise, a round hole, and a
    # square hole as a closed LWPOLYLINE (or four LINEs in R12).
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    pts = [(0, 0), (100, 0), (100, 60), (0, 60)]
    for i in range(4):
        msp.add_line(pts[i], pts[(i + 1) % 4])
    msp.add_circle((30, 30), 10)
    hole = [(60, 20), (80, 20), (80, 40), (60, 40)]
    if version == "R12":
        for i in range(4):
            msp.add_line(hole[i], hole[(i + 1) % 4])
    else:
        msp.add_lwpolyline(hole, close=True)
    save(doc, folder, name, [
        (0, "INSIDE", math.pi * 100, 40, 30),
        (0, "INSIDE", 400, 70, 20),
        (0, "OUTSIDE", 6000, 50, 0),
    ])


def rounded_plate(folder):
    # A closed LWPOLYLINE with two round ends (bulge 1), a SPLINE that is not
    # read, and a second plate of ARCs and LINEs.
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0, 0, 0), (50, 0, 0, 0, 1), (50, 20, 0, 0, 0), (0, 20, 0, 0, 1)],
                       format="xyseb", close=True)
    msp.add_spline([(0, 40), (10, 50), (20, 40), (30, 50)])
    # Second plate: a slot from two half-circle ARCs and two LINEs at y 100.
    msp.add_line((0, 100), (50, 100))
    msp.add_arc((50, 110), 10, -90, 90)
    msp.add_line((50, 120), (0, 120))
    msp.add_arc((0, 110), 10, 90, 270)
    area = 50 * 20 + math.pi * 100
    save(doc, folder, "ez_rounded", [
        (0, "OUTSIDE", area, 60, 10),
        (1, "OUTSIDE", area, 60, 110),
    ], notice="SPLINE 1")


def mirrored_arcs(folder):
    # Arcs and a circle whose extrusion points down (as mirroring in many CAD
    # programs leaves them): their x values are mirrored.  The outline is a
    # half disc right of the y axis closed by a LINE; the hole a circle.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    down = {"extrusion": (0, 0, -1)}
    # In the mirrored system the arc runs from 90 to 270 degrees about the
    # origin, that is on the left there and on the right in the drawing.
    a = msp.add_arc((0, 0), 40, 90, 270, dxfattribs=down)
    msp.add_line((0, -40), (0, 40))
    c = msp.add_circle((-15, 0), 5, dxfattribs=down)  # centre (15, 0) in the drawing
    ocs = OCS((0, 0, -1))
    mid = ocs.to_wcs(Vec3(40 * math.cos(math.pi), 40 * math.sin(math.pi), 0))
    centre = ocs.to_wcs(Vec3(-15, 0, 0))
    save(doc, folder, "ez_mirrored", [
        (0, "INSIDE", math.pi * 25, centre.x + 5, centre.y),
        (0, "OUTSIDE", math.pi * 1600 / 2, mid.x, mid.y),
    ])


def backtracking(folder):
    # A return stroke: a line drawn out and partly back over itself.  And a
    # plate whose outline runs out along a spike and back the same way.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0))
    msp.add_line((100, 0), (40, 0))
    msp.add_lwpolyline([(0, 20), (50, 20), (50, 70), (25, 70), (25, 90), (25, 70), (0, 70)],
                       close=True)
    save(doc, folder, "ez_backtrack", [
        (0, "OUTSIDE", 2500, 25, 90),
        (1, "CENTRE", 0, 70, 0),
    ], length=160 + 240)


def duplicates(folder):
    # A square as a closed LWPOLYLINE and again as four LINEs from another
    # corner the other way round; a circle twice; a circle and the same
    # circle as two ARCs.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline(square(0, 0, 50), close=True)
    msp.add_circle((100, 100), 10)
    msp.add_circle((100, 100), 10)
    msp.add_circle((200, 100), 10)
    pts = square(0, 0, 50)[::-1]
    for i in range(4):
        msp.add_line(pts[(i + 1) % 4], pts[(i + 2) % 4])
    msp.add_arc((200, 100), 10, 0, 180)
    msp.add_arc((200, 100), 10, 180, 360)
    circle = math.pi * 100
    save(doc, folder, "ez_duplicates", [
        (0, "OUTSIDE", 2500, 50, 25),
        (1, "OUTSIDE", circle, 110, 100),
        (2, "OUTSIDE", circle, 210, 100),
    ], length=200 + 4 * math.pi * 10, notice="3 contour(s) drawn twice")


def nested(folder, name, contours, expect, length, notice):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    for c in contours:
        msp.add_lwpolyline(c, close=True)
    save(doc, folder, name, expect, length=length, notice=notice)


def islands(folder):
    # A plate with a big hole and a smaller part inside the hole, the part
    # first or last in the file; and four levels nested (plate, hole, part
    # in the hole, hole of that part) outermost first or innermost first.
    # What lies inside a hole is left out, and said so.
    plate, hole, island = square(0, 0, 200), square(50, 50, 100), square(90, 90, 20)
    expect = [(0, "INSIDE", 10000, 50, 100), (0, "OUTSIDE", 40000, 0, 100)]
    for name, order in (("ez_island_first", [island, hole, plate]),
                        ("ez_island_last", [plate, hole, island]),
                        ("ez_island_middle", [hole, island, plate])):
        nested(folder, name, order, expect, 1200, "1 contour(s) lying inside a hole")
    four = [square(0, 0, 300), square(50, 50, 200), square(100, 100, 100), square(130, 130, 40)]
    expect = [(0, "INSIDE", 40000, 50, 150), (0, "OUTSIDE", 90000, 0, 150)]
    nested(folder, "ez_nested_out_in", four, expect, 2000, "2 contour(s) lying inside a hole")
    nested(folder, "ez_nested_in_out", four[::-1], expect, 2000, "2 contour(s) lying inside a hole")


def touching(folder):
    # A triangle hole whose first point lies on the plate's outline, and two
    # squares that only overlap: two parts, neither a hole of the other.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline(square(0, 0, 100), close=True)
    msp.add_lwpolyline([(0, 50), (50, 30), (50, 70)], close=True)
    msp.add_lwpolyline(square(200, 0, 60), close=True)
    msp.add_lwpolyline(square(230, 30, 60), close=True)
    save(doc, folder, "ez_touching", [
        (0, "INSIDE", 1000, 50, 50),
        (0, "OUTSIDE", 10000, 100, 50),
        (1, "OUTSIDE", 3600, 200, 30),
        (2, "OUTSIDE", 3600, 290, 60),
    ], length=400 + 40 + 2 * math.hypot(50, 20) + 480)


def main():
    folder = sys.argv[1]
    square_with_hole(folder, "R12", "ez_r12")
    square_with_hole(folder, "R2000", "ez_r2000")
    rounded_plate(folder)
    mirrored_arcs(folder)
    backtracking(folder)
    duplicates(folder)
    islands(folder)
    touching(folder)


if __name__ == "__main__":
    main()
