// The nesting model: one item per part of the job, collected in a sheet.
//
// Nesting never moves the job's parts while it works.  Every item holds a
// flattened copy of its part's offset outside contour (a segment string in
// job coordinates, at the part's position when the model was filled) and
// the placement found for it: rotation by `angle` degrees counter-clockwise
// about (cx, cy), then the move by (dx, dy) -- the same placement the job
// applies when the result is saved.
//
// Item status: "NEW" (not handled yet), "SELECTED" (being placed now),
// "NESTED" (placed) or "CANCELED" (no place found).
//
// The placement geometry runs in Clipper's integer coordinates: a job
// coordinate enters as its product with clipperscale truncated toward zero
// to a 32-bit integer and leaves divided by clipperscale.  A coordinate that
// is not finite or does not fit 32 bits is never cast: the conversion fails
// and leaves the path empty.
#pragma once
#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

// Status words.
extern const char* const NEST_NEW;
extern const char* const NEST_SELECTED;
extern const char* const NEST_NESTED;
extern const char* const NEST_CANCELED;

// Degrees to radians with the program's value of pi (3.14159265359 / 180).
constexpr double NEST_DEG2RAD = 0.017453292519944444;

// One chord of a segment string: start point and end point.
struct seg {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The chords of a segment string, in order.  A chord that does not hold
// four finite numbers is left out and clears `complete` (when given).
std::vector<seg> outline_chords(const std::string& s, bool* complete = nullptr);

// A coordinate in Clipper units: v × clipperscale truncated toward zero.
// False (out = 0) when the product is not finite or does not fit 32 bits.
bool to_clipper_unit(double v, ClipperLib::cInt& out);

// One nesting item.
struct WWpart {
  double area;
  unsigned int index;
  std::string status;
  std::string outline;  // segment string of the nesting outline
  double cx, cy;        // rotation centre: the part's stored centre
  double xmin, xmax, ymax, ymin;  // box of the placed outline
  double dx, dy;        // placement move, job units
  double angle;         // placement rotation, degrees counter-clockwise
  ClipperLib::Path inv_path;  // placed outline with both coordinates negated
  ClipperLib::Path path;      // placed outline
  // Why a "CANCELED" item was not placed, for the closing message ("" when
  // it was placed or not handled yet).
  std::string unplaced;

  // The strings and paths start empty; numbers not given start at 0.
  WWpart() : area(0), index(0), cx(0), cy(0), xmin(0), xmax(0), ymax(0), ymin(0), dx(0), dy(0), angle(0) {}
  WWpart(const WWpart&) = default;
  WWpart(WWpart&&) = default;
  WWpart& operator=(const WWpart&) = default;
  WWpart& operator=(WWpart&&) = default;

  // Places (x, y) by the item's placement.
  void place(double x, double y, double& ox, double& oy) const;

  // Box of the end points of the placed chords.  The minima start at
  // 111111 and the maxima at -111111, which an empty outline leaves.
  void refresh_min_max();
  // The start points of the placed chords in Clipper units, into `path`,
  // or negated after the truncation into `inv_path`.  They return false and
  // leave the path empty when the outline holds a chord that cannot be read
  // or a point that does not fit Clipper's 32-bit coordinates.
  bool convert2clipperpath();
  bool convert2clipperpathandinvert();
  // "NESTED": convert2clipperpath; "SELECTED": convert2clipperpathandinvert;
  // any other status: nothing.
  void convert2clipperBOTH();
};

// One candidate placement of the item being placed: a move to add to its
// dx, dy (job units), the angle in degrees, and its score.
struct NFP {
  double x = 0, y = 0, angle = 0, fitx = 0, fity = 0, quality = 0;
};

// The nesting sheet.
struct WWdrw {
  double percent;      // share of items no longer "NEW", percent
  double nested_area;  // sum of the signed areas of the "NESTED" items
  double rect_area;    // area of the box of the "NESTED" items
  double fill;         // nested_area / rect_area
  double xmin, xmax, ymin, ymax;              // box of the "NESTED" items
  double sel_xmin, sel_xmax, sel_ymin, sel_ymax;  // box of the item at current
  std::string free_area;          // last free region, multi-polyline string
  std::vector<NFP> candidates;    // candidates of the item being placed
  bool done;                      // nothing is left to place
  ClipperLib::Path sheet_path;    // the sheet rectangle, Clipper units
  double W, H;                    // sheet size, job units
  double gap;                     // margin of the first item
  // How far the outlines keep from the sheet's edges (the inner-fit region
  // is the sheet less this margin), and how far the first item's part box
  // keeps from them: what the tool path in force needs beyond the contours
  // (COPYdrw2wdrw), 0 and gap / 2 for a model filled otherwise.
  double margin = 0;
  double first_edge = -1;  // below 0: gap / 2
  unsigned int current;           // index in items of the item being placed
  std::vector<WWpart> items;      // one per part, in the job's order
  // What the clipping library threw while the free region of the item at
  // current was computed ("" when nothing); cleared by PREPARE4FREERANGEAREA.
  std::string clip_failure;
  // One text per item given up because the clipping failed, naming its
  // part; emptied when the model is filled.
  std::vector<std::string> failures;

  WWdrw()
      : percent(0), nested_area(0), rect_area(0), fill(0), xmin(0), xmax(0), ymin(0), ymax(0),
        sel_xmin(0), sel_xmax(0), sel_ymin(0), sel_ymax(0), done(false), W(0), H(0), gap(0),
        current(0) {}
  WWdrw(const WWdrw&) = default;
  WWdrw(WWdrw&&) = default;
  WWdrw& operator=(const WWdrw&) = default;
  WWdrw& operator=(WWdrw&&) = default;

  // Model.
  // sheet_path = (m,m) (m,H-m) (W-m,H-m) (W-m,m) in Clipper units for the
  // margin m, rounded inward; empty when nothing is left inside it.
  void convert2clipperMAT();
  void refreshclipperdata();  // convert2clipperBOTH on every item
  void remove_all();
  void append(const WWpart& p);

  // Placement steps.  do_first places the item of largest absolute area
  // (not "CANCELED") with its stored box's lower left corner at first_edge
  // (gap / 2 when it is below 0), turned by 0, 90, 180 or 270 degrees: the
  // first of these at which its outline's right and upper edges stay within
  // the margin.  An item that fits
  // in none is cancelled at no move, angle 270 (as TRY cancels), and the
  // next largest is tried.  find_next selects the largest one neither
  // "NESTED" nor "CANCELED".  Both take the first of equals and set `done`
  // when there is none.  TRY applies the candidate of smallest score below
  // 111111 (the first of equals) among those that keep the item on the
  // sheet or, when there is none, cancels the item.
  void NESTED_RECT();
  void SELECTED_RECT();
  void PREPARE4FREERANGEAREA();
  void FREERANGEAREA(double angle);
  void do_first();
  void find_next();
  void TRY();
  double fitnumberquality(double fitx, double fity) const;
  void CALC_AREA();
};

// Box of a placed outline: minimum and maximum x and y.
struct NestBox {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The item's chords placed by its move and rotation centre at `angle`
// degrees: the box of their end points (111111 / -111111 for none), and
// their start points in Clipper units, each multiplied by `sign` after the
// truncation (false and an empty path when one does not fit).
void nest_placed_box(const WWpart& p, const std::vector<seg>& chords, double angle, NestBox& box);
bool nest_placed_path(const WWpart& p, const std::vector<seg>& chords, double angle,
                      ClipperLib::cInt sign, ClipperLib::Path& out);

// The reasons given for an item that was not placed.
extern const char* const NEST_NO_ROOM;
extern const char* const NEST_REFUSED;

// How far the tool path of a contour reaches out from it with kerf offset
// `off` and lead distance `dist` (their sizes): the leads reach farthest at
// the pierce point and at the lead-out's end, dist along the path and dist
// out from the point where they join it, which lies off out from the
// contour: at most hypot(off + dist, dist) (at a corner; off + dist on a
// straight edge).  The path itself reaches up to 2 x off at the tip of a
// mitre that closes an outer corner.  The larger of the two.
double nest_tool_reach(double off, double dist);

// The offset of the outlines the last PREPARE_drw_for_nestig made.
extern double nest_outline_offset;

class part;
// The nesting outline of a part without an outline of its own (lines cut
// along): the convex hull of all its contours (arcs and circles by chains
// outside them, each chord spanning at most pi / n), grown by `off` (at
// least four clipping units) with few chords: the edges moved out, each
// corner closed by tangents of the circle of radius off about it, a quarter
// turn at most each, and the whole cut to the box of the contours grown by
// off (nest_line_part_box).  It holds every point within off of the
// contours and is exactly as wide and high as that box; clockwise.  "" for
// a part without elements or a step count below 1.
std::string nest_line_outline(const part& p, double off, int n);
// The box of all contours of a part: the ends of lines and arcs, and the
// points where arcs and circles reach farthest along the axes; false when
// it has none.
bool nest_line_part_box(const part& p, double& xmin, double& xmax, double& ymin, double& ymax);

extern WWpart wpart;           // scratch record through which items are appended
extern WWdrw wdrw, bestwdrw;   // the model worked on; the result of the last run
extern seg seg1;               // scratch chord of shortenlongstring

// Prepares every part's nesting outline (part::outline_off): offset of the
// outside contour by `off` (lead distance `dist`), arcs and circles as chords
// of at most pi/n radians that enclose them (nest_enclosing_outline); for a
// part of lines cut along, nest_line_outline.  Keeps |off| in
// nest_outline_offset.  Rewrites the job's offset geometry, lead geometry and
// cached strings.  A step count n below 1 is refused: nothing changes and
// the result is false.
bool PREPARE_drw_for_nestig(int n, double off, double dist);

class polyline;

// The nesting outline of a contour whose offset (offset_entities, with
// their chords in `broken`, and broken_off) has been built with n chords
// per half turn.  Lines keep their chords, and so do arcs that turn against
// the contour (concave: their chords lie on the outer side).  Arcs that
// bulge outward and circles get chords outside the arc: tangent to it,
// ending on its end points, each spanning at most pi/n (and at most a
// quarter turn), so that the outline contains the offset contour whatever
// the radius.  A contour without area keeps broken_off.
std::string nest_enclosing_outline(const polyline& pl, int n);

// The thinning step for the largest entity count of one polyline.
int nest_thinning_step(int max_entities);

// Refills wdrw from drw: every item "NEW" at no move and angle 0.  An item
// of a part without an outline takes the area of its nesting outline and
// the box of all its contours.  The margin and first_edge follow from the
// kerf offset and lead distance in force (gOFF, gDIST, job units):
// first_edge the larger of gap / 2 and nest_tool_reach plus a clipping
// unit (no reach at all with neither kerf nor lead), the margin what that
// reach leaves beyond nest_outline_offset.  Outlines
// longer than 3000 characters are thinned (nest_thin_outline) only when
// mode is exactly "Yes".
void COPYdrw2wdrw(const std::string& mode);

// A closed outline (segment string) thinned to about one vertex in `step`
// in a way that keeps everything it encloses inside: the vertices kept are
// chosen so that the dropped ones lie as close as possible to the chords
// that replace them, and the thinned polygon is then grown by the largest
// of those distances (plus a few Clipper units for the rounding), with
// mitred corners.  The result is checked in Clipper units to hold the whole
// outline; when it does not, or when it has no fewer vertices, or for a
// step below 2, the outline comes back unchanged.
std::string nest_thin_outline(const std::string& s, int step);

// The closed polygon through the start points of chords 0, step, 2 step ...
// of a segment string, four decimals.  A step below 1 counts as 1.
std::string shortenlongstring(const std::string& s, int step);
