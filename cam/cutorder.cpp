/*
 * Checks order strings, works out the order dialogs' moves and refusals, supplies the kerf preset
 * texts for each unit, and walks a job's contours to place their leads. The move functions use
 * 1-based lines, where 0 means no line chosen or a refused move. When the last line is pinned, no
 * move takes line s or puts another line there. set_lead_ins visits the contours through
 * for_each_contour_in_order, parts and then polylines in list order.
 */
#include "cutorder.h"

#include <cmath>

#include "drawing.h"
#include "numtext.h"
#include "polyline.h"
#include "strutil.h"

bool is_valid_order_string(std::string s, unsigned n, int mode) {
  std::vector<std::string> fields = split(s, '|');
  if (fields.size() != n) return false;
  // Tested after the count match, so this means n itself must be at least three.
  if (fields.size() <= 2) return false;
  std::vector<int> values;
  values.reserve(fields.size());
  for (const std::string& f : fields) {
    bool ok = false;
    int v = numtext::to_int(f, &ok);
    if (!ok) return false;  // no integer, or too large to read
    values.push_back(v);
  }
  // With n at least three, back() exists: for n 3, "0|2|1" fails because its last value is 1, not
  // 2.
  if (mode == 2 && values.back() != static_cast<long long>(n) - 1) return false;
  std::vector<bool> seen(n, false);
  for (int v : values) {
    // The range is checked before seen is indexed, and a repeat fails, so passing needs n distinct
    // values in 0..n-1.
    if (v < 0 || static_cast<unsigned>(v) >= n) return false;
    if (seen[static_cast<unsigned>(v)]) return false;
    seen[static_cast<unsigned>(v)] = true;
  }
  return true;
}

int order_move_up_target(int v, int s, bool last_pinned) {
  // Pinned with s 5, last is 4: v 4 moves to 3, and v 5 gives 0, so the pinned line never moves
  // up.
  int last = last_pinned ? s - 1 : s;
  return (v >= 2 && v <= last) ? v - 1 : 0;
}

int order_move_down_target(int v, int s, bool last_pinned) {
  // Pinned with s 5, last is 3: v 3 moves to 4, and v 4 gives 0, so nothing moves onto line s.
  int last = last_pinned ? s - 2 : s - 1;
  return (v >= 1 && v <= last) ? v + 1 : 0;
}

std::string order_move_refusal(bool up, int v, int s, bool last_pinned) {
  if (!last_pinned || s < 2) return "";
  // These are the only two moves that the pin alone refuses: line s up, and line s - 1 down onto
  // it.
  if ((up && v == s) || (!up && v == s - 1))
    return "The outside contour is cut last, after the holes it surrounds: it stays at the end of the order.";
  return "";
}

std::string order_string_from_lines(const std::vector<std::string>& lines) {
  std::string r;
  for (const std::string& l : lines) r += l + "|";
  return r;
}

kerf_texts kerf_preset_texts(kerf_preset p, int table_im) {
  // The same kerf in both units, to the inch field's four decimals (flame
  // 0.65 mm is 0.0256 inch).
  static const kerf_texts inch[] = {{"0.075", "0.25"}, {"0.018", "0.2"}, {"0.0256", "0.2"}, {"0.006", "0.15"}};
  static const kerf_texts mm[] = {{"1.9", "5"}, {"0.45", "4"}, {"0.65", "4"}, {"0.15", "5"}};
  int i = static_cast<int>(p);
  // The enum value indexes both tables, whose rows follow the enum's order.
  return table_im == 0 ? inch[i] : mm[i];
}

const char* min_distance_text(int table_im) { return table_im == 0 ? "0.1" : "3"; }

bool read_kerf_value(const std::string& text, double& out) {
  double v = 0;
  if (!numtext::read_number(text, v)) return false;
  // out is written only after a successful read.
  out = v;
  return true;
}

void for_each_contour_in_order(drawing& d, const std::function<void(polyline&)>& visit) {
  for (part& p : d.parts)
    for (polyline& pl : p.polylines) visit(pl);
}

void set_lead_ins() {
  for_each_contour_in_order(drw, [](polyline& p) { p.findbestposition4lead(); });
}
