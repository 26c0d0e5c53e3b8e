// Moves and scales of the designer's text rows, and part-list picking.
#pragma once
#include <string>
#include <vector>

#include "cadlists.h"
#include "entity.h"

// An entity string moved by (dx, dy), every number in six decimals.  A line
// and an arc move their points (and the arc its centre); a circle moves its
// centre.  A string that cannot be read gives "".
std::string movedxdy(const std::string& s, double dx, double dy);
// Every piece of a polyline string moved, each followed by "|".
std::string movepolydxdy(const std::string& s, double dx, double dy);

// What the scale tools say to a factor that is 0, negative or no number.
constexpr const char* SCALE_FACTOR_NOT_POSITIVE = "The scale factor must be a positive number.";

// Every number of the circles, lines and points rows times f (six
// decimals), names kept; imageBOX times f.  A row whose fields cannot be
// read, or would not stay finite, is left as it was.  False (nothing
// changes) for an f that is not a positive finite number: 0 would collapse
// the construction onto the origin and a negative factor turn it over.
bool scale_all(double f, cadlist& circles, cadlist& points, cadlist& lines);

// The line or arc element of the part list whose end point is nearest to
// (x, y): its row (from 1), element (from 0), end point, the row's cut field
// and its elements.  No candidate: row and element -1, entities empty, the
// type and point untouched.
void tab2mouseklik(const cadlist& parts, double x, double y, std::string& type, int& row,
                   int& element, double& px, double& py, std::vector<entity>& entities);
