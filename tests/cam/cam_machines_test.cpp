// Machines: the machine file, machine names, template paths and rows, and
// the editor's byte-exact template files.
#include <gtest/gtest.h>

#include "machines.h"
#include "platform.h"
#include "testutil.h"

namespace {
// Deletes the whole gcodedefinition tree and makes it again empty, so each test that calls this
// starts with no machine.txt, no machine folders and no templates left over from an earlier test
// in the same working folder.
void fresh_definitions() {
  testutil::remove_tree("gcodedefinition");
  platform::make_dirs("gcodedefinition");
}
}  // namespace

TEST(Machines, MachineFileFirstLineOnly) {
  fresh_definitions();
  // With no machine.txt at all, the machine name is empty text.
  EXPECT_EQ(findmachine1(), "");  // no file
  testutil::write_file("gcodedefinition/machine.txt", "");
  EXPECT_EQ(findmachine(), "");
  // Two lines with CR LF endings: only the first line is the machine, and its carriage return is
  // not kept, giving "plasma1".
  testutil::write_file("gcodedefinition/machine.txt", "plasma1\r\nlaser2\n");
  EXPECT_EQ(findmachine1(), "plasma1");
  EXPECT_EQ(findmachine(), "plasma1");
  // The saved file is the name and one "\n", replacing both earlier lines.
  ASSERT_TRUE(savemachine1("laser2"));
  EXPECT_EQ(testutil::read_file("gcodedefinition/machine.txt"), "laser2\n");
}

TEST(Machines, MachineNameIsOneExistingFolderName) {
  fresh_definitions();
  platform::make_dirs("gcodedefinition/plasma1");
  testutil::write_file("gcodedefinition/plainfile", "x");
  // Here proper means is_machine_name takes the text as one folder name, and exists means there is
  // also such a folder under gcodedefinition. "plainfile" is proper but names a file, not a
  // folder, so it does not exist.
  const struct {
    const char* name;
    bool proper, exists;
  } cases[] = {{"plasma1", true, true}, {"laser2", true, false},    {"", false, false},
               {".", false, false},     {"..", false, false},       {"../plasma1", false, false},
               {"a/b", false, false},   {"a\\b", false, false},     {"/etc", false, false},
               {"x\ty", false, false},  {"plainfile", true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(is_machine_name(c.name), c.proper) << c.name;
    EXPECT_EQ(machine_exists(c.name), c.exists) << c.name;
    // In these cases machine_problem gives empty text exactly when the machine exists.
    EXPECT_EQ(machine_problem(c.name).empty(), c.exists) << c.name;
  }
}

TEST(Machines, TemplatePathsFromPatterns) {
  // The four paths are built from the name alone; no folder is made or checked.
  machine_templates p = template_paths("laser2");
  EXPECT_EQ(p.head, "gcodedefinition/laser2/head.txt");
  EXPECT_EQ(p.start, "gcodedefinition/laser2/start.txt");
  EXPECT_EQ(p.end, "gcodedefinition/laser2/end.txt");
  EXPECT_EQ(p.foot, "gcodedefinition/laser2/foot.txt");
  // An empty name still gives a path, with a doubled slash.
  EXPECT_EQ(template_paths("").head, "gcodedefinition//head.txt");
}

TEST(Machines, TemplateLines) {
  const struct {
    const char* text;
    std::vector<std::string> rows;
  } cases[] = {
      {"", {}},
      {"M03", {"M03"}},
      {"a\nb\nc\n", {"a", "b", "c"}},
      {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb\r", {"a", "", "b"}},
  };
  // A final line end adds no empty row, and a lone "\r" at the very end is dropped like a CR LF
  // ending. Empty text gives no rows at all.
  for (const auto& c : cases) EXPECT_EQ(template_lines(c.text), c.rows) << c.text;
}

TEST(Machines, CrLfTemplatesReadLikeLf) {
  fresh_definitions();
  platform::make_dirs("gcodedefinition/m");
  testutil::write_file("gcodedefinition/m/head.txt", "G21\r\nG90\r\n");
  testutil::write_file("gcodedefinition/m/start.txt", "G21\nG90\n");
  machine_templates t = read_templates("m");
  EXPECT_EQ(template_lines(t.head), template_lines(t.start));
  // A template file missing from the machine folder reads as empty text.
  EXPECT_EQ(t.end, "");  // missing template is empty
}

TEST(Machines, ListsFoldersOnlySorted) {
  fresh_definitions();
  platform::make_dirs("gcodedefinition/plasma1");
  platform::make_dirs("gcodedefinition/laser2");
  testutil::write_file("gcodedefinition/machine.txt", "plasma1\n");
  testutil::write_file("gcodedefinition/general.dat", "GOFF,1\n");
  // Only folders are listed, sorted by name, so laser2 comes before plasma1 and the two files are
  // left out.
  EXPECT_EQ(list_machines(), (std::vector<std::string>{"laser2", "plasma1"}));
  testutil::remove_tree("gcodedefinition");
  // With no gcodedefinition folder the list is empty.
  EXPECT_TRUE(list_machines().empty());
}

TEST(Machines, TemplateBytesRoundTripExactly) {
  fresh_definitions();
  platform::make_dirs("gcodedefinition/m");
  // CR LF, a tab, no final line end and a byte outside ASCII: any change of line ends or encoding
  // on reading or writing would show up in the comparison.
  const std::string odd = "G21\r\nM03 \t(no final line end)\xe9";
  testutil::write_file("gcodedefinition/m/foot.txt", odd);
  bool ok = false;
  std::string s = read_template_bytes("gcodedefinition/m/foot.txt", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(s, odd);
  ASSERT_TRUE(write_template_bytes("gcodedefinition/m/head.txt", s));
  EXPECT_EQ(testutil::read_file("gcodedefinition/m/head.txt"), odd);
  // A machine folder that does not exist: the write fails and says so.
  EXPECT_FALSE(write_template_bytes("gcodedefinition/none/head.txt", s));
  // A file that cannot be read sets ok to false.
  read_template_bytes("gcodedefinition/none/head.txt", &ok);
  EXPECT_FALSE(ok);
}

TEST(Machines, ShippedMachinesAreComplete) {
  testutil::remove_tree("gcodedefinition");
  testutil::copy_shipped_data();
  // The name in the shipped machine.txt must be one of the shipped machine folders.
  std::string current = findmachine1();
  EXPECT_TRUE(machine_exists(current)) << current;
  std::vector<std::string> names = list_machines();
  ASSERT_GE(names.size(), 2u);
  for (const std::string& m : names) {
    machine_templates t = read_templates(m);
    for (const std::string* s : {&t.head, &t.start, &t.end, &t.foot}) EXPECT_FALSE(s->empty()) << m;
    // Absolute distances and absolute arc centres, since I and J are written
    // as absolute centres; a unit; torch on in start, off in end; no "%".
    EXPECT_NE(t.head.find("G90 "), std::string::npos);
    // Checked separately because the search for "G90 " with its trailing space is not met by
    // "G90.1".
    EXPECT_NE(t.head.find("G90.1"), std::string::npos);
    EXPECT_TRUE(t.head.find("G21") != std::string::npos || t.head.find("G20") != std::string::npos);
    EXPECT_NE(t.start.find("M03"), std::string::npos);
    EXPECT_NE(t.end.find("M05"), std::string::npos);
    EXPECT_EQ(t.head.find('%'), std::string::npos);
  }
}
