// Reading numbers from the designer's row fields and input texts.
#pragma once
#include <string>
#include <vector>

// The number a text is, read by the one reader of typed numbers
// (numtext::read_number: the whole text, blanks around it aside).
bool cad_number(const std::string& s, double& v);

// The number a typed text is (as cad_number) and its text without the
// blanks around it, for copying into a row; false for any other text.
bool cad_typed_number(const std::string& s, std::string& typed, double& v);

// Fields 1 .. count of a construction row split at single blanks, as
// numbers; false when the row has fewer fields or one is not a finite
// number.
bool cad_row_numbers(const std::string& row, int count, std::vector<double>& out);

