#include "cadlogic_fixture.h"

#include "cadcontours.h"
#include "drawing.h"
#include "geom_contour.h"
#include "geom_text.h"
#include "geom_reverse.h"
#include "testutil.h"
#include "textfile.h"

using PartList = CadTest;

namespace {

std::string cw_square(double x, double y, double s) { return INVERT_POLY(ccw_square(x, y, s)); }

}  // namespace

TEST_F(PartList, ArrangingPutsTheLargestContourLastAndClockwise) {
  l.parts.add("0#OUTSIDE CUT#" + ccw_square(0, 0, 10));
  l.parts.add("1#INSIDE CUT#" + cw_square(4, 4, 2));
  l.parts.select(1);
  ASSERT_TRUE(arangepart4contourcutting(l.parts));
  ASSERT_EQ(l.parts.size(), 2);
  EXPECT_EQ(l.parts.value(), 0);
  partdata small = cad_part_row(l.parts.text(1)), large = cad_part_row(l.parts.text(2));
  EXPECT_EQ(small.name, "1");
  EXPECT_EQ(small.cut, "INSIDE CUT");
  EXPECT_LT(small.area, 0);
  EXPECT_EQ(large.name, "0");
  EXPECT_EQ(large.cut, "OUTSIDE CUT");
  EXPECT_GT(large.area, 0);

  // Already clockwise: only moved to the end, its text unchanged.
  const std::string big = "0#OUTSIDE CUT#" + cw_square(0, 0, 10);
  const std::string hole = "1#INSIDE CUT#" + ccw_square(4, 4, 2);
  l.parts.rows = {big, hole};
  ASSERT_TRUE(arangepart4contourcutting(l.parts));
  EXPECT_EQ(l.parts.rows, std::vector<std::string>({hole, big}));

  // Equal areas: the earlier row goes last.  Open contours keep their cut
  // and direction; with only open contours the first row goes last.
  l.parts.rows = {"a#INSIDE CUT#" + cw_square(0, 0, 3), "b#INSIDE CUT#" + cw_square(5, 0, 3)};
  ASSERT_TRUE(arangepart4contourcutting(l.parts));
  EXPECT_EQ(cad_part_row(l.parts.text(2)).name, "a");
  EXPECT_EQ(cad_part_row(l.parts.text(1)).cut, "INSIDE CUT");
  EXPECT_LT(cad_part_row(l.parts.text(1)).area, 0);
  const std::string open1 = "x#CENTRE CUT#0 0 0 1 0 0 D|", open2 = "y#CENTRE CUT#0 1 0 1 1 0 D|";
  l.parts.rows = {open1, open2};
  ASSERT_TRUE(arangepart4contourcutting(l.parts));
  EXPECT_EQ(l.parts.rows, std::vector<std::string>({open2, open1}));

  l.parts.clear();
  EXPECT_FALSE(arangepart4contourcutting(l.parts));
}

TEST_F(PartList, InvertingTwiceGivesTheRowBack) {
  const std::string row = "3#INSIDE CUT#" + INVERT_POLY(INVERT_POLY(ccw_square(0, 0, 2)));
  l.parts.rows = {row, "4#CENTRE CUT#0 0 0 1 0 0 D|"};
  EXPECT_FALSE(cad_invert_selected(l.parts));
  l.parts.select(1);
  ASSERT_TRUE(cad_invert_selected(l.parts));
  EXPECT_EQ(cad_part_row(l.parts.text(1)).cut, "OUTSIDE CUT");
  EXPECT_GT(cad_part_row(l.parts.text(1)).area, 0);
  ASSERT_TRUE(cad_invert_selected(l.parts));
  EXPECT_EQ(l.parts.text(1), row);
  l.parts.select(2);
  ASSERT_TRUE(cad_invert_selected(l.parts));
  EXPECT_EQ(l.parts.text(2), "4#CENTRE CUT#1.000000 0.000000 0.000000 0.000000 0.000000 0.000000 D|");
}

TEST_F(PartList, ClipboardTakesTheContourToTheOrigin) {
  l.parts.rows = {"0#CENTRE CUT#2 3 0 5 3 0 D|", "1#INSIDE CUT#5 5 0 1 0 + K|"};
  EXPECT_FALSE(cad_copy_to_clipboard(l.parts));
  EXPECT_EQ(clip_board, "");
  l.parts.select(1);
  ASSERT_TRUE(cad_copy_to_clipboard(l.parts));
  EXPECT_EQ(clip_board, "0.000000 0.000000 0.000000 3.000000 0.000000 0.000000 D|");
  EXPECT_EQ(l.parts.size(), 1);
  // A circle contour reaches the clipboard whole, its start point (x + r, y)
  // at the origin.
  l.parts.select(1);
  ASSERT_TRUE(cad_copy_to_clipboard(l.parts));
  EXPECT_EQ(clip_board, "-1.000000 0.000000 0.000000 1.000000 0.000000 + K|");
  EXPECT_TRUE(l.parts.empty());
}

TEST_F(PartList, ConversionKeepsRowOrderAndPreparesEveryContour) {
  l.parts.add("0#INSIDE CUT#" + ccw_square(4, 4, 2));
  l.parts.add("1#CENTRE CUT#0 0 0 1 0 0 D|");
  l.parts.add("2##" + cw_square(20, 0, 1));
  l.parts.add("3#OUTSIDE CUT#" + cw_square(0, 0, 10));
  l.parts.add("4#OUTSIDE CUT#");
  part p = brw2part(l.parts);
  EXPECT_EQ(p.text, "Nothing Here");
  ASSERT_EQ(p.polylines.size(), 4u);  // the row with no element gives no contour
  const std::vector<std::string> cuts = {"INSIDE", "CENTRE", "CENTRE", "OUTSIDE"};
  for (std::size_t i = 0; i < 4; ++i) {
    const polyline& pl = p.polylines[i];
    EXPECT_EQ(pl.cut_type, cuts[i]) << i;
    EXPECT_EQ(pl.label, "Nothing here") << i;
    EXPECT_LT(pl.lead_index, pl.entities.size()) << i;
  }
  EXPECT_EQ(p.polylines[0].entities.size(), 4u);
  EXPECT_LT(p.polylines[0].area, 0);
  EXPECT_GT(p.polylines[3].area, 0);

  drw.remove_all();
  cadlist empty;
  EXPECT_FALSE(cad_ok(empty));
  EXPECT_TRUE(drw.parts.empty());
  ASSERT_TRUE(cad_ok(l.parts));
  ASSERT_EQ(drw.parts.size(), 1u);
  EXPECT_EQ(drw.parts[0].text, "Nothing Here");
  EXPECT_EQ(drw.parts[0].polylines.size(), 4u);
  EXPECT_EQ(drw.parts[0].dx, 0);
  drw.remove_all();
}

TEST_F(PartList, DxfOfThePartListReadByAnIndependentReader) {
  EXPECT_EQ(cad_dxf_name("a.Dxf"), "a.Dxf");
  EXPECT_EQ(cad_dxf_name("a.txt"), "a.txt.dxf");
  EXPECT_EQ(cad_dxf_name("dxf"), "dxf.dxf");
  l.parts.add("0#INSIDE CUT#5 5 0 1 0 + K|");
  l.parts.add("1#OUTSIDE CUT#" + cw_square(0, 0, 10));
  ASSERT_TRUE(cad_write_dxf(l.parts, "part"));
  EXPECT_FALSE(cad_write_dxf(l.parts, "no/such/folder/part"));
  const char* py = "/usr/bin/python3";
  if (testutil::shell(std::string(py) + " -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed";
  testutil::write_file("count.py",
                       "import ezdxf\n"
                       "d = ezdxf.readfile('part.dxf')\n"
                       "m = d.modelspace()\n"
                       "c = [e for e in m if e.dxftype() == 'CIRCLE']\n"
                       "print(len(m.query('LINE')), len(c), c[0].dxf.radius, c[0].dxf.center[0])\n");
  ASSERT_EQ(testutil::shell(std::string(py) + " count.py > count.txt"), 0);
  EXPECT_EQ(textfile::read_lines("count.txt"), std::vector<std::string>({"4 1 1.0 5.0"}));
}

namespace {

// The entity strings of a polyline, each followed by "|".
std::string poly_of(const polyline& pl) {
  std::string s;
  for (const entity& e : pl.entities) s += e.text + "|";
  return s;
}

double length_of(const polyline& pl) {
  double sum = 0;
  for (const entity& e : pl.entities) sum += e.lng();
  return sum;
}

// Lines with a count of a record type of a DXF file.
int dxf_records(const std::string& path, const std::string& type) {
  int n = 0;
  for (const std::string& line : textfile::read_lines(path))
    if (line == type) ++n;
  return n;
}

}  // namespace

// An open contour keeps its open end and its full length through the
// conversion: nothing bridges its end back to its start, nothing trims its
// ends, nothing merges its last element into its first.
TEST_F(PartList, OpenContoursStayOpenWithFullLength) {
  struct Case {
    const char* name;
    const char* cut;
    std::string poly;
    std::size_t elements;  // after the conversion
  } cases[] = {
      {"an L", "CENTRE CUT", "0 0 0 2 0 0 D|2 0 0 2 2 0 D|", 2},
      {"a single line", "CENTRE CUT", "0 0 0 2 0 0 D|", 1},
      {"an arc", "CENTRE CUT", cad_arc_string(0, 0, 1, 0, 180, "+", 1, 0, -1, 0) + "|", 1},
      // The last element runs on in the direction of the first: no merge
      // across the gap.
      {"ending in line with its start", "CENTRE CUT",
       "0 0 0 1 0 0 D|1 0 0 1 1 0 D|1 1 0 -2 0 0 D|-2 0 0 -1 0 0 D|", 4},
      // An open contour pasted from the clipboard is typed INSIDE CUT.
      {"an open contour of another cut", "INSIDE CUT", "0 0 0 2 0 0 D|2 0 0 2 2 0 D|", 2},
      // Straight continuations between its own elements still merge.
      {"with a straight continuation", "CENTRE CUT", "0 0 0 1 0 0 D|1 0 0 2 0 0 D|2 0 0 2 2 0 D|", 2},
  };
  for (const Case& k : cases) {
    l.parts.rows = {std::string("0#") + k.cut + "#" + k.poly};
    part p = brw2part(l.parts);
    ASSERT_EQ(p.polylines.size(), 1u) << k.name;
    const polyline& pl = p.polylines[0];
    ASSERT_EQ(pl.entities.size(), k.elements) << k.name << ": " << poly_of(pl);
    const std::vector<std::string> in = polyline_pieces(k.poly);
    EXPECT_EQ(startX(pl.entities.front().text), startX(in.front())) << k.name;
    EXPECT_EQ(startY(pl.entities.front().text), startY(in.front())) << k.name;
    EXPECT_EQ(endX(pl.entities.back().text), endX(in.back())) << k.name;
    EXPECT_EQ(endY(pl.entities.back().text), endY(in.back())) << k.name;
    polyline original;
    for (const std::string& piece : in) original.append(convert_from_string(piece));
    EXPECT_NEAR(length_of(pl), length_of(original), 1e-9) << k.name;
  }
  // A sharp corner inside an open contour is still repaired between its own
  // elements; its ends stay where they were.
  l.parts.rows = {"0#CENTRE CUT#0 0 0 10 0 0 D|10 0 0 0 1 0 D|"};
  part p = brw2part(l.parts);
  const polyline& v = p.polylines.at(0);
  ASSERT_EQ(v.entities.size(), 3u) << poly_of(v);
  EXPECT_EQ(v.entities.front().x1, 0);
  EXPECT_EQ(v.entities.back().x2, 0);
  EXPECT_EQ(v.entities.back().y2, 1);
  // A closed contour is repaired as before: its sharp corners bridged.
  l.parts.rows = {"0#OUTSIDE CUT#0 0 0 10 0 0 D|10 0 0 0 1 0 D|0 1 0 0 0 0 D|"};
  p = brw2part(l.parts);
  EXPECT_EQ(p.polylines.at(0).entities.size(), 4u) << poly_of(p.polylines.at(0));

  // The DXF of three open rows holds their five lines and nothing more.
  l.parts.rows = {"0#CENTRE CUT#0 0 0 2 0 0 D|2 0 0 2 2 0 D|", "1#CENTRE CUT#5 0 0 7 0 0 D|",
                  "2#CENTRE CUT#10 0 0 12 0 0 D|12 0 0 12 3 0 D|"};
  ASSERT_TRUE(cad_write_dxf(l.parts, "open"));
  EXPECT_EQ(dxf_records("open.dxf", "LINE"), 5);
}

// Circles of radius 0 or less reach neither the part list nor the job nor a
// DXF file.
TEST_F(PartList, CirclesWithoutRadiusNeverReachThePart) {
  for (const char* r : {"0", "-5"}) {
    l.circles.rows = {std::string("C0 1 2 ") + r};
    l.parts.clear();
    EXPECT_FALSE(kopicircle(l.circles, l.parts, 1, 2)) << r;
    EXPECT_TRUE(l.parts.empty()) << r;
  }
  // A row holding such a circle (written by an earlier version) gives no
  // contour; a circle beside it in the same row is kept.
  l.parts.rows = {"0#INSIDE CUT#5 5 0 -5 45 + K", "1#INSIDE CUT#5 5 0 0 45 + K|5 5 0 1 45 + K|",
                  "2#OUTSIDE CUT#" + cw_square(0, 0, 10)};
  part p = brw2part(l.parts);
  ASSERT_EQ(p.polylines.size(), 2u);
  ASSERT_EQ(p.polylines[0].entities.size(), 1u);
  EXPECT_EQ(p.polylines[0].entities[0].r, 1);
  drw.remove_all();
  ASSERT_TRUE(cad_ok(l.parts));
  ASSERT_EQ(drw.parts.size(), 1u);
  for (const polyline& pl : drw.parts[0].polylines)
    for (const entity& e : pl.entities) EXPECT_TRUE(e.type != "K" || e.r > 0) << e.text;
  drw.remove_all();
  ASSERT_TRUE(cad_write_dxf(l.parts, "circles"));
  EXPECT_EQ(dxf_records("circles.dxf", "CIRCLE"), 1);
  EXPECT_EQ(dxf_records("circles.dxf", "LINE"), 4);
}
