#include "jobfile.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "entity.h"
#include "numtext.h"
#include "strutil.h"
#include "textfile.h"

const char* const JOB_MAGIC = "TAVRO";

namespace {

const std::string BEGINPART = "BEGINPART";
const std::string ENDPART = "ENDPART";
const std::string BEGINPOLYLINE = "BEGINPOLYLINE";
const std::string ENDPOLYLINE = "ENDPOLYLINE";

// Number of items of the polyline data line.
constexpr std::size_t DATA_ITEMS = 11;

// A number of the data line.  A value that is not finite is written as 0:
// the file never holds a text that its reader would refuse.
std::string data_number(double v) { return std::isfinite(v) ? numtext::general(v) : "0"; }

// One line of free text: a line break inside it would shift every later
// line of the file, so it becomes a blank.
void put_line(std::string& out, const std::string& line) {
  if (line.find_first_of("\r\n") == std::string::npos) {
    out += line;
  } else {
    std::string s = line;
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    out += s;
  }
  out += '\n';
}

std::string data_line(const polyline& p) {
  const double nums[] = {p.p1x, p.p1y, p.p2x, p.p2y, p.p3x, p.p3y, p.lead_x, p.lead_y};
  std::string s = data_number(p.area) + " " + p.cut_type;
  for (double v : nums) s += " " + data_number(v);
  s += " " + std::to_string(p.lead_index);
  return s;
}

void note(std::vector<std::string>* notes, std::size_t line_index, const std::string& what) {
  if (notes) notes->push_back("line " + std::to_string(line_index + 1) + ": " + what);
}

// Reads the data line into p.  False (with the reason) when it is not sound.
bool read_data_line(const std::string& line, polyline& p, std::string& why) {
  std::vector<std::string> items = split(line, ' ');
  if (items.size() < DATA_ITEMS) {
    why = "the polyline data line holds " + std::to_string(items.size()) + " items instead of 11";
    return false;
  }
  double* const targets[] = {&p.area, nullptr, &p.p1x, &p.p1y, &p.p2x, &p.p2y,
                             &p.p3x, &p.p3y, &p.lead_x, &p.lead_y};
  for (std::size_t k = 0; k < 10; ++k) {
    if (!targets[k]) continue;
    bool ok = false;
    double v = numtext::to_double(items[k], &ok);
    if (!ok || !std::isfinite(v)) {
      why = "item " + std::to_string(k) + " of the polyline data line is not a number: \"" + items[k] + "\"";
      return false;
    }
    *targets[k] = v;
  }
  p.cut_type = items[1];
  long idx = 0;
  std::size_t used = 0;
  // A number too large for the integer type is still a number: an index
  // past the end.
  if (!numtext::parse_long(items[10], idx, &used) && used == 0) {
    why = "the lead index of the polyline data line is not a number: \"" + items[10] + "\"";
    return false;
  }
  const bool names_entity = used > 0 && idx >= 0 && static_cast<unsigned long>(idx) < p.entities.size();
  p.lead_index = names_entity ? static_cast<unsigned>(idx) : 0;
  // An empty polyline has no entity to name; its index 0 is as written.
  if (!names_entity && !(idx == 0 && p.entities.empty()))
    why = "lead index " + items[10] + " names no entity of its polyline; 0 taken";
  return true;
}

}  // namespace

std::string job_file_text(const drawing& d) {
  std::string out;
  put_line(out, JOB_MAGIC);
  for (const part& pt : d.parts) {
    put_line(out, BEGINPART);
    put_line(out, pt.text);
    for (const polyline& p : pt.polylines) {
      put_line(out, BEGINPOLYLINE);
      put_line(out, p.label);
      put_line(out, data_line(p));
      for (const entity& e : p.entities) put_line(out, e.text);
      put_line(out, ENDPOLYLINE);
    }
    put_line(out, ENDPART);
  }
  return out;
}

bool save2tavro(const drawing& d, const std::string& path) {
  if (path.empty()) return false;
  return textfile::write_whole(path, job_file_text(d));
}

namespace {

// Moves the items of `from` into `to`, which gets no more room than they
// take (the reader reuses `from` for the next contour or part).
template <class T>
void moved_at_size(std::vector<T>& from, std::vector<T>& to) {
  to.clear();
  to.reserve(from.size());
  std::move(from.begin(), from.end(), std::back_inserter(to));
  from.clear();
}

}  // namespace

drawing read_job_stream(std::istream& in, std::vector<std::string>* notes) {
  drawing d;
  d.loaded = false;
  std::string line;
  // The first line decides: anything else is not read any further.
  if (!textfile::read_line(in, line) || line != JOB_MAGIC) return d;
  d.loaded = true;

  std::size_t i = 0;  // index of the line in `line`, counted from 0
  // The line after the current one, or an empty text at the end.
  auto next = [&](std::string& out) {
    if (textfile::read_line(in, out)) {
      ++i;
    } else {
      out.clear();
    }
  };

  std::string part_text, label, data;
  // Every ENDPOLYLINE needs its own BEGINPOLYLINE in the same part: one
  // without would repeat a contour read before.
  bool have_data = false;
  bool poly_bad = false;   // an entity line of the current polyline was no entity string
  bool part_bad = false;   // a polyline of the current part was not sound
  std::size_t part_line = 0;
  std::vector<entity> ents;
  std::vector<polyline> polys;
  // The contours of the part last kept were moved into it; a file that goes
  // on with that part's contours without a BEGINPART gets them back.
  bool polys_in_part = false;
  auto own_polys = [&]() {
    if (polys_in_part) polys = d.parts.back().polylines;
    polys_in_part = false;
  };

  while (textfile::read_line(in, line)) {
    ++i;
    if (line == BEGINPART) {
      part_line = i;
      next(part_text);
      polys.clear();
      polys_in_part = false;
      part_bad = false;
      have_data = false;
    } else if (line == BEGINPOLYLINE) {
      next(label);
      next(data);
      have_data = true;
      ents.clear();
      poly_bad = false;
    } else if (line == ENDPART) {
      if (part_bad) {
        note(notes, part_line, "the part starting here was left out");
        continue;
      }
      own_polys();
      part pt;
      pt.text = part_text;
      moved_at_size(polys, pt.polylines);
      d.parts.push_back(std::move(pt));
      polys_in_part = true;
    } else if (line == ENDPOLYLINE) {
      if (!have_data) {
        note(notes, i, "ENDPOLYLINE without BEGINPOLYLINE");
        part_bad = true;
        continue;
      }
      have_data = false;
      if (poly_bad) {
        part_bad = true;
        continue;
      }
      polyline p;
      moved_at_size(ents, p.entities);
      std::string why;
      if (!read_data_line(data, p, why)) {
        note(notes, i, why);
        part_bad = true;
        continue;
      }
      if (!why.empty()) note(notes, i, why);
      p.label = label;
      own_polys();
      polys.push_back(std::move(p));
    } else if (line.empty()) {
      continue;  // no writer makes blank lines; they name no entity
    } else {
      entity e = convert_from_string(line);
      if (!e.known_type()) {
        note(notes, i, "not an entity string: \"" + line + "\"");
        poly_bad = true;
        continue;
      }
      ents.push_back(std::move(e));
    }
  }
  return d;
}

drawing readfile(const std::string& path, std::vector<std::string>* notes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    drawing d;
    d.loaded = false;
    return d;
  }
  return read_job_stream(in, notes);
}
