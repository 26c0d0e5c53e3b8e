/*
 * Builds random contours, cuts each as a job would hold it (moved, and written in millimetres or
 * inches), and judges whether two cuts of one contour agree. generate picks a kerf-fixture shape
 * or one of four local shapes (slot, dumbbell, keyhole, hairpin), then the side, turn and first
 * element. cut_of rounds the contour through its text, sets the global unit, cuts it and brings
 * the path back to millimetres about the origin. difference compares verdicts and sampled
 * distances, and compare_parts compares the areas Clipper makes of each path; both retry the
 * reference through `again` with a slightly different tool before calling a cut wrong.
 */
#include "kerf_generated.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "model_fixtures.h"
#include "settings.h"

namespace kerfgen {

namespace {

const double PI = 3.14159265358979323846;

// Two discs of radius R, their centres c apart on the x axis, joined by a
// neck n wide (counter-clockwise).
kerf::shape dumbbell(double R, double c, double n) {
  // b is the half-angle in degrees where the neck meets a disc: R 2 and n 2 give h 1 and b 30, so
  // the left arc runs 30 to 330 and leaves its opening facing the right disc. n must stay below 2R
  // for asin; generate keeps n under 1.9k and R at least k.
  const double h = n / 2, b = std::asin(h / R) * 180 / PI;
  entity l1 = fx::arc(0, 0, R, b, 360 - b, "+");
  entity r1 = fx::arc(c, 0, R, 180 + b, 540 - b, "+");
  return {"dumbbell", {l1, fx::line(l1.x2, l1.y2, r1.x1, r1.y1), r1, fx::line(r1.x2, r1.y2, l1.x1, l1.y1)}};
}

// A slot w wide and L long with square ends.
kerf::shape square_slot(double w, double L) {
  // Counter-clockwise from the origin, the slot's width along y.
  return {"square slot", {fx::line(0, 0, L, 0), fx::line(L, 0, L, w), fx::line(L, w, 0, w), fx::line(0, w, 0, 0)}};
}

// A rounded rectangle W x H, corners of radius r, whose top side runs back
// on itself in a hairpin `len` long whose sides lie `gap` apart.
kerf::shape hairpin_outline(double W, double H, double r, double len, double gap) {
  // The hairpin rises from the top side between x = m and x = m + gap, so its two sides lie gap
  // apart.
  const double m = W / 2;
  std::vector<entity> es = {fx::line(r, 0, W - r, 0),       fx::arc(W - r, r, r, 270, 360, "+"),
                            fx::line(W, r, W, H - r),       fx::arc(W - r, H - r, r, 0, 90, "+"),
                            fx::line(W - r, H, m + gap, H), fx::line(m + gap, H, m + gap, H + len),
                            fx::line(m + gap, H + len, m, H + len), fx::line(m, H + len, m, H),
                            fx::line(m, H, r, H),           fx::arc(r, H - r, r, 90, 180, "+"),
                            fx::line(0, H - r, 0, r),       fx::arc(r, r, r, 180, 270, "+")};
  return {"hairpin", es};
}

// The contour's entities moved by (dx, dy) mm and written in the unit u mm
// long, as a job holds them: each number read from its six-decimal text.
std::vector<entity> written(const std::vector<entity>& es, double dx, double dy, double u) {
  std::vector<entity> out;
  for (entity e : es) {
    // Moved first while still in millimetres, then scaled into the job's unit, so (dx, dy) is
    // always in mm.
    e.move_rotate(dx, dy, 0, 0, 0);
    if (u != 1) e.scale(1 / u, 0, 0);
    out.push_back(convert_from_string(e.text));
  }
  return out;
}

const char* contact_word(self_contact_kind c) {
  return c == self_contact_kind::crosses ? "crosses" : c == self_contact_kind::touches ? "touches" : "simple";
}

}  // namespace

generated generate(int seed) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  generated g;
  g.k = uni(0.02, 3);
  // Log-uniform between k·10^-3.5 and k: with k 1, from about 0.0003 to 1 mm.
  const double spare = g.k * std::pow(10.0, uni(-3.5, 0));  // what the tool has to spare, each side
  // kinds() + 4 choices: the fixture kinds, then slot, dumbbell, keyhole and hairpin in that
  // order.
  const int kind = std::uniform_int_distribution<int>(0, kerf::kinds() + 3)(rng);
  if (kind < kerf::kinds()) {
    g.s = kerf::make_shape(kind, g.k, rng);
  } else if (kind == kerf::kinds()) {
    // Width 2(k + spare), so a tool of radius k has spare on each side.
    g.s = square_slot(2 * (g.k + spare), g.k * uni(2, 30));
  } else if (kind == kerf::kinds() + 1) {
    const double R = g.k + spare;
    const double n = g.k * uni(0.2, 1.9), c = R * uni(2.2, 4);
    g.s = dumbbell(R, c, n);
  } else if (kind == kerf::kinds() + 2) {
    // A keyhole whose circle the tool fits with `spare` to spare.
    const double R = g.k + spare, w = std::min(g.k * uni(0.5, 1.9), 1.6 * R), h = w / 2;
    // y is where the slot's sides meet the circle below the centre; w at most 1.6R keeps h below R
    // and the root real. Adding 360 turns atan2's negative angles into ones the arc runs between
    // counter-clockwise over the top.
    const double y = -std::sqrt(R * R - h * h), L = g.k * uni(1, 10);
    entity a = fx::arc(0, 0, R, std::atan2(y, h) * 180 / PI + 360, std::atan2(y, -h) * 180 / PI + 360, "+");
    g.s = {"keyhole fits", {a, fx::line(a.x2, a.y2, -h, y - L), fx::line(-h, y - L, h, y - L),
                            fx::line(h, y - L, a.x1, a.y1)}};
  } else {
    double gap = g.k * uni(1e-6, 1e-3), len = g.k * uni(1e-5, 1e-2);
    const double r = g.k * uni(0.3, 2), H = g.k * uni(4, 40), W = g.k * uni(4, 40);
    // Sides as far apart as points that count as one (2e-6 inch), or a
    // stretch as long as a speck (0.00254 mm), within the texts' rounding
    // are limits either unit may decide: moved off them.
    const double snap = 2 * 25.4e-6, speck = 0.00254, rounding = 2e-5;
    // Example: gap 6e-5 lies 0.92e-5 from snap (5.08e-5), inside the rounding, so it becomes
    // 7.08e-5.
    if (std::fabs(gap - snap) < rounding) gap = snap + (gap < snap ? -rounding : rounding);
    if (std::fabs(2 * len + gap - speck) < 4 * rounding) len += 4 * rounding;
    g.s = hairpin_outline(W, H, r, len, gap);
    g.gap = gap;
  }
  g.side = std::uniform_int_distribution<int>(0, 1)(rng) ? "OUTSIDE" : "INSIDE";
  // A hairpin is always cut OUTSIDE, whatever the draw above gave.
  if (g.s.name == "hairpin") g.side = "OUTSIDE";
  // A quarter of the contours stay unturned; the rest take any angle.
  g.turn = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 0 : uni(0, 2 * PI);
  g.first = std::uniform_int_distribution<std::size_t>(0, g.s.es.size() - 1)(rng);
  return g;
}

std::pair<double, double> far_point(std::mt19937& rng) {
  // The square root spreads points evenly over the disc's area rather than crowding the centre.
  const double r = 20000 * std::sqrt(std::uniform_real_distribution<double>(0, 1)(rng));
  const double a = std::uniform_real_distribution<double>(0, 2 * PI)(rng);
  return {r * std::cos(a), r * std::sin(a)};
}

cut cut_of_job_contour(polyline pl, double k, double u, double dx, double dy) {
  // Positions the lead before self-contact is found and the offset is made, so both see the same
  // element order.
  pl.findbestposition4lead();
  cut c;
  c.contact = find_self_contact(pl.entities).kind;
  // The kerf goes in once in the job's unit (k/u) and once in millimetres (k).
  pl.generate_offset(false, k / u, k);
  c.vanished = pl.offset_problem;
  c.split = pl.offset_split;
  for (entity e : pl.offset_entities) {
    // Undoes written in reverse order: scaled back to mm, then moved back.
    if (u != 1) e.scale(u, 0, 0);
    e.move_rotate(-dx, -dy, 0, 0, 0);
    c.path.push_back(e);
  }
  return c;
}

cut cut_of(const std::vector<entity>& mm, const std::string& side, double k, double dx, double dy, bool inch) {
  const double u = inch ? 25.4 : 1;
  // TABLE_im 0 selects inches; it is set back to 1 afterwards whatever it was, so later cuts,
  // including `again`'s reference cuts, run in millimetres.
  TABLE_im = inch ? 0 : 1;
  setoptions2();
  polyline pl;
  pl.cut_type = side;
  for (const entity& e : written(mm, dx, dy, u)) pl.append(e);
  const cut c = cut_of_job_contour(pl, k, u, dx, dy);
  TABLE_im = 1;
  setoptions2();
  return c;
}

std::vector<std::pair<double, double>> samples(const std::vector<entity>& es) {
  std::vector<std::pair<double, double>> out;
  for (const entity& e : es)
    for (int i = 0; i <= 8; ++i) {
      // Lines and arcs are sampled from start to end, a full circle ("K") from its angle a0.
      if (e.type == "D") {
        out.push_back({e.x1 + (e.x2 - e.x1) * i / 8, e.y1 + (e.y2 - e.y1) * i / 8});
      } else if (e.type == "A") {
        const double s = arc_sweep_deg(e) * PI / 180, a0 = std::atan2(e.y1 - e.yc, e.x1 - e.xc);
        out.push_back({e.xc + e.r * std::cos(a0 + s * i / 8), e.yc + e.r * std::sin(a0 + s * i / 8)});
      } else if (e.type == "K") {
        const double a = e.a0 * PI / 180 + 2 * PI * i / 8;
        out.push_back({e.xc + e.r * std::cos(a), e.yc + e.r * std::sin(a)});
      }
    }
  return out;
}

double farthest(const std::vector<entity>& a, const std::vector<entity>& b) {
  double worst = 0;
  // One-sided: a short path lying along a long one scores small, so apart takes both directions.
  for (const auto& p : samples(a)) worst = std::max(worst, kerf::distance_to(b, p.first, p.second));
  return worst;
}

std::string said(const cut& c) {
  std::string s = contact_word(c.contact);
  if (c.vanished) s += " vanished";
  if (c.split) s += " split";
  return s;
}

bool other_alike_piece(const cut& ref, const cut& got, double slack) {
  if (!ref.split || !got.split) return false;
  const double a = std::fabs(kerf::path_area(ref.path)), b = std::fabs(kerf::path_area(got.path));
  double length = 0;
  for (const entity& e : ref.path) length += e.lng();
  // Example: slack 1e-3 and a path 40 mm long let the areas differ by 0.04 mm².
  return std::fabs(a - b) <= slack * length;
}

namespace {

double apart(const cut& a, const cut& b) { return std::max(farthest(a.path, b.path), farthest(b.path, a.path)); }

}  // namespace

std::string difference(const cut& ref, const cut& got, const std::function<cut(double)>& again, double near,
                       double tol, double slack, judged& j) {
  std::ostringstream out;
  if (said(ref) != said(got)) {
    bool room_at_limit = false;
    // Thirty-two tools, stepping by near/16 each side of the reference: near 2.54e-5 gives steps
    // of about 1.6e-6 mm.
    for (int i = -16; i <= 16; ++i) {
      if (i == 0) continue;
      const cut c = again(near * i / 16);
      if (said(c) == said(got)) {
        ++j.limits;
        return "";
      }
      // Notes whether some nearby tool flips the vanished verdict, even where no tool matches
      // got's verdict exactly.
      room_at_limit = room_at_limit || c.vanished != ref.vanished;
    }
    // Accepted only when the crossing verdict itself agrees.
    if (room_at_limit && got.contact == ref.contact) {
      ++j.limits;
      return "";
    }
    out << "verdict " << said(got) << " against " << said(ref);
    return out.str();
  }
  // Paths of crossing contours are not compared.
  if (ref.contact == self_contact_kind::crosses) return "";
  const double d = apart(ref, got);
  if (d <= tol) {
    j.widest = std::max(j.widest, d);
    return "";
  }
  if (other_alike_piece(ref, got, slack)) {
    ++j.other;
    return "";
  }
  // Same probe for paths: a nearby tool whose verdict and path both match got.
  for (int i = -16; i <= 16; ++i) {
    if (i == 0) continue;
    const cut c = again(near * i / 16);
    if (said(c) == said(got) && apart(c, got) <= tol) {
      ++j.limits;
      return "";
    }
  }
  out << "path " << d << " mm off";
  return out.str();
}

namespace {

// Scales millimetres to the integer millionths Clipper works in.
const double GRID = 1e6;

ClipperLib::Paths loops_of(const std::vector<entity>& path) {
  ClipperLib::Paths loops;
  std::vector<entity> loop;
  auto flush = [&] {
    if (loop.empty()) return;
    ClipperLib::Path q;
    for (const auto& p : kerf::flatten(loop, 1e-5))
      q.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.first * GRID)),
                                       static_cast<ClipperLib::cInt>(std::llround(p.second * GRID))));
    // Every loop is made to run one way, so non-zero filling unites them.
    if (!ClipperLib::Orientation(q)) ClipperLib::ReversePath(q);
    loops.push_back(q);
    loop.clear();
  };
  for (const entity& e : path) {
    // A loop ends where an element other than a full circle starts more than 1e-3 from the last
    // end; a full circle always makes a loop of its own.
    if (!loop.empty() && e.type != "K" && std::hypot(e.x1 - loop.back().x2, e.y1 - loop.back().y2) > 1e-3) flush();
    loop.push_back(e);
    if (e.type == "K") flush();
  }
  flush();
  return loops;
}

ClipperLib::Paths grown(const ClipperLib::Paths& region, double by) {
  // Mitre limit 2 and an arc tolerance of 1e-5 mm in grid units; round joins are asked for below.
  ClipperLib::ClipperOffset co(2, 1e-5 * GRID);
  co.AddPaths(region, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  co.Execute(out, by * GRID);
  return out;
}

}  // namespace

ClipperLib::Paths made(const cut& c, const std::string& side, double k) {
  // A hole's path is grown by k to the hole it cuts; a part's path is shrunk by k to the part
  // left.
  return grown(loops_of(c.path), side == "INSIDE" ? k : -k);
}

double beyond(const ClipperLib::Paths& a, const ClipperLib::Paths& b, double tol) {
  ClipperLib::Clipper cl;
  cl.AddPaths(a, ClipperLib::ptSubject, true);
  // b is grown by tol first, so only what lies farther than tol from b counts; dividing by GRID²
  // gives mm².
  cl.AddPaths(grown(b, tol), ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  cl.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  double area = 0;
  for (const ClipperLib::Path& q : out) area += std::fabs(ClipperLib::Area(q));
  return area / (GRID * GRID);
}

parts_compared compare_parts(const cut& ref, const cut& got, const std::string& side, double k, double tol,
                             const std::function<cut(double)>& again, double dk) {
  const double crumb = 1e-5;
  parts_compared p;
  const ClipperLib::Paths a = made(ref, side, k), b = made(got, side, k);
  p.more = beyond(b, a, tol);
  p.less = beyond(a, b, tol);
  p.alike = p.more <= crumb && p.less <= crumb;
  if (p.alike) return p;
  // Tools dk larger and smaller whose verdict differs from the reference are skipped; each of the
  // rest is judged at its own radius k + d.
  for (double d : {-dk, dk}) {
    const cut c = again(d);
    if (said(c) != said(ref)) continue;
    const ClipperLib::Paths m = made(c, side, k + d);
    p.more_allowed = std::max(p.more_allowed, beyond(m, a, tol));
    p.less_allowed = std::max(p.less_allowed, beyond(a, m, tol));
  }
  // Allows twice what the nearby tools themselves move, plus a crumb.
  p.wedge = p.more <= 2 * p.more_allowed + crumb && p.less <= 2 * p.less_allowed + crumb;
  return p;
}

std::string parts_compared::said_as(double tol) const {
  std::ostringstream out;
  out << "the tool makes " << more << " mm² more and " << less << " mm² less, beyond " << tol
      << " mm (a tool that much larger or smaller, " << more_allowed << " and " << less_allowed << ")";
  return out.str();
}
}  // namespace kerfgen
