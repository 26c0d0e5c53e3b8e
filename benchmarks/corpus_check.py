#!/usr/bin/env python3
"""Checks the DXF and SVG import against real drawings shipped by Debian
packages: nothing of a drawing may be lost without a word, every drawn loop
must become one contour with its true side, and the written G-code must
neither pierce nor cut inside a part.

Coverage.  For every drawing the program converts (through the
corpus_convert helper), an independent reader measures the length of what
the import is meant to take over:

  DXF (read with ezdxf): LINE, ARC, CIRCLE and LWPOLYLINE of the ENTITIES
      section (model space and the active paper space), as the program reads
      them: 2-D, a closed polyline closed by its last segment,
      however short its closing segment, segments of no length left out.
  SVG (read with svgelements at 96 pixels an inch): every drawing shape,
      curves measured along their true length (the program's chords stay
      within a hundredth of a millimetre of them).

The cut length of the job must equal that length within 0.1%; otherwise the
conversion message must name what was left out, or every point of the
drawing must lie within the tolerance of the cut path and every point of the
cut path within the tolerance of the drawing (the contour clean-up merges
neighbours within its tolerance, which shortens small features).  A conversion that was
refused must say why and leave no job file beside the drawing, and a job
file it wrote must be read back by the program's job reader whole, without
a note.  Anything else is a silent loss.

Structure (corpus_structure.py): the closed loops the independent readers
find against the job's contours (split loops, merged loops, wrong side,
extra contours), then the program the G-code window would write for the job
at each kerf offset (--kerfs, millimetres) against the parts' material
(pierce in material, cut in material).

Fidelity (corpus_fidelity.py, with --fidelity): the cut of every sided
contour that stands for one drawn loop, in the program at each kerf offset
k, against that loop's drawn edge on its true geometry (curves evaluated by
the independent reader, not flattened by the program's rule): within
k - 0.02 and k + 0.02 mm of it, both ways, but at corners sharper than the
tool can follow and at contours the G-code notice names ("off the drawn
edge"); the figures give the largest deviation by unit, format and kerf.
With --svg-scale 10,100 every SVG drawing is checked as copies scaled by
those factors (its page's width and height multiplied): icons a few
millimetres across hide flattening errors that parts show.

Each unit of --units converts anew: mm (DXF at scale 1, SVG in millimetres,
a millimetre job and program) and inch (DXF at scale 1/25.4, SVG in inches,
an inch job and program); the figures are given by unit and format, the
failing drawings with their reasons go to --report, the results by drawing
to --results (JSON).  The work is shared by --jobs processes (at most 4).
The script exits with status 1 when any drawing fails.

Usage: corpus_check.py --converter PATH [--units mm,inch] [--kerfs 0.1,1.5]
       [--fidelity] [--svg-scale F1,F2] [--svg-sample N] [--jobs N]
       [--report FILE] [--results FILE] [--limit N] [--verbose] [FILE|FOLDER ...]
(corpus_convert is built with the benchmarks, -DVAD_BENCHMARKS=ON; the
whole check is the build target corpus_check.)
Without files the corpus is every *.dxf below /usr/share/librecad and an
even sample of --svg-sample (1200; of files and folders given, all unless
told) of the *.svg files below /usr/share/icons
and /usr/share/doc (packages librecad-data, adwaita-icon-theme,
hicolor-icon-theme, breeze-icon-theme and others).
"""
import argparse
import json
import math
import multiprocessing
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import corpus_structure as cs  # noqa: E402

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
    total = 0.0
    for e in cs.dxf_entities(path):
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
            # A closed polyline keeps its closing segment however short.
            if e.dxf.flags in (1, 129):
                pts.append((pts[0][0], pts[0][1], 0))
            for a, b in zip(pts, pts[1:]):
                if (a[0], a[1]) != (b[0], b[1]):
                    total += bulge_length(a[0], a[1], b[0], b[1], a[2])
    return total


def dxf_points(path, step):
    """Points along every supported entity, at most `step` apart."""
    from ezdxf import path as ezpath
    pts = []
    for e in cs.dxf_entities(path):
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


densify = cs.densify


def job_points(job, step, scale=1.0):
    """Points along every line, arc and circle of a job file, its numbers
    multiplied by `scale` (25.4 for an inch job)."""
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
    return [(x * scale, y * scale) for x, y in pts]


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


def drawing_deviation(path, job, scale, ext, base_y_mm):
    """The largest distance of a point of the drawing's supported elements
    from the job's cut path, or of a point of the cut path from the drawing
    (infinite beyond four tolerances).  Up to the tolerance, the job differs
    only by the merges the contour clean-up makes within its tolerance."""
    step = TOL / 8
    if ext == ".dxf":
        src = dxf_points(path, step)
    else:
        # The SVG subpaths as the chords the program makes of them.
        src = [p for pts, _ in cs.svg_pieces(path, base_y_mm, open_too=True) for p in densify(pts, step)]
    cut = job_points(job, step / scale, scale)
    if not src or not cut:
        return math.inf
    reach = 4 * TOL
    return max(farthest(src, cut, reach), farthest(cut, src, reach)) - step


# --- SVG --------------------------------------------------------------------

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
                # The true length: the program flattens each curve within a
                # small deviation chosen by its size, so its chords add up to
                # the curve's length within the 0.1 %.
                total += seg.length(error=1e-9, min_depth=6)
            elif isinstance(seg, se.Arc):
                if seg.start == seg.end:
                    continue
                if seg.rx == 0 or seg.ry == 0:
                    total += abs(seg.end - seg.start)
                    continue
                total += seg.length(error=1e-9, min_depth=6)
    return total / PX_PER_MM


# --- SVG drawings at part sizes ----------------------------------------------------

SVG_TAG = re.compile(r"<svg\b[^>]*>", re.S)
UNIT_PX = {"": 1.0, "px": 1.0, "mm": PX_PER_MM, "cm": 10 * PX_PER_MM, "in": 96.0, "pt": 96 / 72, "pc": 16.0}


def svg_length_px(value):
    m = re.fullmatch(r"\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*([a-z]*)\s*", value or "")
    if not m or m.group(2) not in UNIT_PX:
        return None
    return float(m.group(1)) * UNIT_PX[m.group(2)]


def scale_svg(src, dst, factor):
    """Writes the drawing `src` to `dst` with its page `factor` times as
    wide and high, its content scaled alike (the root's width and height
    multiplied, its view box kept, or given as the page's user units where
    it had none).  Returns False when the page has no size to scale."""
    with open(src, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read()
    m = SVG_TAG.search(text)
    if not m:
        return False
    tag = m.group(0)

    def attr(name):
        a = re.search(r"\s%s\s*=\s*([\"'])(.*?)\1" % name, tag, re.S)
        return a.group(2) if a else None

    box = attr("viewBox")
    box_wh = None
    if box:
        nums = re.split(r"[\s,]+", box.strip())
        try:
            box_wh = (float(nums[2]), float(nums[3]))
        except (ValueError, IndexError):
            return False
    w, h = svg_length_px(attr("width")), svg_length_px(attr("height"))
    if w is None or h is None:
        if box_wh is None:
            return False
        w, h = box_wh
    if not w > 0 or not h > 0:
        return False
    new = re.sub(r"\s(width|height|viewBox)\s*=\s*([\"']).*?\2", "", tag, flags=re.S)
    new = new[:4] + ' width="%.6gmm" height="%.6gmm" viewBox="%s"' % (
        w * factor / PX_PER_MM, h * factor / PX_PER_MM, box if box else "0 0 %.9g %.9g" % (w, h)) + new[4:]
    with open(dst, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(text[:m.start()] + new + text[m.end():])
    return True


def scaled_svgs(files, factors, folder):
    """The corpus with every SVG drawing replaced by its copies scaled by
    each factor (written below `folder`, in "x<factor>" folders); drawings
    without a page size to scale are left out."""
    out = [f for f in files if not f.lower().endswith(".svg")]
    for factor in factors:
        sub = os.path.join(folder, "x%g" % factor)
        os.makedirs(sub, exist_ok=True)
        for f in files:
            if f.lower().endswith(".svg"):
                dst = os.path.join(sub, f.strip("/").replace("/", "_"))
                if scale_svg(f, dst, factor):
                    out.append(dst)
    return out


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
                full = os.path.join(folder, n)
                if n.lower().endswith((".dxf", ".svg")) and os.path.isfile(full) and not os.path.islink(full):
                    files.append(full)
    files = sorted(set(files))
    if args.svg_sample is None:
        args.svg_sample = 0 if args.paths else 1200
    if args.svg_sample:
        # An even sample of the icon themes' drawings, the same every run.
        svgs = [f for f in files if f.lower().endswith(".svg")]
        if len(svgs) > args.svg_sample:
            keep = set(svgs[(k * len(svgs)) // args.svg_sample] for k in range(args.svg_sample))
            files = [f for f in files if not f.lower().endswith(".svg") or f in keep]
    if args.limit:
        files = files[:args.limit]
    return files


def convert_all(args, files, unit, jobs):
    """Runs the converter over the files in up to args.jobs processes;
    after a crash the rest of its share is converted anew.  Returns the
    converter's lines by drawing and the job's base line."""
    shares = [files[k::args.jobs] for k in range(args.jobs)]
    lines, base_y, failures = {}, 0.0, []
    running = []

    def start(share):
        f = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
        f.write("\n".join(share) + "\n")
        f.close()
        cmd = [args.converter, "--kerfs", ",".join(str(k) for k in args.kerfs), "--lead", str(args.lead)]
        if unit == "inch":
            cmd.append("--inch")
        proc = subprocess.Popen(cmd + [f.name], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=dict(os.environ, CORPUS_KEEP_JOBS=jobs))
        running.append((proc, share, f.name))

    for share in shares:
        if share:
            start(share)
    while running:
        proc, share, listfile = running.pop(0)
        out, err = proc.communicate()
        os.unlink(listfile)
        for line in out.splitlines():
            parts = line.split("\t")
            if parts[0] == "#" and len(parts) == 3:
                base_y = float(parts[2])
            elif len(parts) >= 4:
                lines.setdefault(parts[0], []).append(parts)
        if proc.returncode != 0:
            rest = [f for f in share if f not in lines]
            if rest:
                failures.append((rest[0], "the converter stopped with status %d on it: %s" % (
                    proc.returncode, err.strip().splitlines()[-1] if err.strip() else "")))
                if rest[1:]:
                    start(rest[1:])
    return lines, base_y, dict(failures)


def coverage(path, ext, conv, job, scale, base_y_mm):
    """The length check of one converted drawing: ("match" | "reported" |
    "tolerance" | "refused" | "unreadable", None) or ("silent", why)."""
    status, job_len, message = conv[1], float(conv[2]) * scale, conv[3]
    if status == "refused-left-job":
        return "silent", "refused, but a job file was left beside the drawing"
    if status == "ok-reread-notes":
        return "silent", "the job written is not read back whole: " + message
    if status == "refused":
        return ("refused", None) if message.strip() else ("silent", "refused without a message")
    try:
        want = dxf_length(path) if ext == ".dxf" else svg_length(path)
    except Exception as ex:  # the independent reader cannot read it
        return "unreadable", "independent reader failed: %s" % ex
    diff = job_len - want
    if abs(diff) <= REL * max(want, job_len):
        return "match", None
    explained = DXF_EXPLAINED if ext == ".dxf" else SVG_EXPLAINED
    if diff < 0 and any(k in message for k in explained):
        return "reported", "%.3f of %.3f; %s" % (job_len, want, message)
    deviation = math.inf
    if os.path.exists(job):
        deviation = drawing_deviation(path, job, scale, ext, base_y_mm)
        if deviation <= TOL:
            return "tolerance", "%.3f of %.3f" % (job_len, want)
    what = "lost" if diff < 0 else "added"
    return "silent", "%s %.3f of %.3f (%.2f%%), farthest point %s off; message: %s" % (
        what, abs(diff), want, 100 * abs(diff) / max(want, 1e-12),
        "%.3f" % deviation if deviation < math.inf else "more than 1", message or "-")


def judge(task):
    """Everything measured of one drawing, in every unit."""
    path, per_unit, verbose, fidelity = task
    if fidelity:
        import corpus_fidelity as cf
    ext = os.path.splitext(path)[1].lower()
    result = {"path": path, "units": {}}
    loops = None
    sources = []
    for unit, (conv, gcode, job, ncs, base_y, failure) in per_unit.items():
        scale = 25.4 if unit == "inch" else 1.0
        r = {"coverage": None, "why": None, "faults": [], "notices": [], "judged": False}
        result["units"][unit] = r
        if failure:
            r["coverage"], r["why"] = "silent", failure
            continue
        if conv is None:
            r["coverage"], r["why"] = "silent", "no result from the converter (crash?)"
            continue
        r["coverage"], r["why"] = coverage(path, ext, conv, job, scale, base_y * scale)
        r["notices"] = ["kerf %s: %s" % (g[2], g[4]) for g in gcode if len(g) > 4 and g[4]]
        if conv[1] != "ok" or not os.path.exists(job):
            continue
        try:
            if loops is None:
                loops = cs.read_loops(path, base_y * scale, sources)
                if fidelity:
                    # The fidelity check reads chains with the ends that meet
                    # exactly joined first, so that curves drawn as lines
                    # shorter than the tolerance are loops to measure.
                    exact = loops
                    if ext == ".dxf":
                        ex = cs.chain_loops(loops[2][0], True, exact_first=True)
                        if len(ex[0]) != len(loops[0]) or ex[2] != loops[3]:
                            exact = (ex[0], ex[1], (loops[2][0], ex[2], []), ex[2])
                    drawn = cf.Drawn(exact[0], exact[3], sources)
            contours = cs.job_contours(job, scale, lambda x, y: (x, y))
            faults, (lps, judged, cont, blind, match, held) = cs.structure(loops[0], loops[1], contours, loops[2])
            if fidelity and exact is not loops:
                match, held = cs.structure(exact[0], exact[1], contours, exact[2])[1][4:]
            material = cs.Material(lps, judged, cont, blind)
            sides = {(c[0], c[1]): c[2] for c in contours}
            for (k_mm, nc), g in zip(ncs, gcode):
                if os.path.exists(nc):
                    # Contours the G-code notice names are told apart.
                    named = set((int(a), int(b)) for a, b in re.findall(r"PART: (\d+) POLY: (\d+)", g[4]))
                    with open(nc) as f:
                        text = f.read()
                    faults += [(cat, "kerf %g: %s" % (k_mm, why)) for cat, why in
                               cs.gcode_faults(text, scale, lambda x, y: (x, y), sides, material, k_mm, named)]
                    if fidelity:
                        try:
                            off, worst, n_judged, n_unjudged, verdicts = cf.fidelity(
                                text, scale, k_mm, contours, match, held, drawn, cf.cut_changed(g[4]))
                        except Exception as ex:  # the independent reader cannot evaluate a curve
                            r["unjudged"] = "fidelity: %s: %s" % (type(ex).__name__, ex)
                            continue
                        faults += off
                        fid = r.setdefault("fidelity", {})
                        fid["%g" % k_mm] = {"worst": worst[0], "where": worst[1], "judged": n_judged,
                                            "unjudged": n_unjudged, "verdicts": verdicts}
            r["named"] = [f for f in faults if f[0] == "named"]
            r["faults"] = [f for f in faults if f[0] != "named"]
            r["judged"] = True
        except Exception as ex:  # the independent reader cannot read it
            r["unjudged"] = "%s: %s" % (type(ex).__name__, ex)
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--converter", required=True)
    ap.add_argument("--limit", type=int, default=0)
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--units", default="mm", help="mm, inch or mm,inch")
    ap.add_argument("--kerfs", default="0.1,1.5", help="kerf offsets in millimetres")
    ap.add_argument("--lead", type=float, default=3.0, help="lead distance in millimetres")
    ap.add_argument("--jobs", type=int, default=3, help="processes, at most 4")
    ap.add_argument("--fidelity", action="store_true",
                    help="also measure the cut of every sided contour against the drawn edge (corpus_fidelity.py)")
    ap.add_argument("--svg-scale", default="",
                    help="check the SVG drawings scaled by these factors (10,100) instead of as drawn")
    ap.add_argument("--svg-sample", type=int, default=None,
                    help="SVG drawings, evenly chosen (0: all; without it 1200 of the default corpus, all of "
                         "the files and folders given)")
    ap.add_argument("--report", help="file for the figures and every failing drawing with its reasons")
    ap.add_argument("--results", help="file for the results by drawing (JSON)")
    ap.add_argument("paths", nargs="*")
    args = ap.parse_args()
    args.jobs = max(1, min(4, args.jobs))
    args.kerfs = [float(k) for k in args.kerfs.split(",") if k.strip()]
    units = [u.strip() for u in args.units.split(",") if u.strip()]
    files = corpus(args)
    if not files:
        print("corpus check: no drawings found (install librecad-data)")
        return 0
    started = time.time()
    jobs = tempfile.mkdtemp(prefix="corpus-jobs-")
    # The scaled copies stay until the figures are made (they name the
    # smallest failing drawings by size).
    scaled = tempfile.mkdtemp(prefix="corpus-svg-")
    try:
        factors = [float(f) for f in args.svg_scale.split(",") if f.strip()]
        if factors:
            files = scaled_svgs(files, factors, scaled)
        per_file = {f: {} for f in files}
        for unit in units:
            folder = os.path.join(jobs, unit)
            os.mkdir(folder)
            lines, base_y, failures = convert_all(args, files, unit, folder)
            for f in files:
                got = lines.get(f, [])
                conv = next((g for g in got if len(g) == 4), None)
                gcode = [g for g in got if len(g) == 5 and g[1] == "gcode"]
                job = os.path.join(folder, f.replace("/", "_") + ".jb")
                ncs = [(k, job + ".k%d.nc" % i) for i, k in enumerate(args.kerfs)]
                per_file[f][unit] = (conv, gcode, job, ncs, base_y, failures.get(f))
        converted = time.time()
        tasks = [(f, per_file[f], args.verbose, args.fidelity) for f in files]
        if args.jobs > 1:
            with multiprocessing.Pool(args.jobs) as pool:
                results = list(pool.imap(judge, tasks, chunksize=4))
        else:
            results = [judge(t) for t in tasks]
    except BaseException:
        shutil.rmtree(scaled, ignore_errors=True)
        raise
    finally:
        shutil.rmtree(jobs, ignore_errors=True)
    try:
        return summarize(args, files, units, results, started, converted)
    finally:
        shutil.rmtree(scaled, ignore_errors=True)


def fidelity_summary(us, kerfs):
    """The fidelity figures of one unit and format: by kerf offset, the
    contours judged and not, and the largest deviation from the offset."""
    out = []
    for k in kerfs:
        key = "%g" % k
        figs = [(p, u["fidelity"][key]) for p, u in us if key in u.get("fidelity", {})]
        judged = sum(f["judged"] for _, f in figs)
        unjudged = sum(f["unjudged"] for _, f in figs)
        worst = max(figs, key=lambda f: f[1]["worst"], default=None)
        off = sum(1 for p, u in us if any(f[0] == "off the drawn edge" and f[1].startswith("kerf %s:" % key)
                                          for f in u["faults"]))
        told = {}
        for _, f in figs:
            for outcome, n in f.get("verdicts", {}).items():
                told[outcome] = told.get(outcome, 0) + n
        false = sum(1 for p, u in us if any(f[0] == "false verdict" and f[1].startswith("kerf %s:" % key)
                                            for f in u["faults"]))
        out.append("    fidelity at kerf %s mm: %d sided contours judged, %d not (no one loop, or not cut as drawn by the "
                   "notice); %d drawings with a cut more than 0.02 mm off; largest deviation %s" % (
                       key, judged, unjudged, off,
                       "%.4f mm (%s: %s)" % (worst[1]["worst"], worst[0], worst[1]["where"]) if worst else "-"))
        out.append("    verdicts of the notice at kerf %s mm: %d measured true, %d false (in %d drawings), "
                   "%d undecided (the raster coarser than a quarter kerf), %d on contours that stand for no one "
                   "loop" % (
                       key, told.get("confirmed", 0), told.get("false", 0), false, told.get("undecided", 0),
                       told.get("unmatched", 0)))
    return out


def summarize(args, files, units, results, started, converted):
    dxf = sum(1 for f in files if f.lower().endswith(".dxf"))
    out = []
    out.append("corpus check: %d drawings (%d DXF, %d SVG), units %s, kerf offsets %s mm, leads %g mm: "
               "%.0f s (%.0f s converting and cutting, %.0f s judging, %d processes)" % (
                   len(files), dxf, len(files) - dxf, ",".join(units),
                   ", ".join("%g" % k for k in args.kerfs), args.lead, time.time() - started,
                   converted - started, time.time() - converted, args.jobs))
    failing = 0
    for unit in units:
        for kind in ("DXF", "SVG"):
            rs = [r for r in results if r["path"].lower().endswith("." + kind.lower())]
            if not rs:
                continue
            us = [(r["path"], r["units"][unit]) for r in rs]
            cov = {}
            for _, u in us:
                cov[u["coverage"]] = cov.get(u["coverage"], 0) + 1
            out.append("%s, %s (%d drawings):" % (kind, unit, len(rs)))
            out.append("  coverage: cut length equal within 0.1%%: %d; less, the message names what was left "
                       "out: %d; other length, every point within the tolerance: %d; refused with a message: "
                       "%d; not readable by the independent reader: %d; silent losses: %d" % tuple(
                           cov.get(k, 0) for k in ("match", "reported", "tolerance", "refused", "unreadable",
                                                   "silent")))
            judged = sum(1 for _, u in us if u["judged"])
            clean = sum(1 for _, u in us if u["judged"] and not u["faults"])
            out.append("  structure: %d drawings judged, %d without a fault; not judged (refused, or the "
                       "independent reader failed): %d" % (judged, clean, len(us) - judged))
            for cat in cs.CATEGORIES:
                hit = [(p, u) for p, u in us if any(f[0] == cat for f in u["faults"])]
                n = sum(sum(1 for f in u["faults"] if f[0] == cat) for _, u in hit)
                small = sorted(hit, key=lambda h: (os.path.getsize(h[0]), h[0]))[:5]
                out.append("    %-20s %5d drawings, %6d cases; smallest: %s" % (
                    cat + ":", len(hit), n, ", ".join(os.path.relpath(p, "/usr/share") for p, _ in small) or "-"))
            if args.fidelity:
                out += fidelity_summary(us, args.kerfs)
            named = [(p, u) for p, u in us if u.get("named")]
            out.append("    %-20s %5d drawings, %6d cases (pierce or cut in material of contours the G-code notice "
                       "names; not counted as faults)" % ("named:", len(named), sum(len(u["named"]) for _, u in named)))
            failing += sum(1 for _, u in us if u["faults"] or u["coverage"] == "silent")
    summary = "\n".join(out)
    print(summary)
    detail = []
    for r in results:
        for unit in units:
            u = r["units"][unit]
            why = []
            if u["coverage"] == "silent":
                why.append("silent loss: " + u["why"])
            why += ["%s: %s" % f for f in u["faults"]]
            if why:
                why += ["named: %s" % f[1] for f in u.get("named", [])]
            if why:
                detail.append("%s (%s)" % (r["path"], unit))
                detail += ["    " + w for w in why]
                detail += ["    G-code notice at " + n for n in u["notices"]]
    if args.verbose or not args.report:
        for line in detail:
            if not line.startswith("    G-code notice"):
                print(line)
    if args.report:
        with open(args.report, "w") as f:
            f.write(summary + "\n\nFailing drawings, each with its reasons:\n" + "\n".join(detail) + "\n")
        print("report: %s" % args.report)
    if args.results:
        with open(args.results, "w") as f:
            json.dump({r["path"]: {unit: {"coverage": r["units"][unit]["coverage"],
                                          "why": r["units"][unit]["why"],
                                          "faults": r["units"][unit]["faults"],
                                          "fidelity": r["units"][unit].get("fidelity", {})} for unit in units}
                       for r in results}, f, indent=1)
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
