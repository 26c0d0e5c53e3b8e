// The work behind the conversion dialog, free of the toolkit: the DXF unit
// check, converting a DXF or SVG file into a job file (beside it when its
// folder is the user's own), tracing a bitmap into an SVG file with the
// external tracer, and the favourite folders.  Questions to the user go through a callback, so that the dialog
// asks them and tests answer them.
#pragma once
#include <functional>
#include <string>

#include "dxfunits.h"

class DXF;

// The external bitmap tracer, run as gTRACER -s -r <x>x<y> -o <svg> -- <bitmap>
// (Debian's potrace by default; a name without '/' is searched in PATH).
// -r gives the resolution in dots per inch that the traced drawing's size
// follows from.
extern std::string gTRACER;

// The resolution a bitmap is traced at when its header states none: the
// tracer's own default.
constexpr double BITMAP_DEFAULT_DPI = 72;

// A bitmap as its header describes it: the size in pixels and the
// resolution it is traced at.
struct BitmapSize {
  bool read = false;       // the header could be read
  int width = 0, height = 0;
  double dpi_x = BITMAP_DEFAULT_DPI, dpi_y = BITMAP_DEFAULT_DPI;
  bool from_file = false;  // the resolution is the bitmap's own
};

// Reads the header of a bitmap the tracer takes: a BMP (its pixels per
// metre, where the header has them and they are above 0) or a PBM, PGM or
// PPM file (which hold no resolution).  Without a resolution of its own, or
// with one below 1 or above 100000 dpi, a bitmap is traced at
// BITMAP_DEFAULT_DPI.
BitmapSize read_bitmap_size(const std::string& path);

// The size of the traced drawing in the job unit (0 inch, 1 millimetre):
// the bitmap's pixels at its resolution.
double bitmap_width_in(const BitmapSize& b, int table_im);
double bitmap_height_in(const BitmapSize& b, int table_im);

// What the conversion dialog says of a bitmap before it is traced: the size
// of the traced drawing and the pixels and resolution it follows from.
std::string bitmap_size_text(const BitmapSize& b, int table_im);

// Asked before an existing file is replaced; true lets the step go on.
typedef std::function<bool(const std::string& question)> ConfirmFn;

// Told how a long conversion goes: the text of the step under way and the
// share of the steps done before it (0 to 1); asked again and again while
// a step takes long, on the converting thread.  True stops the conversion:
// no job file is written, one that exists is left as it was, and the
// result says so.
typedef std::function<bool(const std::string& step, double done)> ProgressFn;

// The text `progress` gets for a step of the conversion (a DXF::Step).
std::string conversion_step_text(int step);

// Outcome of one conversion step.
struct ConvertResult {
  bool ok = false;
  bool stopped = false;  // stopped through the ProgressFn: nothing written
  std::string path;     // the job file written (the SVG file for tracing)
  std::string message;  // for the user: why it failed, or what was left out
  std::string placed;   // for the user: why the file is not beside its source
  int parts = 0, contours = 0;  // what the job file holds
  // Of those: the open contours (cut along their line), the parts made of
  // open contours only, and the closed contours written open because they
  // enclose no area.
  int open_contours = 0, line_parts = 0, no_area = 0;
};

// What a finished conversion tells the user: the parts and contours
// converted (the open contours, cut along their line, counted apart from
// the parts with an outline and their contours), the job file they went
// to (and why there, when not beside the drawing), then what was left out
// or changed.
std::string conversion_summary(const ConvertResult& r);

// Where a file made from a source file is written.  `beside` is the path
// beside the source (its name with the new extension).  A `folder` given
// (one the user picked) takes the file when userfolder::may_write allows
// it.  Without one the file goes beside the source when that folder is the
// user's own (userfolder::is_users), else into userfolder::for_file_from's
// folder under the same name, and `placed` says why, for the user (`what`
// names the file: "job", "SVG file").  `path` is "" and `refused` says why
// when no folder may take it.
struct OutputPlace {
  std::string path;
  std::string placed;
  std::string refused;
};
OutputPlace place_output(const std::string& source, const std::string& beside, const std::string& folder,
                         const std::string& what);

// What the DXF unit check shows and offers for a drawing whose extent has
// the given area, in the job unit TABLE_im (0 inch, 1 millimetre).  The
// texts are indices into the language table.
struct UnitCheck {
  int result_text = 0;     // shown as unit text B
  bool ask = false;        // whether the choice is offered
  int question = 0;        // the choice's question and its two buttons;
  int keep_button = 0;     // the second button accepts proposed_scale
  int scale_button = 0;
  double proposed_scale = 1;
};
UnitCheck unit_check(int table_im, double area);

// What the DXF unit check shows and offers for a drawing `width` by
// `height` drawing units across that declares `declared` (dxfunits.h), in
// the job unit TABLE_im (0 inch, 1 millimetre).  A declared length unit
// decides: the same as the job's needs no scaling, another is proposed for
// scaling with scaling as the default answer (Return), and the question
// says what the drawing declares.  A drawing that declares none falls back
// on unit_check's guess from the area, with keeping the scale as the
// default answer.  `size` says the drawing's size as read, in millimetres
// and inches (both readings when it declares no unit).
struct UnitProposal {
  std::string result;        // unit text B
  bool ask = false;          // whether the choice is offered
  std::string question, keep_button, scale_button;
  bool scale_default = false;  // Return scales; else it keeps the scale
  double proposed_scale = 1;
  std::string size;
};
UnitProposal unit_proposal(int table_im, const DxfUnits& declared, double width, double height);

// The unit text A of the DXF tab for the job unit.
int job_unit_text(int table_im);

// Adds a folder to "favorites.txt" in the working folder unless a line of
// it, trimmed, equals the trimmed folder; an empty folder is not written.
void append2favorites(const std::string& folder);

// The job path of a source drawing: its extension replaced by "jb" and
// every '\' turned into '/'.
std::string job_path_for(const std::string& source);

// The SVG path the tracer writes for a bitmap: a ".bmp" (any case) at the
// end replaced by ".svg", any other extension replaced by "svg".
std::string traced_svg_path(const std::string& bitmap);

// Reads a scale factor: the whole text (blanks around it aside) must be a
// number within the scale range (0.001 to 1000).
bool read_scale(const std::string& text, double& scale);

// Converts an SVG file into a job file, placed by place_output (beside it,
// in the user's picked `folder`, or in the working folder).  The file is
// read in millimetres for a millimetre job (TABLE_im 1) and in inches
// otherwise; its top edge lands at y = base_y.
ConvertResult convert_svg(const std::string& svg_path, double base_y, int table_im,
                          const ConfirmFn& confirm, const std::string& folder = "",
                          const ProgressFn& progress = ProgressFn());

// Converts a DXF file into a job file, placed by place_output, with the
// scale factor of `scale_text`, using `reader` (its tolerance is set to
// gTENTAU).
ConvertResult convert_dxf(DXF& reader, const std::string& dxf_path, const std::string& scale_text,
                          const ConfirmFn& confirm, const std::string& folder = "",
                          const ProgressFn& progress = ProgressFn());

// The result of a conversion stopped through its ProgressFn: not done, and
// a message that says no job file was written (and that the one at `job`
// is left as it was when `job_existed`).
ConvertResult stopped_conversion(const std::string& job, bool job_existed);

// Runs the DXF unit check's reading of the drawing's extent; false when the
// file could not be opened.
bool measure_dxf(DXF& reader, const std::string& dxf_path);

// Traces a bitmap into the SVG file traced_svg_path(bitmap), placed by
// place_output, at the resolution read_bitmap_size gives.  The tracer
// writes a temporary file beside it first, which replaces the SVG file only
// when the tracer ended without error and left a non-empty file.
ConvertResult trace_bitmap(const std::string& bitmap, const ConfirmFn& confirm,
                           const std::string& folder = "");
