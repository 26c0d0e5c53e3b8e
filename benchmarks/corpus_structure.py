"""The structural half of the corpus check: the closed loops an independent
reader finds in a drawing against the closed contours of the job the
program made of it, and the written G-code against the material of the
parts.

Everything is measured in millimetres in the job's frame: a DXF drawing as
it stands, an SVG drawing at 96 pixels an inch with y turned upward below
the job's base line (the job's y of the file's top edge); the job and the
G-code of an inch job are multiplied by 25.4.

Loops.  DXF (ezdxf): LINE, ARC, CIRCLE and LWPOLYLINE of model space and
the active paper space.  A CIRCLE and a closed LWPOLYLINE are loops of their
own; the other elements are chained end to end where their ends lie within
the joining tolerance of each other.  A chain whose every joint joins two
ends only and that comes back to its start is a loop; a group of elements
with a joint of three or more ends (a branching drawing, a T) has no one
reading and is not judged.  SVG (svgelements): every subpath that is closed
("Z", or its end within the tolerance of its start) is a loop; subpaths are
not chained.  A loop drawn twice counts once.  A loop drawn closed (a
circle, a closed polyline, a subpath closed by "Z" or ending within a
thousandth of a millimetre of its start) is one however small; a
loop closed only by the tolerance that encloses less than the tolerance
squared goes out and back and is none.

Judging.  Loops that come within the tolerance of another loop (which the
clean-up may join) are not judged.  Every other loop must be exactly one
contour of the job: no contour lying on the loop besides it ("split": the
loop became several contours or one piece of it stands alone), no contour
covering the loop that runs on beyond it ("merged": several loops, or a
loop and other lines, made one contour).  An open contour (its ends
farther apart than the tolerance) that runs along an open subpath of an
SVG drawing stands for that subpath and is no piece of a loop, and so does
an open contour that lies all along an open DXF element that is a piece
of no loop, with that element all along it (a line drawn over an edge of a
loop or beside it); a contour
lying on another loop stands for that one and merges nothing, however
near it runs.  A loop that comes back within the tolerance of itself (a
self-touching loop, or one whose stroke is narrower than the tolerance
somewhere) may rightly be cut as several contours: each closed, neither
crossing itself (two segments through each other's insides) nor running
along itself (a there-and-back spike), together covering the loop once
(a slit or spike the loop draws there and back, of no width, needs no
contour), each with the side of the material just inside it (inside an
odd number of loops: OUTSIDE, else INSIDE); else it is "split" (or a
"wrong side").  A loop's side follows its containment depth among the
loops that cross neither themselves nor each other and lie in no unjudged
group or loop: even depth OUTSIDE, odd INSIDE ("wrong side"; loops at
depth 2 and more are left out by the importers with a message).
Every closed contour with a side that is no piece of a split loop must run
with the scrap on its left: an OUTSIDE contour clockwise, an INSIDE one
counter-clockwise, measured on the chain as it will be cut, its closing gap
included ("wrong side" too).  A closed contour with a side, no larger than
twice the tolerance, that is no loop's match nor a piece of one is an
"extra contour".

Material: the points inside exactly one of those loops (the region an
outline encloses less its holes).  Through the G-code at each kerf offset
k, no pierce point (where the torch is switched on) and no point of a
cutting move of an OUTSIDE or INSIDE contour may lie inside the material
farther than k / 2 + 0.05 mm from its edge ("pierce in material", "cut in
material"); points within the box of an unjudged group are not judged.
"""
import math
import re

TOL = 0.254   # the joining tolerance, millimetres (0.01 inch)
NEAR = 1.5 * TOL  # how far a contour may lie from the loop it stands for (clean-up merges)
PX_PER_MM = 96 / 25.4
SLACK = 0.05  # how far past half the kerf offset a point in the material must lie
BRIDGED = "bridged"  # `closed` of a subpath that comes back only within the tolerance
# How near its start a subpath without "Z" may end and be closed as drawn: relative moves add up
# the rounding of their few decimals.
AT_START = 1e-3
EXACT = 1e-6  # ends this near meet exactly
SAGITTA = 0.002  # how far the chords of a drawn curve may lie from it, millimetres

CATEGORIES = ("split loops", "merged loops", "wrong side", "extra contours", "pierce in material",
              "cut in material")


# --- Independent loops ------------------------------------------------------------

def dedupe_points(pts):
    out = []
    for p in pts:
        if not out or p != out[-1]:
            out.append(p)
    return out


def dxf_entities(path):
    """The entities of model space and the active paper space."""
    import ezdxf
    from ezdxf import recover
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        doc, _ = recover.readfile(path)
    layouts = [doc.modelspace()]
    try:
        layouts.append(doc.paperspace())
    except Exception:
        pass
    return [e for layout in layouts for e in layout]


def exact_points(e, sagitta):
    """The points of a LINE, ARC, CIRCLE or LWPOLYLINE along it, every
    point of an arc on its circle (a path of the entity draws arcs as cubic
    curves, a few ten-thousandths of the radius off the circle: 0.2 mm on a
    circle of 775 mm)."""
    from ezdxf import path as ezpath
    t = e.dxftype()
    if t in ("ARC", "CIRCLE"):
        return [(v.x, v.y) for v in e.flattening(sagitta)]
    if t != "LWPOLYLINE":
        return [(v.x, v.y) for v in ezpath.make_path(e).flattening(sagitta)]
    start = ezpath.make_path(e).start
    out = [(start.x, start.y)]
    for piece in e.virtual_entities():
        if piece.dxftype() == "ARC":
            pts = [(v.x, v.y) for v in piece.flattening(sagitta)]
        else:
            pts = [(piece.dxf.start.x, piece.dxf.start.y), (piece.dxf.end.x, piece.dxf.end.y)]
        # An arc runs counter-clockwise whichever way the polyline turns.
        if math.dist(pts[-1], out[-1]) < math.dist(pts[0], out[-1]):
            pts.reverse()
        out.extend(pts[1:])
    return out


def dxf_pieces(path, sources=None):
    """(points, closed) of every element the importer reads; with
    `sources` (a list), the entity of each piece is appended to it."""
    pieces = []
    for e in dxf_entities(path):
        t = e.dxftype()
        if t not in ("LINE", "ARC", "CIRCLE", "LWPOLYLINE"):
            continue
        if t in ("ARC", "CIRCLE") and not e.dxf.radius > 0:
            continue
        try:
            pts = dedupe_points(exact_points(e, SAGITTA))
        except Exception:
            continue
        if len(pts) < 2:
            continue
        closed = t == "CIRCLE" or (t == "LWPOLYLINE" and bool(e.dxf.flags & 1))
        if closed and len(pts) > 2 and pts[0] == pts[-1]:
            pts = pts[:-1]
        pieces.append((pts, closed))
        if sources is not None:
            sources.append(e)
    return pieces


def svg_steps(seg, deviation, spacing=None):
    """The number of even parameter steps along one curved SVG segment (a
    Bezier or an elliptical arc of svgelements, in pixels of the page,
    transformed) whose chords stay within `deviation` millimetres of the
    curve, and with `spacing`, whose points lie at most that far apart:
    a Bezier's chord lies within |B''| / (8 n^2) of it, |B''| at most
    deg (deg - 1) times its largest second difference; an arc's within
    that of a circle of its larger radius."""
    import svgelements as se
    if isinstance(seg, se.Arc):
        big = max(abs(seg.rx), abs(seg.ry)) / PX_PER_MM
        step_angle = 2 * math.acos(max(-1.0, 1 - deviation / big)) if big > deviation else math.pi
        n = abs(seg.sweep) / step_angle
        if spacing:
            n = max(n, abs(seg.sweep) * big / spacing)
        return int(math.ceil(n)) + 1
    ctrl = [seg.start, seg.control1, seg.control2, seg.end] if isinstance(seg, se.CubicBezier) else \
        [seg.start, seg.control, seg.end]
    ctrl = [complex(c[0], c[1]) / PX_PER_MM for c in ctrl]
    deg = len(ctrl) - 1
    second = max(abs(ctrl[i] - 2 * ctrl[i + 1] + ctrl[i + 2]) for i in range(deg - 1))
    n = math.sqrt(deg * (deg - 1) * second / (8 * deviation)) if second > 0 else 1
    if spacing:
        n = max(n, sum(abs(ctrl[i + 1] - ctrl[i]) for i in range(deg)) / spacing)
    return int(math.ceil(max(n, 1)))


def svg_pieces(path, base_y_mm, open_too=False, sources=None):
    """(points, closed) of every subpath, curves (Beziers and elliptical
    arcs, evaluated by svgelements) in chords within SAGITTA of them, in
    millimetres with y upward from the base line.  Only
    the closed subpaths (a subpath closed within the tolerance counts as
    closed), unless `open_too`.  With `sources` (a list) and `open_too`,
    the drawn segments of each subpath (svgelements' own, transformed to
    pixels of the page) are appended to it, with the function that turns
    their points into millimetres."""
    import svgelements as se
    doc = se.SVG.parse(path, ppi=96, parse_display_none=True)
    pieces = []
    segs = []

    def to_mm(p):
        return (p[0] / PX_PER_MM, base_y_mm - p[1] / PX_PER_MM)

    for e in doc.elements():
        if not isinstance(e, se.Shape):
            continue
        cur, closed, drawn = [], False, []
        for seg in abs(se.Path(e)):
            if isinstance(seg, se.Move):
                if len(cur) > 1:
                    pieces.append((cur, closed))
                    segs.append(drawn)
                cur, closed, drawn = [to_mm(seg.end)], False, []
                continue
            if seg.start is None or seg.end is None:
                continue
            if not cur:
                cur = [to_mm(seg.start)]
            drawn.append(seg)
            if isinstance(seg, se.Close):
                cur.append(to_mm(seg.end))
                closed = True
            elif isinstance(seg, se.Line):
                cur.append(to_mm(seg.end))
            elif isinstance(seg, (se.CubicBezier, se.QuadraticBezier, se.Arc)):
                if isinstance(seg, se.Arc) and seg.start == seg.end:
                    continue
                if isinstance(seg, se.Arc) and (seg.rx == 0 or seg.ry == 0):
                    cur.append(to_mm(seg.end))
                    continue
                n = svg_steps(seg, SAGITTA)
                cur.extend(to_mm((float(x), float(y))) for x, y in seg.npoint([k / n for k in range(1, n + 1)]))
        if len(cur) > 1:
            pieces.append((cur, closed))
            segs.append(drawn)
    out = []
    for (pts, closed), drawn in zip(pieces, segs):
        pts = dedupe_points(pts)
        if len(pts) >= 2:
            out.append((pts, closed))
            if sources is not None:
                sources.append((drawn, to_mm))
    return out if open_too else closed_subpaths(out)


def closed_subpaths(pieces):
    """The closed ones of the (points, closed) subpaths of svg_pieces: closed
    by "Z" or with their end within the tolerance of their start, without a
    last point repeating the first."""
    out = []
    for pts, closed in pieces:
        gap = math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1])
        if closed or gap <= TOL:
            if len(pts) > 2 and gap < 1e-9:
                pts = pts[:-1]
            if len(pts) >= 2:
                out.append((pts, True if closed or gap <= AT_START else BRIDGED))
    return out


def box_of(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def extent(box):
    return math.hypot(box[2] - box[0], box[3] - box[1])


def chain_loops(pieces, chain, exact_first=False):
    """The loops of the pieces, the boxes of the groups that have no one
    reading, and for each loop the pieces (their indices) it is made of, a
    copy of it drawn twice included.  Closed pieces are loops of their own;
    with `chain` the open pieces are joined end to end within the
    tolerance (with `exact_first`, an end meeting another exactly joins
    that one only)."""
    # loops: (points, whether the tolerance bridges a joint of it, pieces)
    loops, unjudged = [], []
    opened = []
    piece_of = {}
    for j, (pts, closed) in enumerate(pieces):
        if closed:
            loops.append((pts, closed is BRIDGED, {j}))
        elif chain:
            opened.append(pts)
            piece_of[id(pts)] = j
    if opened:
        # Ends within the tolerance of each other form one joint.  With
        # `exact_first`, an end that meets another exactly (to a millionth
        # of a millimetre) joins that one only, as the importer takes the
        # nearest end: curves drawn as lines shorter than the tolerance
        # stay chains of them instead of one joint.
        parent = list(range(2 * len(opened)))

        def find(i):
            while parent[i] != i:
                parent[i] = parent[parent[i]]
                i = parent[i]
            return i

        ends = []
        for pts in opened:
            ends.append(pts[0])
            ends.append(pts[-1])
        grid = {}
        for i, (x, y) in enumerate(ends):
            grid.setdefault((math.floor(x / TOL), math.floor(y / TOL)), []).append(i)
        met = set()
        for i, (x, y) in enumerate(ends if exact_first else ()):
            cx, cy = math.floor(x / TOL), math.floor(y / TOL)
            for gx in (cx - 1, cx, cx + 1):
                for gy in (cy - 1, cy, cy + 1):
                    for j in grid.get((gx, gy), ()):
                        if j != i and i // 2 != j // 2 and math.hypot(ends[j][0] - x, ends[j][1] - y) <= EXACT:
                            met.add(i)
        for i, (x, y) in enumerate(ends):
            cx, cy = math.floor(x / TOL), math.floor(y / TOL)
            for gx in (cx - 1, cx, cx + 1):
                for gy in (cy - 1, cy, cy + 1):
                    for j in grid.get((gx, gy), ()):
                        d = math.hypot(ends[j][0] - x, ends[j][1] - y)
                        if j > i and (d <= EXACT or (d <= TOL and i not in met and j not in met)):
                            a, b = find(i), find(j)
                            if a != b:
                                parent[a] = b
        # A piece whose ends share a joint and that spans no more than the
        # tolerance is a crumb: it adds nothing to a chain.
        edges = []
        for k, pts in enumerate(opened):
            a, b = find(2 * k), find(2 * k + 1)
            if a == b and extent(box_of(pts)) <= TOL:
                continue
            edges.append((a, b, pts))
        # Groups of joints linked by pieces.
        gparent = {}

        def gfind(i):
            gparent.setdefault(i, i)
            while gparent[i] != i:
                gparent[i] = gparent[gparent[i]]
                i = gparent[i]
            return i

        for a, b, _ in edges:
            ra, rb = gfind(a), gfind(b)
            if ra != rb:
                gparent[ra] = rb
        groups = {}
        for e in edges:
            groups.setdefault(gfind(e[0]), []).append(e)
        for group in groups.values():
            degree = {}
            for a, b, _ in group:
                degree[a] = degree.get(a, 0) + 1
                degree[b] = degree.get(b, 0) + 1
            if all(d == 2 for d in degree.values()) and len(degree) == len(group):
                loops.append((walk_cycle(group), True, {piece_of[id(pts)] for _, _, pts in group}))
            elif any(d > 2 for d in degree.values()):
                unjudged.append(box_of([p for _, _, pts in group for p in pts]))
    # A loop drawn twice counts once.
    seen, unique, made_of = {}, [], []
    for pts, bridged, of in loops:
        if len(pts) < 3 or encloses_nothing(pts, bridged):
            continue
        b = box_of(pts)
        key = tuple(round(v / TOL) for v in b) + (round(abs(polygon_area(pts)) / (TOL * TOL)),)
        if key in seen:
            made_of[seen[key]] |= of
            continue
        seen[key] = len(unique)
        unique.append(pts)
        made_of.append(of)
    return unique, unjudged, made_of


def encloses_nothing(pts, bridged):
    """A loop whose joints the tolerance bridges (a chain of open elements,
    a subpath that comes back only within the tolerance) may go out and
    back: it encloses nothing when its area stays below the tolerance
    squared.  A loop drawn closed (a circle, a closed polyline, a subpath
    closed by "Z" or at its very start) is a loop of the drawing however
    small: it encloses nothing only when it has no width to the drawing's
    precision (its mean width, twice its area over its length, below a
    millionth of a millimetre)."""
    a = abs(polygon_area(pts))
    if bridged:
        return a < TOL * TOL
    return 2 * a <= 1e-6 * polygon_length(pts)


def walk_cycle(group):
    by_joint = {}
    for k, (a, b, _) in enumerate(group):
        by_joint.setdefault(a, []).append(k)
        by_joint.setdefault(b, []).append(k)
    used = [False] * len(group)
    a, b, pts = group[0]
    out = list(pts)
    used[0] = True
    joint = b
    while True:
        nxt = [k for k in by_joint[joint] if not used[k]]
        if not nxt:
            break
        k = nxt[0]
        used[k] = True
        a, b, pts = group[k]
        if a == joint:
            out.extend(pts)
            joint = b
        else:
            out.extend(reversed(pts))
            joint = a
    return dedupe_points(out)


def polygon_length(pts):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in segments_of(pts))


def polygon_area(pts):
    s = 0.0
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        s += x1 * y2 - x2 * y1
    return s / 2


# --- Segment indexes -------------------------------------------------------------

def segments_of(pts, closed=True):
    n = len(pts)
    last = n if closed else n - 1
    return [(pts[i], pts[(i + 1) % n]) for i in range(last)]


class SegmentGrid:
    """Segments by square cell, each with an owner id, for nearness queries."""

    def __init__(self, cell):
        self.cell = cell
        self.cells = {}

    def add(self, owner, a, b):
        c = self.cell
        x0, x1 = sorted((a[0], b[0]))
        y0, y1 = sorted((a[1], b[1]))
        i0, i1 = math.floor((x0 - NEAR) / c), math.floor((x1 + NEAR) / c)
        j0, j1 = math.floor((y0 - NEAR) / c), math.floor((y1 + NEAR) / c)
        if (i1 - i0 + 1) * (j1 - j0 + 1) > 4096:
            # A long slanted segment: only the cells along it.
            n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) / c) + 2
            keys = set()
            for k in range(n + 1):
                x = a[0] + (b[0] - a[0]) * k / n
                y = a[1] + (b[1] - a[1]) * k / n
                for di in (-1, 0, 1):
                    for dj in (-1, 0, 1):
                        keys.add((math.floor(x / c) + di, math.floor(y / c) + dj))
        else:
            keys = [(i, j) for i in range(i0, i1 + 1) for j in range(j0, j1 + 1)]
        for key in keys:
            self.cells.setdefault(key, []).append((owner, a, b))

    def near(self, p, reach):
        """Owners of segments within `reach` (<= NEAR) of p."""
        found = set()
        for owner, a, b in self.cells.get((math.floor(p[0] / self.cell), math.floor(p[1] / self.cell)), ()):
            if owner not in found and point_segment(p, a, b) <= reach:
                found.add(owner)
        return found


def point_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2))
    return math.hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1])


class Containment:
    """Which loops hold a point: rays to the right through horizontal bands."""

    def __init__(self, loops, ids):
        self.band = 1.0
        ys = [p[1] for k in ids for p in loops[k]]
        if ys:
            nseg = len(ys)
            span = max(ys) - min(ys)
            self.band = max(span / max(1, int(math.sqrt(nseg))), 1e-3)
        self.bands = {}
        for k in ids:
            for a, b in segments_of(loops[k]):
                if a[1] == b[1]:
                    continue
                lo, hi = (a, b) if a[1] < b[1] else (b, a)
                for j in range(math.floor(lo[1] / self.band), math.floor(hi[1] / self.band) + 1):
                    self.bands.setdefault(j, []).append((k, lo, hi))

    def holders(self, p):
        x, y = p
        odd = set()
        for k, lo, hi in self.bands.get(math.floor(y / self.band), ()):
            if lo[1] <= y < hi[1]:
                xi = lo[0] + (y - lo[1]) * (hi[0] - lo[0]) / (hi[1] - lo[1])
                if xi > x:
                    odd ^= {k}
        return odd


def crossing_loops(loops):
    """Loops that cross or touch themselves or another loop."""
    segs = []
    for k, pts in enumerate(loops):
        n = len(pts)
        for i in range(n):
            segs.append((k, i, n, pts[i], pts[(i + 1) % n]))
    if not segs:
        return set()
    total = sum(abs(s[4][0] - s[3][0]) + abs(s[4][1] - s[3][1]) for s in segs)
    cell = max(total / len(segs) * 2, 1e-3)
    grid = {}
    for s in segs:
        a, b = s[3], s[4]
        i0, i1 = sorted((math.floor(a[0] / cell), math.floor(b[0] / cell)))
        j0, j1 = sorted((math.floor(a[1] / cell), math.floor(b[1] / cell)))
        if (i1 - i0 + 1) * (j1 - j0 + 1) > 10000:
            i1, j1 = i0 + 99, j0 + 99  # a huge segment: judged near its start only
        for i in range(i0, i1 + 1):
            for j in range(j0, j1 + 1):
                grid.setdefault((i, j), []).append(s)
    bad = set()
    for cell_segs in grid.values():
        m = len(cell_segs)
        for x in range(m):
            k1, i1, n1, a, b = cell_segs[x]
            for y in range(x + 1, m):
                k2, i2, n2, c, d = cell_segs[y]
                if k1 in bad and k2 in bad:
                    continue
                if k1 == k2 and (abs(i1 - i2) <= 1 or abs(i1 - i2) == n1 - 1):
                    continue
                if segments_meet(a, b, c, d):
                    bad.add(k1)
                    bad.add(k2)
    return bad


def orient(a, b, c):
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])


def segments_meet(a, b, c, d):
    if max(a[0], b[0]) < min(c[0], d[0]) or max(c[0], d[0]) < min(a[0], b[0]):
        return False
    if max(a[1], b[1]) < min(c[1], d[1]) or max(c[1], d[1]) < min(a[1], b[1]):
        return False
    d1, d2 = orient(a, b, c), orient(a, b, d)
    d3, d4 = orient(c, d, a), orient(c, d, b)
    if d1 == 0 and d2 == 0:
        return True  # along each other, boxes overlapping
    return (d1 <= 0 <= d2 or d2 <= 0 <= d1) and (d3 <= 0 <= d4 or d4 <= 0 <= d3)


# --- The job -----------------------------------------------------------------------

def arc_points(cx, cy, r, a1, sweep, step):
    n = max(2, int(math.ceil(abs(math.radians(sweep)) * r / step)))
    return [(cx + r * math.cos(math.radians(a1 + sweep * k / n)),
             cy + r * math.sin(math.radians(a1 + sweep * k / n))) for k in range(n + 1)]


def job_contours(job, scale, frame):
    """(part, contour, side, points) of every contour of the job, in
    millimetres in the drawing's frame."""
    out = []
    part, poly, side, pts = -1, -1, "", []
    row = -1  # line number inside a contour block
    for line in open(job):
        line = line.rstrip("\n")
        if line == "BEGINPART":
            part += 1
            continue
        if line == "BEGINPOLYLINE":
            poly += 1
            row, pts, side = 0, [], ""
            continue
        if row < 0:
            continue
        row += 1
        if row == 2:
            side = line.split()[1] if len(line.split()) > 1 else ""
        elif line == "ENDPOLYLINE":
            row = -1
            out.append((part, poly, side, dedupe_points([frame(x * scale, y * scale) for x, y in pts])))
        elif row > 2:
            it = line.split()
            try:
                if len(it) == 7 and it[6] == "D":
                    seg = [(float(it[0]), float(it[1])), (float(it[3]), float(it[4]))]
                elif len(it) == 12 and it[11] == "A":
                    cx, cy, r, a1, a2 = float(it[0]), float(it[1]), abs(float(it[3])), float(it[4]), float(it[5])
                    sweep = (a2 - a1) % 360 if it[6] == "+" else -((a1 - a2) % 360)
                    if sweep == 0:
                        sweep = 360.0 if it[6] == "+" else -360.0
                    seg = arc_points(cx, cy, r, a1, sweep, 0.05 / scale)
                elif len(it) == 7 and it[6] == "K":
                    cx, cy, r, a1 = float(it[0]), float(it[1]), abs(float(it[3])), float(it[4])
                    seg = arc_points(cx, cy, r, a1, -360.0 if it[5] == "-" else 360.0, 0.05 / scale)
                else:
                    continue
            except ValueError:
                continue
            pts.extend(seg)
    return out


def densify(chain, step, closed=False):
    if closed and chain:
        chain = chain + chain[:1]
    out = chain[:1]
    for (x1, y1), (x2, y2) in zip(chain, chain[1:]):
        n = max(1, int(math.ceil(math.hypot(x2 - x1, y2 - y1) / step)))
        out.extend((x1 + (x2 - x1) * k / n, y1 + (y2 - y1) * k / n) for k in range(1, n + 1))
    return out


# --- The check ---------------------------------------------------------------------

def read_loops(path, base_y_mm, sources=None):
    """(loops, unjudged boxes, elements, made of).  The elements are the
    drawing's pieces, for each loop the pieces it is made of (None for an
    SVG drawing, whose subpaths are not chained) and the open subpaths
    (ends farther apart than the tolerance) of an SVG drawing, none of a
    DXF one.  "Made of" gives for each loop the drawn pieces it is made of,
    for both formats: indices into `sources` (a list that gets what
    dxf_pieces or svg_pieces put in theirs)."""
    ext = path.lower().rsplit(".", 1)[-1]
    if ext == "dxf":
        pieces = dxf_pieces(path, sources)
        loops, unjudged, made_of = chain_loops(pieces, True)
        return loops, unjudged, (pieces, made_of, []), made_of
    pieces = svg_pieces(path, base_y_mm, open_too=True, sources=sources)
    opened = [pts for pts, _ in pieces if closing_gap(pts) > TOL]
    kept = [j for j, piece in enumerate(pieces) if closed_subpaths([piece])]
    loops, unjudged, made_of = chain_loops(closed_subpaths(pieces), False)
    return loops, unjudged, ((), None, opened), [{kept[i] for i in of} for of in made_of]


def structure(loops, unjudged, contours, elements=((), None, ())):
    """Matches the loops with the job's contours.  Returns the faults found,
    (category, text) each, and what the G-code checks need: the loops that
    make the material, the boxes not judged, the match of loops to the
    contours that each stands for alone (loop index: contour index), and
    the loops that contours lie on without one covering them whole (split,
    touching themselves and cut apart there, or crowded and so cut).
    `elements` are the
    drawing's pieces, for each loop those it is made of, and the open
    subpaths of an SVG drawing."""
    drawn, made_of, opened = elements
    faults = []
    lgrid = SegmentGrid(NEAR)
    for k, pts in enumerate(loops):
        for a, b in segments_of(pts):
            lgrid.add(k, a, b)
    cgrid = SegmentGrid(NEAR)
    for ci, (_, _, _, pts) in enumerate(contours):
        if len(pts) == 1:
            cgrid.add(ci, pts[0], pts[0])
        for a, b in segments_of(pts, closed=True):
            cgrid.add(ci, a, b)
    # The loops each contour lies on (none: it spans several, or none).
    # Where loops run closer together than NEAR, a contour is taken to lie
    # on the one it keeps nearest to.
    lies_on = []
    for _, _, _, pts in contours:
        near = near_all_along(pts, lgrid)
        if len(near) > 1:
            near = {min(sorted(near), key=lambda k: mean_distance(pts, lgrid, k))}
        lies_on.append(near)
    # A short open line (a centre cut) near a loop is no piece of it; nor
    # is an open contour (its ends farther apart than the tolerance) that
    # runs along an open subpath of the drawing: it stands for that subpath;
    # nor an open contour that lies all along an open drawn element that is
    # a piece of no loop (a line drawn over an edge, or beside it within
    # the tolerance, is cut for itself).
    ogrid = SegmentGrid(NEAR)
    for k, pts in enumerate(opened):
        for a, b in segments_of(pts, closed=False):
            ogrid.add(k, a, b)
    strays = StrayElements(drawn, made_of)
    on = [[] for _ in loops]
    for ci, s in enumerate(lies_on):
        pts = contours[ci][3]
        if pts and closing_gap(pts) > TOL and near_all_along(pts, ogrid, closed=False):
            continue
        sided = contours[ci][2] in ("OUTSIDE", "INSIDE")
        if sided or extent(box_of(contours[ci][3] or [(0, 0)])) > 4 * TOL:
            if s and not sided and strays.along(pts):
                continue
            for k in s:
                on[k].append(ci)
    # Loops that come within the tolerance of another loop have no one
    # reading: the clean-up may join them.
    crowded = set()
    for k, pts in enumerate(loops):
        for p in densify(pts, TOL / 2, closed=True):
            if lgrid.near(p, TOL) - {k}:
                crowded.add(k)
                break
    match = {}
    pieces = set()
    cut_apart = {}  # a loop touching itself, cut as several contours: their sides are judged below
    split = set()  # loops cut as several contours, none of which covers them whole
    for k, pts in enumerate(loops):
        covered = near_all_along(pts, cgrid)
        # A contour that lies on another loop stands for that one, however
        # near it runs to this loop: no merge of this loop (which may have
        # no contour at all, as an island the importers leave out).
        covered = {c for c in covered if not lies_on[c] or k in lies_on[c]}
        if k in crowded:
            pieces.update(on[k])
            if on[k] and not covered & set(on[k]):
                split.add(k)
            continue
        where = "loop at (%.3f, %.3f), %d points, box %.3f x %.3f" % (
            pts[0][0], pts[0][1], len(pts), *(lambda b: (b[2] - b[0], b[3] - b[1]))(box_of(pts)))
        # The contour that stands for the loop covers it whole; beside
        # crumbs lying on the loop it must also close on itself (else the
        # crumbs are the rest of it: the loop was split).
        whole = [c for c in on[k] if c in covered]
        rest = [c for c in on[k] if c not in whole[:1]]
        if whole and rest:
            whole = [c for c in whole if closing_gap(contours[c][3]) <= 1e-3]
            rest = [c for c in on[k] if c not in whole[:1]]
        if whole and all(extent(box_of(contours[c][3])) <= 2 * TOL for c in rest):
            match[k] = whole[0]
            continue
        # A loop that comes back within the tolerance of itself may be cut
        # as the loops it makes there: each a closed contour that neither
        # crosses nor runs along itself, together covering the loop.
        unsound = split_unsound(pts, [contours[c][3] for c in on[k]], [contours[c][2] for c in on[k]],
                                cgrid, on[k]) if on[k] and touches_itself(pts) else None
        if unsound is not None and not unsound:
            cut_apart[k] = on[k]
        elif on[k]:
            pieces.update(on[k])
            split.add(k)
            faults.append(("split loops", "%s: %d contours lie on it (%s)%s" % (
                where, len(on[k]), ", ".join(name(contours[c]) for c in on[k][:6]),
                "; %s" % unsound if unsound else "")))
        elif covered and extent(box_of(pts)) > 2 * NEAR:
            faults.append(("merged loops", "%s: part of the contour %s, which runs beyond it" % (
                where, name(contours[min(covered)]))))
    # Sides, from the containment among the loops that have one reading.
    crossing = crossing_loops(loops)
    judged = [k for k in range(len(loops)) if k not in crossing]
    boxes = [box_of(loops[k]) for k in range(len(loops))]
    blind = list(unjudged) + [boxes[k] for k in crossing | crowded]
    cont = Containment(loops, judged)
    # Each contour of a loop cut apart has the side of the material just
    # inside it (material_inside): OUTSIDE where that lies in the material
    # (inside an odd number of the drawing's loops), INSIDE where not.
    if cut_apart:
        every = Containment(loops, [k for k in range(len(loops)) if k not in crowded])
    for k, owners in cut_apart.items():
        near_blind = list(unjudged) + [boxes[j] for j in (crossing | crowded) - {k}]
        for c in owners:
            b = box_of(contours[c][3])
            if any(u[0] <= b[0] and u[1] <= b[1] and u[2] >= b[2] and u[3] >= b[3] for u in near_blind):
                continue
            inside = material_inside(contours[c][3], every, lgrid)
            if inside is None:
                continue
            want = "OUTSIDE" if inside else "INSIDE"
            if contours[c][2] != want:
                faults.append(("wrong side", "%s, one of the contours of the loop at (%.3f, %.3f), is %s; "
                               "the material lies %s it" % (name(contours[c]), loops[k][0][0], loops[k][0][1],
                                                           contours[c][2],
                                                           "inside" if want == "OUTSIDE" else "outside")))
    for k in judged:
        if k not in match:
            continue
        b = boxes[k]
        if any(u[0] <= b[0] and u[1] <= b[1] and u[2] >= b[2] and u[3] >= b[3] for u in blind):
            continue
        depth = len(cont.holders(loops[k][0]) - {k})
        want = "INSIDE" if depth % 2 else "OUTSIDE"
        side = contours[match[k]][2]
        if side != want:
            faults.append(("wrong side", "%s at depth %d: %s is %s" % (
                "loop at (%.3f, %.3f)" % loops[k][0], depth, name(contours[match[k]]), side)))
    # Whatever its loop, a closed sided contour (no piece of a split loop)
    # runs with its scrap on its left: an outline clockwise, a hole
    # counter-clockwise, the closing gap included.
    for ci, c in enumerate(contours):
        if c[2] in ("OUTSIDE", "INSIDE") and len(c[3]) > 2 and ci not in pieces and closing_gap(c[3]) <= TOL:
            a = polygon_area(c[3])
            if abs(a) >= TOL * TOL and (a > 0) == (c[2] == "OUTSIDE"):
                faults.append(("wrong side", "%s is %s but runs %s (area %.4f)" % (
                    name(c), c[2], "counter-clockwise" if a > 0 else "clockwise", abs(a))))
    matched = set(match.values()) | {c for owners in cut_apart.values() for c in owners}
    for ci, c in enumerate(contours):
        if c[2] in ("OUTSIDE", "INSIDE") and ci not in matched and ci not in pieces and c[3]:
            if extent(box_of(c[3])) <= 2 * TOL:
                faults.append(("extra contours", "%s, %d points, at (%.3f, %.3f), no drawn loop" % (
                    name(c), len(c[3]), c[3][0][0], c[3][0][1])))
    return faults, (loops, judged, cont, blind, match, set(cut_apart) | split)


class StrayElements:
    """The drawing's open elements that are pieces of no loop, to tell
    whether a contour lies all along one of them and that one all along the
    contour (the contour stands for that element)."""

    def __init__(self, pieces, made_of):
        in_loops = set().union(*made_of) if made_of else set()
        self.strays = {j: pts for j, (pts, closed) in enumerate(pieces)
                       if not closed and j not in in_loops} if made_of is not None else {}
        self.grid = None

    def along(self, pts):
        if not self.strays:
            return False
        if self.grid is None:
            self.grid = SegmentGrid(NEAR)
            for j, piece in self.strays.items():
                for a, b in segments_of(piece, closed=False):
                    self.grid.add(j, a, b)
        along = near_all_along(pts, self.grid)
        if not along:
            return False
        mine = SegmentGrid(NEAR)
        for a, b in segments_of(pts, closed=False) or [(pts[0], pts[0])]:
            mine.add(0, a, b)
        return any(all(mine.near(p, NEAR) for p in densify(self.strays[j], TOL / 2)) for j in along)


def touches_itself(pts):
    """Whether the closed chain comes back within the tolerance of one of
    its vertices after going farther than twice the tolerance from it, and
    leaves it again just as far before it closes."""
    n = len(pts)
    if n < 4:
        return False
    grid = SegmentGrid(NEAR)
    for i, (a, b) in enumerate(segments_of(pts)):
        grid.add(i, a, b)

    def leaves(i, j, step):
        # A vertex farther than 2 TOL from vertex i on the way from i to j.
        m = i
        while m != j:
            m = (m + step) % n
            if math.hypot(pts[m][0] - pts[i][0], pts[m][1] - pts[i][1]) > 2 * TOL:
                return True
        return False

    for i, p in enumerate(pts):
        for j in grid.near(p, TOL):
            if j in (i, (i - 1) % n):
                continue
            # Segment j runs from vertex j to vertex j + 1.
            if leaves(i, j, 1) and leaves(i, (j + 1) % n, -1):
                return True
    return False


def split_unsound(loop, chains, sides, cgrid, owners):
    """What is wrong with the contours `chains` (sides `sides`, owners in
    `cgrid` `owners`) as the pieces a loop was cut into: "" when each is a
    closed contour with a side that neither crosses nor runs along itself
    (crosses_itself) and together they cover the loop (material_edge) once:
    no longer
    together than the loop, but for a hundredth and the gaps they close (a
    tolerance each, two a contour)."""
    for pts, side in zip(chains, sides):
        if side not in ("OUTSIDE", "INSIDE") or len(pts) < 3 or closing_gap(pts) > TOL:
            return "a piece is not a closed contour with a side"
        if crosses_itself(pts[:-1] if closing_gap(pts) < 1e-9 else pts):
            return "a piece crosses or runs along itself"
    own = set(owners)
    for p in material_edge(loop):
        if not cgrid.near(p, NEAR) & own:
            return "the pieces leave out (%.3f, %.3f)" % p
    along = sum(polygon_length(pts) for pts in chains)
    if along > 1.01 * polygon_length(loop) + 2 * TOL * len(chains):
        return "the pieces run %.3f mm along a loop of %.3f mm" % (along, polygon_length(loop))
    return ""


def owners_along(grid, a, b):
    """The owners of the grid's segments in the cells along segment a-b."""
    found = set()
    for p in densify([a, b], NEAR):
        found |= {o for o, _, _ in grid.cells.get((math.floor(p[0] / grid.cell), math.floor(p[1] / grid.cell)), ())}
    return found


def crosses_itself(pts):
    """Whether the closed chain (its closing segment included) crosses
    itself, two of its segments passing through each other's insides, or
    runs along itself, two segments (neighbours too: a there-and-back
    spike) overlapping over a length.  Touching itself at a point is
    neither."""
    segs = segments_of(pts)
    n = len(segs)
    grid = SegmentGrid(NEAR)
    for i, (a, b) in enumerate(segs):
        grid.add(i, a, b)
    for i, (a, b) in enumerate(segs):
        for j in owners_along(grid, a, b):
            if j <= i:
                continue
            c, d = segs[j]
            d1, d2, d3, d4 = orient(a, b, c), orient(a, b, d), orient(c, d, a), orient(c, d, b)
            la, lc = math.hypot(b[0] - a[0], b[1] - a[1]), math.hypot(d[0] - c[0], d[1] - c[1])
            if la == 0 or lc == 0:
                continue
            if abs(d1) <= 1e-9 * la and abs(d2) <= 1e-9 * la:
                # Along one line: the overlap of their spans.
                ux, uy = (b[0] - a[0]) / la, (b[1] - a[1]) / la
                t = sorted(((c[0] - a[0]) * ux + (c[1] - a[1]) * uy, (d[0] - a[0]) * ux + (d[1] - a[1]) * uy))
                if min(la, t[1]) - max(0.0, t[0]) > 1e-6:
                    return True
            elif j - i > 1 and not (i == 0 and j == n - 1) and d1 * d2 < 0 and d3 * d4 < 0:
                # Through a vertex (within a thousandth of a millimetre, the
                # rounding of the written numbers) it only touches.
                if min(point_segment(a, c, d), point_segment(b, c, d), point_segment(c, a, b),
                       point_segment(d, a, b)) > 1e-3:
                    return True
    return False


def material_edge(loop):
    """The points along the closed chain, every half tolerance, but for
    where two of its segments run along each other in opposite directions
    (a slit or spike drawn there and back, of no width: no edge of any
    material)."""
    segs = segments_of(loop)
    grid = SegmentGrid(NEAR)
    for i, (a, b) in enumerate(segs):
        grid.add(i, a, b)
    out = []
    for i, (a, b) in enumerate(segs):
        la = math.hypot(b[0] - a[0], b[1] - a[1])
        back = []
        if la > 0:
            for j in owners_along(grid, a, b) - {i}:
                c, d = segs[j]
                if abs(orient(a, b, c)) <= 1e-9 * la and abs(orient(a, b, d)) <= 1e-9 * la and \
                        (b[0] - a[0]) * (d[0] - c[0]) + (b[1] - a[1]) * (d[1] - c[1]) < 0:
                    back.append((c, d))
        for p in densify([a, b], TOL / 2):
            if not any(point_segment(p, c, d) <= 1e-6 for c, d in back):
                out.append(p)
    return out


def material_inside(pts, every, lgrid):
    """Whether the material lies inside the closed chain: the vote of points
    a little inside it off the middles of its segments, each in the
    material when inside an odd number of the loops of `every`, among the
    points farther than a quarter of the tolerance from every loop (the
    flattenings of a curve may differ that much).  None without such a
    point."""
    a = polygon_area(pts)
    if abs(a) < 1e-12:
        return None
    own = Containment([pts], [0])
    sign = 1 if a > 0 else -1  # the inside of a counter-clockwise chain lies on its left
    votes = [0, 0]
    for (x1, y1), (x2, y2) in segments_of(pts):
        length = math.hypot(x2 - x1, y2 - y1)
        if length == 0:
            continue
        d = min(TOL / 2, length / 2) / length
        p = ((x1 + x2) / 2 - sign * (y2 - y1) * d, (y1 + y2) / 2 + sign * (x2 - x1) * d)
        if not own.holders(p) or lgrid.near(p, TOL / 4):
            continue
        votes[len(every.holders(p)) % 2] += 1
    if votes == [0, 0]:
        return None
    return votes[1] > votes[0]


def closing_gap(pts):
    """How far the end of a chain lies from its start."""
    return math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1]) if pts else 0.0


def near_all_along(pts, grid, closed=True):
    """The owners of the grid's segments that every point along the chain
    (closed unless told) comes within NEAR of."""
    common = None
    for p in densify(pts, TOL / 2, closed=closed):
        near = grid.near(p, NEAR)
        common = near if common is None else common & near
        if not common:
            break
    return common or set()


def mean_distance(pts, grid, owner):
    """The mean distance of the points along the closed chain from the
    owner's segments in the grid (each point counted up to NEAR)."""
    along = densify(pts, TOL / 2, closed=True)
    total = 0.0
    for p in along:
        c = (math.floor(p[0] / grid.cell), math.floor(p[1] / grid.cell))
        total += min([point_segment(p, a, b) for o, a, b in grid.cells.get(c, ()) if o == owner] + [NEAR])
    return total / len(along)


def name(c):
    return "PART: %d POLY: %d" % (c[0], c[1])


class Material:
    def __init__(self, loops, judged, cont, blind):
        self.loops = loops
        self.cont = cont
        self.blind = blind
        self.grid = SegmentGrid(NEAR)
        for k in judged:
            for a, b in segments_of(loops[k]):
                self.grid.add(k, a, b)

    def depth_inside(self, p, margin):
        """Whether p lies in the material farther than `margin` from its edge."""
        for u in self.blind:
            if u[0] <= p[0] <= u[2] and u[1] <= p[1] <= u[3]:
                return False
        if len(self.cont.holders(p)) != 1:
            return False
        return self.edge_farther(p, margin)

    def edge_farther(self, p, margin):
        # Every edge within `margin`: look through the cells around p.
        c = self.grid.cell
        r = int(math.ceil(margin / c))
        ci, cj = math.floor(p[0] / c), math.floor(p[1] / c)
        for i in range(ci - r, ci + r + 1):
            for j in range(cj - r, cj + r + 1):
                for _, a, b in self.grid.cells.get((i, j), ()):
                    if point_segment(p, a, b) <= margin:
                        return False
        return True


WORD = re.compile(r"([A-Z])\s*([-+]?(?:\d+\.?\d*|\.\d+))")


def gcode_rows(nc):
    """The rows of a program, each as (contour, code, ms, g, start, end,
    words, text): the contour ("PART: p POLY: q" as (p, q)) of the last
    comment row naming one, the row's code without its comments, its M
    numbers, its last motion G (0 to 3; None when it moves nowhere), where
    it starts and ends, the values of its letters, and the row without its
    number."""
    x = y = 0.0
    contour = None
    for line in nc.splitlines():
        m = re.match(r"N\d+\s*(.*)", line)
        text = m.group(1) if m else line
        c = re.match(r"\((PART: (\d+) POLY: (\d+))\)", text.strip())
        if c:
            contour = (int(c.group(2)), int(c.group(3)))
            continue
        code = re.sub(r"\([^)]*\)", "", text)
        words = {}
        gs, ms = [], []
        for letter, value in WORD.findall(code):
            if letter == "G":
                gs.append(float(value))
            elif letter == "M":
                ms.append(int(float(value)))
            else:
                words[letter] = float(value)
        motion = [g for g in gs if g in (0, 1, 2, 3)]
        g, nx, ny = None, x, y
        if motion and ("X" in words or "Y" in words):
            g = motion[-1]
            nx, ny = words.get("X", x), words.get("Y", y)
        yield contour, code, ms, g, (x, y), (nx, ny), words, text
        x, y = nx, ny


def arc_move(start, end, words, g, step):
    """The points along a G2 (clockwise) or G3 move from `start` to `end`
    about its I J centre, at most `step` apart."""
    (x, y), (nx, ny) = start, end
    cx, cy = words.get("I", x), words.get("J", y)
    r = math.hypot(x - cx, y - cy)
    a1 = math.degrees(math.atan2(y - cy, x - cx))
    a2 = math.degrees(math.atan2(ny - cy, nx - cx))
    if g == 3:
        sweep = (a2 - a1) % 360 or 360.0
    else:
        sweep = -((a1 - a2) % 360 or 360.0)
    return arc_points(cx, cy, r, a1, sweep, step)


def gcode_faults(nc, scale, frame, sides, material, off_mm, named=()):
    """Pierce points and cutting moves of OUTSIDE and INSIDE contours in
    the material: (category, text) each, at most one of each kind a
    contour.  Contours that the program's notice names, (part, contour)
    in `named`, give ("named", text) instead."""
    faults = []
    # Half the kerf offset, and a little for the clean-up's merges.
    margin = off_mm / 2 + SLACK
    torch = False
    flagged = set()
    for contour, code, ms, g, (x, y), (nx, ny), words, _ in gcode_rows(nc):
        sided = contour is not None and sides.get(contour) in ("OUTSIDE", "INSIDE")
        if 3 in ms or 4 in ms:
            torch = True
            if sided and ("pierce", contour) not in flagged:
                p = frame(x * scale, y * scale)
                if material.depth_inside(p, margin):
                    flagged.add(("pierce", contour))
                    faults.append(("named" if contour in named else "pierce in material", "PART: %d POLY: %d pierces at (%.3f, %.3f)" % (
                        contour + p)))
        if 5 in ms:
            torch = False
        if g is None:
            continue
        if torch and g in (1, 2, 3) and sided and ("cut", contour) not in flagged:
            if g == 1:
                pts = densify([(x, y), (nx, ny)], 0.5 / scale)
            else:
                pts = arc_move((x, y), (nx, ny), words, g, 0.5 / scale)
            for q in pts:
                p = frame(q[0] * scale, q[1] * scale)
                if material.depth_inside(p, margin):
                    flagged.add(("cut", contour))
                    faults.append(("named" if contour in named else "cut in material", "PART: %d POLY: %d cuts through (%.3f, %.3f): %s" % (
                        contour + p + (code.strip(),))))
                    break
    return faults
