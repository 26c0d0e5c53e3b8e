#!/usr/bin/env python3
"""The structural corpus check (benchmarks/corpus_check.py) on a small
sample: drawings of Debian's librecad-data and the SVG fixtures beside this
script, converted and cut in millimetres and inches at two kerf offsets.

Every drawing of the sample must pass, except those listed in KNOWN_FAULTS
with the faults they still show (each with its cause): a drawing that fails
otherwise than listed fails the test, and so does a listed drawing whose
listed fault is gone, so that the list stays true.  Mending a fault means
taking its drawing off the list.

Usage: corpus_sample_check.py --converter PATH --check PATH --fixtures DIR
Exits 77 (a skipped test) when librecad-data or the independent readers are
not installed.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

LIBRECAD = "/usr/share/librecad"

# Drawings of librecad-data (below /usr/share/librecad): mechanism sketches
# with small round holes, slots and crossing lines; sheet frames with title
# blocks; construction drawings that branch; lines drawn over or beside the
# edge of a loop; circles smaller than the tolerance; short arcs whose ends
# lie within the tolerance of each other; hatching closer than the
# tolerance; a plate whose lines run into its corner arcs a hair off
# tangent; a large round table.
SAMPLE_DXF = [
    "library/algoritm/alg2.dxf",
    "library/algoritm/alg10.dxf",
    "library/algoritm/alg13.dxf",
    "library/algoritm/alg34.dxf",
    "library/block/blk1.dxf",
    "library/block/block4.dxf",
    "library/elektro/electric_appliances/elk59.dxf",
    "library/elektro/electronics-iso/Logic-NOT.dxf",
    "library/elektro/grounding/gnd11.dxf",
    "library/elektro/lamp/hl_13.dxf",
    "library/elektro/lamp/hl_28.dxf",
    "library/elektro/motor/m3.dxf",
    "library/elektro/power/pe8.dxf",
    "library/elektro/transformer/t6.dxf",
    "library/kinetics/kin15.dxf",
    "library/kinetics/kin21.dxf",
    "library/kinetics/kin22.dxf",
    "library/kinetics/kin23.dxf",
    "library/kinetics/kin30.dxf",
    "library/kinetics/kin43.dxf",
    "library/kinetics/kin81.dxf",
    "library/kinetics/kin148.dxf",
    "library/misc/screw.dxf",
    "library/misc/t-part.dxf",
    "library/plan/architect/Table-bed-V.dxf",
    "library/plan/architect/Table-coffee-V.dxf",
    "library/plan/architect/Table-round-V.dxf",
    "library/plan/vegetation/v19.dxf",
    "library/power_station/ed62.dxf",
    "library/power_station/ed88.dxf",
    "library/power_station/ed109.dxf",
    "library/power_station/ed116.dxf",
    "library/sheets/A3_2_draw.dxf",
    "library/sheets/A3V.dxf",
    "patterns/box.dxf",
    "patterns/hexagon_a.dxf",
    "patterns/square.dxf",
]

# The SVG fixtures beside this script.
SAMPLE_SVG = [
    "plate_large_holes.svg",
    "two_parts_curved.svg",
    "plate_small_round_holes.svg",
    "lone_small_circle.svg",
    "tiny_ring_and_triangle.svg",
    "frame_window_through_slit.svg",
    # A hole of four Beziers 200 mm across: the check's own chords must
    # follow the curve, or the cut 0.1 mm inside the hole lies in them.
    "plate_bezier_hole_r100.svg",
]

# Drawing -> {fault category: cause}.  A category is one of the check's:
# "split loops", "merged loops", "wrong side", "extra contours", "pierce in
# material", "cut in material", or "silent loss" (the coverage check).
KNOWN_FAULTS = {}


def run_check(converter, check, drawings, options):
    """Runs the corpus check on the drawings in millimetres and inches at
    kerf offsets 0.1 and 1.5 mm, with the options given; prints its
    figures.  Returns (results by drawing, the report), or None when it
    gave no results."""
    with tempfile.TemporaryDirectory() as tmp:
        results = os.path.join(tmp, "results.json")
        run = subprocess.run([sys.executable, check, "--converter", converter, "--units", "mm,inch",
                              "--kerfs", "0.1,1.5", "--results", results,
                              "--report", os.path.join(tmp, "report.txt")] + options + sorted(drawings),
                             capture_output=True, text=True)
        print(run.stdout)
        if not os.path.exists(results):
            print(run.stderr)
            print("the corpus check gave no results (status %d)" % run.returncode)
            return None
        with open(results) as f:
            by_path = json.load(f)
        with open(os.path.join(tmp, "report.txt")) as f:
            return by_path, f.read()


def sample_arguments(description):
    """The arguments of a sample check: --converter, --check, --fixtures."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--converter", required=True)
    ap.add_argument("--check", required=True)
    ap.add_argument("--fixtures", required=True)
    return ap.parse_args()


def missing_readers(modules):
    """Why the sample cannot run here (the independent readers `modules` or
    librecad-data not installed), printed; False when everything is there."""
    import importlib
    try:
        for m in modules:
            importlib.import_module(m)
    except ImportError as ex:
        print("the independent readers are not installed (%s): skipped" % ex)
        return True
    if not os.path.isdir(LIBRECAD):
        print("librecad-data is not installed: skipped")
        return True
    return False


def main():
    args = sample_arguments(__doc__.split("\n")[0])
    if missing_readers(["ezdxf", "svgelements"]):
        return 77
    drawings = {os.path.join(LIBRECAD, p): p for p in SAMPLE_DXF}
    drawings.update({os.path.join(args.fixtures, p): p for p in SAMPLE_SVG})
    missing = [p for p in drawings if not os.path.isfile(p)]
    if missing:
        print("sample drawings missing: %s" % ", ".join(missing))
        return 1
    got = run_check(args.converter, args.check, drawings, ["--jobs", "2"])
    if got is None:
        return 1
    by_path, report = got
    problems = []
    for path, name in sorted(drawings.items(), key=lambda d: d[1]):
        found = {}
        for unit, r in by_path.get(path, {}).items():
            if r["coverage"] == "silent":
                found.setdefault("silent loss", "%s: %s" % (unit, r["why"]))
            for cat, why in r["faults"]:
                found.setdefault(cat, "%s: %s" % (unit, why))
        if path not in by_path:
            found["silent loss"] = "no result"
        listed = KNOWN_FAULTS.get(name, {})
        for cat in sorted(set(found) - set(listed)):
            problems.append("%s: %s (not a known fault) - %s" % (name, cat, found[cat]))
        for cat in sorted(set(listed) - set(found)):
            problems.append("%s: listed as a known fault, %s (%s), but it is gone: take it off KNOWN_FAULTS" % (
                name, cat, listed[cat]))
    for name in sorted(set(KNOWN_FAULTS) - set(drawings.values())):
        problems.append("%s: listed as a known fault but not in the sample" % name)
    if problems:
        print("The sample differs from its known faults:")
        for p in problems:
            print("  " + p)
        print("\nThe check's report:\n" + report)
        return 1
    print("%d drawings: every fault is a known one (%d drawings listed), and every known one is still there" % (
        len(drawings), len(KNOWN_FAULTS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
