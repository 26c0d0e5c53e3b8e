// The guard of the job file: a job opened with parts left out (a damaged
// file) is never written over the file it came from without a question that
// says what will be lost.  Every command that writes the current job over
// its own file (save, save as onto the same name, save and exit, the code
// generators, the nesting command) writes through write_job.
#pragma once
#include <functional>
#include <string>
#include <vector>

class drawing;

namespace jobguard {

// Remembers that the current job was read from `path` and which parts of
// the file were left out (empty: none).  Replaces what was remembered.
void opened(const std::string& path, const std::vector<std::string>& left_out);

// The question to ask before the current job is written over `path`; ""
// when nothing of that file would be lost.
std::string question(const std::string& path);

// Asks the question in the toolkit's choice dialog: "No" (the Return
// default, also Escape and the close box) or "Yes"; true means write.
bool ask_in_window(const std::string& question);
// The asking in use: ask_in_window unless replaced (tests).
extern std::function<bool(const std::string& question)> ask;

// Tells the user that the job was not saved, once the question was declined:
// the toolkit's message box unless replaced (tests).
void tell_in_window(const std::string& text);
extern std::function<void(const std::string& text)> tell;

// What `tell` is given when the question about `path` was answered No.
std::string not_saved_text(const std::string& path);

enum class result { written, declined, failed };

// Writes d over path, asking first when the file lost parts at its open.
// A path in a folder of the installed system is never written: the user is
// told why and the result is `declined`.
// Once written the file holds the job as it is: nothing is remembered for it
// any more.  A declined question writes nothing and says so.
result write_job(const drawing& d, const std::string& path);

}  // namespace jobguard
