// Reading and writing the text forms of contour elements.
//
// Entity string: the items of one line, arc or circle separated by single
// blanks, the type letter last:
//   line   "x1 y1 z1 x2 y2 z2 D"                      (7 items)
//   arc    "xc yc z r a1 a2 dir x1 y1 x2 y2 A"        (12 items)
//   circle "xc yc z r a0 dir K"                       (7 items)
// Angles are degrees, counter-clockwise from +x, 0 <= a < 360 as the
// program's own writers give them; dir is "+" (counter-clockwise) or "-".
//
// Polyline string: the entity strings of one contour in cut order, each
// followed by "|".
//
// Every reader in the geometry takes numbers item by item with the standard
// text-to-double conversion (any decimal form), and refuses an item that is
// missing, not a number, or not finite: an entity that cannot be read adds
// nothing to a result instead of writing "nan" or running away in a loop.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Items of an entity string, split at every blank (a doubled blank gives an
// empty item, so items keep their positions only for well-formed input).
std::vector<std::string> entity_items(const std::string& s);

// The non-empty pieces of a polyline string (or of a segment string), split
// at "|".
std::vector<std::string> polyline_pieces(const std::string& s);

// Item i of `items` as a finite number.  False (and v = 0) when the item is
// missing, does not begin with a number, is out of range or not finite.
bool entity_item_number(const std::vector<std::string>& items, std::size_t i, double& v);

// The items at the positions `idx`, in that order, into out[0], out[1], ...
// False as soon as one of them is not a finite number.
bool entity_numbers(const std::vector<std::string>& items, std::initializer_list<int> idx,
                    double* out);

// The first twelve items of an entity string as entity_items cuts them,
// read in place without building the list, and the count of all its items;
// number() and numbers() read them as entity_item_number and
// entity_numbers do.  The string must outlive the view.
class EntityItems {
 public:
  static constexpr std::size_t kMax = 12;
  explicit EntityItems(const std::string& s);
  std::size_t size() const { return count_; }
  // Item i; empty beyond the first kMax.
  std::string_view operator[](std::size_t i) const { return i < kMax ? item_[i] : std::string_view(); }
  bool number(std::size_t i, double& v) const;
  bool numbers(std::initializer_list<int> idx, double* out) const;

 private:
  std::string_view item_[kMax];
  std::size_t count_ = 0;
};

// True when every value is a finite number.
bool all_finite(std::initializer_list<double> values);

// The six-decimal "%f" form of the program's geometry texts: 2.5 gives
// "2.500000", a negative value that rounds to zero gives "-0.000000", never
// an exponent.  Callers test their numbers with all_finite first; this form
// is only for finite values.
std::string num6(double v);

// Type of an entity string by its last item: "D", "A" or "K" when the item
// count matches the type (7, 12, 7), else "".
std::string entity_type_checked(const std::string& s);
// The same for the string's items (entity_items).
std::string entity_type_checked(const std::vector<std::string>& items);
