// Glyph contours from the text renderer's SVG output.
//
// The text window has the renderer (hb-view) draw one line of text into an
// SVG file; CF reads the glyph symbols and their placements from it and
// dodo1 turns every glyph outline into closed contours of straight segments
// (segment strings "x1 y1 x2 y2|..."), marks which contours are holes and
// centres the whole text on the origin.  Coordinates are font units: five
// per unit of the renderer's output, y pointing up.  No toolkit here.
#pragma once
#include <string>
#include <vector>

// Font units in one unit of the job: the text window scales the glyph
// contours by its inverse when it adds them to the job as a part, and the
// glyph reader flattens their curves within the chord deviation of that
// unit.
constexpr double FONT_UNITS_PER_JOB_UNIT = 100;

// One glyph contour.
struct font_data {
  int glyph = 0;         // glyph number within the text, 0 .. in placement order
  int hole = 0;          // 0 outer contour, 1 hole
  std::string contour;   // segment string
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // box of the segment start points
  double xc = 0, yc = 0;                          // centre of that box

  font_data() = default;
  font_data(const font_data&) = default;
  font_data(font_data&&) = default;
  font_data& operator=(const font_data&) = default;
  font_data& operator=(font_data&&) = default;
  ~font_data() = default;
};

// One command of a glyph path while it is converted.
struct SVGLINE {
  char cmd = 0;          // 'M', 'L', 'Q' or 'C'
  std::string args;      // the text of its numbers
  double x0 = 0, c1x = 0, y0 = 0, c1y = 0, c2x = 0, c2y = 0, x1 = 0, y1 = 0;
  std::string result;    // the command's segments

  SVGLINE() = default;
  SVGLINE(const SVGLINE&) = default;
  SVGLINE(SVGLINE&&) = default;
  SVGLINE& operator=(const SVGLINE&) = default;
  SVGLINE& operator=(SVGLINE&&) = default;
  ~SVGLINE() = default;
};

// A sample point of the curve flatteners.
struct point7 {
  double x = 0, y = 0;
};

extern std::vector<font_data> fontdata;  // the glyph contours of the text
extern font_data FD1;
extern double fontXL, fontXR, fontYB, fontYT;  // the text's box after centring
extern SVGLINE sl;                       // record used to add commands
extern std::vector<SVGLINE> slines;      // commands of the path being converted
extern std::vector<SVGLINE> slines2;

// Folder of the renderer's files below the working folder ("hb").
std::string hb_folder();

// Reads the renderer's SVG output: writes the symbols to "hb/f1.txt" and the
// placements to "hb/f2.txt" below the working folder, joins every placement
// with its outline and hands the result to dodo1.  A missing or unreadable
// file reads as empty (fontdata empty, box at 100000 / -100000).
void CF(const std::string& svgPath);

// From placement lines "identifier|x|y|path data|" builds fontdata, the
// hole flags, the text box and the centring.
void dodo1(const std::vector<std::string>& uses);

// Path data taken line by line from "tmp.txt" in the working folder, every
// line one glyph without placement; otherwise as dodo1.
void dodo();

// One closed sub-path (absolute M, L, Q, C) to a segment string in font
// units, the renderer's point (x, y) placed at (x + dx, y + dy).  Every
// curve is flattened with the step chord_step (geom_bezier.h) gives it in
// the job's unit (TABLE_im), FONT_UNITS_PER_JOB_UNIT font units to that
// unit: as many chords as keep each within the chord deviation of it.
std::string getpolyfromsvgpath(const std::string& path, double dx, double dy);

// One curve to segments: its samples at t = 0, dt, 2 dt, ... below 1, and
// the end point itself, joined (three decimals); a curve whose control
// points lie on the line of its chord is one segment (six decimals); a
// curve whose ends coincide gives nothing.
std::string beziercubic2string(double x0, double y0, double x1, double y1, double x2, double y2,
                               double x3, double y3, double dt, bool verbose);
std::string bezierquadratic2string(double x0, double y0, double x1, double y1, double x2, double y2,
                                   double dt, bool verbose);

// a + (b - a) * t.
double get_Pt(double a, double b, double t);
// Point of the curve at t by de Casteljau's construction.
point7 bezcubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                double y3, double t);
point7 bezquadratic(double x0, double y0, double x1, double y1, double x2, double y2, double t);

// Box over the first point of every segment of s, and its centre.  An empty
// string gives xmin = ymin = 100000, xmax = ymax = -100000 and centre (0, 0).
void refreshminmax(const std::string& s, double& xmin, double& xmax, double& ymin, double& ymax,
                   double& xc, double& yc);

// Hole flags of the contours with the given indices into `v` (one glyph or
// the pieces of one cut glyph): a contour that lies inside an odd number of
// the others is a hole (1), every other one an outer contour (0).  `parent`
// receives, for a hole, the index of the smallest contour around it, and -1
// for an outer contour.  So a letter with counters has one outer contour
// and holes, and the dot of an "i" stays an outer contour of its own.
void classify_glyph_contours(std::vector<font_data>& v, const std::vector<std::size_t>& idx,
                             std::vector<long>* parent = nullptr);
