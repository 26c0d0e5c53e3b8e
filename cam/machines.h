// Machines: one folder per machine below "gcodedefinition/", the file
// naming the current machine, and the four templates of each machine.
#pragma once
#include <string>
#include <vector>

constexpr const char* GCODEDEF_FOLDER = "gcodedefinition";
constexpr const char* MACHINE_FILE = "gcodedefinition/machine.txt";
constexpr const char* HEAD_PATTERN = "gcodedefinition/XXXXX/head.txt";
constexpr const char* START_PATTERN = "gcodedefinition/XXXXX/start.txt";
constexpr const char* END_PATTERN = "gcodedefinition/XXXXX/end.txt";
constexpr const char* FOOT_PATTERN = "gcodedefinition/XXXXX/foot.txt";

// First line of the machine file; "" when the file is missing or empty.
std::string findmachine1();
// Replaces the machine file by `name` and a line end; false when it could
// not be written.
bool savemachine1(const std::string& name);
// The G-code window's copies.
std::string findmachine();
bool savemachine(const std::string& name);

// Whole content of a text file with CR LF read as LF; "" when it cannot be
// opened.
std::string readwholefile(const std::string& path);

// A machine name is exactly one folder name: not empty, not "." or "..",
// without "/", "\" or control characters.
bool is_machine_name(const std::string& name);
// A proper name whose folder exists inside "gcodedefinition/".
bool machine_exists(const std::string& name);
// The text telling the user why `name` cannot be used as a machine.
std::string machine_problem(const std::string& name);

// A template path: the pattern with every "XXXXX" replaced by the name.
std::string template_path(const char* pattern, const std::string& machine);

struct machine_templates {
  std::string head, start, end, foot;
};
// The four template paths of a machine.
machine_templates template_paths(const std::string& machine);
// The four templates of a machine, read whole (a missing one is empty).
machine_templates read_templates(const std::string& machine);

// The unit the templates select, in program order (head, start, end,
// foot): "inch" for a G20 word, "mm" for G21, the last one found counting;
// "" for neither.  Words inside comments "( )" or after ";" do not count.
std::string template_unit(const machine_templates& t);
// "" when the templates select no unit or the job's (`table_im`: 1
// millimetre, otherwise inch); else the warning that names the machine and
// both units.
std::string unit_mismatch_warning(const std::string& machine, const machine_templates& t, int table_im);
// Save's question for a whole program text whose unit word differs from
// the job's unit (the warning, then whether to save it all the same); ""
// when the program selects no unit or the job's.
std::string unit_save_question(const std::string& program_text, const std::string& machine, int table_im);

// Rows of a template: one per line, split at line feeds; a line feed at
// the very end gives no extra row, a carriage return at a line end is
// dropped, an empty template gives no rows.
std::vector<std::string> template_lines(const std::string& text);

// The folders of "gcodedefinition/", sorted by name; empty when the folder
// is missing.
std::vector<std::string> list_machines();

// Byte-exact reading and writing of a template for the editor.  The write
// replaces the file completely or leaves it as it was.
std::string read_template_bytes(const std::string& path, bool* ok = nullptr);
// A write that fails keeps the file there as it was; `why` (if given)
// receives the message, with the system's reason.  An empty template is
// written: it gives no rows.
bool write_template_bytes(const std::string& path, const std::string& content, std::string* why = nullptr);
