// The intermediate-code window on a private virtual X server: opened from
// the main window without waiting, its layout, generation into the code
// list and the preview's view, conversion into the G-code list, saving,
// the inputs, the preview's mouse, and a fresh window after closing.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Round_Button.H>

#include "colors.h"
#include "cutparams.h"
#include "gcode_check.h"
#include "gcode_window_fixtures.h"
#include "gcodeline.h"
#include "gcodewin.h"
#include "numtext.h"
#include "textfile.h"
#include "globals.h"
#include "icons.h"
#include "kerfsource.h"
#include "lang.h"
#include "mainwindow.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "ui_support.h"
#include "zeb_fixtures.h"
#include "zebcanvas.h"
#include "zebcode.h"
#include "zebpreview.h"
#include "zebwin.h"
#include "readable.h"

namespace {

constexpr int SW = 1600, SH = 1000;

class ZebWindow : public ::testing::Test {
 protected:
  static CMainWindow* main;
  static void SetUpTestSuite() {
    if (!own_x_server(SW, SH)) return;
    load_shipped_settings();
    reset_view_state();
    main = new CMainWindow();
    main->show();
    Fl::flush();
  }
  static void TearDownTestSuite() {
    winZEB.hide();
    delete main;
    main = nullptr;
  }
  void SetUp() override {
    if (!main) GTEST_SKIP() << "no virtual X server";
    testutil::copy_shipped_data();
    platform::make_dirs("jobs");
    gFULLFILENAME = platform::current_dir() + "/jobs/part.jb";
    g_param_filename = PARAMETER_FILE;
    // Values the user typed: the window cuts with them and does not take
    // the parameter file's when it opens.
    gOFF = 1;
    gDIST = 2;
    kerfsource::note_typed();
    drw = zebfix::job_of({{zebfix::square_hole(), zebfix::outside_circle()}});
  }
  void TearDown() override { winZEB.hide(); }
};
CMainWindow* ZebWindow::main = nullptr;

void expect_box(const Fl_Widget* w, int x, int y, int ww, int hh, const char* name) {
  ASSERT_NE(w, nullptr) << name;
  EXPECT_EQ(w->x(), x) << name;
  EXPECT_EQ(w->y(), y) << name;
  EXPECT_EQ(w->w(), ww) << name;
  EXPECT_EQ(w->h(), hh) << name;
}

std::string label(const Fl_Widget* w) { return w->label() ? w->label() : ""; }

}  // namespace

TEST_F(ZebWindow, MainWindowButtonShowsItWithoutWaiting) {
  ASSERT_TRUE(main->btn_GCODE2->active());
  main->btn_GCODE2->do_callback();  // returns at once: no wait loop
  ASSERT_TRUE(winZEB.shown());
  EXPECT_EQ(Fl::modal(), nullptr);
  EXPECT_FALSE(winZEB.window->modal());
  // The window takes the program's parameter file, as the G-code window
  // does, so that the templates receive its values.
  EXPECT_EQ(winZEB.param_file, PARAMETER_FILE);
}

TEST_F(ZebWindow, LayoutOfAFreshWindow) {
  winZEB.show();
  const int W = SW - 100, H = SH - 100;
  expect_box(winZEB.window, (SW - W) / 2, (SH - H) / 2, W, H, "window");
  EXPECT_EQ(label(winZEB.window), L(310) + PARAMETER_FILE + L(311) + "plasma_mm");
  EXPECT_EQ(winZEB.head, "gcodedefinition/plasma_mm/head.txt");
  EXPECT_EQ(winZEB.foot, "gcodedefinition/plasma_mm/foot.txt");
  expect_box(winZEB.canvas, 240, 130, W - 590, H - 140, "preview");
  EXPECT_EQ(winZEB.window->resizable(), winZEB.canvas);
  expect_box(winZEB.brw_code, 10, 10, 220, H - 70, "code list");
  expect_box(winZEB.brw_gcode, W - 330, 130, 320, H - 190, "G-code list");
  EXPECT_EQ(winZEB.brw_code->textsize(), 18);
  EXPECT_EQ(winZEB.brw_code->textfont(), FL_COURIER);
  EXPECT_EQ(brwZEBcode1, winZEB.brw_code);
  EXPECT_EQ(brwGcode1, winZEB.brw_gcode);
  struct B {
    Fl_Widget* w;
    int x, y, ww, hh;
    std::string text;
  } boxes[] = {
      {winZEB.btn_savecode, 10, H - 50, 100, 40, L(314)},   {winZEB.btn_close1, 120, H - 50, 100, 40, L(315)},
      {winZEB.btn_convert, W - 330, H - 50, 60, 40, ""},     {winZEB.btn_savegcode, W - 230, H - 50, 100, 40, L(314)},
      {winZEB.btn_close2, W - 110, H - 50, 100, 40, L(315)}, {winZEB.grp_leadin, 240, 20, 200, 100, L(319)},
      {winZEB.rb_in_line, 250, 30, 180, 20, L(320)},         {winZEB.rb_in_none, 250, 90, 180, 20, L(322)},
      {winZEB.grp_leadout, 450, 20, 200, 100, L(323)},       {winZEB.rb_out_arc, 460, 60, 180, 20, L(325)},
      {winZEB.btn_open_param, 660, 20, 200, 100, L(312)},    {winZEB.grp_offset, 870, 20, 200, 100, L(316)},
      {winZEB.inp_off, 995, 26, 70, 20, L(317)},             {winZEB.inp_dist, 995, 50, 70, 20, L(318)},
      {winZEB.btn_generate, 1080, 20, 200, 100, L(313)},
  };
  for (const B& b : boxes) {
    expect_box(b.w, b.x, b.y, b.ww, b.hh, b.text.c_str());
    EXPECT_EQ(label(b.w), b.text);
  }
  // Each icon as drawn on its button (outlined where it would not stand out).
  EXPECT_EQ(winZEB.btn_convert->image(), outlined_icon(gcode_pixmap, ground_of(winZEB.btn_convert)));
  EXPECT_EQ(winZEB.btn_generate->image(), outlined_icon(gcode_pixmap, ground_of(winZEB.btn_generate)));
  EXPECT_EQ(winZEB.btn_open_param->image(), outlined_icon(material_pixmap, ground_of(winZEB.btn_open_param)));
  // The two buttons with the G-code icon tell what each makes: Generate the
  // intermediate code, the one below the G-code list the G-code.
  ASSERT_NE(winZEB.btn_generate->tooltip(), nullptr);
  ASSERT_NE(winZEB.btn_convert->tooltip(), nullptr);
  EXPECT_NE(std::string(winZEB.btn_generate->tooltip()).find("intermediate code"), std::string::npos);
  EXPECT_EQ(std::string(winZEB.btn_convert->tooltip()).rfind("Convert the intermediate code", 0), 0u);
  EXPECT_NE(std::string(winZEB.btn_convert->tooltip()).find("into G-code"), std::string::npos);
  EXPECT_EQ(winZEB.rb_in_line->parent(), winZEB.grp_leadin);
  EXPECT_EQ(winZEB.inp_off->parent(), winZEB.grp_offset);
  EXPECT_EQ(winZEB.lead_in_word(), "LINE");
  EXPECT_EQ(winZEB.lead_out_word(), "LINE");
  EXPECT_STREQ(winZEB.inp_off->value(), "1.000");
  EXPECT_STREQ(winZEB.inp_dist->value(), "2.000");
  EXPECT_EQ(winZEB.brw_code->size(), 0);
  EXPECT_EQ(winZEB.brw_gcode->size(), 0);
}

// An offset or lead distance outside its range is not taken, and
// generating refuses it with a message: no file with 300-digit numbers.
TEST_F(ZebWindow, OffsetAndLeadDistanceOutsideTheirRangesAreRefused) {
  static std::vector<std::string> told;
  told.clear();
  auto keep = CgZEB::report;
  CgZEB::report = [](const std::string& t) { told.push_back(t); };
  winZEB.show();
  TABLE_im = 1;
  struct Case {
    Fl_Input* field;
    const char* text;
    const char* message;
  } cases[] = {
      {winZEB.inp_off, "1e300", "The kerf offset must be a number from 0 to 25.4 mm."},
      {winZEB.inp_off, "-1", "The kerf offset must be a number from 0 to 25.4 mm."},
      {winZEB.inp_dist, "1e300", "The lead distance must be a number from 0 to 50.8 mm."},
  };
  for (const Case& c : cases) {
    told.clear();
    winZEB.inp_off->value("1");
    winZEB.inp_dist->value("2");
    c.field->value(c.text);
    c.field->do_callback();
    EXPECT_DOUBLE_EQ(gOFF, 1) << c.text;
    EXPECT_DOUBLE_EQ(gDIST, 2) << c.text;
    winZEB.generate();
    EXPECT_EQ(told, std::vector<std::string>{c.message}) << c.text;
    EXPECT_EQ(winZEB.brw_code->size(), 0) << c.text;
  }
  // The lead-in and lead-out choices read on the window in either theme.
  for (Fl_Round_Button* b : {winZEB.rb_in_line, winZEB.rb_in_arc, winZEB.rb_in_none, winZEB.rb_out_line,
                             winZEB.rb_out_arc, winZEB.rb_out_none})
    EXPECT_GE(contrast_ratio(b->labelcolor(), winZEB.window->color()), READABLE_CONTRAST) << b->label();
  told.clear();
  winZEB.inp_dist->value("2");
  winZEB.inp_off->value("1.5");
  winZEB.inp_off->do_callback();
  EXPECT_DOUBLE_EQ(gOFF, 1.5);
  winZEB.generate();
  EXPECT_TRUE(told.empty());
  EXPECT_GT(winZEB.brw_code->size(), 0);
  CgZEB::report = keep;
}

TEST_F(ZebWindow, GenerateConvertSaveAndReopen) {
  winZEB.show();
  Fl::check();
  // Convert before any generation: the G-code list stays empty.
  winZEB.convert();
  EXPECT_EQ(winZEB.brw_gcode->size(), 0);

  winZEB.rb_in_arc->setonly();
  winZEB.rb_out_none->setonly();
  EXPECT_EQ(winZEB.lead_in_word(), "ARC");
  EXPECT_EQ(winZEB.lead_out_word(), "NONE");
  winZEB.generate();
  EXPECT_TRUE(platform::file_exists(gFULLFILENAME));  // the job was saved first
  std::vector<std::string> code = CgZEB::lines_of(winZEB.brw_code);
  EXPECT_EQ(code, zeb_generate(drw, "ARC", "NONE", PARAMETER_FILE));
  EXPECT_EQ(code.front().substr(0, 10), "?|TABLE|MM");
  EXPECT_EQ(code.back(), "FOOT|");
  // The preview is fitted to the table.
  EXPECT_DOUBLE_EQ(ZEB_xc, TABLE_w / 2);
  EXPECT_DOUBLE_EQ(ZEB_yc, TABLE_h / 2);
  EXPECT_DOUBLE_EQ(ZEB_left, TABLE_w / 2 * 1.03);
  Fl::check();

  winZEB.convert();
  std::vector<std::string> rows = CgZEB::lines_of(winZEB.brw_gcode);
  ASSERT_GT(rows.size(), 20u);
  EXPECT_EQ(rows[0], "N00005 (plasma cutting table, millimetres)");
  EXPECT_EQ(rows[6], "N00035 G00 X3.0000 Y3.0000");
  std::string scratch = testutil::read_file(ZEB_SCRATCH_FILE);
  EXPECT_EQ(scratch.substr(0, 36), "(plasma cutting table, millimetres)\n");
  winZEB.convert();
  EXPECT_EQ(CgZEB::lines_of(winZEB.brw_gcode), rows);

  // Saving: every line and a line end, empty lines included.
  EXPECT_EQ(CgZEB::default_name("C:/vedova/noname.jb", "CUT"), "noname.CUT");
  EXPECT_EQ(CgZEB::default_name(gFULLFILENAME, "nc"), "part.nc");
  EXPECT_EQ(CgZEB::default_name("", "nc"), "noname.nc");
  EXPECT_EQ(CgZEB::save_lines("jobs/part.CUT", code), "");
  std::string saved;
  for (const std::string& l : code) saved += l + "\n";
  EXPECT_EQ(testutil::read_file("jobs/part.CUT"), saved);
  // The G-code list as Save writes it: an interpreter reads it as it is.
  EXPECT_EQ(CgZEB::save_lines("jobs/part.nc", rows), "");
  std::string log;
  const int rc = gcodecheck::run_interpreter("jobs/part.nc", log);
  if (rc == -1) {
    EXPECT_EQ(std::getenv("CI"), nullptr) << "rs274 interpreter missing";
  } else {
    EXPECT_EQ(rc, 0) << log;
  }
  EXPECT_NE(CgZEB::save_lines("no/such/folder/part.nc", rows), "");
  EXPECT_FALSE(platform::file_exists("no/such/folder/part.nc"));

  // A second show while open only raises the window.
  Fl_Double_Window* w = winZEB.window;
  winZEB.show();
  EXPECT_EQ(winZEB.window, w);
  EXPECT_EQ(winZEB.brw_code->size(), static_cast<int>(code.size()));

  // Closing destroys the lists; the next show starts empty, LINE radios on.
  winZEB.param_file = "kept.dat";
  winZEB.btn_close2->do_callback();
  EXPECT_EQ(winZEB.window, nullptr);
  EXPECT_EQ(brwZEBcode1, nullptr);
  winZEB.show();
  EXPECT_EQ(winZEB.brw_code->size(), 0);
  EXPECT_EQ(winZEB.lead_in_word(), "LINE");
  EXPECT_EQ(winZEB.lead_out_word(), "LINE");
  EXPECT_EQ(winZEB.param_file, "kept.dat");
  EXPECT_DOUBLE_EQ(ZEB_left, TABLE_w / 2 * 1.03);  // the view is kept too
}

TEST_F(ZebWindow, InputsAndParameterValues) {
  winZEB.show();
  struct Typed {
    const char* text;
    double off;
  } typed[] = {{"1.25", 1.25}, {"-", 1.25}, {"", 1.25}, {".", 1.25}, {"-0.5", 1.25},  // no negative offset
               {"2e", 1.25}, {"0x2", 1.25}, {"2", 2}};  // the whole text must be the number
  for (const Typed& t : typed) {
    winZEB.inp_off->value(t.text);
    winZEB.inp_off->do_callback();
    EXPECT_DOUBLE_EQ(gOFF, t.off) << t.text;
  }
  winZEB.inp_dist->value("4.5");
  winZEB.inp_dist->do_callback();
  EXPECT_DOUBLE_EQ(gDIST, 4.5);

  testutil::write_file("p.dat", "GOFF, 0.8 \nGDIST,abc\nFEEDRATE,2500\n");
  winZEB.read_kerf_values("p.dat");
  EXPECT_DOUBLE_EQ(gOFF, 0.8);
  EXPECT_STREQ(winZEB.inp_off->value(), "0.800");
  EXPECT_DOUBLE_EQ(gDIST, 4.5);  // not a number: kept
  EXPECT_STREQ(winZEB.inp_dist->value(), "4.500");
}

// Without a value for a template word the conversion refuses and names the
// word; with the program's parameter file every word gets its value.  The
// values a window takes show in the main window's fields, and the window
// names where they came from.
TEST_F(ZebWindow, TemplateWordsGetValuesOrAreRefused) {
  winZEB.param_file.clear();
  winZEB.show();
  EXPECT_EQ(winZEB.param_file, PARAMETER_FILE);
  EXPECT_EQ(label(winZEB.box_source), kerfsource::TYPED);
  EXPECT_EQ(winZEB.generate(), "");
  EXPECT_EQ(winZEB.convert(), "");
  const std::vector<std::string> rows = CgZEB::lines_of(winZEB.brw_gcode);
  ASSERT_GT(rows.size(), 10u);
  bool clearance = false;
  for (const std::string& r : rows) {
    EXPECT_EQ(unreplaced_parameter(r), "") << r;
    if (r.find("G00 Z 10") != std::string::npos) clearance = true;
  }
  EXPECT_TRUE(clearance);

  // Generate refuses what Convert would refuse, in Convert's words, and
  // leaves the code list empty; Convert refuses the same code alike.
  auto refused_alike = [](const std::string& word) {
    const std::string said = winZEB.generate();
    EXPECT_NE(said.find(word), std::string::npos) << said;
    EXPECT_EQ(winZEB.brw_code->size(), 0);
    for (const std::string& l : zeb_generate(drw, "LINE", "LINE", winZEB.param_file))
      winZEB.brw_code->add(l.c_str());
    EXPECT_EQ(winZEB.convert(), said);
    EXPECT_EQ(winZEB.brw_gcode->size(), 0);
  };
  testutil::write_file("few.dat", "GOFF,0.6\nGDIST,3\nFEEDRATE,2500\n");
  winZEB.param_file = "few.dat";
  refused_alike("RAPIDCLEARANCE");  // the head's row comes first

  // A foot word that is no parameter name is refused by name, before the
  // scratch copy is written.
  winZEB.param_file = PARAMETER_FILE;
  testutil::write_file(winZEB.foot, "G00 Z SAFEZ\n" + readwholefile(winZEB.foot));
  platform::remove_file(ZEB_SCRATCH_FILE);
  refused_alike("\"SAFEZ\"");
  EXPECT_FALSE(platform::file_exists(ZEB_SCRATCH_FILE));

  // The parameters button's reading: the main window's fields follow.
  main->inp_off->value("1.200");
  main->inp_dist->value("5.000");
  EXPECT_EQ(winZEB.read_kerf_values("few.dat"), "");
  EXPECT_DOUBLE_EQ(gOFF, 0.6);
  EXPECT_STREQ(main->inp_off->value(), "0.600");
  EXPECT_STREQ(main->inp_dist->value(), "3.000");
  EXPECT_EQ(label(winZEB.box_source), "From few.dat (mm)");

  // An inch job takes the millimetre file's values converted.
  TABLE_im = 0;
  EXPECT_EQ(winZEB.read_kerf_values("few.dat"), "");
  EXPECT_DOUBLE_EQ(gOFF, 0.0236);
  EXPECT_EQ(label(winZEB.box_source), "From few.dat (mm, converted)");
  testutil::write_file("odd.dat", "GOFF,0.6\nTORCHLIFT,2\n");
  EXPECT_NE(winZEB.read_kerf_values("odd.dat").find("TORCHLIFT"), std::string::npos);
  EXPECT_DOUBLE_EQ(gOFF, 0.0236);
  winZEB.param_file = "odd.dat";
  EXPECT_NE(winZEB.generate().find("TORCHLIFT"), std::string::npos);
  EXPECT_EQ(winZEB.brw_code->size(), 0);
  TABLE_im = 1;
  winZEB.param_file = PARAMETER_FILE;
}

TEST_F(ZebWindow, PreviewWheelAndRightButton) {
  winZEB.show();
  winZEB.generate();
  Fl::check();
  ZEBCanvas* c = winZEB.canvas;
  const double half = ZEB_left;
  Fl::e_dy = 1;
  EXPECT_EQ(c->handle(FL_MOUSEWHEEL), 1);
  EXPECT_NEAR(ZEB_left, half * 1.05, 1e-9);
  Fl::e_dy = -1;
  c->handle(FL_MOUSEWHEEL);
  EXPECT_NEAR(ZEB_left, half, 1e-9);
  Fl::e_dy = 0;
  c->handle(FL_MOUSEWHEEL);
  EXPECT_NEAR(ZEB_left, half, 1e-9);

  const double xc = ZEB_xc, yc = ZEB_yc;
  for (int button : {FL_LEFT_MOUSE, FL_MIDDLE_MOUSE, FL_RIGHT_MOUSE}) {
    ZEBKALKSCALE(xc, yc, half);
    Fl::e_keysym = FL_Button + button;
    Fl::e_x = c->x() + 100;
    Fl::e_y = c->y() + 100;
    EXPECT_EQ(c->handle(FL_PUSH), 1);
    const double jx = ZEBUNSCALEX(Fl::e_x), jy = ZEBUNSCALEY(Fl::e_y);
    Fl::e_x += 40;
    Fl::e_y += 30;
    EXPECT_EQ(c->handle(FL_DRAG), 1);
    EXPECT_EQ(c->handle(FL_RELEASE), 1);
    if (button == FL_RIGHT_MOUSE) {
      EXPECT_NEAR(ZEBUNSCALEX(Fl::e_x), jx, 1e-6);
      EXPECT_NEAR(ZEBUNSCALEY(Fl::e_y), jy, 1e-6);
    } else {
      EXPECT_DOUBLE_EQ(ZEB_xc, xc) << button;
      EXPECT_DOUBLE_EQ(ZEB_yc, yc) << button;
    }
  }
  EXPECT_EQ(c->handle(FL_ENTER), 1);
  Fl::check();
}

namespace {

// A rectangle x..x+w, y..y+h cut on `side`, clockwise from its lower left
// corner; its lead point in the middle of edge `lead` (0 left, 1 top,
// 2 right, 3 bottom).
polyline rectangle(const std::string& side, double x, double y, double w, double h, unsigned lead) {
  auto n = [](double v) { return numtext::f6(v); };
  const double px[] = {x, x, x + w, x + w}, py[] = {y, y + h, y + h, y};
  std::vector<std::string> ents;
  for (int i = 0; i < 4; ++i)
    ents.push_back(n(px[i]) + " " + n(py[i]) + " 0 " + n(px[(i + 1) % 4]) + " " + n(py[(i + 1) % 4]) + " 0 D");
  return zebfix::contour(side, ents, lead, (px[lead] + px[(lead + 1) % 4]) / 2, (py[lead] + py[(lead + 1) % 4]) / 2);
}

// A closed outline through the points, clockwise, its lead in the middle of
// its first edge.
polyline outline(const std::vector<std::pair<double, double>>& pts) {
  auto n = [](double v) { return numtext::f6(v); };
  std::vector<std::string> ents;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    ents.push_back(n(a.first) + " " + n(a.second) + " 0 " + n(b.first) + " " + n(b.second) + " 0 D");
  }
  return zebfix::contour("OUTSIDE", ents, 0, (pts[0].first + pts[1].first) / 2, (pts[0].second + pts[1].second) / 2);
}

// The pierce points of a G-code text, as written: "X.. Y.." of its rapid
// moves in the plane, without their comments.
std::vector<std::string> pierce_points(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& r : rows) {
    const std::size_t g = r.find("G00 X");
    if (g != std::string::npos) out.push_back(r.substr(g + 4, r.find('(', g) - g - 4));  // comment left out
  }
  return out;
}

}  // namespace

// Faulty jobs through both program windows, in millimetres and inches: a
// part off the sheet, overlapping plates, a slot narrower than the tool, a
// lead near a neighbour.  The intermediate-code window says at Generate,
// and again at Convert, what the G-code window says at Generate, word for
// word; both programs pierce at the same points, and the interpreter reads
// both.
TEST_F(ZebWindow, BothProgramWindowsNameTheSameContours) {
  struct Fixture {
    const char* what;
    std::vector<std::vector<polyline>> parts;  // in millimetres
    const char* says;                          // a piece of the notice
  };
  const std::vector<Fixture> fixtures = {
      {"a part off the sheet", {{rectangle("OUTSIDE", 10, 10, 100, 60, 0)}, {rectangle("OUTSIDE", 5000, 2500, 100, 60, 0)}},
       "part(s) lie outside the"},
      {"overlapping plates", {{rectangle("OUTSIDE", 10, 10, 100, 100, 0)}, {rectangle("OUTSIDE", 80, 10, 100, 100, 0)}},
       "cut closer than the kerf offset to another part"},
      {"a slot narrower than the tool",
       {{outline({{10, 10}, {10, 60}, {60, 60}, {60, 30}, {61, 30}, {61, 60}, {110, 60}, {110, 10}})}},
       "narrower than the tool"},
      {"a lead near a neighbour", {{rectangle("OUTSIDE", 10, 10, 50, 50, 2)}, {rectangle("OUTSIDE", 62.5, 10, 50, 50, 0)}},
       "pierce point or lead closer than the kerf offset to another part"},
  };
  const int unit = TABLE_im;
  for (int im : {1, 0}) {
    TABLE_im = im;
    setoptions2();
    const std::string machine = im ? "plasma_mm" : "plasma_inch";
    ASSERT_TRUE(textfile::write_whole("gcodedefinition/machine.txt", machine + "\n"));
    const double k = im ? 1 : 1 / 25.4;
    for (const Fixture& f : fixtures) {
      SCOPED_TRACE(std::string(f.what) + (im ? " (mm)" : " (inch)"));
      std::vector<std::vector<polyline>> parts = f.parts;
      for (auto& pa : parts)
        for (polyline& pl : pa) {
          for (entity& e : pl.entities) e = entity(numtext::f6(e.x1 * k) + " " + numtext::f6(e.y1 * k) + " 0 " +
                                                   numtext::f6(e.x2 * k) + " " + numtext::f6(e.y2 * k) + " 0 D");
          pl.lead_x *= k;
          pl.lead_y *= k;
        }
      drw = zebfix::job_of(parts);
      gOFF = im ? 1 : 0.04;
      gDIST = im ? 2 : 0.08;
      winZEB.hide();
      winZEB.param_file = PARAMETER_FILE;
      winZEB.show();
      Fl::check();
      ASSERT_EQ(winZEB.machine, machine);
      const std::string said = winZEB.generate();
      EXPECT_NE(said.find(f.says), std::string::npos) << said;
      const std::string converted = winZEB.convert();
      EXPECT_EQ(converted, said);
      const std::vector<std::string> zeb_rows = CgZEB::lines_of(winZEB.brw_gcode);
      ASSERT_FALSE(zeb_rows.empty());

      CWinGCode g = gcodewindow::for_machine(machine);
      EXPECT_EQ(g.generate(), said);
      std::vector<std::string> rows;
      for (const gcodeline& r : gcode_file) rows.push_back(r.text);
      EXPECT_EQ(pierce_points(zeb_rows), pierce_points(rows));

      // As the window's Save writes it.
      ASSERT_EQ(CgZEB::save_lines("converted.nc", zeb_rows), "");
      ASSERT_EQ(g.write_program("program.nc"), "");
      for (const char* file : {"converted.nc", "program.nc"}) {
        std::string log;
        const int rc = gcodecheck::run_interpreter(file, log);
        if (rc != -1) { EXPECT_EQ(rc, 0) << file << "\n" << log; }
      }
    }
  }
  TABLE_im = unit;
  setoptions2();
}
