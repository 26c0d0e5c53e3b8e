// Records of the intermediate cutting code: one contour's block exactly,
// the corner record, leads, circles, centre cuts, contours that cannot be
// cut, and the whole code of a job with its parameter records.
#include <gtest/gtest.h>

#include <cmath>

#include "settings.h"
#include "strutil.h"
#include "testutil.h"
#include "zeb_fixtures.h"
#include "zebcode.h"

using zebfix::contour;

namespace {

struct Millimetre : ::testing::Test {
  int unit = TABLE_im;
  double off = gOFF, dist = gDIST, tw = TABLE_w, th = TABLE_h;
  void SetUp() override {
    TABLE_im = 1;
    setoptions2();
  }
  void TearDown() override {
    TABLE_im = unit;
    setoptions2();
    gOFF = off;
    gDIST = dist;
    TABLE_w = tw;
    TABLE_h = th;
  }
};

std::vector<std::string> block(const polyline& p, const std::string& in, const std::string& out, double off = 1,
                               double dist = 2) {
  return zeb_contour_block(p, "PART: 0 POLY: 0", in, out, false, off, dist);
}

}  // namespace

TEST_F(Millimetre, SquareHoleBlockExactlyForEachLeadType) {
  const std::string ang =
      "ANG|90.0000 10.0000 0.0000|90.0000 10.0000 10.0000|90.0000 0.0000 10.0000|90.0000 0.0000 0.0000|";
  const std::string bbb = "BBB|5.0000 1.0000 0 9.0000 1.0000 0 D|";
  const std::string poly =
      "POLY|9.0000 1.0000 0 9.0000 9.0000 0 D|9.0000 9.0000 0 1.0000 9.0000 0 D|1.0000 9.0000 0 1.0000 1.0000 0 D|";
  const std::string aaa = "AAA|1.0000 1.0000 0 5.0000 1.0000 0 D|";
  struct Case {
    std::string in, out, moveto, li, lo;
  } cases[] = {
      {"LINE", "LINE", "MOVETO|3.0000|3.0000", "LI|3.0000 3.0000 0 5.0000 1.0000 0 D|",
       "LO|5.0000 1.0000 0 7.0000 3.0000 0 D|"},
      {"ARC", "ARC", "MOVETO|3.0000|3.0000",
       "LI|5.0000 3.0000 0 2.0000 180.0000 270.0000 + 3.0000 3.0000 5.0000 1.0000 A|",
       "LO|5.0000 3.0000 0 2.0000 270.0000 0.0000 + 5.0000 1.0000 7.0000 3.0000 A|"},
      {"NONE", "NONE", "MOVETO|5.0000|1.0000", "LI|", "LO|"},
      {"NONE", "ARC", "MOVETO|5.0000|1.0000", "LI|",
       "LO|5.0000 3.0000 0 2.0000 270.0000 0.0000 + 5.0000 1.0000 7.0000 3.0000 A|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(block(zebfix::square_hole(), c.in, c.out),
              (std::vector<std::string>{ang, c.moveto, "START|", c.li, bbb, poly, aaa, c.lo, "END|", ""}))
        << c.in << " " << c.out;
  }
}

TEST_F(Millimetre, LeadOnLastElementRunsRoundFromTheFirst) {
  polyline p = zebfix::square_hole();
  p.lead_index = 3;
  p.lead_x = 0;
  p.lead_y = 5;
  std::vector<std::string> b = block(p, "LINE", "LINE");
  EXPECT_EQ(b[4], "BBB|1.0000 5.0000 0 1.0000 1.0000 0 D|");
  EXPECT_EQ(b[5],
            "POLY|1.0000 1.0000 0 9.0000 1.0000 0 D|9.0000 1.0000 0 9.0000 9.0000 0 D|9.0000 9.0000 0 1.0000 9.0000 0 D|");
  EXPECT_EQ(b[6], "AAA|1.0000 9.0000 0 1.0000 5.0000 0 D|");
}

TEST_F(Millimetre, CornerRecordListsCornersBelow130AndSmallHoles) {
  polyline p = zebfix::square_hole();
  const double angles[] = {129.99, 130, 179, 45};
  for (int i = 0; i < 4; ++i) p.entities[i].corner_angle = angles[i];
  EXPECT_EQ(genZEBcode4polyline_ANG(p), "ANG|129.9900 10.0000 0.0000|45.0000 0.0000 0.0000|");
  for (entity& e : p.entities) e.corner_angle = 180;
  EXPECT_EQ(genZEBcode4polyline_ANG(p), "ANG|");

  // A one-circle contour: CIR up to a quarter inch (equality counts); a
  // larger one has no corner below 130 degrees.
  struct Circle {
    double r;
    std::string record;
  } circles[] = {{6.35, "CIR|6.3500 50.0000 50.0000|"}, {6.36, "ANG|"}, {3, "CIR|3.0000 50.0000 50.0000|"},
                 {10, "ANG|"}};
  for (const Circle& c : circles) {
    polyline k = zebfix::outside_circle(c.r);
    k.calc_angles(QUATERINCH);
    EXPECT_EQ(genZEBcode4polyline_ANG(k), c.record) << c.r;
    EXPECT_EQ(block(zebfix::outside_circle(c.r), "LINE", "LINE", 0.5, 1)[0], c.record) << c.r;
  }
}

TEST_F(Millimetre, OneCircleIsCutAsTwoHalves) {
  std::vector<std::string> b = block(zebfix::outside_circle(), "ARC", "ARC");
  EXPECT_EQ(b, (std::vector<std::string>{
                   "ANG|", "MOVETO|52.0000|37.0000", "START|",
                   "LI|50.0000 37.0000 0 2.0000 0.0000 90.0000 + 52.0000 37.0000 50.0000 39.0000 A|",
                   "BBB|50.0000 50.0000 0 11.0000 270.0000 90.0000 - 50.0000 39.0000 50.0000 61.0000 A|", "POLY|",
                   "AAA|50.0000 50.0000 0 11.0000 90.0000 270.0000 - 50.0000 61.0000 50.0000 39.0000 A|",
                   "LO|50.0000 37.0000 0 2.0000 90.0000 180.0000 + 50.0000 39.0000 48.0000 37.0000 A|", "END|",
                   ""}));
}

TEST_F(Millimetre, ArcPiecesOfTheLeadElement) {
  // Lead on the right half circle of the slot, at its outermost point.
  polyline p = zebfix::slot();
  p.lead_index = 1;
  p.lead_x = 15;
  p.lead_y = 0;
  std::vector<std::string> b = block(p, "LINE", "LINE");
  EXPECT_EQ(b[4], "BBB|10.0000 0.0000 0 6.0000 0.0000 270.0000 - 16.0000 0.0000 10.0000 -6.0000 A|");
  EXPECT_EQ(b[6], "AAA|10.0000 0.0000 0 6.0000 90.0000 0.0000 - 10.0000 6.0000 16.0000 0.0000 A|");
  // The other half circle keeps its stored radius and angles.
  EXPECT_EQ(b[5],
            "POLY|10.0000 -6.0000 0 -10.0000 -6.0000 0 D|-10.0000 0.0000 0 6.0000 270.0000 90.0000 - "
            "-10.0000 -6.0000 -10.0000 6.0000 A|-10.0000 6.0000 0 10.0000 6.0000 0 D|");
}

TEST_F(Millimetre, ArcOfNoLengthIsNoElement) {
  // An arc whose ends print alike would be cut as a whole circle.
  entity tiny("0 0 0 10 0 0.0000001 + 10 0 10 0.00001 A");
  EXPECT_EQ(gencode4entity(tiny), "");
  EXPECT_EQ(gencode4entity(entity("0 0 0 10 0 0 D")), "0.0000 0.0000 0 10.0000 0.0000 0 D|");
  EXPECT_EQ(gencode4entity(entity("0 0 0 10 0 + K")), "");
  EXPECT_EQ(gencode4entity(entity("0 0 0 1 -0.00001 0 D")), "0.0000 0.0000 0 1.0000 -0.0000 0 D|");
  // Lead pieces of no length on an arc, and lead arcs of no radius, are
  // empty elements.
  polyline p = zebfix::slot();
  p.lead_index = 1;
  p.lead_x = 10;
  p.lead_y = 5;  // the arc's start: nothing of it lies before A
  std::vector<std::string> b = block(p, "ARC", "ARC", 1, 0);
  EXPECT_EQ(b[3], "LI||");
  EXPECT_EQ(b[6], "AAA||");
  EXPECT_EQ(b[7], "LO||");
  EXPECT_EQ(b[1], "MOVETO|10.0000|6.0000");
}

// A lead arc whose ends print as -0.0000 and 0.0000 is read as a whole
// circle: it is no lead.
TEST_F(Millimetre, LeadArcWhoseEndsReadAsOnePointIsNoLead) {
  polyline p = zebfix::square_hole();
  p.generate_offset(false, 1, 2);
  p.lcx = 0;
  p.lcy = 5;
  p.ax = 0.00001;
  p.lin_x = -0.00001;
  p.lout_x = -0.00002;
  p.ay = p.lin_y = p.lout_y = 0;
  EXPECT_EQ(genZEBcode4polyline_LI(p, "ARC"), "LI||");
  EXPECT_EQ(genZEBcode4polyline_LO(p, "ARC"), "LO||");
  p.lout_x = 0.0001;  // a hair apart as printed: an arc
  EXPECT_NE(genZEBcode4polyline_LO(p, "ARC"), "LO||");
}

TEST_F(Millimetre, LeadArcWhoseEndsAreNotOnOneCircleIsCutStraight) {
  polyline p = zebfix::square_hole();
  p.generate_offset(false, 1, 2);
  p.lin_x = 2;  // 3 from the centre (5, 3), A is 2 from it
  EXPECT_EQ(genZEBcode4polyline_LI(p, "ARC"), "LI|2.0000 3.0000 0 5.0000 1.0000 0 D|");
  EXPECT_EQ(genZEBcode4polyline_LO(p, "ARC"),
            "LO|5.0000 3.0000 0 2.0000 270.0000 0.0000 + 5.0000 1.0000 7.0000 3.0000 A|");
  EXPECT_EQ(genZEBcode4polyline_LI(p, "SPIRAL"), "LI||");
}

TEST_F(Millimetre, CentreCutRunsItsWholeLengthWithoutLeads) {
  std::vector<std::string> b = block(zebfix::centre_square(), "ARC", "LINE");
  EXPECT_EQ(b, (std::vector<std::string>{
                   "ANG|90.0000 120.0000 100.0000|90.0000 120.0000 120.0000|90.0000 100.0000 120.0000|90.0000 "
                   "100.0000 100.0000|",
                   "MOVETO|100.0000|100.0000", "START|", "LI||", "BBB|100.0000 100.0000 0 120.0000 100.0000 0 D|",
                   "POLY|120.0000 100.0000 0 120.0000 120.0000 0 D|120.0000 120.0000 0 100.0000 120.0000 0 D|"
                   "100.0000 120.0000 0 100.0000 100.0000 0 D|",
                   "AAA||", "LO||", "END|", ""}));
  std::vector<std::string> none = block(zebfix::centre_square(), "NONE", "NONE");
  EXPECT_EQ(none[3], "LI|");
  EXPECT_EQ(none[7], "LO|");
  // A centre-cut circle: two halves from its start point.
  std::vector<std::string> k = block(contour("CENTRE", {"0 0 0 20 0 + K"}, 0, 20, 0), "LINE", "LINE");
  EXPECT_EQ(k[1], "MOVETO|20.0000|0.0000");
  EXPECT_EQ(k[4], "BBB|0.0000 0.0000 0 20.0000 0.0000 180.0000 + 20.0000 0.0000 -20.0000 0.0000 A|");
  EXPECT_EQ(k[5], "POLY|");
  EXPECT_EQ(k[6], "AAA|0.0000 0.0000 0 20.0000 180.0000 0.0000 + -20.0000 0.0000 20.0000 0.0000 A|");
}

// Length of the cut in the element records of one block (BBB, POLY, AAA):
// lines, and arcs swept from their start to their end angle.  Each element
// starts where the one before it ended, and the cut closes.
double cut_length(const std::vector<std::string>& b) {
  double sum = 0, x = 0, y = 0, x0 = 0, y0 = 0;
  bool first = true;
  for (int i = 4; i <= 6; ++i) {
    for (const std::string& el : split(b[i], '|')) {
      const std::vector<std::string> f = split(el, ' ');
      const bool line = f.size() == 7 && f[6] == "D", arc = f.size() == 12 && f[11] == "A";
      if (!line && !arc) continue;
      const int s = line ? 0 : 7, e = line ? 3 : 9;
      const double sx = std::stod(f[s]), sy = std::stod(f[s + 1]);
      if (first) x0 = sx, y0 = sy, first = false;
      else EXPECT_LT(std::hypot(sx - x, sy - y), 1e-3) << el;
      x = std::stod(f[e]);
      y = std::stod(f[e + 1]);
      if (line) {
        sum += std::hypot(x - sx, y - sy);
      } else {
        double sweep = std::stod(f[5]) - std::stod(f[4]);
        if (f[6] == "-") sweep = -sweep;
        sum += std::stod(f[3]) * std::fmod(sweep + 720, 360.0) * M_PI / 180;
      }
    }
  }
  EXPECT_LT(std::hypot(x - x0, y - y0), 1e-3) << b[4];
  return sum;
}

TEST_F(Millimetre, WholeTurnArcIsCutWholeAndArcOfNoSweepCountsForNothing) {
  const std::vector<std::string> rect = {"0 0 0 50 0 0 D", "50 5 0 5 270 270 # 50 0 50 0 A", "50 0 0 50 20 0 D",
                                         "50 20 0 0 20 0 D", "0 20 0 0 0 0 D"};
  struct Case {
    std::vector<std::string> ents;
    double length;
  } cases[] = {
      {{"40 10 0 2.5 270 270.000006 - 40 7.5 40 7.5 A"}, 2 * M_PI * 2.5},
      {{"7.5 7.5 0 1.04 225 224.99999427 + 6.764619 6.764619 6.764619 6.764619 A"}, 2 * M_PI * 1.04},
      {{"0 0 0 10 0 0 D", "0 0 0 10 0 0.0000001 + 10 0 10 0 A", "10 0 0 0 0 0 D"}, 20},
      {rect, 140},
  };
  for (int unit : {1, 0}) {
    TABLE_im = unit;
    setoptions2();
    for (const Case& c : cases) {
      for (const char* dir : {"+", "-"}) {
        std::vector<std::string> ents = c.ents;
        for (std::string& e : ents) replaceAll(e, "#", dir);
        std::vector<std::string> b = block(contour("CENTRE", ents, 0, 0, 0), "LINE", "LINE");
        ASSERT_EQ(b.size(), 10u) << b[0];
        EXPECT_NEAR(cut_length(b), c.length, 1e-3) << unit << " " << ents[0] << " " << dir;
      }
    }
  }
  // Around a hole the kerf path passes the corner arc of no sweep by; a
  // disc drawn as one arc is cut round its whole kerf path from A.
  std::vector<std::string> b = block(contour("INSIDE", rect, 0, 25, 0), "LINE", "LINE");
  EXPECT_NEAR(cut_length(b), 2 * (48 + 18), 1e-3);
  b = block(contour("OUTSIDE", {cases[0].ents[0]}, 0, 42.5, 10), "LINE", "LINE");
  EXPECT_NEAR(cut_length(b), 2 * M_PI * 3.5, 1e-3);
}

TEST_F(Millimetre, ContoursThatCannotBeCutAreMarkedNotWritten) {
  struct Case {
    polyline p;
    std::string why;
  } cases[] = {
      {polyline(), "the contour has no elements"},
      {contour("INSIDE", {"0 0 0 0.5 0 + K"}, 0, 0.5, 0), "a circle is smaller than the kerf"},
      {contour("CENTRE", {"0 0 0 10 0 0.0000001 + 10 0 10 0 A"}, 0, 10, 0), "the cut path has no length"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zeb_contour_block(c.p, "PART: 2 POLY: 1", "LINE", "LINE", false, 1, 2),
              (std::vector<std::string>{"SKIPPED|PART: 2 POLY: 1|" + c.why, ""}));
  }
  // A prepared contour whose lead geometry is not a number, or whose lead
  // element is gone, is refused before any record is written.
  polyline p = zebfix::square_hole();
  p.generate_offset(false, 1, 2);
  EXPECT_EQ(zeb_contour_problem(p), "");
  p.lin_y = std::nan("");
  EXPECT_EQ(zeb_contour_problem(p), "a coordinate is not a number");
  p.lin_y = 3;
  p.offset_lead = 4;  // the lead element of the kerf path
  EXPECT_EQ(zeb_contour_problem(p), "its lead element does not exist");
}

TEST_F(Millimetre, WholeCodeOfAJobWithParameterRecords) {
  TABLE_w = 3000;
  TABLE_h = 1500;
  gOFF = 1.5;
  gDIST = 0;
  testutil::write_file("params.dat",
                       "GOFF,9\nGDIST,9\n FEEDRATE , 2500 \nNOCOMMA\nPAUSEATTHEEND,0.0\r\nPIERCEDELAY,0.4\n,5\n\n");
  const std::vector<std::string> head = {"?|TABLE|MM|3000.0000 1500.0000 1930.0000 610.0000|",
                                         "#|GOFF|1.5000",
                                         "#|GDIST|0.0000",
                                         "#|FEEDRATE|2500",
                                         "#|PAUSEATTHEEND|0",  // the number read
                                         "#|PIERCEDELAY|0.4",
                                         "##|##|##",
                                         "HEAD|",
                                         ""};
  std::vector<std::string> expect = head;
  expect.push_back("FOOT|");
  EXPECT_EQ(zeb_generate(drawing(), "LINE", "LINE", "params.dat"), expect);
  EXPECT_EQ(paramfile1, (std::vector<std::string>{"FEEDRATE", "PAUSEATTHEEND", "PIERCEDELAY"}));
  EXPECT_EQ(paramfile2, (std::vector<std::string>{"2500", "0", "0.4"}));
  // A value that is no number within its range gives no code, and says
  // which parameter it is.
  for (const char* value : {"", "-1", "0x5", "1e300"}) {
    testutil::write_file("params.dat", std::string("FEEDRATE,2500\nPAUSEATTHEEND,") + value + "\n");
    std::string problem;
    EXPECT_TRUE(zeb_generate(drawing(), "LINE", "LINE", "params.dat", &problem).empty()) << value;
    EXPECT_EQ(problem.rfind("The cutting parameter PAUSEATTHEEND must be", 0), 0u) << problem;
  }

  // No parameter file named, or a missing one: no parameter records.
  for (const char* file : {"", "missing.dat"}) {
    std::vector<std::string> code = zeb_generate(drawing(), "LINE", "LINE", file);
    EXPECT_EQ(code, (std::vector<std::string>{head[0], head[1], head[2], "##|##|##", "HEAD|", "", "FOOT|"}));
    EXPECT_TRUE(paramfile1.empty());
  }
  TABLE_im = 0;
  EXPECT_EQ(zeb_table_record(), "?|TABLE|INCH|3000.0000 1500.0000 1930.0000 610.0000|");
  TABLE_im = 1;

  // Parts in order, contours in each part's order; the job is not changed,
  // and generating twice gives the same code.
  gOFF = 1;
  gDIST = 2;
  drawing d = zebfix::job_of({{zebfix::square_hole(), zebfix::outside_circle()}, {zebfix::slot()}});
  const drawing before = d;
  std::vector<std::string> code = zeb_generate(d, "ARC", "NONE", "");
  ASSERT_EQ(code.size(), 6u + 3 * 10 + 1);
  EXPECT_EQ(code[6].substr(0, 4), "ANG|");
  EXPECT_EQ(code[7], "MOVETO|3.0000|3.0000");
  EXPECT_EQ(code[17], "MOVETO|52.0000|37.0000");
  EXPECT_EQ(code[27].substr(0, 7), "MOVETO|");
  EXPECT_EQ(code.back(), "FOOT|");
  EXPECT_EQ(zeb_generate(d, "ARC", "NONE", ""), code);
  EXPECT_EQ(d.parts[0].polylines[0].offset_entities.size(), before.parts[0].polylines[0].offset_entities.size());
  EXPECT_DOUBLE_EQ(d.parts[0].polylines[0].ax, before.parts[0].polylines[0].ax);
}

// A hole drawn as one contour through the common corner of two squares
// gives one block per loop, each pierced inside its own square at kerf 1;
// the whole contour's path would keep only the larger loop.
TEST_F(Millimetre, SelfTouchingHoleGivesABlockPerLoop) {
  gOFF = 1;
  gDIST = 2;
  const polyline eight = zebfix::contour(
      "INSIDE",
      {"0 0 0 20 0 0 D", "20 0 0 20 20 0 D", "20 20 0 30 20 0 D", "30 20 0 30 30 0 D", "30 30 0 20 30 0 D",
       "20 30 0 20 20 0 D", "20 20 0 0 20 0 D", "0 20 0 0 0 0 D"},
      0, 10, 0);
  const std::vector<std::string> code = zeb_generate(zebfix::job_of({{eight}}), "LINE", "LINE", "");
  std::vector<std::pair<double, double>> pierces;
  for (const std::string& l : code) {
    if (l.rfind("MOVETO|", 0) != 0) continue;
    const std::vector<std::string> f = split(l, '|');
    ASSERT_EQ(f.size(), 3u);
    pierces.emplace_back(std::stod(f[1]), std::stod(f[2]));
  }
  ASSERT_EQ(pierces.size(), 2u);
  auto in = [](const std::pair<double, double>& p, double lo, double hi) {
    return p.first > lo && p.first < hi && p.second > lo && p.second < hi;
  };
  EXPECT_TRUE((in(pierces[0], 20, 30) && in(pierces[1], 0, 20)) || (in(pierces[0], 0, 20) && in(pierces[1], 20, 30)))
      << pierces[0].first << " " << pierces[0].second << ", " << pierces[1].first << " " << pierces[1].second;
}
