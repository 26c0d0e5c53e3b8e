#!/usr/bin/env python3
"""The fidelity corpus check (benchmarks/corpus_check.py --fidelity) on a
small sample: synthetic parts at part sizes (curves drawn as Beziers, as
circles and ellipses, as arcs, and as many short lines) and a few drawings
of Debian's librecad-data, converted and cut in millimetres and inches at
kerf offsets 0.1 and 1.5 mm.  The cut of every sided contour must stay
within 0.02 mm of the kerf offset from the drawn edge as the independent
reader gives it (true curves), but at corners sharper than the tool can
follow and at contours the G-code notice names; the reason the notice
gives for each contour it names must hold for the drawn loop.

Every drawing of the sample must pass, except those listed in KNOWN_FAULTS
(each with its cause): a drawing that fails otherwise than listed fails the
test, and so does a listed drawing whose fault is gone, so that the list
stays true.  Mending a fault means taking its drawing off the list.

The DXF fixtures are written by ezdxf into a working folder at each run
(fixture_* below say what each holds); the SVG fixtures lie beside this
script.

Usage: corpus_fidelity_sample_check.py --converter PATH --check PATH --fixtures DIR
Exits 77 (a skipped test) when librecad-data or the independent readers are
not installed.
"""
import math
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus_sample_check as cs_sample  # noqa: E402

LIBRECAD = cs_sample.LIBRECAD
CATEGORY = "off the drawn edge"
# A contour the G-code notice names with a reason the drawn loop does not
# bear out (corpus_fidelity.verdict_check) is a fault as much as a cut off
# the drawn edge.
CATEGORIES = (CATEGORY, "false verdict")

# Drawings of librecad-data: a hexagon pattern, a hatch of parallel strips
# (loops alike in box and area), a cooker and a basin of arcs and lines, a
# mechanism sketch with round holes, a device symbol with lettering drawn
# as closed outlines of short lines.
SAMPLE_DXF = [
    "patterns/hexagon_a.dxf",
    "patterns/plastic.dxf",
    "library/plan/architect/Kitchen-cooker-V.dxf",
    "library/plan/architect/Bathroom-basin-V.dxf",
    "library/kinetics/kin124.dxf",
    "library/elektro/dev/dev18.dxf",
]

# The SVG fixtures: beside this script (fidelity/; a disc of two arcs
# closed by "z" over a gap of 0.0098 mm, as an icon's rounding left it), and
# two of the structural sample's part-sized ones (corpus/).
SAMPLE_SVG = [
    "fidelity/disc_300_beziers.svg",
    "fidelity/circle_500_page.svg",
    "fidelity/disc_two_arcs_rounding_gap.svg",
    "corpus/plate_large_holes.svg",
    "corpus/two_parts_curved.svg",
    # An outline that touches itself at the corner of a small square it
    # draws on its way: cut as two contours, the outline stands for no loop.
    "fidelity/outline_touching_itself.svg",
    # Two that the check must not take for a fault.  A disc whose last line
    # runs 0.01 mm past its start, the close coming back over it (as an
    # icon's rounding left it): a spike, at whose tip the nearest point of
    # the edge does not tell the sides apart.  An outline with a step of
    # 0.03 mm in its top edge (rounded numbers of a hinted drawing): two
    # opposite turns close together, a feature smaller than the tool.
    "fidelity/closing_line_past_start.svg",
    "fidelity/outline_tiny_step.svg",
]

# Drawing -> {contour ("PART: p POLY: q", as the G-code numbers them): cause
# of its cut running more than 0.02 mm off the kerf offset from the drawn
# edge, or of the notice's false verdict on it}.
KNOWN_FAULTS = {
}


def circle_points(cx, cy, r, n):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def add_lines(msp, pts):
    for a, b in zip(pts, pts[1:] + pts[:1]):
        msp.add_line(a, b)


def fixture_disc_of_lines(msp):
    """A 100 mm disc drawn as 2000 LINEs (chords of 0.157 mm), with a
    20 mm hole of 400 LINEs: how CAD exports write circles."""
    add_lines(msp, circle_points(100, 100, 50, 2000))
    add_lines(msp, circle_points(100, 100, 10, 400))


def fixture_small_holes(msp):
    """A 60 x 40 mm plate of four LINEs with holes of 2 and 5 mm drawn as
    32 and 64 LINEs, and a 4 mm hole as a closed LWPOLYLINE of 64
    vertices."""
    add_lines(msp, [(0, 0), (60, 0), (60, 40), (0, 40)])
    add_lines(msp, circle_points(10, 10, 1, 32))
    add_lines(msp, circle_points(25, 10, 2.5, 64))
    msp.add_lwpolyline(circle_points(45, 25, 2, 64), close=True)


def fixture_arcs(msp):
    """A 200 x 120 mm plate with corners rounded by ARCs of 10 mm, CIRCLE
    holes of 5 and 20 mm and a slot drawn as a closed LWPOLYLINE whose
    ends are bulges; beside it a disc of 300 mm, a CIRCLE."""
    msp.add_line((10, 0), (190, 0))
    msp.add_arc((190, 10), 10, 270, 360)
    msp.add_line((200, 10), (200, 110))
    msp.add_arc((190, 110), 10, 0, 90)
    msp.add_line((190, 120), (10, 120))
    msp.add_arc((10, 110), 10, 90, 180)
    msp.add_line((0, 110), (0, 10))
    msp.add_arc((10, 10), 10, 180, 270)
    msp.add_circle((30, 30), 2.5)
    msp.add_circle((60, 60), 10)
    msp.add_lwpolyline([(100, 80, 0, 0, 0), (160, 80, 0, 0, 1), (160, 100, 0, 0, 0), (100, 100, 0, 0, 1)],
                       format="xyseb", close=True)
    msp.add_circle((450, 150), 150)


# A loop of six lines and a half circle that leaves the first line at a
# 180 degree cusp (one of the generated loops of the kerf property test run
# through the written G-code), with its vertices: bulge 1 on the first edge.
CUSP_SEVEN = [(18.9957475531414, 5.88026199797446, 1), (14.8212414228917, 6.38282850298185, 0),
              (15.4697255338071, 11.76938106749481, 0), (6.7991008701943, 12.81323281844732, 0),
              (18.7595860817842, 42.0025677306547, 0), (36.3445640445284, 9.25627070052064, 0),
              (19.6442316640569, 11.26681456248741, 0)]


def fixture_cusp(msp):
    """The loop with a 180 degree cusp (CUSP_SEVEN) drawn as six LINEs and an
    ARC, and beside it, 50 mm to the right, as a closed LWPOLYLINE."""
    from ezdxf.math import bulge_to_arc
    for i, (x, y, bulge) in enumerate(CUSP_SEVEN):
        nx, ny = CUSP_SEVEN[(i + 1) % len(CUSP_SEVEN)][:2]
        if bulge:
            centre, start, end, radius = bulge_to_arc((x, y), (nx, ny), bulge)
            msp.add_arc(centre, radius, math.degrees(start), math.degrees(end))
        else:
            msp.add_line((x, y), (nx, ny))
    msp.add_lwpolyline([(x + 50, y, 0, 0, b) for x, y, b in CUSP_SEVEN], format="xyseb", close=True)


FIXTURES_DXF = {
    "disc_100_of_2000_lines.dxf": fixture_disc_of_lines,
    "small_holes_of_lines.dxf": fixture_small_holes,
    "plate_arcs_circles_bulges.dxf": fixture_arcs,
    "cusp_of_seven.dxf": fixture_cusp,
}


def main():
    args = cs_sample.sample_arguments(__doc__.split("\n")[0])
    if cs_sample.missing_readers(["ezdxf", "numpy", "scipy", "svgelements"]):
        return 77
    import ezdxf
    with tempfile.TemporaryDirectory() as tmp:
        drawings = {os.path.join(LIBRECAD, p): p for p in SAMPLE_DXF}
        drawings.update({os.path.join(os.path.abspath(args.fixtures), p): p for p in SAMPLE_SVG})
        for name, draw in FIXTURES_DXF.items():
            doc = ezdxf.new("R2000")
            draw(doc.modelspace())
            doc.saveas(os.path.join(tmp, name))
            drawings[os.path.join(tmp, name)] = name
        missing = [p for p in drawings if not os.path.isfile(p)]
        if missing:
            print("sample drawings missing: %s" % ", ".join(missing))
            return 1
        got = cs_sample.run_check(args.converter, args.check, drawings, ["--jobs", "3", "--fidelity"])
    if got is None:
        return 1
    by_path, report = got
    problems = []
    for path, name in sorted(drawings.items(), key=lambda d: d[1]):
        found = {}
        judged = 0
        for unit, r in sorted(by_path.get(path, {}).items()):
            judged += sum(f["judged"] for f in r.get("fidelity", {}).values())
            for cat, why in r["faults"]:
                contour = re.search(r"PART: \d+ POLY: \d+", why)
                if cat in CATEGORIES and contour:
                    found.setdefault(contour.group(0), "%s: %s: %s" % (cat, unit, why))
        if path not in by_path:
            problems.append("%s: no result" % name)
            continue
        listed = KNOWN_FAULTS.get(name, {})
        # A drawing whose every contour is a known false verdict has none
        # left to judge for its cut.
        if not judged and not (listed and set(found) == set(listed)):
            problems.append("%s: no contour of it was judged" % name)
        for contour in sorted(set(found) - set(listed)):
            problems.append("%s: %s (not a known fault): %s" % (name, contour, found[contour]))
        for contour in sorted(set(listed) - set(found)):
            problems.append("%s: %s: listed as a known fault (%s), but it is gone: take it off KNOWN_FAULTS" % (
                name, contour, listed[contour]))
    for name in sorted(set(KNOWN_FAULTS) - set(drawings.values())):
        problems.append("%s: listed as a known fault but not in the sample" % name)
    if problems:
        print("The sample differs from its known faults:")
        for p in problems:
            print("  " + p)
        print("\nThe check's report:\n" + report)
        return 1
    print("%d drawings: every cut more than 0.02 mm off the drawn edge and every false verdict of the notice is a "
          "known fault (%d drawings listed), and every known one is still there" % (len(drawings), len(KNOWN_FAULTS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
