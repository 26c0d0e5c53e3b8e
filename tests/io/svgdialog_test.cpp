// The conversion dialog under a real X display: its window, the three tabs'
// steps driven through their callbacks, and what it hands back.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "numtext.h"
#include "convertjob.h"
#include "jobfile.h"
#include "lang.h"
#include "platform.h"
#include "settings.h"
#include "svg_bitmap.h"
#include "testutil.h"
#include "test_display.h"
#include "textfile.h"
#include "winconvert.h"

namespace {

// A DXF drawing of closed squares made of LINE entities.
std::string dxf_squares(const std::vector<std::vector<double>>& squares) {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  for (const auto& q : squares) {
    const double x = q[0], y = q[1], w = q[2], h = q[3];
    const double pts[5][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    for (int i = 0; i < 4; ++i) {
      s += "0\nLINE\n8\n0\n10\n" + std::to_string(pts[i][0]) + "\n20\n" + std::to_string(pts[i][1]) +
           "\n30\n0.0\n11\n" + std::to_string(pts[i + 1][0]) + "\n21\n" +
           std::to_string(pts[i + 1][1]) + "\n31\n0.0\n";
    }
  }
  s += "0\nENDSEC\n0\nEOF\n";
  return s;
}

class ConvertDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_display()) GTEST_SKIP() << "no X display";
    testutil::copy_shipped_data();
    readlang();
    TABLE_im = 0;
    TABLE_h = 48;
    setoptions2();
    d.tell = [this](const std::string& t) { told.push_back(t); };
    d.ask = [this](const std::string& q, const std::string&, const std::string&) {
      asked.push_back(q);
      return answer;
    };
    d.ask_where = [this](const std::string& q) {
      asked.push_back(q);
      return answer;
    };
    d.confirm = [this](const std::string& q) {
      asked.push_back(q);
      return answer == 1;
    };
    d.ask_scale = [this](const std::string& q, const std::string&, const std::string& scale, bool scale_default) {
      asked.push_back(q);
      scale_buttons.push_back(scale);
      scale_defaults.push_back(scale_default);
      return answer == 1;
    };
    d.choose = [this](const char* filter, const std::string&) {
      filters.push_back(filter);
      return pick;
    };
    dir = platform::current_dir();
  }
  void TearDown() override {
    if (d.window) d.hide();
    Fl::flush();
  }
  std::string label(Fl_Box* b) { return b && b->label() ? b->label() : ""; }
  // A tab brought to the front, as a click on it does.
  void front(Fl_Group* tab) {
    d.tabs->value(tab);
    d.tabs->do_callback();
  }

  CWinConvert d;
  std::vector<std::string> told, asked, filters, scale_buttons;
  std::vector<bool> scale_defaults;
  int answer = 0;
  std::string pick;
  std::string dir;
};

}  // namespace

TEST_F(ConvertDialog, WindowTabsAndFirstValues) {
  d.show();
  ASSERT_TRUE(d.shown());
  EXPECT_EQ(d.window->w(), 760);
  EXPECT_EQ(d.window->h(), 270);
  EXPECT_EQ(d.window->y(), 300);
  EXPECT_EQ(std::string(d.window->label()), L(151));
  EXPECT_TRUE(d.window->modal());
  EXPECT_EQ(std::string(d.grp_dxf->label()), "DXF");
  EXPECT_EQ(std::string(d.grp_svg->label()), "SVG");
  EXPECT_EQ(std::string(d.grp_bmp->label()), "BMP");
  EXPECT_EQ(std::string(d.inp_scale->value()), "1.00");
  EXPECT_EQ(d.chk_cleanup->value(), 1);
  EXPECT_EQ(label(d.box_dxf_path), "");
  EXPECT_EQ(d.box_bmp_job->w(), 420);
  EXPECT_EQ(d.btn_open->x(), 670);
  EXPECT_FALSE(d.result);
}

TEST_F(ConvertDialog, SvgTabConvertsAndOpenHandsTheJobBack) {
  testutil::write_file("plate.svg",
                       "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"96\" height=\"48\"/>"
                       "<circle cx=\"48\" cy=\"24\" r=\"10\"/></svg>");
  d.show();
  pick = dir + "/plate.svg";
  CWinConvert::btn_chooseSVG_cb(nullptr, &d);
  EXPECT_EQ(filters.back(), std::string("SVG Files\t*.{svg}\n"));
  EXPECT_EQ(label(d.box_svg_path), pick);
  EXPECT_EQ(textfile::read_lines("favorites.txt").back(), dir);
  CWinConvert::btn_SVG_TO_JB_cb(nullptr, &d);
  // The conversion says what it converted and where the job went.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Converted 1 part with 2 contours into the job\n" + dir +
                         "/plate.jb\n\nLengths in px were read at 96 px per inch (25.4 mm).");
  EXPECT_EQ(label(d.box_svg_job), dir + "/plate.jb");
  EXPECT_EQ(d.jb_name, dir + "/plate.jb");
  drawing job = readfile(d.jb_name);
  ASSERT_TRUE(job.loaded);
  ASSERT_EQ(job.parts.size(), 1u);
  EXPECT_EQ(job.parts[0].polylines.size(), 2u);

  CWinConvert::btn_open_cb(nullptr, &d);
  EXPECT_TRUE(d.result);
  EXPECT_TRUE(d.cleanup);
  EXPECT_FALSE(d.shown());

  // The next showing starts afresh but keeps the job name; an unticked
  // clean-up box counts, and Cancel leaves `cleanup` as it was.
  d.show();
  EXPECT_FALSE(d.result);
  EXPECT_EQ(label(d.box_svg_path), "");
  EXPECT_EQ(d.jb_name, dir + "/plate.jb");
  d.chk_cleanup->value(0);
  CWinConvert::btn_open_cb(nullptr, &d);
  EXPECT_FALSE(d.cleanup);
  d.show();
  CWinConvert::btn_cancel_cb(nullptr, &d);
  EXPECT_FALSE(d.result);
  EXPECT_FALSE(d.cleanup);
}

TEST_F(ConvertDialog, FailedConversionForgetsTheJobAndSaysWhy) {
  testutil::write_file("good.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"9\" height=\"9\"/></svg>");
  testutil::write_file("bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L\"/>");
  testutil::write_file("bad.jb", "TAVRO\n");  // an older job of the same name
  d.show();
  pick = dir + "/good.svg";
  CWinConvert::btn_chooseSVG_cb(nullptr, &d);
  CWinConvert::btn_SVG_TO_JB_cb(nullptr, &d);
  ASSERT_EQ(d.jb_name, dir + "/good.jb");
  ASSERT_EQ(told.size(), 1u);  // what was converted
  told.clear();
  pick = dir + "/bad.svg";
  CWinConvert::btn_chooseSVG_cb(nullptr, &d);
  answer = 1;  // would allow replacing bad.jb
  CWinConvert::btn_SVG_TO_JB_cb(nullptr, &d);
  EXPECT_EQ(d.jb_name, "");
  EXPECT_EQ(label(d.box_svg_job), "");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("could not be read"), std::string::npos);
  EXPECT_EQ(textfile::read_whole("bad.jb"), "TAVRO\n");

  // An empty path field: a message, no job.
  told.clear();
  d.hide();
  d.show();
  CWinConvert::btn_SVG_TO_JB_cb(nullptr, &d);
  CWinConvert::btn_SVG2JB_cb(nullptr, &d);
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  CWinConvert::btn_BMP2SVG_cb(nullptr, &d);
  EXPECT_EQ(told.size(), 4u);
  EXPECT_EQ(d.jb_name, "");

  // A chooser that is cancelled changes nothing.
  pick = "";
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_unitB), "");
}

TEST_F(ConvertDialog, BmpTabTracesThenConverts) {
  ASSERT_TRUE(svgtest::write_bmp("logo.bmp", svgtest::square_with_hole(60, 40, 10, 5, 30, 10)));
  d.show();
  EXPECT_EQ(label(d.box_bmp_size), "");
  front(d.grp_bmp);
  pick = dir + "/logo.bmp";
  CWinConvert::btn_chooseBMP_cb(nullptr, &d);
  EXPECT_EQ(filters.back(), std::string("BMP Files\t*.{bmp}\n"));
  // Before anything is traced the dialog tells the size the drawing will
  // have: 60 x 40 pixels at the 72 dpi (2835 pixels per metre) the bitmap
  // states, in the job's inches.
  EXPECT_EQ(label(d.box_bmp_size), L(190) + " 0.833 x 0.555 in (60 x 40 " + L(191) + " 72 " + L(192) + ")");
  CWinConvert::btn_BMP2SVG_cb(nullptr, &d);
  ASSERT_TRUE(told.empty()) << told[0];
  EXPECT_EQ(label(d.box_traced_svg), dir + "/logo.svg");
  CWinConvert::btn_SVG2JB_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_bmp_job), dir + "/logo.jb");
  EXPECT_EQ(d.jb_name, dir + "/logo.jb");
  drawing job = readfile(d.jb_name);
  ASSERT_TRUE(job.loaded);
  ASSERT_EQ(job.parts.size(), 1u);
  EXPECT_EQ(job.parts[0].polylines.size(), 2u);
}

TEST_F(ConvertDialog, DxfUnitCheckAndConversion) {
  TABLE_im = 1;
  setoptions2();
  testutil::write_file("small.dxf", dxf_squares({{0, 0, 99, 100}}));
  d.show();
  pick = dir + "/small.dxf";
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_unitA), L(137));
  EXPECT_EQ(label(d.box_unitB), L(138));
  answer = 0;  // keep the scale
  CWinConvert::btn_checkDXFunit_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_unitB), L(147));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind(L(142), 0), 0u) << asked[0];
  // No unit declared: a guess, with keeping the scale as the default.
  EXPECT_EQ(scale_defaults, std::vector<bool>{false});
  EXPECT_EQ(std::string(d.inp_scale->value()), "1.00000");
  answer = 1;  // scale inch to mm
  CWinConvert::btn_checkDXFunit_cb(nullptr, &d);
  EXPECT_EQ(std::string(d.inp_scale->value()), "25.40000");

  // A scale that is not a number within 0.001 .. 1000 is refused, saying so.
  for (const char* bad : {"abc", "1e300", "-1"}) {
    told.clear();
    d.inp_scale->value(bad);
    CWinConvert::btn_DXF2JB_cb(nullptr, &d);
    ASSERT_EQ(told.size(), 1u) << bad;
    EXPECT_EQ(told[0], std::string("The scale \"") + bad +
                           "\" is refused. The scale factor must be a number from 0.001 to 1000.");
    EXPECT_FALSE(platform::file_exists("small.jb")) << bad;
    EXPECT_EQ(d.jb_name, "") << bad;
  }

  // Editing the input wins over the check.
  told.clear();
  d.inp_scale->value("2");
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Converted 1 part with 1 contour into the job\n" + dir + "/small.jb");
  EXPECT_EQ(label(d.box_dxf_job), dir + "/small.jb");
  EXPECT_EQ(d.jb_name, dir + "/small.jb");
  drawing job = readfile(d.jb_name);
  ASSERT_TRUE(job.loaded);
  ASSERT_EQ(job.parts.size(), 1u);
  EXPECT_NEAR(job.parts[0].polylines[0].area, 198.0 * 200.0, 1e-3);

  // Converting again asks before the job file is replaced.
  asked.clear();
  answer = 0;
  testutil::write_file("small.jb", "TAVRO\n");
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(textfile::read_whole("small.jb"), "TAVRO\n");
  EXPECT_EQ(d.jb_name, "");
}

// A millimetre drawing in an inch job: the check proposes 1/25.4 to the last
// digit, and the job's part has the drawing's real size (120 mm was 119.99976
// mm at 0.03937).
TEST_F(ConvertDialog, DxfUnitCheckProposesTheExactInchFactor) {
  TABLE_im = 0;
  setoptions2();
  testutil::write_file("plate.dxf", dxf_squares({{0, 0, 120, 100}}));
  d.show();
  pick = dir + "/plate.dxf";
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);
  answer = 1;  // scale mm to inch
  CWinConvert::btn_checkDXFunit_cb(nullptr, &d);
  ASSERT_EQ(asked.size(), 1u);
  double scale = 0;
  ASSERT_TRUE(numtext::read_number(d.inp_scale->value(), scale)) << d.inp_scale->value();
  EXPECT_EQ(scale, 1 / 25.4) << d.inp_scale->value();
  told.clear();
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  ASSERT_EQ(told.size(), 1u);
  drawing job = readfile(d.jb_name);
  ASSERT_TRUE(job.loaded);
  ASSERT_EQ(job.parts.size(), 1u);
  double max_x = 0;
  for (const entity& e : job.parts[0].polylines[0].entities) max_x = std::max({max_x, e.x1, e.x2});
  EXPECT_NEAR(max_x, 120 / 25.4, 1e-6);
}

// A drawing in a folder that is not the user's (here a read-only one): the
// dialog says why the job cannot go beside it, writes it to the working
// folder or to a folder the user picks, and names where it went.
TEST_F(ConvertDialog, JobOfADrawingInAFolderNotTheUsersGoesWhereTheDialogSays) {
  ASSERT_TRUE(platform::make_dirs("library"));
  testutil::write_file("library/plate.dxf", dxf_squares({{0, 0, 40, 20}}));
  ASSERT_EQ(chmod("library", 0555), 0);
  ASSERT_TRUE(platform::make_dirs("mine"));
  std::vector<std::string> starts;
  std::string folder_pick;
  d.choose_folder = [&](const std::string& start) {
    starts.push_back(start);
    return folder_pick;
  };
  d.show();
  pick = dir + "/library/plate.dxf";
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);

  // The working folder (the first answer).
  answer = 0;
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "The folder " + dir + "/library cannot be written.\nThe job cannot be written beside the "
                      "drawing.\n\nWrite it to the working folder\n" + dir + "\nor choose a folder?");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Converted 1 part with 1 contour into the job\n" + dir + "/plate.jb\n\nThe folder " + dir +
                         "/library cannot be written.\nThe job was written to the working folder " + dir +
                         " instead.");
  EXPECT_EQ(label(d.box_dxf_job), dir + "/plate.jb");
  EXPECT_EQ(d.jb_name, dir + "/plate.jb");
  EXPECT_TRUE(readfile(d.jb_name).loaded);
  EXPECT_TRUE(starts.empty());

  // A folder the user picks.
  asked.clear();
  told.clear();
  answer = 1;
  folder_pick = dir + "/mine";
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], dir);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Converted 1 part with 1 contour into the job\n" + dir + "/mine/plate.jb");
  EXPECT_EQ(d.jb_name, dir + "/mine/plate.jb");

  // The chooser cancelled: nothing is converted, nothing said.
  told.clear();
  folder_pick = "";
  testutil::write_file("mine/plate.jb", "TAVRO\n");
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(textfile::read_whole("mine/plate.jb"), "TAVRO\n");

  // Cancel (Escape) writes nothing and opens no chooser.
  told.clear();
  asked.clear();
  starts.clear();
  answer = -1;
  testutil::write_file("plate.jb", "TAVRO\n");
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(textfile::read_whole("mine/plate.jb"), "TAVRO\n");
  EXPECT_EQ(textfile::read_whole("plate.jb"), "TAVRO\n");
  answer = 1;

  // A folder of the installed system is refused, with the reason.
  folder_pick = "/usr/share";
  CWinConvert::btn_DXF2JB_cb(nullptr, &d);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The job cannot go to the folder chosen. The folder /usr/share belongs to the installed "
                     "system (a folder of its programs and packages).");
  EXPECT_EQ(d.jb_name, "");
  EXPECT_FALSE(platform::file_exists(dir + "/library/plate.jb"));
  chmod("library", 0755);
}

// A 120 x 80 mm bracket whose header declares its unit, checked in a
// millimetre job: declared millimetres need no scaling and are not taken
// for inches; declared inches are proposed for scaling, scaling being the
// default answer.  The size as read is shown below the tabs.
TEST_F(ConvertDialog, DxfUnitCheckGoesByTheDeclaredUnit) {
  TABLE_im = 1;
  setoptions2();
  const std::string body = dxf_squares({{0, 0, 120, 80}});
  const std::string header = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n";
  d.show();
  pick = dir + "/bracket.dxf";
  testutil::write_file("bracket.dxf", header + "4\n0\nENDSEC\n" + body);
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);
  answer = 1;
  CWinConvert::btn_checkDXFunit_cb(nullptr, &d);
  EXPECT_TRUE(asked.empty()) << asked[0];
  EXPECT_EQ(label(d.box_unitB), "Declared in millimetres, as the job");
  EXPECT_EQ(std::string(d.inp_scale->value()), "1.00000");
  const std::string size_as_read =
      "Size as read: 120 x 80 millimetres ($INSUNITS 4) = 120 x 80 mm = 4.72441 x 3.14961 in";
  EXPECT_EQ(label(d.box_bmp_size), size_as_read);
  // The line is the DXF tab's: the SVG tab shows none, the BMP tab that of
  // its bitmap; back on the DXF tab it shows again.
  ASSERT_TRUE(svgtest::write_bmp("logo.bmp", svgtest::square_with_hole(60, 40, 10, 5, 30, 10)));
  front(d.grp_svg);
  EXPECT_EQ(label(d.box_bmp_size), "");
  front(d.grp_bmp);
  EXPECT_EQ(label(d.box_bmp_size), "");
  pick = dir + "/logo.bmp";
  CWinConvert::btn_chooseBMP_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_bmp_size).rfind(L(190), 0), 0u) << label(d.box_bmp_size);
  front(d.grp_svg);
  EXPECT_EQ(label(d.box_bmp_size), "");
  front(d.grp_dxf);
  EXPECT_EQ(label(d.box_bmp_size), size_as_read);
  // Another drawing chosen: no size until it is checked.
  pick = dir + "/bracket.dxf";
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_bmp_size), "");
  CWinConvert::btn_checkDXFunit_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_bmp_size), size_as_read);

  testutil::write_file("bracket.dxf", header + "1\n0\nENDSEC\n" + body);
  CWinConvert::btn_checkDXFunit_cb(nullptr, &d);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("declares its unit as inches"), std::string::npos) << asked[0];
  EXPECT_EQ(scale_defaults, std::vector<bool>{true});
  EXPECT_EQ(scale_buttons[0], L(144));
  EXPECT_EQ(label(d.box_unitB), "Declared in inches");
  EXPECT_EQ(std::string(d.inp_scale->value()), "25.40000");
}

// A file that holds no drawing to read is named as such by Check units and
// by Convert, and its unit is never asked about: random bytes named .dxf
// (carriage returns among them), a binary DXF that declares millimetres, a
// text DXF without an ENTITIES section, and lines ending in a carriage
// return alone.  Open before any conversion stays and says why.
TEST_F(ConvertDialog, FileThatIsNoDrawingIsNamedBeforeAnyUnitQuestion) {
  std::string noise = testutil::random_bytes(2024, 2000);
  noise[5] = '\r';
  const std::string header = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
  const struct {
    const char* name;
    std::string bytes;
    const char* said;
  } cases[] = {
      {"noise.dxf", noise, "it is not a text file"},
      {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a") + std::string(1, '\0') + "\x09\x00$INSUNITS\x00\x46\x04",
       "binary DXF"},
      {"noentities.dxf", header + "0\nEOF\n", "no ENTITIES section"},
      {"mac.dxf", "0\rSECTION\r2\rENTITIES\r0\rLINE\r10\r0\r20\r0\r11\r5\r21\r0\r0\rENDSEC\r0\rEOF\r",
       "carriage return alone"},
  };
  d.show();
  told.clear();
  CWinConvert::btn_open_cb(nullptr, &d);
  EXPECT_TRUE(d.shown());
  EXPECT_FALSE(d.result);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Nothing to open yet: no drawing was converted. Choose a drawing and press \"" + L(155) +
                         "\" (or \"" + L(157) + "\" on the SVG tab, \"" + L(159) + "\" then \"" + L(160) +
                         "\" on the BMP tab); \"" + L(161) + "\" then puts the job on the sheet.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::write_file(c.name, c.bytes);
    pick = dir + "/" + c.name;
    CWinConvert::btn_chooseDXF_cb(nullptr, &d);
    told.clear();
    asked.clear();
    answer = 1;
    CWinConvert::btn_checkDXFunit_cb(nullptr, &d);
    EXPECT_TRUE(asked.empty()) << asked[0];
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.said), std::string::npos) << told[0];
    EXPECT_EQ(told[0].find("Macintosh") != std::string::npos, std::string(c.name) == "mac.dxf") << told[0];
    EXPECT_EQ(std::string(d.inp_scale->value()), "1.00");
    EXPECT_EQ(label(d.box_bmp_size), "");
    told.clear();
    CWinConvert::btn_DXF2JB_cb(nullptr, &d);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.said), std::string::npos) << told[0];
    EXPECT_EQ(d.jb_name, "");
  }
  // The same bytes named .svg.
  testutil::write_file("noise.svg", noise);
  pick = dir + "/noise.svg";
  CWinConvert::btn_chooseSVG_cb(nullptr, &d);
  told.clear();
  CWinConvert::btn_SVG_TO_JB_cb(nullptr, &d);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The SVG file could not be read: it is not a text file (it holds zero bytes or other control "
                     "bytes no text holds), so it is no SVG drawing");
}

// The where-to-write question as the user sees it: Escape is the answer
// that changes nothing, Return writes to the proposed folder.
TEST_F(ConvertDialog, WhereToWriteQuestionEscapeChangesNothing) {
  CWinConvert fresh;
  static int key;
  for (const auto& [k, expected] : {std::pair<int, int>{FL_Escape, -1}, {FL_Enter, 0}}) {
    key = k;
    Fl::add_timeout(0.3, [](void*) {
      if (Fl_Window* m = Fl::modal()) press_key(m, key);
    });
    EXPECT_EQ(fresh.ask_where("Write it to the working folder\n/tmp\nor choose a folder?"), expected) << k;
  }
}

// A path longer than its box shows its end, the file's name and extension,
// cut at the front; a short one stays in the middle; the box keeps the
// whole path.
TEST_F(ConvertDialog, LongPathShowsItsFileNameWhole) {
  const std::string folder = dir + "/a_folder_with_a_rather_long_name/and_another_one_inside_it/drawings";
  ASSERT_TRUE(platform::make_dirs(folder));
  const std::string path = folder + "/Bathroom-basin-V.dxf";
  testutil::write_file(path, dxf_squares({{0, 0, 40, 20}}));
  d.show();
  pick = path;
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);
  EXPECT_EQ(label(d.box_dxf_path), path);
  EXPECT_EQ(d.box_dxf_path->align() & (FL_ALIGN_LEFT | FL_ALIGN_RIGHT), FL_ALIGN_RIGHT);
  EXPECT_TRUE(d.box_dxf_path->align() & FL_ALIGN_CLIP);
  testutil::write_file("b.dxf", dxf_squares({{0, 0, 40, 20}}));
  pick = "b.dxf";
  CWinConvert::btn_chooseDXF_cb(nullptr, &d);
  EXPECT_EQ(d.box_dxf_path->align() & (FL_ALIGN_LEFT | FL_ALIGN_RIGHT), 0);
}
