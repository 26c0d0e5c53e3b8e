#include "svgreader.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "chain_loops.h"
#include "contour_cleanup.h"
#include "contour_nesting.h"
#include "corner_join.h"
#include "filesave.h"
#include "geom_bezier.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_reverse.h"
#include "geom_text.h"
#include "jobfile.h"
#include "numtext.h"
#include "self_contact.h"
#include "settings.h"
#include "strutil.h"
#include "svgparse.h"
#include "svgunits.h"
#include "textfile.h"
#include "tsp_solver.h"

namespace {

// Chords per half turn of the flattening used for areas and containment.
const double kChords = 24;

// Start point, flattening and area of a record, from its `line`.
void refresh(BBB& c) {
  c.first_entity = givemeleftof(c.line, "|");
  c.start_x = startX(c.first_entity);
  c.start_y = startY(c.first_entity);
  c.broken = BREAK_POLY(c.line, kChords);
  c.area = polyarea(c.broken);
  // A path that runs back over itself encloses nothing: a line cut along.
  c.no_area = encloses_no_area(c.broken, c.area);
  if (c.no_area) c.area = 0;
}

// A line "x1 y1 z1 x2 y2 z2 D" of a subpath as read for the clean-up of its
// spikes: its six items and its ends.
struct PathLine {
  std::string text;
  std::vector<std::string> items;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

PathLine path_line(const std::string& e) {
  PathLine l;
  l.text = e;
  l.items = split(e, ' ');
  l.x1 = startX(e), l.y1 = startY(e), l.x2 = endX(e), l.y2 = endY(e);
  return l;
}

// Whether the line from (bx1, by1) to (bx2, by2), which starts where the
// line from (ax1, ay1) to (ax2, ay2) ends, runs back along it: it turns
// right round (more than a right angle) and its end lies on the first
// line's line.  A line drawn there and back encloses no material.
bool runs_back(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2) {
  if (calc_distance(ax2, ay2, bx1, by1) > SAME_POINT) return false;
  const double ax = ax2 - ax1, ay = ay2 - ay1, bx = bx2 - bx1, by = by2 - by1;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (!(la > SAME_POINT) || !(lb > SAME_POINT)) return false;
  return ax * bx + ay * by < 0 && std::fabs(ax * by - ay * bx) / la <= SAME_POINT;
}

bool runs_back(const PathLine& a, const PathLine& b) {
  return runs_back(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
}

// What is left of a then b where b runs back along a: the line from a's
// start to b's end (its numbers as written), or nothing where b ends where
// a starts.
std::vector<PathLine> fold(const PathLine& a, const PathLine& b) {
  if (calc_distance(a.x1, a.y1, b.x2, b.y2) <= SAME_POINT || a.items.size() != 7 || b.items.size() != 7)
    return {};
  return {path_line(a.items[0] + " " + a.items[1] + " " + a.items[2] + " " + b.items[3] + " " + b.items[4] + " " +
                    b.items[5] + " D")};
}

// The lines of a closed piece of a subpath with every there-and-back spike
// folded away: a line that runs back along the one before it (also the
// first along the last) takes back what they have in common.
std::vector<PathLine> without_spikes(const std::vector<std::string>& piece) {
  std::vector<PathLine> kept;
  for (const std::string& e : piece) {
    std::vector<PathLine> next{path_line(e)};
    while (!next.empty() && !kept.empty() && runs_back(kept.back(), next[0])) {
      next = fold(kept.back(), next[0]);
      kept.pop_back();
    }
    kept.insert(kept.end(), next.begin(), next.end());
  }
  // Round the closing vertex.
  while (kept.size() > 2 && runs_back(kept.back(), kept.front())) {
    const std::vector<PathLine> rest = fold(kept.back(), kept.front());
    kept.pop_back();
    kept.erase(kept.begin());
    kept.insert(kept.begin(), rest.begin(), rest.end());
  }
  return kept;
}

// Whether the closed piece, closed over its gaps by the lines the cut takes
// there (where a loop was taken out of it, and where it closes), crosses
// itself.
bool crosses_over_its_gaps(const std::vector<PathLine>& piece) {
  if (piece.size() < 3) return false;
  std::vector<entity> es;
  for (std::size_t k = 0; k < piece.size(); ++k) {
    const PathLine& l = piece[k];
    const PathLine& next = piece[(k + 1) % piece.size()];
    es.emplace_back(l.text);
    if (calc_distance(l.x2, l.y2, next.x1, next.y1) > SAME_POINT && l.items.size() == 7 && next.items.size() == 7)
      es.emplace_back(l.items[3] + " " + l.items[4] + " 0 " + next.items[0] + " " + next.items[1] + " 0 D");
  }
  return contour_crosses_itself(es);
}

// A line of a closed subpath on its way through without_small_loops: its
// ends and its text as written.
struct Seg {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;
};

// The point where the lines a and b meet: where they cross, or where one
// comes within SAME_POINT of the other (an end on the other line, or ends
// at one point); false when they stay apart.
bool meeting_point(const Seg& a, const Seg& b, double& x, double& y) {
  const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
  const double den = ax * by - ay * bx;
  if (den != 0) {
    const double t = ((b.x1 - a.x1) * by - (b.y1 - a.y1) * bx) / den;
    const double u = ((b.x1 - a.x1) * ay - (b.y1 - a.y1) * ax) / den;
    if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
      x = a.x1 + t * ax;
      y = a.y1 + t * ay;
      return true;
    }
  }
  // The nearest of an end of one line to the other line.
  double best = HUGE_VAL;
  auto nearest = [&](double px, double py, const Seg& l) {
    const double d = dist_2_segment_short(l.x1, l.y1, l.x2, l.y2, px, py);
    if (d < best) best = d, x = px, y = py;
  };
  nearest(a.x1, a.y1, b), nearest(a.x2, a.y2, b), nearest(b.x1, b.y1, a), nearest(b.x2, b.y2, a);
  return best <= SAME_POINT;
}

double length_of(const Seg& l) { return calc_distance(l.x1, l.y1, l.x2, l.y2); }

// The line from (x1, y1) to (x2, y2) as the flattening writes it.
Seg line_between(double x1, double y1, double x2, double y2) {
  return {x1, y1, x2, y2, num6(x1) + " " + num6(y1) + " 0 " + num6(x2) + " " + num6(y2) + " 0 D"};
}

// The closed chain of lines without the loops it makes shorter than
// `reach` along itself: where a line meets a later one (crosses it or
// touches it) and the way between them is that short, and shorter than the
// rest of the chain, the two are joined where they meet and what lies
// between is left out.  Such a loop closes within the joining tolerance of
// where it left: the drawing's numbers rounded, or two paths united in a
// vector editor, leave them at joints, a hundredth or a tenth of a
// millimetre across, and neither material nor scrap can be cut from a
// loop that small.  Taken whole, one that crosses the outline would leave
// the outline no side to cut on.  The chain's lines keep their order; a
// loop across its closing joint takes the chain's start with it.  The
// work grows with the chain times the lines within `reach` of a line.
std::vector<Seg> without_small_loops(std::vector<Seg> lines, double reach) {
  double total = 0;
  for (const Seg& l : lines) total += length_of(l);
  std::size_t i = 0;
  while (i < lines.size()) {
    bool taken_out = false;
    double between = 0;
    for (std::size_t k = 2; lines.size() >= 4 && k + 2 <= lines.size(); ++k) {
      const std::size_t n = lines.size();
      between += length_of(lines[(i + k - 1) % n]);
      if (between > reach) break;
      double x = 0, y = 0;
      const Seg& a = lines[i];
      const Seg& b = lines[(i + k) % n];
      if (!meeting_point(a, b, x, y)) continue;
      const double loop = calc_distance(x, y, a.x2, a.y2) + between + calc_distance(b.x1, b.y1, x, y);
      if (loop > reach || !(loop < total - loop)) continue;
      // A loop across the closing joint: the chain starts at line i.
      if (i + k >= n) {
        std::rotate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
        i = 0;
      }
      Seg first = line_between(lines[i].x1, lines[i].y1, x, y);
      Seg last = line_between(x, y, lines[i + k].x2, lines[i + k].y2);
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(i + k + 1));
      std::vector<Seg> joined;
      if (length_of(first) > SAME_POINT) joined.push_back(std::move(first));
      if (length_of(last) > SAME_POINT) joined.push_back(std::move(last));
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), joined.begin(), joined.end());
      total -= loop;
      taken_out = true;
      break;
    }
    // After a loop taken out, line i (now joined) is looked at again.
    if (!taken_out) ++i;
  }
  return lines;
}

// The text of lines, each followed by a bar.
std::string line_text(const std::vector<PathLine>& lines) {
  std::string s;
  for (const PathLine& l : lines) s += l.text + "|";
  return s;
}

// A subpath that comes back through a point it passed before (a frame and
// its title block drawn as one path) as its loops, each a contour of its
// own whose side its containment decides.  A closed subpath (an outline
// or a hole) loses the loops it makes shorter than the joining tolerance
// (without_small_loops), and its spikes drawn there and back (a window reached
// through a slit of no width in its frame: the slit is no material), but
// never all of itself; where a piece cut out of it, closed over its gaps,
// would cross itself (a stroke narrower than the tolerance cut across), it
// was only close to itself there and stays whole.  An open subpath, a line
// to cut along, keeps every line it draws.
std::vector<std::string> loops_of(const std::string& drawn) {
  std::string line = drawn;
  std::vector<std::string> pieces;
  for (std::string& p : split(line, '|'))
    if (!p.empty()) pieces.push_back(std::move(p));
  std::vector<std::pair<double, double>> v;
  v.reserve(pieces.size() + 1);
  if (!pieces.empty()) v.emplace_back(startX(pieces[0]), startY(pieces[0]));
  for (const std::string& p : pieces) v.emplace_back(endX(p), endY(p));
  // Points drawn at the same place always meet, also before the settings
  // gave the tolerance a value.
  const double tol = std::max(gTENTAU, 1e-9);
  // A closed subpath loses the loops it makes smaller than the joining
  // tolerance.
  if (!v.empty() && calc_distance(v.front().first, v.front().second, v.back().first, v.back().second) <= tol) {
    std::vector<Seg> lines(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
      lines[i] = {v[i].first, v[i].second, v[i + 1].first, v[i + 1].second, pieces[i]};
    lines = without_small_loops(std::move(lines), tol);
    if (lines.size() != pieces.size() && !lines.empty()) {
      pieces.clear();
      v.assign(1, {lines[0].x1, lines[0].y1});
      line.clear();
      for (Seg& l : lines) {
        v.emplace_back(l.x2, l.y2);
        line += l.text + "|";
        pieces.push_back(std::move(l.text));
      }
    }
  }
  // A path passes a point twice where it comes back to the very point: its
  // numbers are exact.  The joining tolerance would also part a stroke
  // narrower than itself where its two sides first come that close, which
  // the finer a curve's chords the sooner they do.
  const std::vector<std::vector<std::size_t>> split_up = split_at_touching_vertices(v, SAME_POINT);
  std::vector<std::string> out;
  if (v.empty() || !(calc_distance(v.front().first, v.front().second, v.back().first, v.back().second) <= tol)) {
    for (const std::vector<std::size_t>& loop : split_up) {
      std::string s;
      for (std::size_t i : loop) s += pieces[i] + "|";
      out.push_back(std::move(s));
    }
    return out;
  }
  // A closed subpath in one piece and without a spike stays as it is.
  if (split_up.size() < 2) {
    const std::size_t n = pieces.size();
    bool spike = false;
    for (std::size_t i = 0; i < n && !spike; ++i) {
      // Element i then the next (the first after the last).
      const std::pair<double, double>&a1 = v[i], &a2 = v[i + 1];
      const std::pair<double, double>&b1 = i + 1 < n ? v[i + 1] : v[0], &b2 = i + 1 < n ? v[i + 2] : v[1];
      spike = n > 1 && runs_back(a1.first, a1.second, a2.first, a2.second, b1.first, b1.second, b2.first, b2.second);
    }
    if (!spike) return {line};
  }
  std::vector<std::vector<PathLine>> loops;
  bool crossing = false;
  for (const std::vector<std::size_t>& loop : split_up) {
    std::vector<std::string> piece;
    for (std::size_t i : loop) piece.push_back(pieces[i]);
    loops.push_back(without_spikes(piece));
    if (split_up.size() > 1 && crosses_over_its_gaps(loops.back())) crossing = true;
  }
  if (crossing) {
    const std::string whole = line_text(without_spikes(pieces));
    return {whole.empty() ? line : whole};
  }
  for (const std::vector<PathLine>& loop : loops)
    if (!loop.empty()) out.push_back(line_text(loop));
  if (out.empty()) out.push_back(line);
  return out;
}

}  // namespace

SVG::SVG() = default;
SVG::~SVG() = default;

bool SVG::readsvg(const std::string& path) {
  svg_path = path;
  job_path = set_extention(path, "jb");
  contours.clear();
  error.clear();
  use_references = text_elements = image_elements = clipped_elements = css_transforms = 0;
  elements_left_out.clear();
  attributes_passed_over.clear();
  contours_duplicate = lines_on_edges = 0;
  std::string scratch_text;

  QelSvgImage* image = qelnsvgParseFromFile(path, units.c_str(), SVG_PX_PER_INCH, &error);
  if (!image) {
    if (error.empty()) error = "the file could not be read";
    textfile::write_whole("out_svg_1.txt", "");
    return false;
  }
  use_references = image->use_elements;
  text_elements = image->text_elements;
  image_elements = image->image_elements;
  clipped_elements = image->clipped_elements;
  css_transforms = image->css_transforms;
  elements_left_out = image->elements_left_out;
  attributes_passed_over = image->attributes_passed_over;
  const double B = base_y;
  int shape_number = 0;
  for (const QelSvgShape& shape : image->shapes) {
    ++shape_number;
    const std::string origin = shape.id.empty()
                                   ? "<" + shape.element + "> (drawn shape " + int2string(shape_number) + ")"
                                   : "<" + shape.element + " id=\"" + shape.id + "\">";
    for (const QelSvgPath& p : shape.paths) {
      scratch = BBB();
      scratch.origin = origin;
      const std::vector<double>& v = p.pts;
      // Each segment is flattened from where the chords written so far
      // end (the path's start before any): one too short to give any (its
      // ends under 1e-5 apart) leaves the next one to start there, so that
      // the contour stays one chain and a closed path still ends on its
      // start (a hairpin's tip of 6e-6 mm left a gap that size, and the
      // whole outline went uncut).
      double end_x = p.npts > 0 ? v[0] : 0, end_y = p.npts > 0 ? B - v[1] : 0;
      for (int i = 0; i + 3 <= p.npts - 1; i += 3) {
        const double* q = &v[2 * i];
        const double x0 = end_x, y0 = end_y, x1 = q[2], y1 = B - q[3];
        const double x2 = q[4], y2 = B - q[5], x3 = q[6], y3 = B - q[7];
        // As many chords as the segment's size needs to stay within the
        // chord deviation of the curve, in the unit the file is read in.
        const bool mm = units == "mm";
        const double step = chord_step(x0, y0, x1, y1, x2, y2, x3, y3, mm ? 1 : 0);
        const std::string chords = bezier2string(x0, y0, x1, y1, x2, y2, x3, y3, step, verbose, mm ? 1 : 25.4);
        if (chords.empty()) continue;
        scratch.line += chords;
        end_x = x3;
        end_y = y3;
      }
      // A path whose segments all flatten to nothing has no start point.
      if (givemeleftof(scratch.line, "|").empty()) continue;
      // A loop closed as the DXF reader closes its chains: where its end
      // comes back within the joining tolerance of its start, but not onto
      // it (a drawing's rounded closing point, 0.0006 to 0.0016 mm past
      // the start in icons scaled to part size), the two move to the
      // corner where its last and first lines meet, so that the overshoot
      // neither crosses the first line nor stays in the job.  No other
      // joint moves: those of a subpath meet.
      for (std::string& loop : loops_of(scratch.line)) {
        scratch.line = join_at_corners(loop, gTENTAU);
        scratch.parent = -1;
        refresh(scratch);
        contours.push_back(scratch);
        scratch_text += scratch.line;
        scratch_text += '\n';
        if (verbose)
          std::cout << "svg contour " << contours.size() - 1 << " from <" << shape.element
                    << "> area " << numtext::general(scratch.area) << "\n";
      }
    }
  }
  qelnsvgDelete(image);
  textfile::write_whole("out_svg_1.txt", scratch_text);
  return true;
}

void SVG::listit() {
  // A path drawn twice, or over a closed path's edge, is cut once: the
  // repeats are left out and counted.
  // Each other contour's container is the smallest closed contour that
  // holds it wholly, whatever the order of the file; shapes that only
  // overlap are not holes of each other, and an open path encloses nothing.
  contours_duplicate = nest_records(contours, gTENTAU, 0, lines_on_edges);
  // Orientation: outside contours clockwise, contained ones
  // counter-clockwise; open ones keep their direction.
  for (BBB& c : contours) {
    if (c.parent == -1 && c.area < 0) c.line = INVERT_POLY(c.line);
    else if (c.parent != -1 && c.area > 0) c.line = INVERT_POLY(c.line);
  }
}

void SVG::ORDER1() {
  const int n = static_cast<int>(contours.size());
  std::vector<std::vector<int>> holes(n);
  for (int r = 0; r < n; ++r) {
    contours[r].index = int2string(r);
    contours[r].children.clear();
    contours[r].cut_order.clear();
    contours[r].area = polyarea(BREAK_POLY(contours[r].line, kChords));
    const int p = contours[r].parent;
    if (p >= 0 && p < n && contours[p].parent == -1) holes[p].push_back(r);
  }
  for (int r = 0; r < n; ++r) {
    if (contours[r].parent != -1) continue;
    for (int s : holes[r])
      contours[r].children += int2string(solver_coordinate(contours[s].start_x)) + " " +
                              int2string(solver_coordinate(contours[s].start_y)) + " " + int2string(s) + "|";
  }
  tsp solver;
  for (int r = 0; r < n; ++r) {
    if (contours[r].parent != -1 || contours[r].children.empty()) continue;
    std::string index_order;
    for (int s : holes[r]) index_order += int2string(s) + "|";
    if (n >= SVG_SOLVER_LIMIT) {
      contours[r].cut_order = index_order;
      continue;
    }
    solver.SETINPUTSTRING(contours[r].children);
    const int len = solver.nearest_neighbor();
    // Only a tour through exactly this part's holes is taken; without one
    // the holes are cut in index order.
    if (len < TSP_NO_TOUR && solver.found() && is_order_of(solver.result, holes[r]))
      contours[r].cut_order = solver.result;
    else
      contours[r].cut_order = index_order;
  }
}

bool SVG::FINAL1() {
  const int n = static_cast<int>(contours.size());
  contours_written = 0;
  parts_written = 0;
  open_written = line_parts_written = no_area_written = 0;
  contours_left_out = 0;
  out_of_range.clear();
  if (job_path.empty() || job_path == svg_path) {
    error = "the job file would replace the drawing itself: " + job_path;
    contours_left_out = n;
    return false;
  }
  // As the DXF reader's clean-up does when it writes a contour (after its
  // orientation), a first or last line that only runs on from the other
  // straight is made one with it: a stub of 0.0009 mm left at the start
  // by a drawing's rounded closing point is no element of its own.
  for (BBB& c : contours) {
    c.line = merge_closing_lines(c.line);
    refresh(c);
  }

  std::string out = "TAVRO\n";
  std::vector<char> written(n, 0);
  int holes_left_out = 0;
  for (int q = 0; q < n; ++q) {
    if (contours[q].parent != -1) continue;
    std::vector<int> items;
    for (const std::string& item : split(contours[q].cut_order + contours[q].index + "|", '|')) {
      bool ok = false;
      const int e = numtext::to_int(item, &ok);
      if (ok && e >= 0 && e < n && !written[e]) items.push_back(e);
    }
    // Coordinates beyond what a job file holds (also those too large to
    // measure) would be refused when the job is opened: left out, by name.
    // An outline left out takes its holes with it: they are no part of
    // their own.
    const BBB& outline = contours[q];
    if (!job_contour_problem(outline.area, outline.start_x, outline.start_y, outline.line).empty()) {
      std::vector<std::string> holes;
      for (int e : items) {
        written[e] = 1;  // dealt with: not counted among the islands
        if (e != q) holes.push_back(contours[e].origin);
      }
      holes_left_out += static_cast<int>(holes.size());
      out_of_range.push_back(job_range_name(outline.origin, holes));
      continue;
    }
    // A part none of whose contours could be written is left out whole.
    const int written_before = contours_written;
    const std::size_t part_start = out.size();
    out += "BEGINPART\nPART_DATA\n";
    for (int e : items) {
      if (written[e]) continue;
      const BBB& c = contours[e];
      if (e != q && !job_contour_problem(c.area, c.start_x, c.start_y, c.line).empty()) {
        out_of_range.push_back(c.origin);
        written[e] = 1;  // dealt with: not counted among the islands
        continue;
      }
      const char* side = c.area > 0 ? "OUTSIDE" : (c.area < 0 ? "INSIDE" : "CENTRE");
      const std::string xs = numtext::general(c.start_x), ys = numtext::general(c.start_y);
      out += "BEGINPOLYLINE\nPOLYLINE_DATA\n";
      out += numtext::general(c.area) + " " + side;
      for (int k = 0; k < 4; ++k) out += " " + xs + " " + ys;
      out += " 0\n";
      for (const std::string& ent : split(c.line, '|')) {
        out += ent;
        out += '\n';
      }
      out += "ENDPOLYLINE\n";
      written[e] = 1;
      ++contours_written;
      if (c.area == 0) ++open_written;
      if (c.no_area) ++no_area_written;
    }
    if (contours_written == written_before) {
      out.resize(part_start);
    } else {
      ++parts_written;
      if (contours[q].area == 0) ++line_parts_written;
      out += "ENDPART\n";
    }
  }
  contours_left_out = n - contours_written - static_cast<int>(out_of_range.size()) - holes_left_out;
  // Nothing to cut: no job file is written (an earlier one stays as it was).
  if (contours_written == 0) return true;
  error = filesave::write("The job file", job_path, out);
  return error.empty();
  return true;
}
