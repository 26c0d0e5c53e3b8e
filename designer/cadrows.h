// Reading numbers from the designer's row fields and input texts.
#pragma once
#include <string>
#include <vector>

// The leading number of a text (white space skipped, the rest ignored) when
// it has one that is finite and in range.
bool cad_number(const std::string& s, double& v);

// The leading number of a typed text as it was typed (without leading white
// space or anything after the number), for copying into a row; false when
// the text does not begin with a finite number.
bool cad_typed_number(const std::string& s, std::string& typed, double& v);

// Fields 1 .. count of a construction row split at single blanks, as
// numbers; false when the row has fewer fields or one is not a finite
// number.
bool cad_row_numbers(const std::string& row, int count, std::vector<double>& out);

