// The text tool's cut against the glyph as the font draws it: a large "O"
// rendered by hb-view, added to the job as the holes of a plate, has every
// chord within the chord deviation of the true curve of its outline, in
// millimetre and inch jobs.  The true curve is the renderer's own Bezier
// segments, read here from its SVG output and evaluated at fine steps.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "drawing.h"
#include "fontwin.h"
#include "globals.h"
#include "glyphclip.h"
#include "glyphreader.h"
#include "lang.h"
#include "platform.h"
#include "settings.h"
#include "test_display.h"
#include "testutil.h"
#include "tolerances.h"

namespace {

const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Pt {
  double x, y;
};

// The text between the quotes after the first `attr` of the line.
std::string quoted(const std::string& line, const std::string& attr) {
  const std::size_t a = line.find(attr);
  if (a == std::string::npos) return "";
  const std::size_t q1 = line.find('"', a + attr.size());
  const std::size_t q2 = line.find('"', q1 + 1);
  return line.substr(q1 + 1, q2 - q1 - 1);
}

// The outline of the one glyph of the renderer's SVG file as dense
// polylines, one a closed sub-path, in the renderer's units placed where
// its <use> puts it: every segment (M, L, Q and C, absolute, as the
// renderer writes them) evaluated at 1,000 steps.
std::vector<std::vector<Pt>> true_outline(const std::string& svg) {
  std::string d;
  double ux = 0, uy = 0;
  std::istringstream in(testutil::read_file(svg));
  for (std::string line; std::getline(in, line);) {
    if (line.find("<path style") != std::string::npos) d = quoted(line, "d=");
    if (line.find("<use xlink:href") != std::string::npos) {
      ux = std::stod(quoted(line, "x="));
      uy = std::stod(quoted(line, "y="));
    }
  }
  std::vector<std::vector<Pt>> out;
  std::istringstream s(d);
  std::string tok;
  Pt at{0, 0};
  auto num = [&s]() {
    double v = 0;
    s >> v;
    return v;
  };
  auto point = [&]() {
    const double x = num(), y = num();
    return Pt{x + ux, y + uy};
  };
  const int steps = 1000;
  while (s >> tok) {
    if (tok == "M") {
      at = point();
      out.push_back({at});
    } else if (tok == "L") {
      at = point();
      out.back().push_back(at);
    } else if (tok == "Q" || tok == "C") {
      Pt c[4] = {at, point(), point(), {0, 0}};
      if (tok == "C") c[3] = point();
      for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        if (tok == "Q")
          out.back().push_back({u * u * c[0].x + 2 * u * t * c[1].x + t * t * c[2].x,
                                 u * u * c[0].y + 2 * u * t * c[1].y + t * t * c[2].y});
        else
          out.back().push_back({u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x,
                                u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y});
      }
      at = out.back().back();
    }
  }
  // The last move of the renderer's path draws nothing.
  out.erase(std::remove_if(out.begin(), out.end(), [](const std::vector<Pt>& p) { return p.size() < 2; }), out.end());
  return out;
}

double to_segment(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::min(1.0, std::max(0.0, t));
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Distance from p to the nearest of the polylines.
double to_polylines(Pt p, const std::vector<std::vector<Pt>>& lines) {
  double best = HUGE_VAL;
  for (const auto& l : lines)
    for (std::size_t i = 1; i < l.size(); ++i) best = std::min(best, to_segment(p, l[i - 1], l[i]));
  return best;
}

class TextFidelity : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_display()) GTEST_SKIP() << "no X display";
    testutil::copy_shipped_data();
    gcurfolder = platform::current_dir();
    readlang();
    clipperscale = 1000;
    drw.remove_all();
    tacke.clear();
    fontdata.clear();
    winFONTS.tell = [this](const std::string& t) { told.push_back(t); };
  }
  void TearDown() override {
    winFONTS.hide();
    winFONTS.tell = nullptr;
    Fl::check();
  }
  std::vector<std::string> told;
};

}  // namespace

// The "O" the text window renders stands 9.7 job units high: 9.7 mm in a
// millimetre job, 246 mm in an inch job.  Rendered and added with a frame
// beside it, its outline and its counter are contours of the part; every
// chord of them lies within the chord deviation of the glyph's true
// outline, mapped as the text tool maps it (five font units a renderer
// unit, y up, a hundred font units a job unit, centred in the frame), and
// every point of that outline lies as near a chord.
TEST_F(TextFidelity, ChordsOfALargeLetterStayWithinTheChordDeviationOfItsCurve) {
  ASSERT_EQ(platform::run_program({"hb-view", "--version"}), 0) << "hb-view is missing (libharfbuzz-bin)";
  ASSERT_TRUE(platform::file_exists(DEJAVU)) << "fonts-dejavu-core is missing";
  for (int table_im : {1, 0}) {
    SCOPED_TRACE(table_im ? "mm" : "inch");
    TABLE_im = table_im;
    setoptions2();
    drw.remove_all();
    CWinFonts& f = winFONTS;
    f.show();
    Fl::check();
    f.inp_font->value(DEJAVU);
    f.inp_text->value("O");
    CWinFonts::btn_generate_cb(f.btn_generate, &f);
    ASSERT_TRUE(told.empty()) << told[0];
    // A square frame beside the letter.
    tacke = {{fontXR + 100, 0}, {fontXR + 900, 0}, {fontXR + 900, 800}, {fontXR + 100, 800}, {fontXR + 100, 0}};
    f.visibiliti();
    f.chk_cleanup->value(0);
    CWinFonts::btn_plus_cb(f.btn_plus, &f);
    ASSERT_EQ(drw.parts.size(), 1u);
    const part& p = drw.parts[0];
    ASSERT_EQ(p.polylines.size(), 3u);  // the frame and the two contours of the O

    // The true outline in job units: font units as the glyph reader maps
    // them, then a hundredth of those, moved to where the letter's outer
    // contour lies.  Its box is that of the segments' end points, on the
    // outline however it is flattened: the glyph's extremes are end points
    // of its segments.
    std::vector<std::vector<Pt>> curve = true_outline(hb_folder() + "/aaa.svg");
    ASSERT_EQ(curve.size(), 2u);
    double xl = HUGE_VAL, xr = -HUGE_VAL, yb = HUGE_VAL, yt = -HUGE_VAL;
    for (auto& l : curve)
      for (Pt& q : l) {
        q = {(q.x * 5 - 1000) / FONT_UNITS_PER_JOB_UNIT, ((-q.y - 100) * 5 + 1000) / FONT_UNITS_PER_JOB_UNIT};
        xl = std::min(xl, q.x), xr = std::max(xr, q.x), yb = std::min(yb, q.y), yt = std::max(yt, q.y);
      }
    double fl = HUGE_VAL, fr = -HUGE_VAL, fb = HUGE_VAL, ft = -HUGE_VAL;
    std::vector<std::vector<Pt>> chords;
    for (const polyline& pl : p.polylines) {
      if (pl.entities.size() <= 4) continue;  // the frame
      if (pl.cut_type == "OUTSIDE")
        for (const entity& e : pl.entities)
          fl = std::min(fl, e.x1), fr = std::max(fr, e.x1), fb = std::min(fb, e.y1), ft = std::max(ft, e.y1);
      chords.emplace_back();
      for (const entity& e : pl.entities) chords.back().push_back({e.x1, e.y1});
      chords.back().push_back(chords.back().front());
    }
    ASSERT_EQ(chords.size(), 2u);
    EXPECT_NEAR(yt - yb, 9.68, 0.01);
    const double sx = (fl + fr) / 2 - (xl + xr) / 2, sy = (fb + ft) / 2 - (yb + yt) / 2;
    for (auto& l : curve)
      for (Pt& q : l) q = {q.x + sx, q.y + sy};

    // The chord deviation, and the clipper's grid and the reader's three
    // decimals in font units.
    const double tol = chord_deviation(table_im) + 2e-5;
    double worst = 0, worst_back = 0;
    Pt at{0, 0};
    for (const auto& l : chords)
      for (std::size_t i = 1; i < l.size(); ++i)
        for (int j = 0; j < 8; ++j) {
          const Pt q{l[i - 1].x + (l[i].x - l[i - 1].x) * j / 8, l[i - 1].y + (l[i].y - l[i - 1].y) * j / 8};
          const double d = to_polylines(q, curve);
          if (d > worst) worst = d, at = q;
        }
    for (const auto& l : curve)
      for (std::size_t i = 0; i < l.size(); i += 40) worst_back = std::max(worst_back, to_polylines(l[i], chords));
    EXPECT_LE(worst, tol) << "at (" << at.x << ", " << at.y << ")";
    EXPECT_LE(worst_back, tol);
  }
}
