"""The fidelity half of the corpus check: the written cut of every sided
contour against the drawn edge it stands for, as the independent reader
gives that edge, on its true geometry.

The drawn edge.  The loop a contour stands for is the one the structural
check matches with it (corpus_structure.structure: a loop cut as exactly
one contour); its drawn pieces are evaluated on their true geometry, not
by the program's flattening: DXF lines exactly, arcs, circles and the
bulges of polylines as points on their circles (ezdxf's centre, radius
and angles); SVG lines exactly, Bezier curves and elliptical arcs by
svgelements' own evaluation of the curve, in steps fine enough that a
chord between two of them stays within FINE of the curve (the Bezier's
second-difference bound, the ellipse's larger radius).  The points lie at
most STEP apart.

The cut.  The G-code rows of the contour (after its "(PART: p POLY: q)"
row) that move with the torch on, less the lead-in (the row ending at
point A, "leadin") and the lead-out ("leadout"): lines exactly, G2/G3 arcs
as true arcs about their I J centre, at most STEP apart.  An inch program's
numbers are multiplied by 25.4: everything is measured in millimetres.

The measure.  At kerf offset k, every point of the cut must lie between
k - BAND and k + BAND from the drawn edge on the scrap side (outside an
outline, inside a hole: a cut point on the material's side counts its
distance as negative), and every point of the drawn edge between the same
bounds from the cut (nearest sample; the sampling adds at most a few
ten-thousandths of a millimetre).  The side of a cut point is whether
it lies inside the drawn loop (point in polygon, the loop taken in drawing
order), not the side of its nearest segment, which a sharp tip leaves
undecided.

Not judged:
- corners sharper than the tool can follow: a drawn vertex where the edge
  turns by more than TURN radians between the chords to the points a
  quarter kerf (WINDOW * k, at least a hundredth of a millimetre) before
  and after it along the edge (a corner, or a curve of radius below about
  1.25 k, whose offset rounds, mitres or is cut off), or where the turns of
  the vertices within an eighth of a kerf (half the window) either side,
  summed whatever their sense, exceed TURN (a step or kink smaller than
  the tool's radius, such as rounded numbers leave in hinted drawings:
  its two opposite turns cancel between the chords, and the tool cannot
  follow it; on a smooth curve this sum is about the chords' turn, so
  curves are not left out sooner); around each, every
  cut and drawn point within k * (1 + tan(T / 2)) + BAND + the window,
  where T is the turn between the chords to the points 2 k before and
  after it, or within the window, or of the vertex itself (counted up to
  90 degrees), whichever is largest (at most 179 degrees): the offset of
  a corner turning by T leaves the edge by up to k / cos(T / 2) at a
  mitre, and the tool stays k * tan(T / 2) short of an inside corner;
- contours the G-code notice names as not cut as drawn (CHANGED_CUT: left
  out, crossing or running along themselves, cut round their largest piece
  or loop only, or passing a slot or neck narrower than the tool by): their
  cut is not measured, their verdict is (below); those it names for other
  reasons (no room for a lead, a lead or cut near another part, moved ahead
  in the order) are cut along their edge and judged;
- contours that stand for no one loop (the structural check judges them:
  split, merged, crowded, extra).

The verdicts.  Each contour the notice names as not cut as drawn has its
reason measured on the drawn loop (its true points), independently of the
program: a raster of the scrap about the loop, cells at most a quarter kerf
(or as fine as VERDICT_CELLS cells allow), each cell's distance from the
drawn edge, and the cells where a tool of radius k fits (k or more from the
edge).  A false verdict is a fault (FALSE_VERDICT):
- left out (vanishing under the offset, a hole the kerf does not fit into):
  false for an outline (its offset outside always exists), and for a hole
  where a cell lies k + BAND or more from the edge (the tool fits);
- crossing or running along itself, or touching itself: false when no two
  pieces of the drawn loop apart along it cross, nor come within CONTACT
  of each other with a lobe of CONTACT_EXCURSION or more between them (the
  two sides of a spike or of a 180 degree cusp meet only at its tip);
- cut round its largest piece only (a neck narrower than the tool): false
  when the cells where the tool fits are one piece (a hole) or hold no
  pocket apart from the outside (an outline), at k and at k plus two cells;
- passing a slot or neck narrower than the tool by: false when no drawn
  point lies farther than 2 k less two cells from the piece the tool runs
  round (the program names a point more than 2.02 k from its path);
the rest is confirmed, or undecided where the raster is coarser than a
quarter kerf (split and narrow verdicts only); all are counted.

Matching.  A contour stands for the loop the structural check matches with
it.  That match takes a contour lying within 1.5 joining tolerances of its
loop, so a curve flattened coarser than that (a large circle in few chords)
has no match there; such a sided contour, left unmatched, stands for the
unmatched loop that at least NEAR_VOTE of its points lie nearest to, within
REACH (5 mm, and at most 2 % of the loop's size), when at least NEAR_VOTE
of the loop's points lie within that reach of the contour too and no other
contour picks that loop; a loop that contours lie on without one
covering it whole (one touching itself, cut as the loops it makes there,
or split) is no such loop.
"""
import math
import re

import numpy as np
from scipy.spatial import cKDTree

import corpus_structure as cs

BAND = 0.02     # how far the cut may lie off k from the drawn edge, millimetres
STEP = 0.02     # the largest gap between two sample points, millimetres
FINE = 0.0005   # how far a chord between two evaluated points of a curve may lie from it, millimetres
TURN = 0.2      # radians: a drawn vertex turning more within the window is a corner
WINDOW = 0.25   # the window either side of a vertex, in kerf offsets
OWN_TURN = math.pi / 2  # radians: the most a vertex's own turn sizes its exclusion
WIDE = 2.0      # the window for the turn that sizes the exclusion, in kerf offsets
CATEGORY = "off the drawn edge"
FALSE_VERDICT = "false verdict"
VERDICT_CELLS = 250000  # the most cells of the raster a verdict is measured on
CONTACT = 0.005  # millimetres: two pieces of a loop this close touch (the readers' chords lie within 0.002 of arcs)
CONTACT_EXCURSION = 0.5  # millimetres: how far a lobe between two touching pieces reaches at least
REACH = 5.0     # how far a coarse contour may lie from the loop it stands for, millimetres
NEAR_VOTE = 0.9


# --- The drawn edge, on its true geometry ------------------------------------------

def line_points(a, b):
    n = max(1, int(math.ceil(math.hypot(b[0] - a[0], b[1] - a[1]) / STEP)))
    t = np.linspace(0.0, 1.0, n + 1)
    return np.column_stack((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))


def arc_points_exact(cx, cy, r, a1, sweep):
    """Points on the circle about (cx, cy) of radius r from angle a1
    (radians) through `sweep` radians, at most STEP apart."""
    n = max(1, int(math.ceil(abs(sweep) * r / STEP)))
    a = a1 + sweep * np.linspace(0.0, 1.0, n + 1)
    return np.column_stack((cx + r * np.cos(a), cy + r * np.sin(a)))


def dxf_entity_points(e):
    """Points along a LINE, ARC, CIRCLE or LWPOLYLINE, every one on the
    drawn geometry."""
    t = e.dxftype()
    if t == "LINE":
        s, f = e.dxf.start, e.dxf.end
        return [line_points((s[0], s[1]), (f[0], f[1]))]
    if t == "CIRCLE":
        c = e.dxf.center
        return [arc_points_exact(c[0], c[1], e.dxf.radius, 0.0, 2 * math.pi)]
    if t == "ARC":
        c = e.dxf.center
        span = (e.dxf.end_angle - e.dxf.start_angle) % 360 or 360.0
        return [arc_points_exact(c[0], c[1], e.dxf.radius, math.radians(e.dxf.start_angle), math.radians(span))]
    out = []
    for piece in e.virtual_entities():
        if piece.dxftype() in ("LINE", "ARC") and (piece.dxftype() == "LINE" or piece.dxf.radius > 0):
            out.extend(dxf_entity_points(piece))
    return out


def svg_segment_points(seg, to_mm):
    """Points along one drawn SVG segment (pixels of the page, transformed),
    evaluated by svgelements, in millimetres."""
    import svgelements as se
    if isinstance(seg, (se.Line, se.Close)) or (isinstance(seg, se.Arc) and (seg.rx == 0 or seg.ry == 0)):
        a, b = to_mm(seg.start), to_mm(seg.end)
        return line_points(a, b)
    if isinstance(seg, se.Arc) and seg.start == seg.end:
        return np.zeros((0, 2))
    if not isinstance(seg, (se.Arc, se.CubicBezier, se.QuadraticBezier)):
        return np.zeros((0, 2))
    n = cs.svg_steps(seg, FINE, STEP)
    pts = np.asarray(seg.npoint(np.linspace(0.0, 1.0, n + 1)), dtype=float)
    # to_mm is affine: its origin and unit steps.
    o, ex, ey = (np.array(to_mm(p), dtype=float) for p in ((0.0, 0.0), (1.0, 0.0), (0.0, 1.0)))
    return o + np.outer(pts[:, 0], ex - o) + np.outer(pts[:, 1], ey - o)


def drawn_points(source):
    """The true points of one drawn piece, in drawing order: an ezdxf
    entity, or (segments, to_mm) of an SVG subpath."""
    if isinstance(source, tuple):
        segs, to_mm = source
        parts = [svg_segment_points(s, to_mm) for s in segs]
    else:
        parts = dxf_entity_points(source)
    parts = [p for p in parts if len(p)]
    return np.concatenate(parts) if parts else np.zeros((0, 2))


# --- Corners the tool cannot follow ------------------------------------------------

def turns(loop, window):
    """The turn (radians, 0 to pi) at each vertex of the closed chain
    `loop` (an n x 2 array) between the chords to the points `window`
    before and after it along the chain."""
    seg = np.linalg.norm(np.diff(np.vstack((loop, loop[:1])), axis=0), axis=1)
    total = seg.sum()
    if total <= 0:
        return np.zeros(len(loop))
    s = np.concatenate(([0.0], np.cumsum(seg)[:-1]))
    # Three turns of the chain, to look past its start and end.
    ss = np.concatenate((s - total, s, s + total))
    xs = np.tile(loop[:, 0], 3)
    ys = np.tile(loop[:, 1], 3)
    w = min(window, total / 3)
    before = np.column_stack((np.interp(s - w, ss, xs), np.interp(s - w, ss, ys)))
    after = np.column_stack((np.interp(s + w, ss, xs), np.interp(s + w, ss, ys)))
    u, v = loop - before, after - loop
    cross = u[:, 0] * v[:, 1] - u[:, 1] * v[:, 0]
    dot = (u * v).sum(axis=1)
    return np.abs(np.arctan2(cross, dot))


def vertex_turns(loop):
    """The turn (radians, 0 to pi) of the closed chain `loop` at each of
    its vertices, between the segments meeting there."""
    u = loop - np.roll(loop, 1, axis=0)
    v = np.roll(loop, -1, axis=0) - loop
    return np.abs(np.arctan2(u[:, 0] * v[:, 1] - u[:, 1] * v[:, 0], (u * v).sum(axis=1)))


def turning(loop, reach):
    """The absolute turning (radians) of the closed chain `loop` (an n x 2
    array) at the vertices lying within `reach` of each vertex along the
    chain: the sum of the turns whatever their sense, so that a small step
    (two opposite turns close together, which the chords to farther points
    do not see) counts as much as it turns.  On a smooth curve it is about
    the turn between the chords to the points 2 * reach before and after."""
    n = len(loop)
    seg = np.linalg.norm(np.diff(np.vstack((loop, loop[:1])), axis=0), axis=1)
    total = seg.sum()
    if n < 3 or total <= 0:
        return np.zeros(n)
    turn = vertex_turns(loop)
    s = np.concatenate(([0.0], np.cumsum(seg)[:-1]))
    # Three turns of the chain, to look past its start and end.
    ss = np.concatenate((s - total, s, s + total))
    run = np.concatenate(([0.0], np.cumsum(np.tile(turn, 3))))
    r = min(reach, total / 3)
    lo = np.searchsorted(ss, s - r, side="left")
    hi = np.searchsorted(ss, s + r, side="right")
    return run[hi] - run[lo]


def corner_zones(loop, k):
    """(centres, radii) of the places not judged at kerf offset k: around
    each vertex of the closed chain `loop` that turns more than TURN
    within a quarter kerf, between the chords or summed over its
    vertices."""
    if len(loop) < 3:
        return np.zeros((0, 2)), np.zeros(0)
    # Without segments shorter than a millionth of a millimetre (their
    # directions point anywhere).
    kept = [loop[0]]
    for p in loop[1:]:
        if math.dist(p, kept[-1]) > 1e-6:
            kept.append(p)
    while len(kept) > 1 and math.dist(kept[-1], kept[0]) <= 1e-6:
        kept.pop()
    loop = np.asarray(kept, dtype=float)
    if len(loop) < 3:
        return np.zeros((0, 2)), np.zeros(0)
    window = max(WINDOW * k, 0.01)
    sharp = np.maximum(turns(loop, window), turning(loop, window / 2)) > TURN
    if not sharp.any():
        return np.zeros((0, 2)), np.zeros(0)
    wide = np.minimum(turns(loop, max(WIDE * k, window)), math.radians(179))[sharp]
    near = np.minimum(turns(loop, window), math.radians(179))[sharp]
    # A vertex of a small step turns by more than the chords either side
    # of it: the offset rounds or mitres it as the corner it is.  Its turn
    # counts up to OWN_TURN: k * (1 + tan(OWN_TURN / 2)) holds a mitre up
    # to 120 degrees (k / cos(T / 2) <= 2 k); a tiny spike turning back
    # on itself (a closing line past the start) would otherwise leave the
    # whole contour unjudged.
    own = np.minimum(vertex_turns(loop), OWN_TURN)[sharp]
    t = np.maximum(np.maximum(wide, near), own)
    return loop[sharp], k * (1 + np.tan(t / 2)) + BAND + window


def inside_loop(points, loop):
    """A mask of the points lying inside the closed chain `loop` (an n x 2
    array), by the crossings of a ray towards +x (even-odd): each edge
    counts for the points whose y lies in [its lower y, its upper y)."""
    m = len(points)
    if m == 0 or len(loop) < 3:
        return np.zeros(m, dtype=bool)
    a, b = loop, np.roll(loop, -1, axis=0)
    order = np.argsort(points[:, 1], kind="stable")
    px, py = points[order, 0], points[order, 1]
    lo, hi = np.minimum(a[:, 1], b[:, 1]), np.maximum(a[:, 1], b[:, 1])
    i0 = np.searchsorted(py, lo, side="left")
    i1 = np.searchsorted(py, hi, side="left")
    cnt = np.maximum(i1 - i0, 0)
    if cnt.sum() == 0:
        return np.zeros(m, dtype=bool)
    # Every (edge, point) pair whose y band holds the point.
    edge = np.repeat(np.arange(len(loop)), cnt)
    first = np.repeat(np.cumsum(cnt) - cnt, cnt)
    pt = np.repeat(i0, cnt) + (np.arange(int(cnt.sum())) - first)
    ay, by = a[edge, 1], b[edge, 1]
    t = (py[pt] - ay) / (by - ay)
    xi = a[edge, 0] + t * (b[edge, 0] - a[edge, 0])
    crossings = np.bincount(pt[xi > px[pt]], minlength=m)
    inside = np.zeros(m, dtype=bool)
    inside[order] = crossings % 2 == 1
    return inside


def scrap_side(points, loop, outline):
    """+1 for each point on the scrap side of the closed chain `loop`
    (outside it when `outline`, else inside), -1 on the material side.
    The side is whether the point lies inside the loop (point in polygon),
    not the side of the loop's nearest segment: at a sharp tip (the cusp of
    a crescent) the nearest point is the tip itself, whose normal does not
    tell the sides apart."""
    if len(points) == 0:
        return np.zeros(0)
    inside = inside_loop(np.asarray(points, dtype=float), np.asarray(loop, dtype=float))
    return np.where(inside != outline, 1.0, -1.0)


def outside_zones(points, centres, radii):
    """A mask of the points lying within none of the zones."""
    keep = np.ones(len(points), dtype=bool)
    if len(centres) == 0 or len(points) == 0:
        return keep
    tree = cKDTree(points)
    for hits in tree.query_ball_point(centres, radii):
        keep[hits] = False
    return keep


# --- The cut ---------------------------------------------------------------------------

def contour_cuts(nc, scale):
    """The cut of each contour of a program, lead-in and lead-out left
    out: {(part, contour): n x 2 array in millimetres}."""
    cuts = {}
    torch = False
    for contour, _, ms, g, start, end, words, text in cs.gcode_rows(nc):
        if 3 in ms or 4 in ms:
            torch = True
        if 5 in ms:
            torch = False
        lead = "leadin" in text or "leadout" in text
        if not torch or g not in (1, 2, 3) or contour is None or lead:
            continue
        if g == 1:
            pts = line_points((start[0] * scale, start[1] * scale), (end[0] * scale, end[1] * scale))
        else:
            # True arcs: points on the circle about the I J centre.
            pts = np.asarray(cs.arc_move(start, end, words, g, STEP / scale), dtype=float) * scale
        cuts.setdefault(contour, []).append(pts)
    return {c: np.concatenate(p) for c, p in cuts.items()}


# --- What the G-code notice names ------------------------------------------------------

# Sections of the notice whose contours are not cut along their drawn edge,
# and the verdict each gives (the first whose text the section's line holds:
# the crossing section also says its contours were left out).
CHANGED_CUT = (("cross or run along themselves", "crossing"), ("left out of the program", "left out"),
               ("only the largest piece", "split"), ("only the largest loop", "touching"),
               ("passes it by", "narrow"))


def cut_changed(notice):
    """{(part, contour): verdict} of the contours that the notice (its lines
    joined by " / ") names in a section of CHANGED_CUT."""
    named, verdict = {}, None
    for line in notice.split(" / "):
        contour = re.match(r"\s*PART: (\d+) POLY: (\d+)", line)
        if contour:
            if verdict:
                named[(int(contour.group(1)), int(contour.group(2)))] = verdict
        else:
            verdict = next((v for text, v in CHANGED_CUT if text in line), None)
    return named


# --- The verdicts, measured ------------------------------------------------------------

def _segment_gap(p, q, r, t):
    """Distance between the segments p-q and r-t (0 when they cross)."""
    def side(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    d1, d2, d3, d4 = side(p, q, r), side(p, q, t), side(r, t, p), side(r, t, q)
    if ((d1 > 0) != (d2 > 0)) and ((d3 > 0) != (d4 > 0)) and d1 and d2 and d3 and d4:
        return 0.0

    def to_seg(x, a, b):
        v, w = b - a, x - a
        ll = float(v @ v)
        u = 0.0 if ll <= 0 else min(1.0, max(0.0, float(w @ v) / ll))
        return float(np.hypot(*(a + u * v - x)))
    return min(to_seg(p, r, t), to_seg(q, r, t), to_seg(r, p, q), to_seg(t, p, q))


def contact(ordered):
    """Whether the closed chain `ordered` (n x 2, mm) crosses or touches
    itself: two of its pieces apart along it crossing, or coming within
    CONTACT of each other where the chain between them goes out at least
    CONTACT_EXCURSION from there and back (a lobe; not the two sides of a
    spike or of a cusp, which meet only at their tip)."""
    loop = np.asarray(ordered, dtype=float)
    seg = np.linalg.norm(np.diff(np.vstack((loop, loop[:1])), axis=0), axis=1)
    total = seg.sum()
    if len(loop) < 3 or total <= 0:
        return False
    step = max(0.05, total / 1e6)
    pts, along = [], []
    s0 = 0.0
    for a, b, l in zip(loop, np.roll(loop, -1, axis=0), seg):
        n = max(1, int(math.ceil(l / step)))
        t = np.arange(n) / n
        pts.append(a + np.outer(t, b - a))
        along.append(s0 + t * l)
        s0 += l
    pts, along = np.concatenate(pts), np.concatenate(along)
    m = len(pts)
    pairs = cKDTree(pts).query_pairs(CONTACT + 2 * step, output_type="ndarray")
    for i, j in pairs:
        i, j = (int(i), int(j)) if i < j else (int(j), int(i))
        gap = along[j] - along[i]
        if min(gap, total - gap) <= 3 * step:
            continue
        d = _segment_gap(pts[i], pts[(i + 1) % m], pts[j], pts[(j + 1) % m])
        if d == 0.0:
            return True
        if d <= CONTACT:
            between = pts[i:j + 1] if gap <= total - gap else np.vstack((pts[j:], pts[:i + 1]))
            if np.hypot(*(between - pts[i]).T).max() >= CONTACT_EXCURSION:
                return True
    return False


class Room:
    """The scrap about a drawn loop on a raster: each cell's distance from
    the drawn edge, and where a tool of radius k fits."""

    def __init__(self, edge, ordered, outline, k):
        from scipy import ndimage
        self.ndimage = ndimage
        loop = np.asarray(ordered, dtype=float)
        lo, hi = loop.min(axis=0), loop.max(axis=0)
        pad = 3 * k if outline else 0.0
        w, h = hi - lo + 2 * pad
        self.cell = max(k / 4, math.sqrt(max(w * h, 1e-12) / VERDICT_CELLS))
        pad += 2 * self.cell if outline else 0.0
        xs = np.arange(lo[0] - pad + self.cell / 2, hi[0] + pad, self.cell)
        ys = np.arange(lo[1] - pad + self.cell / 2, hi[1] + pad, self.cell)
        gx, gy = np.meshgrid(xs, ys)
        self.centres = np.column_stack((gx.ravel(), gy.ravel()))
        self.shape = gx.shape
        inside = inside_loop(self.centres, loop)
        self.scrap = (inside != outline).reshape(self.shape)
        # The distance from the drawn edge's points, which lie at most STEP
        # apart: the true distance is at most STEP / 2 less.
        self.dist = cKDTree(np.asarray(edge, dtype=float)).query(self.centres)[0].reshape(self.shape) - STEP / 2
        self.outline, self.k = outline, k
        self.fine = self.cell <= k / 4 * 1.0001

    def pieces(self, k):
        """(labels, count, the label of the piece the path runs round) of the
        cells where a tool of radius k fits: in a hole its largest piece,
        about an outline the piece outside (touching the raster's border);
        the label is 0 when there is none."""
        labels, n = self.ndimage.label(self.scrap & (self.dist >= k), structure=np.ones((3, 3)))
        if n == 0:
            return labels, 0, 0
        if self.outline:
            border = np.concatenate((labels[0], labels[-1], labels[:, 0], labels[:, -1]))
            border = border[border > 0]
            return labels, n, int(np.bincount(border).argmax()) if len(border) else 0
        return labels, n, int(np.bincount(labels.ravel())[1:].argmax()) + 1

    def most_room(self):
        return float(self.dist[self.scrap].max()) if self.scrap.any() else 0.0

    def farthest_from_path(self, edge):
        """How far the drawn point farthest from the piece the path runs round
        lies from it (cell centres: up to half a cell's diagonal more)."""
        labels, _, path = self.pieces(self.k)
        if not path:
            return math.inf
        cells = self.centres[labels.ravel() == path]
        return float(cKDTree(cells).query(np.asarray(edge, dtype=float))[0].max())


def verdict_check(verdict, edge, ordered, outline, k):
    """("confirmed" | "false" | "undecided", why) of the notice's verdict on
    a contour whose drawn loop is `ordered` (its true points `edge`), cut
    outside when `outline`, at kerf offset k (mm)."""
    if verdict in ("crossing", "touching"):
        if contact(ordered):
            return "confirmed", ""
        return "false", "the drawn loop neither crosses nor touches itself (within %g mm)" % CONTACT
    if verdict == "left out" and outline:
        return "false", "an outline's offset outside always exists"
    room = Room(edge, ordered, outline, k)
    if verdict == "left out":
        most = room.most_room()
        if most >= k + BAND:
            return "false", "a tool of radius k fits: the hole has room %.4f mm from its edge" % most
        return "confirmed", ""
    if verdict == "split":
        # A cell's distance is off the true one by up to half its diagonal
        # (and the edge's sampling, taken off already).
        c = room.cell / math.sqrt(2)
        for kk in (k - c, k, k + c):
            if room.pieces(kk)[1] >= 2:
                return "confirmed", ""
        labels, n, path = room.pieces(k + c)
        if not room.fine or n == 0:
            return "undecided", ""
        # A piece too small for the raster to show at k + c: cells where the
        # tool may fit lying apart from the one piece.
        maybe = room.centres[(room.scrap & (room.dist >= k - c)).ravel()]
        apart = cKDTree(room.centres[labels.ravel() == path]).query(maybe)[0] > 2 * c + room.cell
        if apart.any():
            return "undecided", ""
        return "false", "the cells where the tool fits are one piece at k - %.4f, k and k + %.4f mm" % (c, c)
    if verdict == "narrow":
        far = room.farthest_from_path(edge)
        if far >= 2 * k * 0.99 - 2 * room.cell:
            return "confirmed", ""
        if not room.fine:
            return "undecided", ""
        return "false", "no drawn point lies farther than %.4f mm (%.3f k) from where the tool reaches" % (far, far / k)
    return "undecided", ""


# --- Coarse contours ----------------------------------------------------------------------

def near_matches(loops, contours, match, held):
    """{loop: contour} for the sided contours the structural match left
    out, each with the unmatched loop nearest to NEAR_VOTE of its points.
    A loop that contours lie on without one covering it whole (`held`:
    one touching itself, cut as the loops it makes there, or split) has no
    coarse contour."""
    taken = set(match.values())
    free = [k for k in range(len(loops)) if k not in match and k not in held and len(loops[k]) > 2]
    waiting = [ci for ci, c in enumerate(contours) if c[2] in ("OUTSIDE", "INSIDE") and ci not in taken and c[3]]
    if not free or not waiting:
        return {}
    pts, owner = [], []
    for k in free:
        along = cs.densify(loops[k], 0.5, closed=True)
        pts.extend(along)
        owner.extend([k] * len(along))
    tree = cKDTree(np.asarray(pts, dtype=float))
    owner = np.asarray(owner)
    reach = {k: max(cs.NEAR, min(REACH, 0.02 * cs.extent(cs.box_of(loops[k])))) for k in free}
    picks = {}
    for ci in waiting:
        along = np.asarray(cs.densify(contours[ci][3], 0.5, closed=True), dtype=float)
        d, i = tree.query(along, distance_upper_bound=REACH)
        hit = i < len(owner)
        if not hit.any():
            continue
        votes = np.bincount(np.searchsorted(free, owner[i[hit]]), minlength=len(free))
        k = free[int(np.argmax(votes))]
        near = np.zeros(len(along), dtype=bool)
        near[hit] = (owner[i[hit]] == k) & (d[hit] <= reach[k])
        if near.sum() >= NEAR_VOTE * len(along):
            back = np.asarray(cs.densify(loops[k], 0.5, closed=True), dtype=float)
            if (cKDTree(along).query(back)[0] <= reach[k]).sum() >= NEAR_VOTE * len(back):
                picks.setdefault(k, []).append(ci)
    return {k: cis[0] for k, cis in picks.items() if len(cis) == 1}


# --- The check ---------------------------------------------------------------------------

class Drawn:
    """The true points of the loops the drawing's contours stand for, read
    once for every unit and kerf."""

    def __init__(self, loops, made_of, sources):
        self.loops, self.made_of, self.sources = loops, made_of, sources
        self.cache = {}

    def edge(self, k):
        """(points of the drawn edge of loop k, the loop in drawing order)."""
        if k not in self.cache:
            pieces = sorted(self.made_of[k])
            pts = [drawn_points(self.sources[j]) for j in pieces]
            pts = [p for p in pts if len(p)]
            # The loop in order for its corners: an SVG subpath is one piece
            # in drawing order (its copies drawn twice are alike); a chain of
            # DXF elements is the structural reading's, every arc point on
            # its circle.
            ordered = pts[0] if isinstance(self.sources[pieces[0]], tuple) and pts else np.asarray(self.loops[k])
            # "Made of" holds the pieces of every loop the reading took for
            # a copy of this one (the same box and area): only those lying
            # on it count.
            along = cKDTree(np.asarray(cs.densify([tuple(p) for p in ordered], cs.TOL / 4, closed=True)))
            pts = [p for p in pts if along.query(p)[0].max() <= cs.TOL]
            edge = np.concatenate(pts) if pts else np.zeros((0, 2))
            # An SVG subpath is a whole loop: copies of it lying within the
            # joining tolerance of each other, but not on each other, the
            # conversion cuts once and names the others as drawn twice, so
            # the cut is judged against the copy it follows best.
            copies = pts if len(pts) > 1 and isinstance(self.sources[pieces[0]], tuple) else []
            self.cache[k] = (edge, cs.dedupe_points([tuple(p) for p in ordered]), copies)
        return self.cache[k][:2]

    def copies(self, k):
        """The copies of loop k drawn within the joining tolerance of each
        other ([] for one alone, or a loop of DXF elements)."""
        self.edge(k)
        return self.cache[k][2]


def deviations(cut, edge, ordered, outline, k_mm):
    """[(deviation from k, place)] of the cut from the drawn edge and of the
    drawn edge from the cut, the largest of each way, outside the corners
    sharper than the tool."""
    centres, radii = corner_zones(np.asarray(ordered, dtype=float), k_mm)
    cut_keep = outside_zones(cut, centres, radii)
    edge_keep = outside_zones(edge, centres, radii)
    d_cut = cKDTree(edge).query(cut[cut_keep])[0] if cut_keep.any() else np.zeros(0)
    d_cut = d_cut * scrap_side(cut[cut_keep], ordered, outline)
    d_edge = cKDTree(cut).query(edge[edge_keep])[0] if edge_keep.any() else np.zeros(0)
    out = []
    for what, d, pts in (("the cut lies", d_cut, cut[cut_keep]), ("the drawn edge lies", d_edge, edge[edge_keep])):
        if not len(d):
            continue
        i = int(np.argmax(np.abs(d - k_mm)))
        out.append((abs(d[i] - k_mm), "%s %.4f mm from the %s at (%.3f, %.3f)" % (
            what, d[i], "drawn edge" if what.startswith("the cut") else "cut", pts[i][0], pts[i][1])))
    return out


def fidelity(nc, scale, k_mm, contours, match, held, drawn, named):
    """Measures the cut of every contour that stands for one loop at kerf
    offset k_mm, and the verdict of every such contour the notice names
    (`named`: {(part, contour): verdict}).  Returns (faults, worst, judged,
    unjudged, verdicts): a fault (CATEGORY, text) for each contour with a
    point outside the band and (FALSE_VERDICT, text) for each false verdict,
    the largest deviation from k of a judged point (mm, with its place), the
    counts of sided contours judged and not judged, and the counts of
    verdicts by outcome ({"confirmed": n, "false": n, "undecided": n,
    "unmatched": n})."""
    cuts = contour_cuts(nc, scale)
    faults, worst = [], (0.0, "")
    contour_loop = {c: k for k, c in match.items()}
    contour_loop.update({c: k for k, c in near_matches(drawn.loops, contours, match, held).items()})
    judged = unjudged = 0
    verdicts = {"confirmed": 0, "false": 0, "undecided": 0, "unmatched": 0}
    for ci, c in enumerate(contours):
        if c[2] not in ("OUTSIDE", "INSIDE"):
            continue
        key = (c[0], c[1])
        if key in named:
            unjudged += 1
            if ci not in contour_loop or not len(drawn.edge(contour_loop[ci])[0]):
                verdicts["unmatched"] += 1
                continue
            edge, ordered = drawn.edge(contour_loop[ci])
            outcome, why = verdict_check(named[key], edge, np.asarray(ordered, dtype=float), c[2] == "OUTSIDE", k_mm)
            verdicts[outcome] += 1
            if outcome == "false":
                faults.append((FALSE_VERDICT, "kerf %g: %s is named %s: false, %s" % (
                    k_mm, cs.name(c), named[key], why)))
            continue
        if ci not in contour_loop or key not in cuts:
            unjudged += 1
            continue
        edge, ordered = drawn.edge(contour_loop[ci])
        if len(edge) == 0:
            unjudged += 1
            continue
        judged += 1
        cut = cuts[key]
        outline = c[2] == "OUTSIDE"
        found = deviations(cut, edge, ordered, outline, k_mm)
        for copy in drawn.copies(contour_loop[ci]):
            if not found or max(found)[0] <= BAND:
                break
            alone = deviations(cut, copy, ordered, outline, k_mm)
            if alone and max(alone)[0] < max(found)[0]:
                found = alone
        bad = []
        for dev, place in found:
            if dev > worst[0]:
                worst = (dev, "%s: %s" % (cs.name(c), place))
            if dev > BAND:
                bad.append((dev, place))
        if bad:
            dev, place = max(bad)
            faults.append((CATEGORY, "kerf %g: %s is %.4f mm off the kerf offset: %s" % (
                k_mm, cs.name(c), dev, place)))
    return faults, worst, judged, unjudged, verdicts
