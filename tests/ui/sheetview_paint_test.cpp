// The sheet view's paint, recorded without a window: what it draws and the
// values it stores into the job.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colors.h"
#include "drawing.h"
#include "lang.h"
#include "numtext.h"
#include "settings.h"
#include "sheetview.h"
#include "strutil.h"
#include "ui_support.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

class SheetPaint : public ::testing::Test {
 protected:
  MainCanvas canvas{100, 50, 800, 400};

  void SetUp() override {
    load_shipped_settings();
    reset_view_state();
    drw = drawing();
    drwcopy = drawing();
    WH(100, 50, 800, 400);
    ZOOMSQ(-5, 25, -5, 25);
  }

  RecordingPainter paint() {
    RecordingPainter rec;
    canvas.paint(rec, 0, 0);
    return rec;
  }
};

int count_lines_between(const RecordingPainter& rec, unsigned color, int style) {
  int n = 0;
  for (const PaintOp& op : rec.of("line"))
    if (op.color == color && op.style == style) ++n;
  return n;
}

}  // namespace

TEST_F(SheetPaint, StoresBoxesLimitsAndSelectedCountWithKerfOff) {
  drw.append(square_with_hole());
  drw.append(square_with_hole(20, 0));
  drw.parts[1].selected = true;
  RecordingPainter rec = paint();

  const polyline& hole = drw.parts[0].polylines[0];
  const polyline& outside = drw.parts[0].polylines[1];
  EXPECT_NEAR(hole.xmin, 3, 1e-9);
  EXPECT_NEAR(hole.xmax, 7, 1e-9);
  EXPECT_NEAR(hole.ymin, 3, 1e-9);
  EXPECT_NEAR(hole.ymax, 7, 1e-9);
  EXPECT_DOUBLE_EQ(outside.xmin, 0);
  EXPECT_DOUBLE_EQ(outside.xmax, 10);
  EXPECT_DOUBLE_EQ(outside.ymin, 0);
  EXPECT_DOUBLE_EQ(outside.ymax, 10);
  EXPECT_DOUBLE_EQ(drw.parts[0].cx, 5);
  EXPECT_DOUBLE_EQ(drw.parts[0].cy, 5);
  EXPECT_DOUBLE_EQ(drw.parts[1].cx, 25);
  EXPECT_DOUBLE_EQ(drw.xmin, 0);
  EXPECT_DOUBLE_EQ(drw.xmax, 30);
  EXPECT_DOUBLE_EQ(drw.sel_xmin, 20);
  EXPECT_EQ(drw.n_selected, 1);
  EXPECT_EQ(canvas.selected_count, 1);
  EXPECT_FALSE(drw.parts[0].polylines[1].poly.empty());
  EXPECT_EQ(p24, 24);  // one circle per part
  EXPECT_TRUE(GPL);
  EXPECT_FALSE(canvas.painting);

  // The first part: 4 sides in the outside colour, 48 chords of the hole in
  // the inside colour; the second part is selected and drawn in the
  // selection colour.
  EXPECT_EQ(count_lines_between(rec, COLOR_ZEB_OUTSIDE, 0), 4);
  EXPECT_EQ(count_lines_between(rec, COLOR_ZEB_INSIDE, 0), 48);
  EXPECT_EQ(count_lines_between(rec, COLOR_ZEB_SELECT, 0), 52);
  // One lead square per contour on the black background.
  int squares = 0;
  for (const PaintOp& op : rec.of("rectf"))
    if (op.c == 6 && op.d == 6) ++squares;
  EXPECT_EQ(squares, 4);
  // Clip pushed once and popped once.
  EXPECT_EQ(rec.of("push_clip").size(), 1u);
  EXPECT_EQ(rec.of("pop_clip").size(), 1u);
}

TEST_F(SheetPaint, KerfDisplayStoresTheBoxOfTheOffsetPathAndDrawsLeads) {
  gOFF = 0.5;
  gDIST = 1;
  v_cb5 = 1;
  drw.append(square_with_hole());
  RecordingPainter rec = paint();
  const polyline& hole = drw.parts[0].polylines[0];
  const polyline& outside = drw.parts[0].polylines[1];
  EXPECT_NEAR(outside.xmin, -0.5, 1e-6);
  EXPECT_NEAR(outside.xmax, 10.5, 1e-6);
  EXPECT_NEAR(outside.ymin, -0.5, 1e-6);
  EXPECT_NEAR(outside.ymax, 10.5, 1e-6);
  EXPECT_NEAR(hole.xmin, 3.5, 1e-6);
  EXPECT_NEAR(hole.xmax, 6.5, 1e-6);
  EXPECT_FALSE(outside.broken_off.empty());
  EXPECT_FALSE(outside.poly_off.empty());
  // Dashed lines in the contour colours: offset paths and lead lines.
  EXPECT_GT(count_lines_between(rec, COLOR_ZEB_OUTSIDE, 1), 4);
  EXPECT_GT(count_lines_between(rec, COLOR_ZEB_INSIDE, 1), 2);
  EXPECT_DOUBLE_EQ(drw.parts[0].xmin, outside.xmin);
}

TEST_F(SheetPaint, LargeJobsDrawNoOffsetButCopyTheContour) {
  v_cb5 = 1;
  gOFF = 0.5;
  part p = square_with_hole();
  // A centre contour of 1001 short lines makes the job large.
  polyline many;
  many.cut_type = "CENTRE";
  for (int i = 0; i < 1001; ++i)
    many.append(entity(std::to_string(i * 0.01) + " 20 0 " + std::to_string((i + 1) * 0.01) + " 20 0 D"));
  p.polylines.insert(p.polylines.begin(), many);
  drw.append(p);
  paint();
  EXPECT_TRUE(drw.big);
  const polyline& outside = drw.parts[0].polylines.back();
  EXPECT_EQ(outside.broken_off, outside.broken);
  EXPECT_EQ(outside.poly_off, outside.poly);
  EXPECT_DOUBLE_EQ(outside.xmin, 0);
  EXPECT_DOUBLE_EQ(outside.xmax, 10);
}

TEST_F(SheetPaint, WhiteBackgroundDrawsEveryContourBlackWithoutGridOrSquares) {
  blackbackground = false;
  drw.append(square_with_hole());
  drw.parts[0].selected = true;
  drw.parts[0].problem = true;
  RecordingPainter rec = paint();
  EXPECT_EQ(count_lines_between(rec, 56, 0), 52);
  for (const PaintOp& op : rec.lines_in(56)) EXPECT_EQ(op.width, 2);
  EXPECT_TRUE(rec.lines_in(fl_rgb_color(0, 44, 0)).empty());
  EXPECT_TRUE(rec.lines_in(COLOR_ZEB_AXIS).empty());
  for (const PaintOp& op : rec.of("rectf")) EXPECT_FALSE(op.c == 6 && op.d == 6);
  // The first fill is the white background.
  ASSERT_FALSE(rec.of("rectf").empty());
  EXPECT_EQ(rec.of("rectf")[0].color, 255u);
}

TEST_F(SheetPaint, SelectedPartWithAProblemIsMagenta) {
  drw.append(square_with_hole());
  drw.parts[0].selected = true;
  drw.parts[0].problem = true;
  drw.parts[0].polylines[0].ignore = true;
  RecordingPainter rec = paint();
  EXPECT_EQ(count_lines_between(rec, 248, 0), 52);
}

TEST_F(SheetPaint, GridLinesAndBoxesInMillimetres) {
  // Shipped settings: millimetre, table 2000 x 1000, grid every 500.
  ASSERT_EQ(TABLE_im, 1);
  TABLE_w = 2000;
  TABLE_h = 1000;
  RecordingPainter rec = paint();
  std::vector<PaintOp> grid = rec.lines_in(fl_rgb_color(0, 44, 0));
  ASSERT_EQ(grid.size(), 4u);  // x = 500, 1000, 1500; y = 500
  EXPECT_EQ(grid[0].a, SCALEX(500));
  EXPECT_EQ(grid[2].a, SCALEX(1500));
  EXPECT_EQ(grid[3].b, SCALEY(500));
  EXPECT_EQ(rec.lines_in(COLOR_ZEB_AXIS).size(), 8u);  // table and sheet boxes
  EXPECT_TRUE(rec.has_text("mm"));
  EXPECT_TRUE(rec.has_text(L(100) + "0"));

  // A table of exactly 1500 wide: the line at 1500 is not drawn.
  TABLE_w = 1500;
  EXPECT_EQ(paint().lines_in(fl_rgb_color(0, 44, 0)).size(), 3u);
}

TEST_F(SheetPaint, SizeWarningsAtTheirLimits) {
  struct Case {
    int unit;
    double tw, th, mw, mh;
    bool table_warning, sheet_warning;
  } cases[] = {
      {0, 300, 100, 76, 24, false, false},    {0, 300.01, 100, 76, 24, true, false},
      {0, 100, 100, 76, 300.5, false, true},  {1, 2000, 1000, 300, 299, false, true},
      {1, 300, 300, 300, 300, false, false},  {1, 299.9, 1000, 1930, 610, true, false},
  };
  for (const Case& c : cases) {
    TABLE_im = c.unit;
    TABLE_w = c.tw;
    TABLE_h = c.th;
    MATERIAL_w = c.mw;
    MATERIAL_h = c.mh;
    RecordingPainter rec = paint();
    const int t = c.unit == 0 ? 95 : 97;
    const int s = c.unit == 0 ? 96 : 98;
    EXPECT_EQ(rec.has_text(L(t)), c.table_warning) << c.unit << " " << c.tw;
    EXPECT_EQ(rec.has_text(L(s)), c.sheet_warning) << c.unit << " " << c.mw << "x" << c.mh;
    EXPECT_FALSE(rec.has_text(L(c.unit == 0 ? 97 : 95)));
    EXPECT_TRUE(rec.has_text(c.unit == 0 ? "INCH" : "mm"));
  }
}

TEST_F(SheetPaint, LargeContourNoticeFromOneHundredAndOneElements) {
  for (int n : {100, 101}) {
    drw = drawing();
    part p;
    polyline pl;
    pl.cut_type = "CENTRE";
    for (int i = 0; i < n; ++i) pl.append(entity(std::to_string(i) + " 0 0 " + std::to_string(i + 1) + " 0 0 D"));
    p.append(pl);
    drw.append(p);
    RecordingPainter rec = paint();
    EXPECT_EQ(rec.has_text(L(99) + int2string(n)), n == 101) << n;
  }
}

TEST_F(SheetPaint, NumbersRestartPerPartAndTraverseLinesJoinLeads) {
  v_cb1 = v_cb2 = v_cb3 = v_cb4 = 1;
  drw.append(square_with_hole());
  drw.append(square_with_hole(20, 0));
  RecordingPainter rec = paint();
  std::vector<std::string> contour_numbers, part_numbers;
  for (const PaintOp& op : rec.of("text")) {
    if (op.font_size == 18) contour_numbers.push_back(op.text);
    if (op.font_size == 30) part_numbers.push_back(op.text);
  }
  EXPECT_EQ(contour_numbers, (std::vector<std::string>{"0", "1", "0", "1"}));
  EXPECT_EQ(part_numbers, (std::vector<std::string>{"0", "1"}));
  // Contour number 1 of part 0 stands at the outside contour's lead point.
  EXPECT_TRUE(std::any_of(rec.ops.begin(), rec.ops.end(), [](const PaintOp& op) {
    return op.kind == "text" && op.text == "1" && op.font_size == 18 && op.a == SCALEX(0) && op.b == SCALEY(5);
  }));
  // Grey traverse lines: hole lead -> outside lead in each part, then the
  // first part's start -> the second part's first lead point.
  std::vector<PaintOp> grey = rec.lines_in(39);
  ASSERT_EQ(grey.size(), 3u);
  EXPECT_EQ(grey[0].a, SCALEX(7));
  EXPECT_EQ(grey[0].c, SCALEX(0));
  EXPECT_EQ(grey[2].a, SCALEX(0));
  EXPECT_EQ(grey[2].c, SCALEX(27));
}

TEST_F(SheetPaint, ArrowsNodesAndMalformedPieces) {
  // A single chord longer than QUATERINCH gets its arrowhead: 3 lines.
  v_cb6 = 1;
  RecordingPainter rec;
  {
    PainterScope scope(rec);
    double x1, x2, y1, y2;
    crtaj_all("0 0 10 0|", &x1, &x2, &y1, &y2, true);
    EXPECT_EQ(rec.of("line").size(), 3u);
    EXPECT_EQ(rec.of("rectf").size(), 1u);
    EXPECT_DOUBLE_EQ(x1, 10);  // the box holds the end points only
    EXPECT_DOUBLE_EQ(x2, 10);
    rec.ops.clear();
    // A chord not longer than QUATERINCH gets none; bad pieces are skipped.
    crtaj_all("0 0 1 0|0 0 nonsense 1|1 2|0 0 0 5|", &x1, &x2, &y1, &y2, true);
    EXPECT_EQ(rec.of("line").size(), 2u);
    EXPECT_DOUBLE_EQ(y2, 5);
    rec.ops.clear();
    crtaj_all("", &x1, &x2, &y1, &y2, true);
    EXPECT_TRUE(rec.ops.empty());
    EXPECT_DOUBLE_EQ(x1, 100000);
    EXPECT_DOUBLE_EQ(x2, -100000);
  }
}

TEST_F(SheetPaint, BusyBackgroundAndRubberBand) {
  gALARM = true;
  RecordingPainter rec = paint();
  ASSERT_FALSE(rec.of("rectf").empty());
  EXPECT_EQ(rec.of("rectf")[0].color, 88u);
  EXPECT_TRUE(rec.has_text(L(94)));
  gALARM = false;

  // While a rectangle tool drags, the view is painted whole (the parts stay
  // visible) and the rubber band is drawn over them, last.
  tb = 44;
  drw.append(square_with_hole());
  RecordingPainter still;
  canvas.paint(still, 100 + 5, 50 + 8);
  canvas.rubber_band = true;
  canvas.press_x = 10;
  canvas.press_y = 20;
  RecordingPainter band;
  canvas.paint(band, 100 + 5, 50 + 8);
  EXPECT_TRUE(band.of("overlay_rect").empty());
  ASSERT_FALSE(band.of("rectf").empty());  // the background
  const std::vector<PaintOp> lines = band.of("line");
  const std::vector<PaintOp> still_lines = still.of("line");
  ASSERT_EQ(lines.size(), still_lines.size() + 4);
  // The parts' lines as without the drag, then the rectangle from the press
  // point (110, 70) to the pointer (105, 58), dashed.
  for (std::size_t k = 0; k + 4 < lines.size(); ++k) {
    const PaintOp& a = lines[k];
    const PaintOp& b = still_lines[k];
    EXPECT_TRUE(a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d) << k;
  }
  const int expect[4][4] = {{110, 70, 105, 70}, {105, 70, 105, 58}, {105, 58, 110, 58}, {110, 58, 110, 70}};
  for (int k = 0; k < 4; ++k) {
    const PaintOp& l = lines[lines.size() - 4 + static_cast<std::size_t>(k)];
    EXPECT_EQ(l.a, expect[k][0]) << k;
    EXPECT_EQ(l.b, expect[k][1]) << k;
    EXPECT_EQ(l.c, expect[k][2]) << k;
    EXPECT_EQ(l.d, expect[k][3]) << k;
    EXPECT_EQ(l.style, 1) << k;
  }
  EXPECT_FALSE(canvas.painting);
  canvas.rubber_band = false;
}

TEST_F(SheetPaint, APaintDuringAPaintDoesNothing) {
  canvas.painting = true;
  RecordingPainter rec = paint();
  EXPECT_TRUE(rec.ops.empty());
  canvas.painting = false;
}

TEST_F(SheetPaint, RefreshWithoutAWindowStillStoresTheValues) {
  drw.append(square_with_hole());
  drw.parts[0].selected = true;
  canvas.repaint_now();
  EXPECT_EQ(drw.n_selected, 1);
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[1].xmax, 10);
}

TEST_F(SheetPaint, WithoutRegenerationThePaintReusesTheStoredChords) {
  drw.append(square_with_hole());
  paint();
  ASSERT_TRUE(GPL);  // every paint ends with the flag set
  // Move the part's elements without their chords: a paint with the flag
  // clear (a pan or zoom) draws and boxes the stored chords.
  drw.parts[0].polylines[1].move_it(100, 0);
  drw.parts[0].polylines[0].move_it(100, 0);
  GPL = false;
  paint();
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[1].xmin, 0);
  EXPECT_TRUE(GPL);
  // The next ordinary paint regenerates.
  paint();
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[1].xmin, 100);

  // A part whose outline string is empty regenerates even with the flag clear.
  drw.parts[0].polylines[1].move_it(-100, 0);
  drw.parts[0].polylines[0].move_it(-100, 0);
  drw.parts[0].outer_broken.clear();
  GPL = false;
  paint();
  EXPECT_DOUBLE_EQ(drw.parts[0].polylines[1].xmin, 0);
}

TEST_F(SheetPaint, EmptyContourGetsTheEmptyBoxAndArcCountsCarryOver) {
  part p = square_with_hole();
  polyline empty;
  empty.cut_type = "INSIDE";
  p.polylines.insert(p.polylines.begin(), empty);
  // Three more circles: this part is flattened with 12 chords a half turn.
  for (double x : {2.0, 8.0}) {
    polyline c;
    c.cut_type = "INSIDE";
    c.append(entity(std::to_string(x) + " 2 0 0.5 0 + K"));
    p.polylines.insert(p.polylines.begin(), c);
  }
  drw.append(p);
  part plain;
  polyline tri;
  tri.cut_type = "OUTSIDE";
  tri.append(entity("20 0 0 20 5 0 D"));
  tri.append(entity("20 5 0 25 0 0 D"));
  tri.append(entity("25 0 0 20 0 0 D"));
  plain.append(tri);
  drw.append(plain);
  paint();
  const polyline& e = drw.parts[0].polylines[2];
  EXPECT_DOUBLE_EQ(e.xmin, 100000);
  EXPECT_DOUBLE_EQ(e.ymin, 100000);
  EXPECT_DOUBLE_EQ(e.xmax, -100000);
  EXPECT_DOUBLE_EQ(e.ymax, -100000);
  EXPECT_EQ(p24, 12);  // the part without arcs left it as the first part set it
  // The hole of the first part was flattened with 24 chords (2 x 12).
  EXPECT_EQ(split(drw.parts[0].polylines[3].broken, '|').size(), 24u);
}

namespace {

// What a paint draws and stores, for comparing a paint from the view's kept
// chords with one that builds everything afresh.
struct PaintResult {
  std::vector<std::string> ops;
  std::vector<std::string> stored;
};

PaintResult paint_result(MainCanvas& canvas) {
  RecordingPainter rec;
  canvas.paint(rec, 0, 0);
  PaintResult r;
  for (const PaintOp& op : rec.ops)
    r.ops.push_back(op.kind + " " + std::to_string(op.a) + " " + std::to_string(op.b) + " " + std::to_string(op.c) +
                    " " + std::to_string(op.d) + " " + op.text + " " + std::to_string(op.color) + " " +
                    std::to_string(op.style) + " " + std::to_string(op.width));
  for (const part& pt : drw.parts) {
    r.stored.push_back(pt.outer_poly + "#" + pt.outer_broken + "#" + std::to_string(pt.xmin) + " " +
                       std::to_string(pt.ymax) + " " + std::to_string(pt.area));
    for (const polyline& pl : pt.polylines)
      r.stored.push_back(pl.poly + "#" + pl.broken + "#" + pl.poly_off + "#" + pl.broken_off + "#" +
                         std::to_string(pl.xmin) + " " + std::to_string(pl.xmax) + " " + std::to_string(pl.ymin) +
                         " " + std::to_string(pl.ymax) + " " + std::to_string(pl.ax) + " " +
                         std::to_string(pl.lin_x));
    // The kerf display's offset and lead, to the bit.
    for (const polyline& pl : pt.polylines) {
      std::string off = pl.cut_type + " " + std::to_string(pl.lead_index) + " " + std::to_string(pl.offset_lead) +
                        " " + std::to_string(pl.offset_problem) + std::to_string(pl.lead_problem) +
                        std::to_string(pl.offset_split) + " " + numtext::general(pl.pierce_shallow, 17);
      for (double v : {pl.lead_x, pl.lead_y, pl.ax, pl.ay, pl.lcx, pl.lcy, pl.lin_x, pl.lin_y, pl.lout_x, pl.lout_y})
        off += " " + numtext::general(v, 17);
      for (const entity& e : pl.offset_entities) off += "|" + e.text;
      r.stored.push_back(off);
    }
  }
  r.stored.push_back(std::to_string(drw.xmin) + " " + std::to_string(drw.ymax) + " " + std::to_string(p24));
  return r;
}

// Paints the job as it stands with the view's kept chords, and again from
// the same job in a view that keeps nothing: both must draw and store the
// same.  The job is left as the first paint left it.
void expect_same_as_fresh_paint(MainCanvas& canvas, const char* step) {
  const drawing before = drw;
  const bool gpl = GPL;
  const int chords = p24;
  PaintResult kept = paint_result(canvas);
  const drawing after = drw;
  drw = before;
  GPL = gpl;
  p24 = chords;
  MainCanvas fresh_view(canvas.x(), canvas.y(), canvas.w(), canvas.h());
  PaintResult fresh = paint_result(fresh_view);
  EXPECT_EQ(kept.ops, fresh.ops) << step;
  EXPECT_EQ(kept.stored, fresh.stored) << step;
  drw = after;
}

// One change of the job, logged for undo first.
struct Edit {
  const char* name;
  void (*apply)();
};

// The change applied, then painted without and with regeneration.
void expect_same_after(MainCanvas& canvas, const Edit& e) {
  und.append(drw);
  e.apply();
  GPL = false;
  expect_same_as_fresh_paint(canvas, e.name);
  GPL = true;
  expect_same_as_fresh_paint(canvas, e.name);
}

// A part with three circles (12 chords per half turn) and a square.
part three_holes(double ox) {
  part p = square_with_hole(ox, 0);
  for (double y : {2.0, 8.0}) {
    polyline h;
    h.cut_type = "INSIDE";
    h.append(entity(std::to_string(ox + 5) + " " + std::to_string(y) + " 0 1 0 + K"));
    h.lead_x = ox + 6;
    h.lead_y = y;
    p.polylines.insert(p.polylines.begin(), h);
  }
  return p;
}

}  // namespace

TEST_F(SheetPaint, KeptChordsGiveTheSamePictureAfterEveryKindOfChange) {
  drw.append(square_with_hole());
  drw.append(three_holes(20));
  und.clear();
  und.append(drw);
  expect_same_as_fresh_paint(canvas, "first paint");
  expect_same_as_fresh_paint(canvas, "repaint");
  GPL = false;  // a view-only event: the stored chords are drawn as they are
  expect_same_as_fresh_paint(canvas, "repaint without regeneration");

  // Edits of the entities: a move, an entity string changed in place, an
  // entity added, each painted with and without regeneration.
  const Edit edits[] = {
      {"move", [] { drw.parts[0].move_it(1.5, -2); }},
      {"entity string", [] { drw.parts[1].polylines[0].entities[0].fill_entity_from_string("25 2 0 1.5 0 + K"); }},
      {"entity added",
       [] { drw.parts[0].polylines[1].insertafter(0, entity("0 3 0 0 4 0 D")); }},
      {"rotate", [] { drw.parts[1].rotate_it(0.3, 20, 0); }},
      {"part removed", [] { drw.parts.erase(drw.parts.begin()); }},
      {"part added in front", [] { drw.parts.insert(drw.parts.begin(), square_with_hole(-15, 0)); }},
      {"contours reordered", [] { std::swap(drw.parts[1].polylines[0], drw.parts[1].polylines[1]); }},
  };
  for (const Edit& e : edits) expect_same_after(canvas, e);

  // Undo and redo bring back earlier jobs with their own strings.
  for (int k = 0; k < 3; ++k) {
    drw = und.undo();
    expect_same_as_fresh_paint(canvas, "undo");
  }
  drw = und.redo();
  GPL = false;
  expect_same_as_fresh_paint(canvas, "redo without regeneration");

  // Other code rebuilding the chords at 24 per half turn: drawn as they
  // are without regeneration, rebuilt at the view's count with it.
  drw.kalkarea();
  GPL = false;
  expect_same_as_fresh_paint(canvas, "areas without regeneration");
  drw.kalkarea();
  GPL = true;
  expect_same_as_fresh_paint(canvas, "areas");

  // Display switches and the kerf values.
  v_cb7 = 1;
  v_cb6 = 1;
  expect_same_as_fresh_paint(canvas, "arrows and nodes");
  v_cb5 = 1;
  gOFF = 0.5;
  gDIST = 1;
  expect_same_as_fresh_paint(canvas, "kerf display");
  gOFF = 0.25;
  expect_same_as_fresh_paint(canvas, "kerf changed");
  drw.parts[0].move_it(0, 1);
  expect_same_as_fresh_paint(canvas, "kerf display after a move");
  expect_same_as_fresh_paint(canvas, "kerf display repainted");
  GPL = false;
  expect_same_as_fresh_paint(canvas, "kerf display repainted without regeneration");

  // The kerf path after every kind of change, each painted twice (the
  // kerf display regenerates either way), on a job of two parts.
  und.append(drw);
  drw = drawing();
  drw.append(square_with_hole());
  drw.append(three_holes(20));
  expect_same_as_fresh_paint(canvas, "another job with the kerf display");
  const Edit kerf_edits[] = {
      {"lead distance changed", [] { gDIST = 0.5; }},
      {"kerf on the right", [] { gOFF = -0.25; }},
      {"kerf back on the left", [] { gOFF = 0.25; }},
      {"no kerf", [] { gOFF = 0; }},
      {"kerf again", [] { gOFF = 0.3; }},
      {"side changed", [] { drw.parts[0].polylines[0].cut_type = "OUTSIDE"; }},
      {"centre side", [] { drw.parts[1].polylines[1].cut_type = "CENTRE"; }},
      {"side back", [] { drw.parts[0].polylines[0].cut_type = "INSIDE"; }},
      {"entity string", [] { drw.parts[1].polylines[0].entities[0].fill_entity_from_string("25 2 0 1.25 0 + K"); }},
      {"entity added", [] { drw.parts[0].polylines[1].insertafter(1, entity("0 6 0 0 7 0 D")); }},
      {"lead point moved", [] { drw.parts[0].polylines[1].lead_x += 0.5; }},
      {"lead index naming no entity", [] { drw.parts[0].polylines[1].lead_index = 99; }},
      {"lead index changed", [] { drw.parts[0].polylines.back().lead_index = 1; }},
      {"rotate", [] { drw.parts[1].rotate_it(-0.2, 20, 0); }},
      {"unit changed", [] { TABLE_im = TABLE_im == 0 ? 1 : 0; }},
      {"tolerance changed", [] { gTAU *= 2; }},
      {"offset rebuilt elsewhere", [] { drw.parts[0].polylines[1].generate_offset(false, 2, 1); }},
      {"offset strings rebuilt elsewhere",
       [] {
         polyline& pl = drw.parts[1].polylines.back();
         pl.generate_offset(false, gOFF, gDIST);
         pl.generate_poly_off();
         pl.generate_poly_broken_off(24);
       }},
      {"lead placed elsewhere", [] { drw.parts[0].polylines[1].place_lead_on_path(0.3, 3); }},
      {"contours reordered", [] { std::swap(drw.parts[0].polylines[0], drw.parts[0].polylines[1]); }},
      {"part removed", [] { drw.parts.erase(drw.parts.begin()); }},
      {"part added in front", [] { drw.parts.insert(drw.parts.begin(), three_holes(-30)); }},
  };
  for (const Edit& e : kerf_edits) expect_same_after(canvas, e);
  for (int k = 0; k < 3; ++k) {
    drw = und.undo();
    expect_same_as_fresh_paint(canvas, "undo with the kerf display");
  }
  drw = und.redo();
  expect_same_as_fresh_paint(canvas, "redo with the kerf display");

  // A large job: the path is the contour itself, copied.
  polyline many;
  many.cut_type = "CENTRE";
  for (int i = 0; i < 1001; ++i)
    many.append(entity(std::to_string(i * 0.01) + " 20 0 " + std::to_string((i + 1) * 0.01) + " 20 0 D"));
  drw.parts[0].polylines.insert(drw.parts[0].polylines.begin(), many);
  expect_same_as_fresh_paint(canvas, "large job");
  expect_same_as_fresh_paint(canvas, "large job repainted");
  drw.parts[0].move_it(1, 0);
  expect_same_as_fresh_paint(canvas, "large job moved");
  drw.kalkarea();
  GPL = false;
  expect_same_as_fresh_paint(canvas, "large job, chords rebuilt elsewhere");
  drw.parts[0].polylines.erase(drw.parts[0].polylines.begin());
  expect_same_as_fresh_paint(canvas, "no longer large");

  v_cb5 = 0;
  expect_same_as_fresh_paint(canvas, "kerf display off");
  v_cb5 = 1;
  expect_same_as_fresh_paint(canvas, "kerf display on again");
}

// Every text the sheet draws (its notices, the contour and part numbers of
// sound parts and of parts with a problem) reads on the sheet's background:
// black, white, and red while the program is busy.
TEST_F(SheetPaint, EveryTextReadsOnEveryBackground) {
  v_cb1 = v_cb2 = 1;
  drw.append(square_with_hole());
  drw.append(square_with_hole(12, 0));
  drw.parts[1].problem = true;
  struct Background {
    bool black, busy;
    unsigned expected;
  } backgrounds[] = {{true, false, fl_rgb_color(0, 0, 0)}, {false, false, 255u}, {true, true, 88u}};
  for (const Background& b : backgrounds) {
    blackbackground = b.black;
    gALARM = b.busy;
    ASSERT_EQ(sheet_background(), b.expected);
    const RecordingPainter rec = paint();
    int numbers = 0;
    for (const PaintOp& op : rec.of("text")) {
      EXPECT_GE(contrast_ratio(op.color, sheet_background()), READABLE_CONTRAST)
          << '"' << op.text << "\" on background " << b.expected;
      numbers += op.font_size == 18 || op.font_size == 30;
    }
    EXPECT_EQ(numbers, 6) << "four contour and two part numbers";
  }
  blackbackground = true;
  gALARM = false;
}
