#include "jobfile.h"

#include "filesave.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <fstream>

#include "entity.h"
#include "geom_text.h"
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

bool within(double v, double limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// A number of the data line.  A value that is not finite or beyond its limit
// is written as 0: the file never holds a text that its reader would refuse.
std::string data_number(double v, double limit = JOB_NUMBER_LIMIT) {
  return within(v, limit) ? numtext::general(v) : "0";
}

// A line as the file holds it: a line break inside it would shift every later
// line of the file, so each becomes a blank.  The reader treats a carriage
// return inside a line the same way.
void make_written(std::string& s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
}

std::string as_written(const std::string& line) {
  if (line.find_first_of("\r\n") == std::string::npos) return line;
  std::string s = line;
  make_written(s);
  return s;
}

// The elements of v moved into a vector of exactly their number (a job
// keeps one for every contour and part); v is left empty.
template <class T>
std::vector<T> moved_exact(std::vector<T>& v) {
  std::vector<T> out;
  out.reserve(v.size());
  for (T& item : v) out.push_back(std::move(item));
  v.clear();
  return out;
}

void put_line(std::string& out, const std::string& line) {
  out += as_written(line);
  out += '\n';
}

// A plain number: decimal digits with a point and an optional exponent, as
// the writer puts them, by the program's one strict reader; no blank or
// other white space, nothing after the number, finite.  (The general
// conversion would take "1,5" as 1 and "0x96" as 150.)
bool plain_number(const std::string& item, double& v) {
  if (item.empty()) return false;
  for (char c : item)
    if (std::isspace(static_cast<unsigned char>(c))) return false;
  if (!numtext::read_number(item, v)) return false;
  // The writer's "-0" (a negative zero) reads back as one: the file then
  // round-trips byte for byte.
  if (v == 0 && item[0] == '-') v = -0.0;
  return true;
}

bool known_side(const std::string& side) { return side == "OUTSIDE" || side == "INSIDE" || side == "CENTRE"; }

// The entity line of e as the writer puts it; false when e has no line the
// reader would take and no geometry to lose (no known type).
bool entity_line(const entity& e, std::string& line) {
  line = as_written(e.text);
  if (job_entity_problem(line).empty()) return true;
  if (!e.known_type()) return false;
  // The entity's own form; should its numbers themselves be unsound, the
  // reader names the line when the job is opened.
  line = convert_to_string(e);
  return true;
}

std::string data_line(const polyline& p, std::size_t n_written) {
  const double nums[] = {p.p1x, p.p1y, p.p2x, p.p2y, p.p3x, p.p3y, p.lead_x, p.lead_y};
  const double area = within(p.area, JOB_AREA_LIMIT) ? p.area : 0;
  std::string s = data_number(area, JOB_AREA_LIMIT) + " " + job_cut_side(p.cut_type, area);
  for (double v : nums) s += " " + data_number(v);
  const bool names_entity = p.lead_index < n_written;
  s += " " + std::to_string(names_entity ? p.lead_index : 0u);
  return s;
}

void note(std::vector<std::string>* notes, std::size_t line_index, const std::string& what) {
  if (notes) notes->push_back("line " + std::to_string(line_index + 1) + ": " + what);
}

// The lead index item: an integer (sign and digits only).
bool integer_item(const std::string& item) {
  std::size_t k = (!item.empty() && (item[0] == '-' || item[0] == '+')) ? 1 : 0;
  if (k == item.size()) return false;
  for (; k < item.size(); ++k)
    if (item[k] < '0' || item[k] > '9') return false;
  return true;
}

// Reads the data line into p.  False (with the reason) when it is not sound;
// true with `repairs` describing what was taken instead of a doubtful item.
bool read_data_line(const std::string& line, polyline& p, std::string& why, std::vector<std::string>& repairs) {
  std::vector<std::string> items = split(line, ' ');
  if (items.size() < DATA_ITEMS) {
    why = "the polyline data line holds " + std::to_string(items.size()) + " items instead of 11";
    return false;
  }
  double* const targets[] = {&p.area, nullptr, &p.p1x, &p.p1y, &p.p2x, &p.p2y,
                             &p.p3x, &p.p3y, &p.lead_x, &p.lead_y};
  for (std::size_t k = 0; k < 10; ++k) {
    if (!targets[k]) continue;
    double v = 0;
    if (!plain_number(items[k], v)) {
      why = "item " + std::to_string(k + 1) + " of the polyline data line is not a number: \"" + items[k] + "\"";
      return false;
    }
    if (!within(v, k == 0 ? JOB_AREA_LIMIT : JOB_NUMBER_LIMIT)) {
      why = "item " + std::to_string(k + 1) + " of the polyline data line is out of range: \"" + items[k] + "\"";
      return false;
    }
    *targets[k] = v;
  }
  if (!integer_item(items[10])) {
    why = "the lead index of the polyline data line is not a whole number: \"" + items[10] + "\"";
    return false;
  }
  if (items.size() > DATA_ITEMS)
    repairs.push_back("the polyline data line holds " + std::to_string(items.size()) +
                      " items instead of 11; the items after the 11th were passed over");
  p.cut_type = job_cut_side(items[1], p.area);
  if (p.cut_type != items[1])
    repairs.push_back("cut side \"" + items[1] + "\" is none of OUTSIDE, INSIDE and CENTRE; " + p.cut_type +
                      " taken from the sign of the area");
  long idx = 0;
  std::size_t used = 0;
  // A number too large for the integer type is still a number: an index
  // past the end.
  numtext::parse_long(items[10], idx, &used);
  const bool names_entity = used > 0 && idx >= 0 && static_cast<unsigned long>(idx) < p.entities.size();
  p.lead_index = names_entity ? static_cast<unsigned>(idx) : 0;
  // An empty polyline has no entity to name; its index 0 is as written.
  if (!names_entity && !(idx == 0 && p.entities.empty()))
    repairs.push_back("lead index " + items[10] + " names no entity of its polyline; 0 taken");
  return true;
}

// What is wrong with an entity line ("" when nothing), and the entity its
// parser makes of it in `e` when the line passes the item checks.
std::string entity_line_problem(const std::string& line, entity& e) {
  const std::vector<std::string> items = entity_items(line);
  const std::string type = entity_type_checked(items);
  if (type.empty()) return "not an entity string";
  const std::size_t dir_item = type == "A" ? 6 : (type == "K" ? 5 : items.size());
  for (std::size_t k = 0; k + 1 < items.size(); ++k) {
    if (k == dir_item) {
      if (items[k] != "+" && items[k] != "-")
        return "direction \"" + items[k] + "\" of the entity is neither + nor -";
      continue;
    }
    double v = 0;
    if (!plain_number(items[k], v)) return "item " + std::to_string(k + 1) + " of the entity is not a number: \"" + items[k] + "\"";
    if (!within(v, JOB_NUMBER_LIMIT))
      return "item " + std::to_string(k + 1) + " of the entity is out of range: \"" + items[k] + "\"";
    if (k == 3 && type != "D" && !(v > 0)) return "radius " + items[k] + " of the entity is not above 0";
  }
  // The entity's own parser must see the same type (it looks for the type
  // letters anywhere in the text).
  e = convert_from_string(line, items);
  if (e.type != type) return "not an entity string";
  return "";
}

// What the reader says of an arc line whose radius (or centre) its ends
// disagree with beyond the texts' rounding, taken as its ends hold it
// (arc_held_by_ends, as the entity's parser takes it into `e`); "" for any
// other line.  `where` names the arc's part and contour.
std::string arc_held_by_ends_note(const std::string& line, const entity& e, const std::string& where) {
  if (e.type != "A") return "";
  const std::vector<std::string> items = entity_items(line);
  double w[7];  // xc yc r x1 y1 x2 y2 as written
  if (!entity_numbers(items, {0, 1, 3, 7, 8, 9, 10}, w)) return "";
  if (e.xc == w[0] && e.yc == w[1] && e.r == w[2]) return "";
  const double d1 = std::hypot(w[3] - w[0], w[4] - w[1]), d2 = std::hypot(w[5] - w[0], w[6] - w[1]);
  const std::string centre = "(" + numtext::general(w[0]) + ", " + numtext::general(w[1]) + ")";
  const std::string ends = numtext::general(d1) == numtext::general(d2)
                               ? numtext::general(d1)
                               : numtext::general(d1) + " and " + numtext::general(d2);
  std::string taken = "radius " + numtext::general(e.r);
  if (e.xc != w[0] || e.yc != w[1])
    taken += " about (" + numtext::general(e.xc) + ", " + numtext::general(e.yc) + ")";
  return "the arc of " + where + " has the radius " + items[3] + ", but its ends lie " + ends +
         " from its centre " + centre + ": it is cut through its ends, " + taken;
}

}  // namespace

std::string job_cut_side(const std::string& side, double area) {
  if (known_side(side)) return side;
  return area > 0 ? "OUTSIDE" : (area < 0 ? "INSIDE" : "CENTRE");
}

std::string job_entity_problem(const std::string& line) {
  entity e;
  return entity_line_problem(line, e);
}

std::string job_contour_problem(double area, double lead_x, double lead_y, const std::string& line,
                                std::vector<entity>* entities) {
  if (!within(area, JOB_AREA_LIMIT)) return "its area " + numtext::general(area) + " is out of range";
  if (!within(lead_x, JOB_NUMBER_LIMIT) || !within(lead_y, JOB_NUMBER_LIMIT))
    return "its start " + numtext::general(lead_x) + ", " + numtext::general(lead_y) + " is out of range";
  std::string why;
  entity e;
  for_each_piece(line.data(), line.size(), '|', [&](const char* s, std::size_t n) {
    // An empty piece becomes a blank line, which the reader passes over.
    if (!why.empty() || n == 0) return;
    why = entity_line_problem(std::string(s, n), e);
    if (why.empty() && entities) entities->push_back(std::move(e));
  });
  return why;
}

std::string job_range_report(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  return std::to_string(names.size()) +
         " contour(s) lie beyond what a job file holds (coordinates up to " + numtext::general(JOB_NUMBER_LIMIT) +
         " in the job unit) and were left out:" + capped_lines(names);
}

std::string job_range_name(const std::string& outline, const std::vector<std::string>& holes) {
  if (holes.empty()) return outline;
  const std::string count = holes.size() == 1 ? "hole" : int2string(static_cast<int>(holes.size())) + " holes";
  std::string s = outline + ", with its " + count + ":";
  for (std::size_t i = 0; i < holes.size(); ++i) s += (i ? "; " : " ") + holes[i];
  return s;
}

std::string job_file_text(const drawing& d) {
  std::string out;
  put_line(out, JOB_MAGIC);
  std::vector<std::string> lines;
  for (const part& pt : d.parts) {
    put_line(out, BEGINPART);
    put_line(out, pt.text);
    for (const polyline& p : pt.polylines) {
      lines.clear();
      std::string line;
      for (const entity& e : p.entities)
        if (entity_line(e, line)) lines.push_back(line);
      put_line(out, BEGINPOLYLINE);
      put_line(out, p.label);
      put_line(out, data_line(p, lines.size()));
      for (const std::string& l : lines) put_line(out, l);
      put_line(out, ENDPOLYLINE);
    }
    put_line(out, ENDPART);
  }
  return out;
}

bool job_matches_file(const drawing& d, const std::string& path) {
  bool ok = false;
  const std::string text = textfile::read_whole(path, &ok);
  return ok && text == job_file_text(d);
}

bool save2tavro(const drawing& d, const std::string& path) {
  if (path.empty()) return false;
  return filesave::write("The job", path, job_file_text(d)).empty();
}

drawing read_job_stream(std::istream& in, std::vector<std::string>* notes, std::vector<std::string>* left_out) {
  drawing d;
  d.loaded = false;
  std::string line;
  // The first line decides: anything else is not read any further.
  if (!textfile::read_line(in, line)) return d;
  textfile::strip_bom(line);
  if (line != JOB_MAGIC) return d;
  d.loaded = true;

  std::size_t i = 0;  // index of the line in `line`, counted from 0
  // The next line of the file as the writer would have written it; an empty
  // text at the end.
  auto read = [&](std::string& out) {
    if (!textfile::read_line(in, out)) return false;
    ++i;
    make_written(out);
    return true;
  };
  auto next = [&](std::string& out) {
    if (!read(out)) out.clear();
  };

  // The part being read, from its BEGINPART to its ENDPART.
  bool in_part = false;
  std::size_t part_line = 0;
  std::string part_text;
  // Parts are named to the user by their number in the file, counted from 1
  // over every part block, those left out too: the data line after
  // BEGINPART is free text, most often the importers' keyword.
  int part_number = 0;
  bool part_bad = false;  // a polyline of the current part was not sound
  std::vector<polyline> polys;
  // The polyline being read, from its BEGINPOLYLINE to its ENDPOLYLINE.
  bool in_poly = false;
  std::size_t poly_line = 0;
  std::string label, data;
  bool poly_bad = false;  // an entity line of the current polyline was refused
  std::vector<entity> ents;
  // The last part appended, for a second ENDPART.
  bool have_last = false;
  // Geometry passed over outside any part since the last part block (a
  // damaged BEGINPART line): contours and loose entity lines, from line
  // stray_line on.  It is lost from the job, so the guard counts it.
  std::size_t stray_line = 0, stray_polys = 0, stray_elements = 0;
  auto stray_at = [&](std::size_t line_index) {
    if (stray_polys + stray_elements == 0) stray_line = line_index;
  };
  auto flush_stray = [&]() {
    if (stray_polys + stray_elements == 0) return;
    if (left_out) {
      std::string what;
      if (stray_polys) what = std::to_string(stray_polys) + (stray_polys == 1 ? " contour" : " contours");
      if (stray_elements)
        what += (what.empty() ? "" : " and ") + std::to_string(stray_elements) +
                (stray_elements == 1 ? " element" : " elements");
      left_out->push_back(what + " from line " + std::to_string(stray_line + 1) + ", outside any part");
    }
    stray_polys = stray_elements = 0;
  };

  auto lose_part = [&](const std::string& why) {
    note(notes, part_line, why);
    if (left_out) left_out->push_back(std::string(JOB_LEFT_OUT_PART) + std::to_string(part_number) + ", from line " +
                                  std::to_string(part_line + 1));
  };
  // A polyline block still open when its part or the file ends, or another
  // block begins, has lost its end: its part is not whole.
  auto close_open_polyline = [&]() {
    if (!in_poly) return;
    note(notes, poly_line, "the polyline starting here has no ENDPOLYLINE");
    in_poly = false;
    part_bad = true;
  };

  while (read(line)) {
    if (line == BEGINPART) {
      flush_stray();
      if (in_part) {
        close_open_polyline();
        lose_part("the part starting here has no ENDPART and was left out");
      } else if (in_poly) {
        close_open_polyline();
      }
      in_part = true;
      ++part_number;
      part_line = i;
      next(part_text);
      polys.clear();
      part_bad = false;
    } else if (line == BEGINPOLYLINE) {
      close_open_polyline();
      in_poly = true;
      poly_line = i;
      next(label);
      next(data);
      ents.clear();
      poly_bad = false;
    } else if (line == ENDPART) {
      if (!in_part) {
        if (stray_polys + stray_elements > 0) {
          // It closes the geometry passed over before it: a part whose
          // BEGINPART line is damaged, not a second end of the part before.
          note(notes, i,
               "ENDPART without its own BEGINPART closes what was passed over from line " +
                   std::to_string(stray_line + 1) + ": a part whose BEGINPART line is damaged was left out");
          ++part_number;
          if (left_out)
            left_out->push_back(std::string(JOB_LEFT_OUT_PART) + std::to_string(part_number) + ", ending at line " +
                                std::to_string(i + 1) + ", its BEGINPART line damaged");
          stray_polys = stray_elements = 0;
          close_open_polyline();
          have_last = false;
          continue;
        }
        // A second ENDPART takes the part before once more, as the format has it.
        if (!have_last) {
          note(notes, i, "ENDPART without BEGINPART was passed over");
          continue;
        }
        note(notes, i,
             "ENDPART without its own BEGINPART: the part before was taken once more; the copy lies on top of "
             "it (it would be cut twice) and is selected");
        // The part before is the last one taken, its polylines unchanged
        // since (no polyline outside a part is taken).
        part pt;
        pt.text = part_text;
        pt.polylines = d.parts.back().polylines;
        pt.selected = true;
        d.parts.push_back(std::move(pt));
        continue;
      }
      close_open_polyline();
      in_part = false;
      if (part_bad) {
        lose_part("the part starting here was left out");
        have_last = false;
        continue;
      }
      part pt;
      pt.text = part_text;
      pt.polylines = moved_exact(polys);
      d.parts.push_back(std::move(pt));
      have_last = true;
    } else if (line == ENDPOLYLINE) {
      if (!in_poly) {
        note(notes, i, "ENDPOLYLINE without BEGINPOLYLINE");
        part_bad = true;
        continue;
      }
      in_poly = false;
      if (!in_part) {
        note(notes, poly_line, "the polyline starting here lies outside any part and was passed over");
        stray_at(poly_line);
        ++stray_polys;
        continue;
      }
      if (poly_bad) {
        part_bad = true;
        continue;
      }
      polyline p;
      // Copied rather than moved: the copies lie together with their
      // strings, which every paint of the sheet view reads.
      p.entities = ents;
      std::string why;
      std::vector<std::string> repairs;
      if (!read_data_line(data, p, why, repairs)) {
        note(notes, poly_line + 2, why);
        part_bad = true;
        continue;
      }
      for (const std::string& r : repairs) note(notes, poly_line + 2, r);
      p.label = label;
      polys.push_back(std::move(p));
    } else if (line.empty()) {
      continue;  // no writer makes blank lines; they name no entity
    } else if (!in_poly) {
      note(notes, i, "a line outside any polyline block was passed over: \"" + line + "\"");
      if (!in_part && job_entity_problem(line).empty()) {
        stray_at(i);
        ++stray_elements;
      }
    } else {
      entity e;
      const std::string problem = entity_line_problem(line, e);
      if (!problem.empty()) {
        note(notes, i, problem + ": \"" + line + "\"");
        poly_bad = true;
        continue;
      }
      if (notes) {
        const std::string where = in_part ? "part " + std::to_string(part_number) + ", contour " +
                                                std::to_string(polys.size() + 1)
                                          : "the polyline starting at line " + std::to_string(poly_line + 1);
        const std::string held = arc_held_by_ends_note(line, e, where);
        if (!held.empty()) note(notes, i, held);
      }
      ents.push_back(std::move(e));
    }
  }
  // A file cut short: the part still open is not whole.
  if (in_part) {
    close_open_polyline();
    lose_part("the file ends inside the part starting here; the part was left out");
  } else if (in_poly) {
    note(notes, poly_line, "the file ends inside the polyline starting here, outside any part");
    stray_at(poly_line);
    ++stray_polys;
  }
  flush_stray();
  return d;
}

drawing readfile(const std::string& path, std::vector<std::string>* notes, std::vector<std::string>* left_out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    drawing d;
    d.loaded = false;
    return d;
  }
  return read_job_stream(in, notes, left_out);
}

std::string job_not_read_reason(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0)
    return errno == ENOENT || path.empty() ? "the file does not exist" : "the file cannot be reached";
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "the file cannot be opened";
  std::string first;
  if (!textfile::read_line(in, first)) return "the file is empty";
  textfile::strip_bom(first);
  if (first == JOB_MAGIC) return "";
  if (!textfile::looks_like_text(textfile::file_head(path))) return textfile::not_text_reason("job file");
  if (textfile::has_bare_cr(first))
    return "its lines end in a carriage return alone (the old Macintosh form); save it with line feeds";
  return std::string("it does not begin with the line ") + JOB_MAGIC + ": it is no job file";
}
