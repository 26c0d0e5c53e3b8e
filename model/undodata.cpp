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

void undodata::clear() { states.clear(); }

bool undodata::empty() const { return states.empty(); }
