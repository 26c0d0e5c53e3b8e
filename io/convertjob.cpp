#include "convertjob.h"

#include <cmath>
#include <cstdio>

#include "favorites.h"
#include "numrange.h"
#include "numtext.h"
#include "platform.h"
#include "strutil.h"
#include "svgreader.h"
#include "textfile.h"

std::string gTRACER = "potrace";

namespace {

// Area of the drawing's extent that separates the two unit guesses.
const double kUnitArea = 10000;

bool ends_with_nocase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  return ucase(s.substr(s.size() - tail.size())) == ucase(tail);
}

}  // namespace

UnitCheck unit_check(int table_im, double area) {
  UnitCheck u;
  if (table_im == 0) {
    if (area > kUnitArea) {
      u.result_text = 145;
      u.ask = true;
      u.question = 139;
      u.keep_button = 140;
      u.scale_button = 141;
      u.proposed_scale = 1 / 25.4;
    } else {
      u.result_text = 146;
    }
  } else {
    if (area < kUnitArea) {
      u.result_text = 147;
      u.ask = true;
      u.question = 142;
      u.keep_button = 143;
      u.scale_button = 144;
      u.proposed_scale = 25.4;
    } else {
      u.result_text = 148;
    }
  }
  return u;
}

int job_unit_text(int table_im) { return table_im == 0 ? 136 : 137; }

void append2favorites(const std::string& folder) {
  favorites::add(folder, favorites::Match::Trimmed);
}

std::string job_path_for(const std::string& source) {
  return replace_char_cpp(set_extention(source, "jb"), '\\', '/');
}

std::string traced_svg_path(const std::string& bitmap) {
  if (ends_with_nocase(bitmap, ".bmp")) return bitmap.substr(0, bitmap.size() - 4) + ".svg";
  return set_extention(bitmap, "svg");
}

bool read_scale(const std::string& text, double& scale) {
  double v = 0;
  if (!numtext::parse_double_strict(text, v) || !numrange::within(v, numrange::scale_factor())) return false;
  scale = v;
  return true;
}

namespace {

// The checks every conversion makes before it writes a job file: a source
// was chosen, exists, is not the job file itself, and an existing job file
// is replaced only when the user agrees.  Empty when the step may go on;
// "-" when the user declined (nothing to show).
std::string check_job_target(const std::string& source, const std::string& job,
                             const ConfirmFn& confirm) {
  if (trim(source).empty()) return "Choose a file first.";
  if (!platform::file_exists(source)) return "The file does not exist: " + source;
  if (job == source) return "The job file would replace the drawing itself: " + job;
  if (platform::file_exists(job) && confirm &&
      !confirm("The job file " + job + " exists already. Replace it?"))
    return "-";
  return "";
}

// A source path as the readers take it: with '/' for every '\\' (paths
// typed the Windows way), unless the path names an existing file as it is.
std::string source_path(const std::string& raw) {
  if (platform::file_exists(raw)) return raw;
  return replace_char_cpp(raw, '\\', '/');
}

ConvertResult refused(const std::string& why) {
  ConvertResult r;
  if (why != "-") r.message = why;
  return r;
}

}  // namespace

ConvertResult convert_svg(const std::string& svg_path, double base_y, int table_im,
                          const ConfirmFn& confirm) {
  const std::string path = source_path(svg_path);
  const std::string job = set_extention(path, "jb");
  std::string why = check_job_target(path, job, confirm);
  if (!why.empty()) return refused(why);

  SVG reader;
  reader.base_y = base_y;
  reader.verbose = false;
  reader.units = table_im == 1 ? "mm" : "in";
  if (!reader.readsvg(path)) return refused("The SVG file could not be read: " + reader.error);
  reader.listit();
  reader.ORDER1();
  if (!reader.FINAL1()) return refused("The SVG file was not converted: " + reader.error);
  // What was left out, for the user.
  std::string notes;
  if (reader.use_references > 0)
    notes += "Not converted: <use> " + int2string(reader.use_references) +
             " (references to other elements are not read).\n";
  if (reader.contours_duplicate > 0)
    notes += int2string(reader.contours_duplicate) +
             " contour(s) drawn twice (identical to another one) were left out; each shape is cut once.\n";
  if (reader.contours_written == 0)
    return refused(notes + "The SVG file holds no path to cut; nothing was converted.");
  if (reader.contours_left_out > 0)
    notes += int2string(reader.contours_left_out) +
             " contour(s) lying inside holes were left out of the job.\n";
  ConvertResult r;
  r.ok = true;
  r.path = reader.job_path;
  r.parts = reader.parts_written;
  r.contours = reader.contours_written;
  if (!notes.empty()) r.message = notes.substr(0, notes.size() - 1);
  return r;
}

ConvertResult trace_bitmap(const std::string& bitmap, const ConfirmFn& confirm) {
  if (trim(bitmap).empty()) return refused("Choose a file first.");
  if (!platform::file_exists(bitmap)) return refused("The file does not exist: " + bitmap);
  const std::string svg = traced_svg_path(bitmap);
  if (svg == bitmap) return refused("The SVG file would replace the bitmap itself: " + svg);
  if (platform::file_exists(svg) && confirm &&
      !confirm("The SVG file " + svg + " exists already. Replace it?"))
    return refused("-");

  // The tracer writes beside the target; only a complete result replaces it.
  const std::string tmp = svg + ".tracing";
  platform::remove_file(tmp);
  const int status = platform::run_program({gTRACER, "-s", "-o", tmp, "--", bitmap});
  if (status != 0) {
    platform::remove_file(tmp);
    if (status < 0) return refused("The bitmap tracer \"" + gTRACER + "\" could not be run.");
    return refused("The bitmap tracer could not trace " + bitmap + " (exit status " +
                   int2string(status) + ").");
  }
  bool ok = false;
  const std::string text = textfile::read_whole(tmp, &ok);
  if (!ok || text.empty()) {
    platform::remove_file(tmp);
    return refused("The bitmap tracer wrote no SVG file.");
  }
  if (std::rename(tmp.c_str(), svg.c_str()) != 0) {
    platform::remove_file(tmp);
    return refused("The SVG file could not be written: " + svg);
  }
  ConvertResult r;
  r.ok = true;
  r.path = svg;
  return r;
}

std::string conversion_summary(const ConvertResult& r) {
  auto count = [](int n, const char* one, const char* many) { return int2string(n) + " " + (n == 1 ? one : many); };
  std::string s = "Converted " + count(r.parts, "part", "parts") + " with " +
                  count(r.contours, "contour", "contours") + " into the job\n" + r.path;
  if (!r.message.empty()) s += "\n\n" + r.message;
  return s;
}
