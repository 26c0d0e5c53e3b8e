/*
 * Splits entity and polyline texts into items and reads items as finite numbers, from a built list
 * of strings or through EntityItems, which views the first twelve in place; num6 writes numbers
 * back and entity_type_checked names an entity by its item count and last letter.
 */
#include "geom_text.h"

#include <cmath>

#include "numtext.h"
#include "strutil.h"

std::vector<std::string> entity_items(const std::string& s) { return split(s, ' '); }

std::vector<std::string> polyline_pieces(const std::string& s) {
  std::vector<std::string> out;
  for (auto& p : split(s, '|'))
    if (!p.empty()) out.push_back(p);
  return out;
}

bool entity_item_number(const std::vector<std::string>& items, std::size_t i, double& v) {
  // v is zeroed first, so a failed read always leaves 0 behind.
  v = 0;
  if (i >= items.size()) return false;
  bool ok = false;
  double d = numtext::to_double(items[i], &ok);
  if (!ok || !std::isfinite(d)) return false;
  v = d;
  return true;
}

bool entity_numbers(const std::vector<std::string>& items, std::initializer_list<int> idx,
                    double* out) {
  int k = 0;
  for (int i : idx) {
    // Outputs read before a failure stay written.
    if (i < 0 || !entity_item_number(items, static_cast<std::size_t>(i), out[k])) return false;
    ++k;
  }
  return true;
}

EntityItems::EntityItems(const std::string& s) {
  for_each_piece(s.data(), s.size(), ' ', [&](const char* p, std::size_t len) {
    // Items past kMax are counted but not stored, so size() can exceed kMax.
    if (count_ < kMax) item_[count_] = std::string_view(p, len);
    ++count_;
  });
}

bool EntityItems::number(std::size_t i, double& v) const {
  v = 0;
  if (i >= count_ || i >= kMax) return false;
  bool ok = false;
  const double d = numtext::to_double(std::string(item_[i]), &ok);
  if (!ok || !std::isfinite(d)) return false;
  v = d;
  return true;
}

bool EntityItems::numbers(std::initializer_list<int> idx, double* out) const {
  int k = 0;
  for (int i : idx) {
    if (i < 0 || !number(static_cast<std::size_t>(i), out[k])) return false;
    ++k;
  }
  return true;
}

bool all_finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

std::string num6(double v) { return numtext::f6(v); }

std::string entity_type_checked(const std::string& s) { return entity_type_checked(entity_items(s)); }

std::string entity_type_checked(const std::vector<std::string>& it) {
  // Lines and circles both have seven items and differ only in the letter; a trailing "|" makes
  // the last item "D|", which gives "".
  if (it.size() == 7 && (it[6] == "D" || it[6] == "K")) return it[6];
  if (it.size() == 12 && it[11] == "A") return "A";
  return "";
}
