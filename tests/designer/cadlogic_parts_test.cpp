#include "cadlogic_fixture.h"

#include "drawing.h"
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
