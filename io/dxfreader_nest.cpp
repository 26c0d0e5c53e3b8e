#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>

#include "chain_loops.h"
#include "contour_cleanup.h"
#include "contour_nesting.h"
#include "convertcheck.h"
#include "dxfreader.h"
#include "filesave.h"
#include "entity.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_points.h"
#include "geom_reverse.h"
#include "jobfile.h"
#include "kerf_path.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"
#include "textfile.h"
#include "tsp_solver.h"
#include "work_pool.h"

namespace {

// Chords per half turn of the flattening that measures and nests contours.
constexpr double NEST_CHORDS = 24;
// Time of the hole-order solver for all parts of a file, and the least
// time one part gets, in seconds.
constexpr double HOLE_ORDER_SECONDS = 5;
constexpr double HOLE_ORDER_MIN_SECONDS = 0.2;
// Parts per thread below which the part texts stay on fewer threads.
constexpr std::size_t PARTS_PER_THREAD = 64;

// A number with as many digits as it needs to read back as itself.
std::string exact_number(double v) {
  for (int digits = 6; digits < 17; ++digits) {
    const std::string t = numtext::general(v, digits);
    if (numtext::to_double(t) == v) return t;
  }
  return numtext::general(v, 17);
}

// How a contour left out is named: a circle by its centre and radius,
// any other contour by where it starts and where its first element ends,
// every number as exact as it is, so that two contours of a drawing (which
// never share their first element) never read alike.
std::string left_out_contour_name(const std::string& first_entity) {
  const entity e = convert_from_string(first_entity);
  if (e.type == "K")
    return "the circle about " + exact_number(e.xc) + ", " + exact_number(e.yc) + " of radius " + exact_number(e.r);
  return "the contour starting at " + exact_number(startX(first_entity)) + ", " +
         exact_number(startY(first_entity)) + ", its first element ending at " + exact_number(endX(first_entity)) +
         ", " + exact_number(endY(first_entity));
}

}  // namespace

// ---------------------------------------------------------------------------
// Containment, orientation, hole order and the job file

namespace {

// Whether a contour of these elements is closed only by the gap the
// tolerance bridges, with no loop to close: one element short of half a
// turn (a short arc, a line), or two straight lines, which go out and back,
// whose ends do not come back to the very point.  An arc of more than half
// a turn whose ends come back near each other is a circle drawn with a
// gap, and a loop.  Elements of no known type count as lines.  The scan
// stops at the third element: a longer contour is never one of these.
bool closed_only_by_its_gap(const std::string& line) {
  int elements = 0, arcs = 0;
  std::string first, last;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t bar = line.find('|', at);
    if (bar == std::string::npos) bar = line.size();
    std::size_t end = bar;
    while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\r')) --end;
    if (end > at) {
      if (++elements > 2) return false;
      const char type = line[end - 1];
      if (type == 'A' || type == 'K') ++arcs;
      last = line.substr(at, end - at);
      if (elements == 1) first = last;
    }
    at = bar + 1;
  }
  if (elements == 0 || (elements == 2 && arcs > 0)) return false;
  if (arcs == 1) {
    const entity e(first);
    if (e.type != "A" || std::fabs(arc_sweep_deg(e)) > 180) return false;
  }
  return calc_distance(startX(first), startY(first), endX(last), endY(last)) > SAME_POINT;
}

// The flattening of a record's `line` into its chords (or, when the line's
// texts could be read more than one way, its segment string) and its area.
// The chords are made in a buffer of the thread's own and copied into a
// vector of their number.
//
// A closed contour comes from a loop of the drawing.  One element, or two
// straight lines, make no loop: when their ends come back only within the
// tolerance of each other, not to the very point (a short arc whose chord
// is shorter than the tolerance, two strokes of a hatch meeting at one end
// and ending near each other at the other), the contour is open (area 0),
// a centre cut along what is drawn, and not a sliver cut out as a part.
void flatten_record(AAA& c) {
  thread_local std::vector<FlatChord> made;
  c.has_chords = flatten_chords(c.line, NEST_CHORDS, made);
  if (c.has_chords) {
    c.chords.assign(made.begin(), made.end());
    c.broken.clear();
    c.area = chords_area(c.chords);
  } else {
    std::vector<FlatChord>().swap(c.chords);
    c.broken = BREAK_POLY(c.line, NEST_CHORDS);
    c.area = polyarea(c.broken);
  }
  if (c.area != 0 && closed_only_by_its_gap(c.line)) c.area = 0;
  // A contour that runs back over itself (an arc drawn twice, there and
  // back) encloses nothing: it is no outline and no hole, but a line cut
  // along, and named as such.
  c.no_area = c.has_chords ? chords_enclose_no_area(c.chords, c.area) : encloses_no_area(c.broken, c.area);
  if (c.no_area) c.area = 0;
  // A very long contour's buffer is not kept.
  if (made.capacity() > 65536) std::vector<FlatChord>().swap(made);
}

}  // namespace

int DXF::readit() {
  final_path = "final.txt";
  polylines_path = "polylines.txt";
  contours.clear();
  contours_duplicate = lines_on_edges = 0;
  read_done = true;
  std::vector<std::string> lines;
  if (in_memory_) lines.swap(kept_final_);
  else lines = textfile::read_lines(final_path);
  // Each line is read and flattened on its own, into its own record; the
  // records of lines without any entity (a polyline of fewer than two
  // vertices, nothing to cut), which are left without a line, are then
  // taken out.
  contours.resize(lines.size());
  parallel_for(lines.size(), threads, CONTOURS_PER_THREAD, [&](std::size_t i) {
    AAA& c = contours[i];
    c.first_entity = givemeleftof(lines[i], "|");
    if (trim(c.first_entity).empty()) return;
    c.line = std::move(lines[i]);
    c.start_x = startX(c.first_entity);
    c.start_y = startY(c.first_entity);
    flatten_record(c);
  });
  contours.erase(std::remove_if(contours.begin(), contours.end(), [](const AAA& c) { return c.line.empty(); }),
                 contours.end());

  // A contour drawn twice (a shape copied onto itself, a circle repeated),
  // or a line drawn over an edge, is cut once: the repeats are left out,
  // and counted for the notice.
  // Each other contour's container is the smallest closed contour that
  // holds it wholly, whatever the order of the file.
  contours_duplicate = nest_records(contours, gTENTAU, threads, lines_on_edges);

  // Orientation: outside contours clockwise, contained ones counter-clockwise.
  flat_line_.assign(contours.size(), std::string());
  parallel_for(contours.size(), threads, CONTOURS_PER_THREAD, [this](std::size_t i) {
    AAA& c = contours[i];
    flat_line_[i] = c.line;
    if (c.parent == -1 && c.area < 0) c.line = INVERT_POLY(c.line);
    else if (c.parent != -1 && c.area > 0) c.line = INVERT_POLY(c.line);
  });
  return 1;
}

double DXF::flattening(std::size_t i) {
  if (flat_line_.size() < contours.size()) flat_line_.resize(contours.size());
  AAA& c = contours[i];
  if (flat_line_[i] != c.line || (!c.has_chords && c.broken.empty())) {
    flat_line_[i] = c.line;
    flatten_record(c);
  }
  return c.area;
}

void DXF::flatten_all() {
  if (flat_line_.size() < contours.size()) flat_line_.resize(contours.size());
  parallel_for(contours.size(), threads, CONTOURS_PER_THREAD, [this](std::size_t i) { flattening(i); });
}

bool DXF::stop_asked(Step step) {
  if (!watch) return false;
  if (!stopped && watch(step)) stopped = true;
  return stopped;
}

int DXF::ORDER() {
  tsp solver;
  // The solution file is written once, at the end, as the last part's run
  // left it, rather than at every better tour of every part.
  solver.write_solution_file(false);
  // A long search asks the watch between its rounds; a stop ends the
  // ordering there (the conversion then writes no job).
  if (watch) solver.set_stop_check([this] { return stop_asked(STEP_ORDER); });
  std::string solution;
  const int n = static_cast<int>(contours.size());
  std::vector<std::vector<int>> holes(n);
  flatten_all();
  // The contours' parents and starts close together, taken in order once:
  // a contour's parent and its holes lie anywhere among the contours.
  std::vector<int> parent(n);
  std::vector<std::pair<double, double>> start(n);
  for (int r = 0; r < n; ++r) {
    parent[r] = contours[r].parent;
    start[r] = {contours[r].start_x, contours[r].start_y};
  }
  for (int r = 0; r < n; ++r) {
    contours[r].index = int2string(r);
    contours[r].children.clear();
    contours[r].cut_order.clear();
    const int p = parent[r];
    if (p >= 0 && p < n && parent[p] == -1) holes[p].push_back(r);
  }
  for (int r = 0; r < n; ++r) {
    if (parent[r] != -1) continue;
    for (int s : holes[r]) {
      contours[r].children += int2string(solver_coordinate(start[s].first)) + " " +
                              int2string(solver_coordinate(start[s].second)) + " " + int2string(s) + "|";
    }
  }
  // The solver's time is shared by the parts of the file: each part gets
  // what is left of the budget, but never less than a moment.
  const auto started = std::chrono::steady_clock::now();
  for (int r = 0; r < n; ++r) {
    if (contours[r].parent != -1 || contours[r].children.empty()) continue;
    if (stop_asked(STEP_ORDER)) break;
    if (holes[r].size() <= 2) {
      // One hole, or two: every tour is the input order (the first start
      // wins among tours of equal length), so the solver is spared.
      for (int s : holes[r]) contours[r].cut_order += int2string(s) + "|";
      continue;
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    solver.set_time_limit(std::max(HOLE_ORDER_MIN_SECONDS, HOLE_ORDER_SECONDS - spent));
    solver.SETINPUTSTRING(contours[r].children);
    int len = solver.nearest_neighbor();
    if (solver.found()) solution = solver.solution_text();
    // Only a tour through exactly this part's holes is taken; otherwise the
    // holes are cut in index order.
    if (len < TSP_NO_TOUR && is_order_of(solver.result, holes[r])) {
      contours[r].cut_order = solver.result;
    } else {
      std::string order;
      for (int s : holes[r]) order += int2string(s) + "|";
      contours[r].cut_order = order;
    }
  }
  // A scratch file: a failed write changes nothing.
  if (!solution.empty()) textfile::write_whole(OUTPUT_FN, solution);
  return 1;
}

int DXF::FINAL() {
  const int n = static_cast<int>(contours.size());
  flatten_all();
  parallel_for(contours.size(), threads, CONTOURS_PER_THREAD, [this](std::size_t i) {
    AAA& c = contours[i];
    c.first_entity = givemeleftof(c.line, "|");
    if (c.area != 0) {
      c.start_x = middleX(c.first_entity);
      c.start_y = middleY(c.first_entity);
    } else {
      c.start_x = startX(c.first_entity);
      c.start_y = startY(c.first_entity);
    }
  });

  std::vector<std::string>().swap(flat_line_);  // the contours hold it all now

  // Each part's text is made on its own, then the texts are joined in the
  // order of the parts.
  struct PartText {
    std::string text;
    std::vector<int> written;  // its contours
    int unmeasurable = 0;      // contours too large to measure, left out
    std::vector<std::string> out_of_range;  // contours the job file cannot hold, by name
    int holes_left_out = 0;  // holes left out with their outline
    int open = 0, no_area = 0;  // of its contours written: open, of them enclosing no area
    std::vector<int> crossing;  // of its contours written, by place: those crossing themselves
  };
  std::vector<int> tops;
  for (int q = 0; q < n; ++q)
    if (contours[q].parent == -1) tops.push_back(q);
  std::vector<PartText> parts(tops.size());
  parallel_for(tops.size(), threads, PARTS_PER_THREAD, [&](std::size_t t) {
    const int q = tops[t];
    PartText& pt = parts[t];
    std::string& part = pt.text;
    std::vector<int> items;
    for (const std::string& item : split(contours[q].cut_order + contours[q].index + "|", '|')) {
      bool ok = false;
      const int e = numtext::to_int(item, &ok);
      if (ok && e >= 0 && e < n) items.push_back(e);
    }
    auto measurable = [](const AAA& c) {
      return std::isfinite(c.area) && std::isfinite(c.start_x) && std::isfinite(c.start_y);
    };
    auto name = [](const AAA& c) { return left_out_contour_name(c.first_entity); };
    // A contour beyond the job file's range would be refused line by line
    // when the job is opened: it is left out here, by name.  An outline
    // left out takes its holes with it: they are no part of their own.
    const AAA& outline = contours[q];
    const bool outline_measurable = measurable(outline);
    const std::string outline_cleaned = outline_measurable ? clean_polyline(outline.line) : std::string();
    // The entities the job reader will make of the outline, and of the
    // hole being written.
    std::vector<entity> outline_entities, hole_entities;
    if (!outline_measurable ||
        !job_contour_problem(outline.area, outline.start_x, outline.start_y, outline_cleaned, &outline_entities)
             .empty()) {
      std::vector<std::string> holes;
      for (int e : items)
        if (e != q) holes.push_back(name(contours[e]));
      pt.holes_left_out = static_cast<int>(holes.size());
      if (outline_measurable) pt.out_of_range.push_back(job_range_name(name(outline), holes));
      else ++pt.unmeasurable;
      return;
    }
    part += "BEGINPART\nPART_DATA\n";
    for (int e : items) {
      const AAA& c = contours[e];
      if (!measurable(c)) {
        ++pt.unmeasurable;
        continue;
      }
      const std::string cleaned = e == q ? outline_cleaned : clean_polyline(c.line);
      hole_entities.clear();
      if (e != q && !job_contour_problem(c.area, c.start_x, c.start_y, cleaned, &hole_entities).empty()) {
        pt.out_of_range.push_back(name(c));
        continue;
      }
      const char* side = c.area > 0 ? "OUTSIDE" : (c.area < 0 ? "INSIDE" : "CENTRE");
      if (sided_contour_crosses(side, e == q ? outline_entities : hole_entities))
        pt.crossing.push_back(static_cast<int>(pt.written.size()));
      const std::string xs = numtext::general(c.start_x), ys = numtext::general(c.start_y);
      part += "BEGINPOLYLINE\nPOLYLINE_DATA\n";
      part += numtext::general(c.area) + " " + side;
      for (int k = 0; k < 4; ++k) part += " " + xs + " " + ys;
      part += " 0\n";
      for_each_piece(cleaned.data(), cleaned.size(), '|', [&part](const char* ent, std::size_t n) {
        part.append(ent, n);
        part += '\n';
      });
      part += "ENDPOLYLINE\n";
      pt.written.push_back(e);
      if (c.area == 0) ++pt.open;
      if (c.no_area) ++pt.no_area;
    }
    part += "ENDPART\n";
  });

  // The job: its first line, then the parts' texts as they are.
  std::vector<std::string_view> job{"TAVRO\n"};
  job.reserve(parts.size() + 1);
  contours_written = parts_written = 0;
  open_written = line_parts_written = no_area_written = 0;
  crossing_written.clear();
  std::vector<char> written(n, 0);
  int holes_left_out = 0;
  for (PartText& pt : parts) {
    holes_left_out += pt.holes_left_out;
    for (int k = 0; k < pt.unmeasurable; ++k) note_unreadable("contour too large to measure");
    out_of_range.insert(out_of_range.end(), pt.out_of_range.begin(), pt.out_of_range.end());
    // A part that holds no contour is left out.
    if (pt.written.empty()) continue;
    job.emplace_back(pt.text);
    for (int e : pt.written) written[e] = 1;
    for (int k : pt.crossing) crossing_written.emplace_back(parts_written, contours_written + k);
    contours_written += static_cast<int>(pt.written.size());
    ++parts_written;
    open_written += pt.open;
    no_area_written += pt.no_area;
    if (contours[pt.written.back()].area == 0) ++line_parts_written;
  }
  note_open_at_left_out(written);
  contours_left_out = 0;
  for (int i = 0; i < n; ++i)
    if (!written[i]) ++contours_left_out;
  // Those beyond the range, and the holes left out with their outline, are
  // named on their own.
  contours_left_out -= static_cast<int>(out_of_range.size()) + holes_left_out;
  // Nothing to cut: no job file is written (an earlier one stays as it was).
  if (contours_written == 0) return 1;
  job_failed_text = filesave::write_pieces("The job file", job_path, job);
  job_failed = !job_failed_text.empty();
  return 1;
}

int DXF::convert(const std::string& path, const std::string& job) {
  // The passes hand their results on in memory: the pass files would only
  // be written to be read once and deleted at the end.
  in_memory_ = true;
  stopped = false;
  auto go = [this](Step step) { return !stop_asked(step); };
  if (go(STEP_READ)) first_passA(path);
  if (!job.empty()) job_path = job;
  if (go(STEP_JOIN)) {
    first_passB();
    first_passC();
    first_passD();
    cplusd();
  }
  if (go(STEP_CONTOURS)) readit();
  if (go(STEP_ORDER)) ORDER();
  if (go(STEP_WRITE)) FINAL();
  in_memory_ = false;
  removedebugfiles();
  return 1;
}
