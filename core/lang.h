// The language table: every label, title, message and menu text of the user
// interface, looked up by index.  Index i is line i + 1 of the language file
// named in "lang/lang.txt".
#pragma once
#include <string>
#include <vector>

extern std::vector<std::string> lang;
extern std::string gLANG;

// Number of texts the program uses (indices 0 .. LANG_COUNT - 1).
constexpr int LANG_COUNT = 549;

// Loads the table from the working folder.  A missing "lang/lang.txt" is
// created naming "l_english.txt" when the folder "lang" is there (in a
// working folder); in any other folder nothing is written.  A name that is no plain file name in
// "lang" is refused (English texts, and a notice).  A missing language file, or one holding
// fewer than LANG_COUNT lines, is completed from the English table built
// into the program.  Returns a notice for the user, or "" when all was read.
std::string readlang();

// A language file name as "lang/lang.txt" may hold it: a plain file name
// inside the folder "lang" (no "/" or "\\", not "." or "..", not empty).
bool is_language_file_name(const std::string& name);

// Checked lookup: an index outside the table gives an empty text.
const std::string& L(int index);

// The English table built into the program (LANG_COUNT lines).
const std::vector<std::string>& builtin_english();
