#include "undodata.h"

#include <algorithm>

undodata und;

void undodata::append(const drawing& d) {
  states.push_back(d);
  while (static_cast<int>(states.size()) > std::max(max, 1)) states.pop_front();
  pos = static_cast<int>(states.size());
}

drawing undodata::undo() {
  if (states.empty()) return drawing();
  pos = std::clamp(pos - 1, 0, static_cast<int>(states.size()) - 1);
  return states[static_cast<std::size_t>(pos)];
}

drawing undodata::redo() {
  if (states.empty()) return drawing();
  pos = std::clamp(pos + 1, 0, static_cast<int>(states.size()) - 1);
  return states[static_cast<std::size_t>(pos)];
}

void undodata::log_unlogged(const drawing& current) {
  if (states.empty()) return;
  if (pos >= static_cast<int>(states.size())) {
    // After an edit: its snapshot is the newest; the job as shown follows.
    if (!same_job(current, states.back())) append(current);
  } else {
    pos = std::max(pos, 0);
    if (same_job(current, states[static_cast<std::size_t>(pos)])) return;
    // An edit after undos that took no snapshot: log the state it started
    // from, as its snapshot would have, then the job as shown.
    const drawing before = states[static_cast<std::size_t>(pos)];
    append(before);
    append(current);
  }
  // The cursor stands on the newest snapshot, which holds `current`.
  pos = static_cast<int>(states.size()) - 1;
}

drawing undodata::undo(const drawing& current) {
  if (states.empty()) return current;
  log_unlogged(current);
  while (pos > 0) {
    --pos;
    if (!same_job(states[static_cast<std::size_t>(pos)], current)) break;
  }
  return states[static_cast<std::size_t>(pos)];
}

drawing undodata::redo(const drawing& current) {
  const int n = static_cast<int>(states.size());
  if (pos >= n) return current;  // after an edit nothing is newer
  if (!states.empty() && !same_job(current, states[static_cast<std::size_t>(std::max(pos, 0))])) {
    // The job was edited since the last step without a snapshot: that
    // work is the newest; it is logged and stays.
    log_unlogged(current);
    return current;
  }
  for (int p = std::max(pos, -1) + 1; p < n; ++p) {
    if (!same_job(states[static_cast<std::size_t>(p)], current)) {
      pos = p;
      return states[static_cast<std::size_t>(p)];
    }
  }
  return current;
}

void undodata::clear() { states.clear(); }

bool undodata::empty() const { return states.empty(); }

namespace {

bool same_entity(const entity& a, const entity& b) {
  return a.type == b.type && a.dir == b.dir && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.xc == b.xc && a.yc == b.yc && a.r == b.r && a.a0 == b.a0 && a.a1 == b.a1 && a.a2 == b.a2 &&
         a.z1 == b.z1 && a.z2 == b.z2;
}

bool same_polyline(const polyline& a, const polyline& b) {
  if (a.cut_type != b.cut_type || a.label != b.label || a.ignore != b.ignore || a.lead_index != b.lead_index ||
      a.lead_x != b.lead_x || a.lead_y != b.lead_y || a.entities.size() != b.entities.size())
    return false;
  for (std::size_t i = 0; i < a.entities.size(); ++i)
    if (!same_entity(a.entities[i], b.entities[i])) return false;
  return true;
}

bool same_part(const part& a, const part& b) {
  if (a.text != b.text || a.dx != b.dx || a.dy != b.dy || a.angle != b.angle ||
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
