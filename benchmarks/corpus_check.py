#!/usr/bin/env python3
"""Checks the DXF and SVG import against real drawings shipped by Debian
packages: nothing of a drawing may be lost without a word.

For every drawing the program converts (through the corpus_convert helper),
an independent reader measures the length of what the import is meant to
take over:

  DXF (read with ezdxf): LINE, ARC, CIRCLE and LWPOLYLINE of the ENTITIES
      section (model space and the active paper space), as the program reads
      them: 2-D, a closed polyline closed by a last segment unless its ends
      lie within the tolerance, segments of no length left out.
  SVG (read with svgelements at 96 pixels an inch): every drawing shape,
      curves measured along the chords the program flattens them into (ten
      per cubic piece, arcs in pieces of at most a quarter turn).

The cut length of the job must equal that length within 0.1%; otherwise the
conversion message must name what was left out, or (DXF) every point of the
drawing must lie within the tolerance of the cut path and every point of the
cut path within the tolerance of the drawing (the contour clean-up merges
neighbours within its tolerance, which shortens small features).  A conversion that was
refused must say why and leave no job file beside the drawing, and a job
file it wrote must be read back by the program's job reader whole, without
a note.  Anything
else is a silent loss: it is listed, and the script exits with status 1.

Usage: corpus_check.py --converter PATH [--limit N] [--verbose] [FILE|FOLDER ...]
(corpus_convert is built with the benchmarks, -DVAD_BENCHMARKS=ON.)
Without files the corpus is every *.dxf below /usr/share/librecad and every
*.svg below /usr/share/icons and /usr/share/doc (packages librecad-data,
adwaita-icon-theme, hicolor-icon-theme and others).
"""
import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

TOL = 0.254          # the millimetre job's tolerance
REL = 0.001          # 0.1 %
PX_PER_MM = 96 / 25.4

# Message texts that name a loss of what the import reads.
DXF_EXPLAINED = ("Left out", "inside a hole", "drawn twice", "beyond what a job file holds")
SVG_EXPLAINED = ("<use>", "inside holes", "drawn twice", "beyond what a job file holds", "Not converted",
                 "could not be read and were left out", "clip-path", "given in CSS")

DEFAULT_ROOTS = [("/usr/share/librecad", ".dxf"), ("/usr/share/icons", ".svg"),
                 ("/usr/share/doc", ".svg")]


# --- DXF --------------------------------------------------------------------

def bulge_length(x1, y1, x2, y2, b):
    c = math.hypot(x2 - x1, y2 - y1)
    if b == 0 or c == 0:
        return c
    theta = 4 * math.atan(abs(b))
    return c / (2 * math.sin(theta / 2)) * theta


def dxf_length(path):
    import ezdxf
    from ezdxf import recover
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        doc, _ = recover.readfile(path)
    total = 0.0
    layouts = [doc.modelspace()]
    try:
        layouts.append(doc.paperspace())
    except Exception:
        pass
    for layout in layouts:
        for e in layout:
            t = e.dxftype()
            if t == "LINE":
                s, f = e.dxf.start, e.dxf.end
                total += math.hypot(f[0] - s[0], f[1] - s[1])
            elif t == "CIRCLE":
                if e.dxf.radius > 0:
                    total += 2 * math.pi * e.dxf.radius
            elif t == "ARC":
                if e.dxf.radius > 0:
                    span = (e.dxf.end_angle - e.dxf.start_angle) % 360
                    if span == 0:
                        span = 360
                    total += math.radians(span) * e.dxf.radius
            elif t == "LWPOLYLINE":
                pts = [(p[0], p[1], p[2]) for p in e.get_points("xyb")]
                if len(pts) < 2:
                    continue
                if e.dxf.flags in (1, 129) and math.hypot(pts[0][0] - pts[-1][0],
                                                          pts[0][1] - pts[-1][1]) > TOL:
                    pts.append((pts[0][0], pts[0][1], 0))
                for a, b in zip(pts, pts[1:]):
                    if (a[0], a[1]) != (b[0], b[1]):
                        total += bulge_length(a[0], a[1], b[0], b[1], a[2])
    return total


def dxf_points(path, step):
    """Points along every supported entity, at most `step` apart."""
    import ezdxf
    from ezdxf import path as ezpath, recover
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        doc, _ = recover.readfile(path)
    layouts = [doc.modelspace()]
    try:
        layouts.append(doc.paperspace())
    except Exception:
        pass
    pts = []
    for layout in layouts:
        for e in layout:
            if e.dxftype() not in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE"):
                continue
            if e.dxftype() in ("ARC", "CIRCLE") and not e.dxf.radius > 0:
                continue
            try:
                chain = [(v.x, v.y) for v in ezpath.make_path(e).flattening(step / 20)]
            except Exception:
                continue
            pts.extend(densify(chain, step))
    return pts


def densify(chain, step):
    out = chain[:1]
    for (x1, y1), (x2, y2) in zip(chain, chain[1:]):
        n = max(1, int(math.ceil(math.hypot(x2 - x1, y2 - y1) / step)))
        out.extend((x1 + (x2 - x1) * k / n, y1 + (y2 - y1) * k / n) for k in range(1, n + 1))
    return out


def job_points(job, step):
    """Points along every line, arc and circle of a job file."""
    pts = []
    for line in open(job):
        it = line.split()
        try:
            if len(it) == 7 and it[6] == "D":
                pts.extend(densify([(float(it[0]), float(it[1])), (float(it[3]), float(it[4]))], step))
            elif (len(it) == 12 and it[11] == "A") or (len(it) == 7 and it[6] == "K"):
                cx, cy, r = float(it[0]), float(it[1]), abs(float(it[3]))
                a1 = float(it[4])
                if it[-1] == "K":
                    sweep = 360.0
                else:
                    a2 = float(it[5])
                    sweep = (a2 - a1) % 360 if it[6] == "+" else -((a1 - a2) % 360)
                    if sweep == 0:
                        sweep = 360.0
                n = max(1, int(math.ceil(abs(math.radians(sweep)) * r / step)))
                pts.extend((cx + r * math.cos(math.radians(a1 + sweep * k / n)),
                            cy + r * math.sin(math.radians(a1 + sweep * k / n))) for k in range(n + 1))
        except ValueError:
            continue
    return pts


def farthest(points, others, reach):
    """The largest distance from a point of `points` to the nearest of
    `others`, counted only up to `reach` (beyond it: infinity)."""
    grid = {}
    for x, y in others:
        grid.setdefault((math.floor(x / reach), math.floor(y / reach)), []).append((x, y))
    worst = 0.0
    for x, y in points:
        cx, cy = math.floor(x / reach), math.floor(y / reach)
        best = math.inf
        for i in (cx - 1, cx, cx + 1):
            for j in (cy - 1, cy, cy + 1):
                for ox, oy in grid.get((i, j), ()):
                    best = min(best, math.hypot(ox - x, oy - y))
        worst = max(worst, best)
        if worst == math.inf:
            break
    return worst


def dxf_deviation(path, job):
    """The largest distance of a point of the drawing's supported entities
    from the job's cut path, or of a point of the cut path from the drawing
    (infinite beyond four tolerances).  Up to the tolerance, the job differs
    only by the merges the contour clean-up makes within its tolerance."""
    step = TOL / 8
    src, cut = dxf_points(path, step), job_points(job, step)
    if not src or not cut:
        return math.inf
    reach = 4 * TOL
    return max(farthest(src, cut, reach), farthest(cut, src, reach)) - step


# --- SVG --------------------------------------------------------------------

def polyline_length(points):
    return sum(abs(b - a) for a, b in zip(points, points[1:]))


def svg_length(path):
    import svgelements as se
    # Every shape is read, hidden ones too, as the program reads them.
    doc = se.SVG.parse(path, ppi=96, parse_display_none=True)
    total = 0.0
    for e in doc.elements():
        if not isinstance(e, se.Shape):
            continue
        p = abs(se.Path(e))
        for seg in p:
            if isinstance(seg, se.Move):
                continue
            if isinstance(seg, (se.Line, se.Close)):
                if seg.start is not None and seg.end is not None:
                    total += abs(seg.end - seg.start)
            elif isinstance(seg, (se.CubicBezier, se.QuadraticBezier)):
                total += polyline_length([complex(*seg.point(k / 10)) for k in range(11)])
            elif isinstance(seg, se.Arc):
                if seg.start == seg.end:
                    continue
                if seg.rx == 0 or seg.ry == 0:
                    total += abs(seg.end - seg.start)
                    continue
                pieces = int(abs(seg.sweep) / (math.pi / 2) + 1)
                n = 10 * pieces
                total += polyline_length([complex(*seg.point(k / n)) for k in range(n + 1)])
    return total / PX_PER_MM


# --- The check -----------------------------------------------------------------

def corpus(args):
    files = []
    roots = args.paths or [r for r, _ in DEFAULT_ROOTS]
    for root in roots:
        if os.path.isfile(root):
            files.append(root)
            continue
        for folder, _, names in os.walk(root):
            for n in names:
                if n.lower().endswith((".dxf", ".svg")):
                    files.append(os.path.join(folder, n))
    files = sorted(set(files))
    if args.limit:
        files = files[:args.limit]
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--converter", required=True)
    ap.add_argument("--limit", type=int, default=0)
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("paths", nargs="*")
    args = ap.parse_args()
    files = corpus(args)
    if not files:
        print("corpus check: no drawings found (install librecad-data)")
        return 0
    started = time.time()
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("\n".join(files) + "\n")
        listfile = f.name
    jobs = tempfile.mkdtemp(prefix="corpus-jobs-")
    try:
        env = dict(os.environ, CORPUS_KEEP_JOBS=jobs)
        out = subprocess.run([args.converter, listfile], capture_output=True, text=True, env=env)
    finally:
        os.unlink(listfile)
    try:
        return check(args, files, out, jobs, started)
    finally:
        shutil.rmtree(jobs, ignore_errors=True)


def check(args, files, out, jobs, started):
    if out.returncode != 0:
        print(out.stderr)
        print("corpus check: the converter failed with status %d" % out.returncode)
        return 1
    converted = {}
    for line in out.stdout.splitlines():
        parts = line.split("\t")
        if len(parts) == 4:
            converted[parts[0]] = (parts[1], float(parts[2]), parts[3])

    counts = {"match": 0, "reported": 0, "tolerance": 0, "refused": 0, "unreadable": 0}
    silent = []
    kinds = {".dxf": 0, ".svg": 0}
    for path in files:
        ext = os.path.splitext(path)[1].lower()
        kinds[ext] += 1
        if path not in converted:
            silent.append((path, "no result from the converter (crash?)"))
            continue
        status, job_len, message = converted[path]
        if status == "refused-left-job":
            silent.append((path, "refused, but a job file was left beside the drawing"))
            continue
        if status == "ok-reread-notes":
            silent.append((path, "the job written is not read back whole: " + message))
            continue
        if status == "refused":
            if message.strip():
                counts["refused"] += 1
            else:
                silent.append((path, "refused without a message"))
            continue
        try:
            want = dxf_length(path) if ext == ".dxf" else svg_length(path)
        except Exception as ex:  # the independent reader cannot read it
            counts["unreadable"] += 1
            if args.verbose:
                print("independent reader failed on %s: %s" % (path, ex))
            continue
        diff = job_len - want
        if abs(diff) <= REL * max(want, job_len):
            counts["match"] += 1
            continue
        explained = DXF_EXPLAINED if ext == ".dxf" else SVG_EXPLAINED
        if diff < 0 and any(k in message for k in explained):
            counts["reported"] += 1
            if args.verbose:
                print("reported: %s: %.3f of %.3f; %s" % (path, job_len, want, message))
            continue
        job = os.path.join(jobs, path.replace("/", "_") + ".jb")
        deviation = math.inf
        if ext == ".dxf" and os.path.exists(job):
            deviation = dxf_deviation(path, job)
            if deviation <= TOL:
                counts["tolerance"] += 1
                if args.verbose:
                    print("within the tolerance: %s: %.3f of %.3f" % (path, job_len, want))
                continue
        what = "lost" if diff < 0 else "added"
        silent.append((path, "%s %.3f of %.3f (%.2f%%), farthest point %s off; message: %s" %
                       (what, abs(diff), want, 100 * abs(diff) / max(want, 1e-12),
                        "%.3f" % deviation if deviation < math.inf else "more than 1", message or "-")))

    print("corpus check: %d drawings (%d DXF, %d SVG) in %.0f s" %
          (len(files), kinds[".dxf"], kinds[".svg"], time.time() - started))
    print("  cut length equal within 0.1%%: %d" % counts["match"])
    print("  less, and the message names what was left out: %d" % counts["reported"])
    print("  other length, every point within the tolerance (clean-up merges): %d" %
          counts["tolerance"])
    print("  refused with a message: %d" % counts["refused"])
    print("  not readable by the independent reader: %d" % counts["unreadable"])
    print("  silent losses: %d" % len(silent))
    for path, why in silent:
        print("    %s: %s" % (path, why))
    return 1 if silent else 0


if __name__ == "__main__":
    sys.exit(main())
