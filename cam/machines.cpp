/*
 * Finds, checks and lists machines, each a folder under GCODEDEF_FOLDER, builds each machine's
 * four template paths from the patterns, and reads and writes templates. The current machine is
 * the first line of MACHINE_FILE. machine_problem turns a name into the message saying why it
 * cannot be used, checking in turn that it is empty, that it is not a single folder name, and that
 * its folder is missing. template_unit scans the four texts, head to foot, for G20 and G21 words
 * outside comments, and unit_mismatch_warning and unit_save_question compare the result with the
 * job's unit.
 */
#include "machines.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "filesave.h"
#include "platform.h"
#include "strutil.h"
#include "textfile.h"

std::string findmachine1() {
  bool ok = false;
  std::vector<std::string> lines = textfile::read_lines(MACHINE_FILE, &ok);
  if (!ok || lines.empty()) return "";
  // Only the first line names the machine; any later lines are ignored.
  return lines[0];
}

bool savemachine1(const std::string& name) { return textfile::write_whole(MACHINE_FILE, name + "\n"); }

std::string findmachine() { return findmachine1(); }

bool savemachine(const std::string& name) { return savemachine1(name); }

std::string readwholefile(const std::string& path) {
  bool ok = false;
  std::string s = textfile::read_whole(path, &ok);
  // A file that cannot be read and an empty file both give "", so callers cannot tell them apart.
  return ok ? s : std::string();
}

bool is_machine_name(const std::string& name) {
  // "." and ".." would name the machine folder itself or its parent rather than a machine inside
  // it.
  if (name.empty() || name == "." || name == "..") return false;
  // Rejecting both separators keeps the name to one path component on either platform; control
  // characters include tab and line ends.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

bool machine_exists(const std::string& name) {
  // The name is checked before any path is built from it, so a name with separators never reaches
  // folder_exists.
  return is_machine_name(name) && platform::folder_exists(std::string(GCODEDEF_FOLDER) + "/" + name);
}

std::string machine_problem(const std::string& name) {
  if (name.empty())
    return std::string("No machine is chosen: the file ") + MACHINE_FILE +
           " is missing or empty. Choose a machine in the post-processor templates window.";
  if (!is_machine_name(name))
    return "The machine name \"" + name + "\" in " + MACHINE_FILE +
           " is not a single folder name. Choose a machine in the post-processor templates window.";
  if (!machine_exists(name))
    return "The machine folder " + std::string(GCODEDEF_FOLDER) + "/" + name +
           " does not exist. Choose a machine in the post-processor templates window.";
  return "";
}

std::string template_path(const char* pattern, const std::string& machine) {
  // For example, machine "laser" with HEAD_PATTERN gives "gcodedefinition/laser/head.txt".
  return replaceAll2(pattern, "XXXXX", machine);
}

machine_templates template_paths(const std::string& machine) {
  return {template_path(HEAD_PATTERN, machine), template_path(START_PATTERN, machine),
          template_path(END_PATTERN, machine), template_path(FOOT_PATTERN, machine)};
}

machine_templates read_templates(const std::string& machine) {
  machine_templates p = template_paths(machine);
  // A template file that is missing reads as "", so a machine with only some templates still gives
  // four texts.
  return {readwholefile(p.head), readwholefile(p.start), readwholefile(p.end), readwholefile(p.foot)};
}

std::vector<std::string> template_lines(const std::string& text) {
  std::vector<std::string> lines = split_string_by_newline(text);
  for (std::string& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

std::vector<std::string> list_machines() {
  std::vector<std::string> names;
  for (const platform::DirEntry& e : platform::list_folder(GCODEDEF_FOLDER))
    if (e.is_dir && is_machine_name(e.name)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_template_bytes(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  // `ok` reports only whether the file could be opened.
  if (ok) *ok = static_cast<bool>(in);
  if (!in) return "";
  // Binary mode and the stream-buffer iterators read every byte unchanged, carriage returns
  // included.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_template_bytes(const std::string& path, const std::string& content, std::string* why) {
  // A template without rows is a template: the machine adds nothing there.
  const std::string said = filesave::write("The template", path, content, filesave::empty_content::allowed);
  if (why) *why = said;
  // filesave::write returns "" on success, otherwise the message that is passed on through `why`.
  return said.empty();
}

namespace {

// The unit words of one template text, in order, onto `unit`.
void scan_unit_words(const std::string& text, std::string& unit) {
  // depth counts nested "(" comments; it is reset at each line end, so an unclosed "(" hides only
  // the rest of its own line.
  int depth = 0;
  bool rest_of_line = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      rest_of_line = false;
      depth = 0;
      continue;
    }
    if (rest_of_line) continue;
    if (c == ';') {
      rest_of_line = true;
      continue;
    }
    if (c == '(') ++depth;
    // A ")" without an open "(" is ignored instead of making depth negative.
    if (c == ')' && depth > 0) --depth;
    if (depth > 0 || (c != 'G' && c != 'g')) continue;
    // A G word that starts a word: not the tail of a longer letter run.
    if (i > 0 && std::isalpha(static_cast<unsigned char>(text[i - 1]))) continue;
    // Spaces may stand between the letter and its number: "G 21" counts as G21.
    std::size_t k = i + 1;
    while (k < text.size() && text[k] == ' ') ++k;
    std::string digits;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) digits += text[k++];
    if (k < text.size() && text[k] == '.') continue;  // G20.1 and the like are other words
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    // `unit` is overwritten at each match, so the last unit word in the text wins.
    if (digits == "20") unit = "inch";
    if (digits == "21") unit = "mm";
  }
}

}  // namespace

std::string template_unit(const machine_templates& t) {
  std::string unit;
  // All four texts write into the same `unit`: with G21 in head and G20 in foot, the result is
  // "inch".
  for (const std::string* s : {&t.head, &t.start, &t.end, &t.foot}) scan_unit_words(*s, unit);
  return unit;
}

std::string unit_mismatch_warning(const std::string& machine, const machine_templates& t, int table_im) {
  const std::string unit = template_unit(t);
  // table_im 1 means millimetres; any other value means inches.
  const std::string job = table_im == 1 ? "mm" : "inch";
  if (unit.empty() || unit == job) return "";
  const std::string word = unit == "inch" ? "G20 (inches)" : "G21 (millimetres)";
  const std::string job_words = job == "inch" ? "inches" : "millimetres";
  return "Warning: the machine " + machine + " selects " + word + ", but this job is in " + job_words +
         ": the machine would read every coordinate in the wrong unit. Choose a machine for " + job_words +
         " before cutting.";
}

std::string unit_save_question(const std::string& program_text, const std::string& machine, int table_im) {
  // The whole program text goes into the head slot with the other three empty, so the last unit
  // word in the program decides.
  const std::string warning = unit_mismatch_warning(machine, machine_templates{program_text, "", "", ""}, table_im);
  if (warning.empty()) return "";
  return warning + "\n\nSave this program all the same?";
}
