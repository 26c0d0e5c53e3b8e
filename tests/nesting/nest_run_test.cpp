// Whole nesting runs: small jobs with known results, sound handling of
// outlines that cannot be placed, and the invariants of a generated job,
// for which the faster computation must equal the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "nest_fixture.h"
#include "nest_jobgen.h"
#include "lang.h"
#include "nestrun.h"
#include "settings.h"
#include "strutil.h"

using nestfix::inch_sheet;
using nestfix::outline_part;

namespace {

NestRunOptions plain() {
  NestRunOptions o;
  o.method = NestMethod::Plain;
  return o;
}

NestRunOptions fast(unsigned threads) {
  NestRunOptions o;
  o.method = NestMethod::Fast;
  o.threads = threads;
  return o;
}

}  // namespace

// Two equal squares: the second goes on top of the first, touching it.
TEST(NestRun, SecondSquareOnTopTouching) {
  for (const NestRunOptions& opt : {plain(), fast(3)}) {
    inch_sheet(76, 24);
    drw = drawing();
    drw.append(outline_part(20, 30, 30, 40));
    drw.append(outline_part(35, 30, 45, 40));
    std::vector<double> bars;
    const NestRunReport r = NESTALL("No", [&](const WWdrw&, double bar) { bars.push_back(bar); }, opt);
    EXPECT_EQ(r.nested, 2u);
    EXPECT_EQ(r.canceled, 0u);
    EXPECT_EQ(r.off_sheet, 0u);
    EXPECT_EQ(bars, (std::vector<double>{2, 100}));
    const WWpart& a = bestwdrw.items[0];
    const WWpart& b = bestwdrw.items[1];
    EXPECT_EQ(a.status, "NESTED");
    EXPECT_EQ(b.status, "NESTED");
    EXPECT_DOUBLE_EQ(a.xmin, 0.125);
    EXPECT_DOUBLE_EQ(a.ymin, 0.125);
    EXPECT_DOUBLE_EQ(a.ymax, 10.125);
    // On top: its bottom on the first's top, at the sheet's left edge.
    EXPECT_NEAR(b.ymin, a.ymax, 1e-9);
    EXPECT_NEAR(b.xmin, 0, 1e-9);
    EXPECT_NEAR(b.xmax, 10, 1e-9);
    EXPECT_NEAR(b.ymax, 20.125, 1e-9);
    EXPECT_EQ(nestfix::overlap_area(nestfix::placed(a), nestfix::placed(b)), 0);
    EXPECT_TRUE(bestwdrw.done);
    EXPECT_TRUE(bestwdrw.candidates.empty());
    EXPECT_TRUE(bestwdrw.free_area.empty());
    EXPECT_DOUBLE_EQ(bestwdrw.xmax, a.xmax);
    EXPECT_DOUBLE_EQ(bestwdrw.nested_area, 200);
    EXPECT_DOUBLE_EQ(bestwdrw.fill,
                     200 / ((bestwdrw.xmax - bestwdrw.xmin) * (bestwdrw.ymax - bestwdrw.ymin)));
  }
}

TEST(NestRun, ClosingMessageGivesTheUsedLengthAndEveryPartNotPlaced) {
  WWdrw w;
  w.xmax = 45.5;
  // The used length in the job's unit, said in words.
  const std::string unit = gUNITlabel;
  gUNITlabel = "mm";
  const std::string m = nest_closing_message(w);
  EXPECT_EQ(m, L(493) + "XR:45.500 mm, the length of sheet used: the placed parts end at X = 45.500 mm.");
  gUNITlabel = "inch";
  w.xmax = 1234.56789;
  EXPECT_EQ(nest_closing_message(w).substr(L(493).size()),
            "XR:1234.568 inch, the length of sheet used: the placed parts end at X = 1234.568 inch.");
  gUNITlabel = unit;
  // Parts not placed: counted, then named by their number in the job with
  // the reason; placed and new items are not named.
  const char* statuses[] = {"NESTED", "CANCELED", "CANCELED", "NEW", "CANCELED"};
  const std::string reasons[] = {"", NEST_NO_ROOM, NEST_REFUSED, "", "the polygon clipping failed (x)"};
  for (int i = 0; i < 5; ++i) {
    WWpart p;
    p.index = static_cast<unsigned>(i);
    p.status = statuses[i];
    p.unplaced = reasons[i];
    w.items.push_back(p);
  }
  EXPECT_EQ(nest_closing_message(w), L(493) + nest_used_length_text(1234.56789) + "\nParts not placed on the sheet: 3\n"
                                               "Part 1 was not placed: " + NEST_NO_ROOM + ".\n"
                                               "Part 2 was not placed: " + NEST_REFUSED + ".\n"
                                               "Part 4 was not placed: the polygon clipping failed (x).\n" +
                                               NEST_UNPLACED_PARKED);
  // A long list ends with how many more.
  w.items.assign(NEST_LISTED_UNPLACED + 3, w.items[1]);
  const std::string many = nest_closing_message(w);
  EXPECT_NE(many.find("Parts not placed on the sheet: " + std::to_string(NEST_LISTED_UNPLACED + 3)), std::string::npos);
  const std::string tail = "\n... and 3 more.\n" + std::string(NEST_UNPLACED_PARKED);
  ASSERT_GT(many.size(), tail.size());
  EXPECT_EQ(many.substr(many.size() - tail.size()), tail) << many;
}

// With nothing placed there is no used length; a part told there was no
// room is told it is larger than the sheet when it is, in every
// orientation, wider or higher than the sheet.
TEST(NestRun, ClosingMessageSaysNothingWasPlacedAndWhichPartsAreLargerThanTheSheet) {
  WWdrw w;
  w.W = 100;
  w.H = 50;
  w.NESTED_RECT();
  struct Case {
    double width, height;
    bool larger;
  } cases[] = {{150, 20, true}, {20, 150, true}, {55, 55, true},   {100.5, 10, true}, {60, 40, false},
               {40, 60, false}, {100, 50, false}, {50, 100, false}, {100.0005, 50, false}};
  for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    WWpart p;
    p.index = static_cast<unsigned>(i);
    p.status = NEST_CANCELED;
    p.unplaced = NEST_NO_ROOM;
    const std::string x = double_to_string(c.width, 4), y = double_to_string(c.height, 4);
    p.outline = "0 0 0 " + y + "|0 " + y + " " + x + " " + y + "|" + x + " " + y + " " + x + " 0|" + x + " 0 0 0|";
    // Turned about a point away from the outline: only the size counts.
    p.cx = 300;
    p.cy = -70;
    EXPECT_EQ(nest_larger_than_sheet(w, p), c.larger) << c.width << " x " << c.height;
    w.items.push_back(p);
  }
  const std::string m = nest_closing_message(w);
  EXPECT_EQ(m.rfind(L(493) + "Nothing was placed on the sheet.\nParts not placed on the sheet: 9\n", 0), 0u) << m;
  EXPECT_NE(m.find("\nPart 0 was not placed: it is larger than the 100 x 50 sheet in all four orientations.\n"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("\nPart 4 was not placed: " + std::string(NEST_NO_ROOM) + ".\n"), std::string::npos) << m;
  // Other reasons stay as they are; a placed item brings the used length back.
  w.items[0].unplaced = NEST_REFUSED;
  EXPECT_EQ(nest_unplaced_reason(w, w.items[0]), NEST_REFUSED);
  w.items[6].status = NEST_NESTED;
  w.items[6].refresh_min_max();
  w.NESTED_RECT();
  EXPECT_EQ(nest_closing_message(w).rfind(L(493) + nest_used_length_text(100) + "\n", 0), 0u);
}

// The first part too long for the sheet unless turned: it is placed turned,
// on the sheet; a part that fits in no orientation stays where it waits,
// cancelled at angle 270 and named in the closing message, and the next
// largest part is placed first instead.
TEST(NestRun, FirstPartTurnsToFitOrWaits) {
  for (const NestRunOptions& opt : {plain(), fast(2)}) {
    nestgen::millimetre_sheet(1000, 3000);
    drw = drawing();
    drw.append(nestgen::rect_part(0, 0, 2000, 500));
    drw.append(nestgen::rect_part(2100, 0, 300, 200));
    nestgen::park(drw, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
    ASSERT_TRUE(PREPARE_drw_for_nestig(6, 5, 2.5));
    NestRunReport r = NESTALL("No", NestProgress(), opt);
    EXPECT_EQ(r.nested, 2u);
    EXPECT_EQ(r.canceled, 0u);
    EXPECT_EQ(r.off_sheet, 0u);
    const WWpart& bar = bestwdrw.items[0];
    EXPECT_EQ(bar.status, NEST_NESTED);
    EXPECT_TRUE(bar.angle == 90 || bar.angle == 270) << bar.angle;
    EXPECT_LE(bar.xmax, 1000 + 1e-6);
    EXPECT_LE(bar.ymax, 3000 + 1e-6);
    // The part itself lies the edge distance from the sheet's lower left
    // corner: gap / 2, or the reach of the kerf and leads in force (and a
    // clipping unit) when that is farther, as it is at 3 mm each.
    EXPECT_DOUBLE_EQ(bestwdrw.first_edge, std::max(QUATERINCH / 2, nest_tool_reach(gOFF, gDIST) + 0.01));
    EXPECT_GT(bestwdrw.first_edge, QUATERINCH / 2);
    WWpart body = bar;
    body.outline = drw.parts[0].polylines.back().broken;
    body.refresh_min_max();
    EXPECT_NEAR(body.xmin, bestwdrw.first_edge, 1e-6);
    EXPECT_NEAR(body.ymin, bestwdrw.first_edge, 1e-6);
    EXPECT_EQ(bestwdrw.items[1].status, NEST_NESTED);

    // A plate larger than the sheet whichever way it turns.
    drw = drawing();
    drw.append(nestgen::rect_part(0, 0, 3500, 1500));
    drw.append(nestgen::rect_part(3600, 0, 300, 200));
    drw.append(nestgen::rect_part(4000, 0, 200, 100));
    nestgen::park(drw, 10 * TABLE_inch, MATERIAL_h + TABLE_inch);
    ASSERT_TRUE(PREPARE_drw_for_nestig(6, 5, 2.5));
    r = NESTALL("No", NestProgress(), opt);
    EXPECT_EQ(r.nested, 2u);
    EXPECT_EQ(r.canceled, 1u);
    const WWpart& plate = bestwdrw.items[0];
    EXPECT_EQ(plate.status, NEST_CANCELED);
    EXPECT_EQ(plate.dx, 0);
    EXPECT_EQ(plate.dy, 0);
    EXPECT_EQ(plate.angle, 270);
    EXPECT_EQ(bestwdrw.items[1].status, NEST_NESTED);
    EXPECT_EQ(bestwdrw.items[2].status, NEST_NESTED);
    const std::string m = nest_closing_message(bestwdrw);
    EXPECT_NE(m.find("\nParts not placed on the sheet: 1\nPart 0 was not placed: it is larger than the 1000 x "
                     "3000 sheet less the edge distance the kerf and leads need (6.718) in all four orientations."),
              std::string::npos)
        << m;
  }
}

// A candidate that would put the item off the sheet is never applied, even
// when it is the only one; a candidate off by less than Clipper's rounding
// is.
TEST(NestRun, CandidatesOffTheSheetAreNeverApplied) {
  inch_sheet(48, 24);
  WWdrw w;
  w.W = 48;
  w.H = 24;
  w.items.push_back(nestfix::rect_item(0, 0, 10, 10, "NESTED"));
  w.items.push_back(nestfix::rect_item(0, 0, 5, 5, "SELECTED"));
  w.current = 1;
  w.NESTED_RECT();
  w.candidates.push_back(NFP{44, 0, 0, 0, 0, 0});  // 44 .. 49: 1 beyond the right edge
  w.TRY();
  EXPECT_EQ(w.items[1].status, NEST_CANCELED);
  EXPECT_EQ(w.items[1].dx, 0);
  EXPECT_EQ(w.items[1].unplaced, NEST_NO_ROOM);
  w.items[1].status = NEST_SELECTED;
  w.items[1].unplaced.clear();
  w.candidates = {NFP{44, 0, 0, 0, 0, 0}, NFP{43.0005, 19, 0, 0, 0, 0}};
  w.TRY();
  EXPECT_EQ(w.items[1].status, NEST_NESTED);
  EXPECT_EQ(w.items[1].dx, 43.0005);
  EXPECT_EQ(w.items[1].dy, 19);
}

// A run asked to stop stops after the placement it is on, and leaves the
// result of the last finished run as it was.
TEST(NestRun, AStoppedRunKeepsTheLastResult) {
  inch_sheet(76, 24);
  drw = drawing();
  for (int i = 0; i < 5; ++i) drw.append(outline_part(20 * i, 30, 20 * i + 10, 40));
  bestwdrw = WWdrw();
  bestwdrw.xmax = 7;
  NestRunOptions opt = fast(2);
  int asked = 0;
  opt.stop = [&] { return ++asked == 2; };
  const NestRunReport r = NESTALL("No", NestProgress(), opt);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(bestwdrw.xmax, 7);
  EXPECT_TRUE(bestwdrw.items.empty());
  int nested = 0, fresh = 0;
  for (const WWpart& p : wdrw.items) {
    nested += p.status == NEST_NESTED;
    fresh += p.status == NEST_NEW;
  }
  EXPECT_EQ(nested, 3);  // the first, and one per placement asked about
  EXPECT_EQ(fresh, 2);
}

// The gap the kerf and lead need, and what the window says about a gap: a
// pierce point lies up to hypot(off + dist, dist) from its part (where the
// contour turns away just before the lead), a mitre's tip up to twice the
// kerf offset from its corner, neighbours' contours lie twice the gap
// apart, and in millimetres the outlines are placed to 0.01, which the
// need adds.
TEST(NestRun, GapWarning) {
  const double scale = clipperscale;
  clipperscale = 100;
  EXPECT_DOUBLE_EQ(nest_needed_gap(1.5, 3), (1.5 + std::hypot(4.5, 3)) / 2 + 0.01);  // 3.464
  // A lead shorter than about 0.82 x the kerf offset: the mitre's tip, 2 x
  // off out from its corner, needs more than the leads.
  EXPECT_DOUBLE_EQ(nest_needed_gap(3, 0), 4.51);
  EXPECT_DOUBLE_EQ(nest_needed_gap(3, 1), 4.51);
  EXPECT_DOUBLE_EQ(nest_needed_gap(3, 2.5), (3 + std::hypot(5.5, 2.5)) / 2 + 0.01);
  EXPECT_DOUBLE_EQ(nest_needed_gap(-3, -3), nest_needed_gap(3, 3));
  struct Case {
    double gap, off, dist;
    bool warned;
  } cases[] = {{5, 1.5, 3, false},   {3.465, 1.5, 3, false}, {3.4641, 1.5, 3, false}, {3.463, 1.5, 3, true},
               {3.01, 1.5, 3, true}, {0, 0, 0, true},        {0, 1, 1, true},         {0.5, 0, 0, false},
               {1.17, 0.5, 1, false}, {1.16, 0.5, 1, true},   {4.51, 3, 1, false},     {4.4, 3, 1, true}};
  for (const Case& c : cases) {
    const std::string w = nest_gap_warning(c.gap, c.off, c.dist);
    EXPECT_EQ(!w.empty(), c.warned) << c.gap << " " << c.off << " " << c.dist << ": " << w;
  }
  EXPECT_EQ(nest_gap_warning(0, 1.5, 3).rfind("Gap 0: ", 0), 0u);
  EXPECT_EQ(nest_gap_warning(2, 1.5, 3),
            "Gap 2.000 is smaller than the kerf offset 1.500 and lead distance 3.000 need (3.464): a cut or lead "
            "can reach the neighbouring part.");
  clipperscale = 1000;
  EXPECT_DOUBLE_EQ(nest_needed_gap(1.5, 3), (1.5 + std::hypot(4.5, 3)) / 2 + 0.001);
  clipperscale = scale;
}

// A third square finds no room above the second on a sheet 24 high; right
// of the second, on the first's top, its right edge stays further left
// than right of the first on the sheet's bottom.
TEST(NestRun, ThirdSquareBesideTheSecond) {
  for (const NestRunOptions& opt : {plain(), fast(2)}) {
    inch_sheet(76, 24);
    drw = drawing();
    drw.append(outline_part(20, 30, 30, 40));
    drw.append(outline_part(35, 30, 45, 40));
    drw.append(outline_part(50, 30, 60, 40));
    const NestRunReport r = NESTALL("No", NestProgress(), opt);
    EXPECT_EQ(r.nested, 3u);
    const WWpart& c = bestwdrw.items[2];
    EXPECT_NEAR(c.xmin, 10, 1e-9);
    EXPECT_NEAR(c.xmax, 20, 1e-9);
    EXPECT_NEAR(c.ymin, 10.125, 1e-9);
    EXPECT_NEAR(c.ymax, 20.125, 1e-9);
    for (int i = 0; i < 3; ++i) {
      for (int k = i + 1; k < 3; ++k) {
        EXPECT_EQ(nestfix::overlap_area(nestfix::placed(bestwdrw.items[i]), nestfix::placed(bestwdrw.items[k])), 0);
      }
    }
  }
}

// No free place in any orientation: "CANCELED" at (0, 0), angle 270, and
// the progress keeps the value it had.
TEST(NestRun, NoFreePlaceCancels) {
  for (const NestRunOptions& opt : {plain(), fast(2)}) {
    inch_sheet(10.25, 10.25);
    drw = drawing();
    drw.append(outline_part(0, 20, 10, 30));   // fills the sheet
    drw.append(outline_part(12, 20, 14, 22));  // finds no room
    wdrw.percent = 37;
    std::vector<double> bars;
    const NestRunReport r = NESTALL("No", [&](const WWdrw&, double bar) { bars.push_back(bar); }, opt);
    EXPECT_EQ(r.nested, 1u);
    EXPECT_EQ(r.canceled, 1u);
    const WWpart& b = bestwdrw.items[1];
    EXPECT_EQ(b.status, "CANCELED");
    EXPECT_EQ(b.dx, 0);
    EXPECT_EQ(b.dy, 0);
    EXPECT_EQ(b.angle, 270);
    EXPECT_EQ(bars, (std::vector<double>{2, 37}));
  }
}

// Outlines that cannot reach Clipper are given up before placing starts;
// the others are placed as usual.
TEST(NestRun, UnusableOutlinesAreCanceled) {
  inch_sheet(76, 24);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  drw = drawing();
  drw.append(outline_part(0, 30, 5, 35));
  part empty = outline_part(10, 30, 50, 70);  // the largest, but no outline
  empty.outline_off.clear();
  drw.append(empty);
  part overflow = outline_part(3e6, 30, 3e6 + 40, 70);
  drw.append(overflow);
  part broken = outline_part(10, 30, 14, 34);
  broken.outline_off = "10 30 nan 34|";
  drw.append(broken);
  part nan_centre = outline_part(20, 30, 24, 34);
  nan_centre.cx = nan;
  drw.append(nan_centre);
  drw.append(outline_part(30, 30, 34, 33));
  for (const NestRunOptions& opt : {plain(), fast(4)}) {
    const NestRunReport r = NESTALL("No", NestProgress(), opt);
    EXPECT_EQ(r.nested, 2u);
    EXPECT_EQ(r.canceled, 4u);
    const char* want[] = {"NESTED", "CANCELED", "CANCELED", "CANCELED", "CANCELED", "NESTED"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bestwdrw.items[i].status, want[i]) << i;
    EXPECT_EQ(bestwdrw.items[2].dx, 0);
    EXPECT_TRUE(bestwdrw.items[2].path.empty());
  }
  // Nothing usable at all: the run ends at once.
  drw = drawing();
  drw.append(empty);
  drw.append(overflow);
  const NestRunReport r = NESTALL("No");
  EXPECT_EQ(r.nested, 0u);
  EXPECT_EQ(r.canceled, 2u);
  EXPECT_TRUE(bestwdrw.done);
}

// A part larger than the sheet in every orientation is not placed, as the
// first item or a later one: it waits, named with its reason, and nothing
// sticks out of the sheet.
TEST(NestRun, PartLargerThanSheetIsNotPlaced) {
  for (const NestRunOptions& opt : {plain(), fast(2)}) {
    inch_sheet(20, 15);
    drw = drawing();
    drw.append(outline_part(0, 20, 10, 30));
    drw.append(outline_part(10, 20, 40, 23));  // 30 wide, 3 high: 30 high turned
    drw.append(outline_part(50, 20, 52, 22));
    NestRunReport r = NESTALL("No", NestProgress(), opt);
    EXPECT_EQ(r.nested, 2u);
    EXPECT_EQ(r.canceled, 1u);
    EXPECT_EQ(r.off_sheet, 0u);
    EXPECT_EQ(bestwdrw.items[1].status, "CANCELED");
    EXPECT_EQ(bestwdrw.items[1].unplaced, NEST_NO_ROOM);
    EXPECT_EQ(bestwdrw.items[1].dx, 0);
    EXPECT_EQ(bestwdrw.items[1].dy, 0);
    for (int i : {0, 2}) {
      const WWpart& s = bestwdrw.items[i];
      EXPECT_EQ(s.status, "NESTED") << i;
      EXPECT_LE(s.xmax, 20.001) << i;
      EXPECT_LE(s.ymax, 15.001) << i;
    }

    // As the largest item: 30 by 12 fits in no orientation; the next
    // largest goes first.
    drw = drawing();
    drw.append(outline_part(0, 20, 30, 32));
    drw.append(outline_part(40, 20, 42, 22));
    r = NESTALL("No", NestProgress(), opt);
    EXPECT_EQ(r.nested, 1u);
    EXPECT_EQ(r.canceled, 1u);
    EXPECT_EQ(r.off_sheet, 0u);
    EXPECT_EQ(bestwdrw.items[0].status, "CANCELED");
    EXPECT_EQ(bestwdrw.items[0].angle, 270);
    EXPECT_EQ(bestwdrw.items[1].status, "NESTED");
    EXPECT_DOUBLE_EQ(bestwdrw.items[1].xmin, 0.125);
  }
}

namespace {

struct Trace {
  std::vector<std::vector<NFP>> candidates;
  std::vector<std::string> free_areas;
  std::vector<double> bars;
};

NestRunReport traced_run(const NestRunOptions& opt, Trace& t) {
  return NESTALL(
      "No",
      [&](const WWdrw& w, double bar) {
        t.candidates.push_back(w.candidates);
        t.free_areas.push_back(w.free_area);
        t.bars.push_back(bar);
      },
      opt);
}

bool same(const NFP& a, const NFP& b) {
  return a.x == b.x && a.y == b.y && a.angle == b.angle && a.fitx == b.fitx && a.fity == b.fity &&
         a.quality == b.quality;
}

}  // namespace

// A generated job of 40 parts: no two placed outlines overlap by more than
// a sliver one Clipper unit wide, every item after the first lies inside
// the sheet within one Clipper unit, and the faster computation gives every
// candidate list and placement of the plain one.
TEST(NestRun, GeneratedJobInvariantsAndFastEqualsPlain) {
  nestgen::millimetre_sheet(3000, 1500);
  drw = nestgen::make_job(40, 7);
  ASSERT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));

  Trace tp, tf;
  const NestRunReport rp = traced_run(plain(), tp);
  const WWdrw plain_result = bestwdrw;
  const NestRunReport rf = traced_run(fast(4), tf);
  const WWdrw& fast_result = bestwdrw;

  EXPECT_EQ(rp.nested, 40u);
  EXPECT_EQ(rp.canceled, 0u);
  EXPECT_EQ(rp.off_sheet, 0u);
  EXPECT_EQ(rf.nested, rp.nested);
  EXPECT_EQ(rf.threads, 4u);

  ASSERT_EQ(tp.candidates.size(), tf.candidates.size());
  for (std::size_t i = 0; i < tp.candidates.size(); ++i) {
    ASSERT_EQ(tp.candidates[i].size(), tf.candidates[i].size()) << "step " << i;
    for (std::size_t k = 0; k < tp.candidates[i].size(); ++k) {
      ASSERT_TRUE(same(tp.candidates[i][k], tf.candidates[i][k])) << "step " << i << " candidate " << k;
    }
    EXPECT_EQ(tp.free_areas[i], tf.free_areas[i]) << "step " << i;
  }
  EXPECT_EQ(tp.bars, tf.bars);
  ASSERT_EQ(plain_result.items.size(), fast_result.items.size());
  for (std::size_t i = 0; i < plain_result.items.size(); ++i) {
    const WWpart& a = plain_result.items[i];
    const WWpart& b = fast_result.items[i];
    EXPECT_EQ(a.status, b.status) << i;
    EXPECT_EQ(a.dx, b.dx) << i;
    EXPECT_EQ(a.dy, b.dy) << i;
    EXPECT_EQ(a.angle, b.angle) << i;
    EXPECT_EQ(a.xmin, b.xmin) << i;
    EXPECT_EQ(a.ymax, b.ymax) << i;
    EXPECT_EQ(a.path, b.path) << i;
    EXPECT_EQ(a.inv_path, b.inv_path) << i;
  }
  EXPECT_EQ(plain_result.fill, fast_result.fill);
  EXPECT_EQ(plain_result.xmax, fast_result.xmax);

  // Invariants on the placed outlines.
  std::vector<ClipperLib::Path> paths;
  for (const WWpart& p : plain_result.items) paths.push_back(nestfix::placed(p));
  const double unit = 1.0 / clipperscale;
  std::size_t first = 0;
  for (std::size_t i = 0; i < plain_result.items.size(); ++i) {
    if (std::fabs(plain_result.items[i].area) > std::fabs(plain_result.items[first].area)) first = i;
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const WWpart& p = plain_result.items[i];
    ASSERT_EQ(p.status, "NESTED");
    if (i != first) {
      EXPECT_GE(p.xmin, -unit) << i;
      EXPECT_GE(p.ymin, -unit) << i;
      EXPECT_LE(p.xmax, plain_result.W + unit) << i;
      EXPECT_LE(p.ymax, plain_result.H + unit) << i;
    }
    for (std::size_t k = i + 1; k < paths.size(); ++k) {
      const double sliver = std::min(nestfix::perimeter(paths[i]), nestfix::perimeter(paths[k]));
      EXPECT_LE(nestfix::overlap_area(paths[i], paths[k]), sliver) << i << " and " << k;
    }
  }
  // The placements moved the parts off their parked places onto the sheet.
  EXPECT_LT(plain_result.ymax, plain_result.H);
  EXPECT_GT(plain_result.fill, 0.3);
}
