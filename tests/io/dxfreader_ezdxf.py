#!/usr/bin/env python3
"""Writes DXF drawings with ezdxf, an independent DXF writer, for the DXF
reader tests, and beside each drawing NAME.dxf a file NAME.expect holding
what the conversion must give, one contour a line:

    part <part number> <OUTSIDE|INSIDE|CENTRE> <area> <x> <y>

area is the exact enclosed area (0 for an open contour) and (x, y) a point
that lies on the contour in drawing coordinates, as ezdxf computes it.
Usage: dxfreader_ezdxf.py FOLDER
"""
import math
import os
import sys

import ezdxf
from ezdxf.math import OCS, Vec3


def save(doc, folder, name, expect):
    doc.saveas(os.path.join(folder, name + ".dxf"))
    with open(os.path.join(folder, name + ".expect"), "w") as f:
        for e in expect:
            f.write("part %d %s %.10f %.10f %.10f\n" % e)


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
    ])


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


def main():
    folder = sys.argv[1]
    square_with_hole(folder, "R12", "ez_r12")
    square_with_hole(folder, "R2000", "ez_r2000")
    rounded_plate(folder)
    mirrored_arcs(folder)


if __name__ == "__main__":
    main()
