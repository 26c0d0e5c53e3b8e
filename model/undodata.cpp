#include "undodata.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

undodata und;

// A snapshot is kept as one packed byte string rather than as a drawing:
// a job's entities, contours and parts take about a third of the memory
// that way, and undo and redo unpack an exact copy of every field.  Each
// class lists its fields once (visit_fields) for both directions.
namespace {

// The sizes of the classes as the field lists below know them: a field
// added to one of them must be added to its list too.
static_assert(sizeof(entity) == 264, "entity changed: update its field list for the undo snapshots");
static_assert(sizeof(polyline) == 520, "polyline changed: update its field list for the undo snapshots");
static_assert(sizeof(part) == 344, "part changed: update its field list for the undo snapshots");
static_assert(sizeof(drawing) == 176, "drawing changed: update its field list for the undo snapshots");

// Packs the fields into `out`; with `counting` set it only counts the bytes,
// so that the string can be made once at its full size and then filled.
class packer {
 public:
  std::string out;
  std::size_t size = 0;
  bool counting = false;
  char* at = nullptr;  // where the next byte goes, once out has its size
  void operator()(double v) {
    // Zero, by far the most common value, takes one byte; any other value
    // (its exact bits) nine.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    if (bits == 0) {
      byte('\0');
      return;
    }
    byte('\1');
    raw(&bits, sizeof bits);
  }
  void operator()(int v) { number(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
  void operator()(unsigned v) { number(v); }
  void operator()(unsigned long v) { number(v); }
  void operator()(bool v) { byte(v ? '\1' : '\0'); }
  void operator()(const std::string& s) {
    number(s.size());
    raw(s.data(), s.size());
  }
  template <class T>
  void operator()(const std::vector<T>& items) {
    number(items.size());
    for (const T& item : items) visit_fields(item, *this);
  }

 private:
  void byte(char c) {
    if (counting) ++size;
    else *at++ = c;
  }
  void raw(const void* p, std::size_t n) {
    if (counting) {
      size += n;
    } else {
      if (n > 0) std::memcpy(at, p, n);
      at += n;
    }
  }
  // Seven bits a byte, the high bit telling that more follow.
  void number(std::uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<char>((v & 0x7f) | 0x80));
      v >>= 7;
    }
    byte(static_cast<char>(v));
  }
};

class unpacker {
 public:
  explicit unpacker(const std::string& s) : p_(s.data()) {}
  void operator()(double& v) {
    if (*p_++ == '\0') {
      v = 0;
      return;
    }
    std::memcpy(&v, p_, sizeof v);
    p_ += sizeof v;
  }
  void operator()(int& v) { v = static_cast<int>(static_cast<std::uint32_t>(number())); }
  void operator()(unsigned& v) { v = static_cast<unsigned>(number()); }
  void operator()(unsigned long& v) { v = static_cast<unsigned long>(number()); }
  void operator()(bool& v) { v = *p_++ != '\0'; }
  void operator()(std::string& s) {
    const std::size_t n = static_cast<std::size_t>(number());
    s.assign(p_, n);
    p_ += n;
  }
  template <class T>
  void operator()(std::vector<T>& items) {
    items.resize(static_cast<std::size_t>(number()));
    for (T& item : items) visit_fields(item, *this);
  }

 private:
  std::uint64_t number() {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(*p_++);
      v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return v;
    }
  }
  const char* p_;
};

template <class E, class V>
void visit_entity(E& e, V& v) {
  v(e.sx), v(e.sy), v(e.ex), v(e.ey), v(e.z1), v(e.z2), v(e.x1), v(e.y1), v(e.x2), v(e.y2);
  v(e.xc), v(e.yc), v(e.a0), v(e.r), v(e.a1), v(e.a2), v(e.corner_angle);
  v(e.broken), v(e.text), v(e.type), v(e.dir);
}

template <class P, class V>
void visit_polyline(P& p, V& v) {
  v(p.n_arcs), v(p.area), v(p.length), v(p.cut_type), v(p.label), v(p.p1x), v(p.p1y), v(p.ignore);
  v(p.n_entities), v(p.lead_index), v(p.p2x), v(p.p2y), v(p.p3x), v(p.p3y), v(p.lead_x), v(p.lead_y);
  v(p.ax), v(p.ay), v(p.lcx), v(p.lcy), v(p.lin_x), v(p.lin_y), v(p.lout_x), v(p.lout_y);
  v(p.xmin), v(p.xmax), v(p.ymin), v(p.ymax), v(p.entities), v(p.offset_entities);
  v(p.poly), v(p.broken), v(p.poly_off), v(p.broken_off), v(p.offset_problem), v(p.offset_lead);
  v(p.lead_problem), v(p.pierce_shallow), v(p.offset_split), v(p.offset_pieces_left), v(p.poly_stamp), v(p.broken_stamp);
  v(p.offset_stamp);
}

template <class B, class V>
void visit_box(B& b, V& v) {
  v(b.x0), v(b.y0), v(b.x1), v(b.y1);
}

template <class P, class V>
void visit_part(P& p, V& v) {
  v(p.n_arcs), v(p.problem), v(p.area), v(p.length), v(p.text), v(p.outer_poly), v(p.n_polylines);
  v(p.n_entities), v(p.outer_broken), v(p.start_x), v(p.start_y), v(p.lead_points);
  v(p.xmin), v(p.xmax), v(p.ymin), v(p.ymax), v(p.cx), v(p.cy), v(p.polylines), v(p.selected);
  v(p.dx), v(p.dy), v(p.angle), v(p.outline), v(p.outline_off);
}

template <class D, class V>
void visit_drawing(D& d, V& v) {
  v(d.loaded), v(d.big), v(d.first_selected), v(d.n_selected), v(d.max_dx), v(d.max_dy), v(d.active);
  v(d.n_polylines), v(d.n_entities), v(d.n_parts), v(d.max_entities);
  v(d.xmin), v(d.xmax), v(d.ymin), v(d.ymax), v(d.cx), v(d.cy);
  v(d.sel_xmin), v(d.sel_xmax), v(d.sel_ymin), v(d.sel_ymax), v(d.sel_cx), v(d.sel_cy), v(d.parts);
}

// Found by the packers' vector members for the element types.
void visit_fields(const plane::box& b, packer& v) { visit_box(b, v); }
void visit_fields(plane::box& b, unpacker& v) { visit_box(b, v); }
void visit_fields(const entity& e, packer& v) { visit_entity(e, v); }
void visit_fields(entity& e, unpacker& v) { visit_entity(e, v); }
void visit_fields(const polyline& p, packer& v) { visit_polyline(p, v); }
void visit_fields(polyline& p, unpacker& v) { visit_polyline(p, v); }
void visit_fields(const part& p, packer& v) { visit_part(p, v); }
void visit_fields(part& p, unpacker& v) { visit_part(p, v); }

}  // namespace

std::string undodata::pack(const drawing& d) {
  packer v;
  v.counting = true;
  visit_drawing(d, v);
  v.counting = false;
  v.out.resize(v.size);
  v.at = &v.out[0];
  visit_drawing(d, v);
  return std::move(v.out);
}

drawing undodata::unpack(const std::string& s) {
  drawing d;
  unpacker v(s);
  visit_drawing(d, v);
  return d;
}

void undodata::push(const drawing& d, bool passed, int keep) {
  states.push_back(pack(d));
  // The flags follow the snapshots; a history filled another way has no
  // passed-through snapshots before the new one.
  passing_.resize(states.size() - 1, false);
  passing_.push_back(passed);
  while (static_cast<int>(states.size()) > std::max(keep, 1)) {
    states.pop_front();
    passing_.pop_front();
  }
  pos = static_cast<int>(states.size());
}

void undodata::append(const drawing& d) { push(d, false, max); }

void undodata::append_passing(const drawing& d) { push(d, true, max); }

bool undodata::passing(std::size_t i) const { return i < passing_.size() && i < states.size() && passing_[i]; }

drawing undodata::state(std::size_t i) const { return unpack(states.at(i)); }

drawing undodata::undo() {
  if (states.empty()) return drawing();
  pos = std::clamp(pos - 1, 0, static_cast<int>(states.size()) - 1);
  return unpack(states[static_cast<std::size_t>(pos)]);
}

drawing undodata::redo() {
  if (states.empty()) return drawing();
  pos = std::clamp(pos + 1, 0, static_cast<int>(states.size()) - 1);
  return unpack(states[static_cast<std::size_t>(pos)]);
}

void undodata::log_unlogged(const drawing& current) {
  if (states.empty()) return;
  if (pos >= static_cast<int>(states.size())) {
    // After an edit: its snapshot is the newest; the job as shown follows,
    // held beyond `max`: it is where redo returns to, not an undo step.  A
    // passed-through state that the command left as it was is logged too,
    // so that redo can return to it.
    if (passing(states.size() - 1) || !same_job(current, unpack(states.back()))) push(current, false, max + 1);
  } else {
    pos = std::max(pos, 0);
    const drawing before = state(static_cast<std::size_t>(pos));
    if (same_job(current, before)) return;
    // An edit after undos that took no snapshot: log the state it started
    // from, as its snapshot would have, then the job as shown.
    append(before);
    push(current, false, max + 1);
  }
  // The cursor stands on the newest snapshot, which holds `current`.
  pos = static_cast<int>(states.size()) - 1;
}

drawing undodata::undo(const drawing& current) {
  if (states.empty()) return current;
  log_unlogged(current);
  // Back from the cursor over passed-through snapshots and those that hold
  // the job as shown; the one the loop stops at is unpacked once.
  int oldest_same = -1;
  for (int p = std::min(pos, static_cast<int>(states.size())) - 1; p >= 0; --p) {
    if (passing(static_cast<std::size_t>(p))) continue;
    drawing d = state(static_cast<std::size_t>(p));
    if (!same_job(d, current)) {
      pos = p;
      return d;
    }
    oldest_same = p;
  }
  // Nothing older differs: the oldest snapshot that is no passed-through
  // state, else the job stays as shown.
  if (oldest_same >= 0) {
    pos = oldest_same;
    return state(static_cast<std::size_t>(pos));
  }
  if (pos >= 0 && pos < static_cast<int>(states.size()) && !passing(static_cast<std::size_t>(pos)))
    return state(static_cast<std::size_t>(pos));
  return current;
}

drawing undodata::redo(const drawing& current) {
  const int n = static_cast<int>(states.size());
  if (pos >= n) return current;  // after an edit nothing is newer
  if (!states.empty() && !same_job(current, state(static_cast<std::size_t>(std::max(pos, 0))))) {
    // The job was edited since the last step without a snapshot: that
    // work is the newest; it is logged and stays.
    log_unlogged(current);
    return current;
  }
  for (int p = std::max(pos, -1) + 1; p < n; ++p) {
    if (passing(static_cast<std::size_t>(p))) continue;
    drawing d = state(static_cast<std::size_t>(p));
    if (!same_job(d, current)) {
      pos = p;
      return d;
    }
  }
  return current;
}

void undodata::clear() {
  states.clear();
  passing_.clear();
}

bool undodata::empty() const { return states.empty(); }

namespace {

// Numbers closer than half the job file's sixth decimal are the same number
// to the user: a move by nothing leaves rounding residue of that order in
// the arcs' angles and circle starts, and it is neither seen nor saved.
// Values that are not numbers count as the same only as each other.
const double kSameNumber = 0.5e-6;

bool same(double a, double b) {
  if (a == b) return true;
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::fabs(a - b) < kSameNumber;
}

bool same_entity(const entity& a, const entity& b) {
  return a.type == b.type && a.dir == b.dir && same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) &&
         same(a.y2, b.y2) && same(a.xc, b.xc) && same(a.yc, b.yc) && same(a.r, b.r) && same(a.a0, b.a0) &&
         same(a.a1, b.a1) && same(a.a2, b.a2) && same(a.z1, b.z1) && same(a.z2, b.z2);
}

bool same_polyline(const polyline& a, const polyline& b) {
  if (a.cut_type != b.cut_type || a.label != b.label || a.ignore != b.ignore || a.lead_index != b.lead_index ||
      !same(a.lead_x, b.lead_x) || !same(a.lead_y, b.lead_y) || a.entities.size() != b.entities.size())
    return false;
  for (std::size_t i = 0; i < a.entities.size(); ++i)
    if (!same_entity(a.entities[i], b.entities[i])) return false;
  return true;
}

bool same_part(const part& a, const part& b) {
  if (a.text != b.text || !same(a.dx, b.dx) || !same(a.dy, b.dy) || !same(a.angle, b.angle) ||
      a.polylines.size() != b.polylines.size())
    return false;
  for (std::size_t i = 0; i < a.polylines.size(); ++i)
    if (!same_polyline(a.polylines[i], b.polylines[i])) return false;
  return true;
}

}  // namespace

bool same_job(const drawing& a, const drawing& b) {
  if (a.parts.size() != b.parts.size()) return false;
  for (std::size_t i = 0; i < a.parts.size(); ++i)
    if (!same_part(a.parts[i], b.parts[i])) return false;
  return true;
}
