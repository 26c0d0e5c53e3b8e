// The G-code view: the rows of the last generated program as a list beside
// the sheet view, and the preview of the picked row and the cutting path of
// its contour drawn over the sheet view.  The drawing goes through the
// sheet painter (sheetpainter.h), so it can be recorded in tests.
#pragma once
#include <string>

#include "programbasis.h"

// The list formatting prefix of a row by its tag: "@B6" for cutting rows and
// rapids, "@B1" part comments, "@B0@C1" head, "@B0@C2" foot, "@B8@C1" start,
// "@B8@C2" end, none for the others.
std::string gcode_row_prefix(const std::string& tag);
// The list line of row i of gcode_file: its prefix and its text.
std::string gcode_list_line(unsigned i);

// Line style of the preview's wide strokes: solid with rounded caps.
extern const int GCODE_ROUND_CAPS;

// What the rows of gcode_file were made from: recorded when the G-code
// window generates them, or, for rows without a record, when the view is
// switched on (the job shown with the values in force).
void gcode_rows_made_from(const program_basis& b);
bool gcode_rows_source_known();
// Whether there are rows and the job shown or the cutting values in force
// differ from those they were made from (an edit, undo or redo, another
// kerf since; changed_since): the rows then point at parts that moved or
// cut where the program in force would not.
bool gcode_preview_out_of_date();

// The preview of the picked row `iiiii` while the G-code view is on: the
// rows of its contour in width 7, then the row itself highlighted, clipped
// to the sheet view.  Nothing without a picked row that exists.  While the
// preview is out of date it draws no marks but says so over the sheet view
// (language text 486).
void draw_gcode_preview();

// The rows of the contour around row n: from the row before the nearest
// rapid at or above n (none: nothing) to the first rapid at or below n (or
// the last row).
void DRAW_SOME(int n, int width, bool highlight);
// One row: a cutting move in its colour and width (88 when highlighted,
// else light red), a rapid as a thin line in colour 49.
void DRAW_ENTITY(int i, int width, bool highlight);
void D_LINE(double x1, double y1, double x2, double y2, bool highlight);
// An arc move about the absolute centre (I, J), clockwise for "G02",
// counter-clockwise for "G03", flattened in chords of 7.5 degrees.
void D_ARC(double x1, double y1, double x2, double y2, double I, double J, const std::string& cmd, bool highlight);

// Draws the preview with the toolkit into the current window (the overlay
// plane of the main window); line styles are passed to the toolkit as they
// are, rounded caps included.
void draw_gcode_preview_on_screen();
