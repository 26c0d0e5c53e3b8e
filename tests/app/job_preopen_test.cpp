// Opening a job named on the command line.
#include <gtest/gtest.h>

#include "drawing.h"
#include "globals.h"
#include "jobguard.h"
#include "platform.h"
#include "preopen.h"
#include "settings.h"
#include "sheetview.h"
#include "testutil.h"
#include "undodata.h"

namespace {

const char* const JOB =
    "TAVRO\nBEGINPART\nPART_DATA\nBEGINPOLYLINE\nPOLYLINE_DATA\n-100 OUTSIDE 0 5 0 5 0 5 0 5 0\n"
    "0 0 0 0 10 0 D\n0 10 0 10 10 0 D\n10 10 0 10 0 0 D\n10 0 0 0 0 0 D\nENDPOLYLINE\nENDPART\n";

class Preopen : public ::testing::Test {
 protected:
  void SetUp() override {
    TABLE_w = 2000;
    TABLE_h = 1000;
    TABLE_inch = 25;
    WH(0, 0, 1000, 500);
    KALKSCALE(1, 1, 1);
    gFULLFILENAME = "C:/vedova/noname.jb";
    gFOLDER = "C:/vedova";
    drw = drawing();
    und.clear();
    // An undo history of one snapshot with two parts, which no job opened here has, so
    // expect_untouched can tell whether preopen replaced it.
    drawing before;
    before.parts.resize(2);
    und.append(before);
  }
  // Nothing at all was changed by a refused argument.
  void expect_untouched(const std::string& arg) {
    EXPECT_EQ(gFULLFILENAME, "C:/vedova/noname.jb") << arg;
    EXPECT_TRUE(drw.parts.empty()) << arg;
    EXPECT_EQ(und.states.size(), 1u) << arg;
    EXPECT_EQ(und.state(0).parts.size(), 2u) << arg;
    // A view refitted to an opened job starts at -25 with these table settings, so 0 shows the
    // view was left alone.
    EXPECT_DOUBLE_EQ(MAIN_xx1, 0) << arg;
  }
};

}  // namespace

TEST_F(Preopen, AValidJobBecomesTheJobWithOneSnapshotAndATableView) {
  testutil::write_file("jobs/plate.jb", JOB);
  std::vector<std::string> notes;
  preopen("jobs/plate.jb", &notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(gFULLFILENAME, "jobs/plate.jb");  // relative stays relative
  EXPECT_EQ(gFOLDER, "C:/vedova");            // the folder is not changed
  ASSERT_EQ(drw.parts.size(), 1u);
  EXPECT_TRUE(drw.loaded);
  EXPECT_EQ(drw.parts[0].polylines[0].entities.size(), 4u);
  ASSERT_EQ(und.states.size(), 1u);
  EXPECT_EQ(und.pos, 1);
  EXPECT_EQ(und.state(0).parts.size(), 1u);
  EXPECT_DOUBLE_EQ(MAIN_xx1, -25);
  EXPECT_DOUBLE_EQ(MAIN_xx2, 2002);
  EXPECT_DOUBLE_EQ(MAIN_yc, (-25 + 1002) / 2.0);
}

TEST_F(Preopen, EverythingElseChangesNothing) {
  testutil::write_file("caps.JB", JOB);
  testutil::write_file("nomagic.jb", "BEGINPART\nx\nENDPART\n");
  testutil::write_file("job.jb.bak", JOB);
  testutil::write_file("dir.jb/name", JOB);
  platform::make_dirs("folder.jb");
  // Each is refused by name or content: an upper-case extension, text without the TAVRO first
  // line, no file, a name going on past .jb, a file under a folder named like a job, a folder, a
  // bare extension with a slash, and an empty name.
  for (const std::string arg : {"caps.JB", "nomagic.jb", "missing.jb", "job.jb.bak", "dir.jb/name", "folder.jb",
                                 ".jb/", ""}) {
    preopen(arg);
    expect_untouched(arg);
  }
}

TEST_F(Preopen, ADamagedJobOpensWithItsSoundPartsAndSaysWhatWasLeftOut) {
  testutil::write_file("damaged.jb", std::string(JOB) + "BEGINPART\nbroken\nBEGINPOLYLINE\nL\n1 OUTSIDE\nENDPOLYLINE\nENDPART\n");
  std::vector<std::string> notes;
  preopen("damaged.jb", &notes);
  EXPECT_EQ(gFULLFILENAME, "damaged.jb");
  EXPECT_EQ(drw.parts.size(), 1u);
  EXPECT_FALSE(notes.empty());
  // Writing the job over its file is asked first, and says what is lost:
  // the second part of the file, by its number and line.
  EXPECT_NE(jobguard::question("damaged.jb").find("\npart 2, from line 13"), std::string::npos)
      << jobguard::question("damaged.jb");
  // Resets jobguard to an unnamed job with nothing left out, so the question about damaged.jb does
  // not carry into later tests.
  jobguard::opened("", {});
}

TEST_F(Preopen, AJobFileThatGivesNoJobSaysWhyNothingWasOpened) {
  // Lines ended by carriage returns alone.
  testutil::write_file("mac.jb", "TAVRO\rBEGINPART\rx\rENDPART\r");
  testutil::write_file("bom.jb", "\xEF\xBB\xBF" + std::string(JOB));
  // Random bytes (with carriage returns among them) named as a job.
  std::string noise = testutil::random_bytes(12345, 4096);
  noise[7] = '\r';
  testutil::write_file("noise.jb", noise);
  testutil::write_file("screw.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  const struct {
    const char* arg;
    const char* why;
  } cases[] = {{"missing.jb", "does not exist"},
               {"mac.jb", "carriage return alone"},
               {"noise.jb", "it is not a text file"},
               {"caps.JB", "only a job file, its name ending in \".jb\", is opened at start"},
               {"screw.dxf", "a drawing (DXF, SVG or BMP) is made into a job with"}};
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    preopen(c.arg, &notes);
    expect_untouched(c.arg);
    ASSERT_EQ(notes.size(), 1u) << c.arg;
    // rfind from position 0 can match only at the start, so the note must begin with this text.
    EXPECT_EQ(notes[0].rfind("nothing was opened: ", 0), 0u) << notes[0];
    EXPECT_NE(notes[0].find(c.why), std::string::npos) << notes[0];
  }
  // A job saved with a byte order mark opens.
  std::vector<std::string> notes;
  preopen("bom.jb", &notes);
  EXPECT_TRUE(notes.empty());
  // The byte order mark is passed over: the job opens with its one part and gives no note.
  EXPECT_EQ(drw.parts.size(), 1u);
}
