#include "convertjob.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "contour_nesting.h"
#include "convertcheck.h"
#include "dxfreader.h"
#include "favorites.h"
#include "jobfile.h"
#include "lang.h"
#include "numrange.h"
#include "numtext.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "svgreader.h"
#include "svgunits.h"
#include "textfile.h"
#include "userfolder.h"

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

namespace {

// "120 x 80" of a size, six significant digits.
std::string size_text(double w, double h) { return numtext::general(w) + " x " + numtext::general(h); }

// The size of a drawing w by h units of `mm` millimetres each, in both.
std::string metric_and_inch(double w, double h, double mm) {
  return size_text(w * mm, h * mm) + " mm = " + size_text(w * mm / 25.4, h * mm / 25.4) + " in";
}

}  // namespace

UnitProposal unit_proposal(int table_im, const DxfUnits& declared, double width, double height) {
  UnitProposal p;
  const std::string job_name = table_im == 0 ? "inches" : "millimetres";
  if (declared.mm > 0) {
    const std::string code = "($INSUNITS " + std::to_string(declared.code) + ")";
    p.size = "Size as read: " + size_text(width, height) + " " + declared.name + " " + code + " = " +
             metric_and_inch(width, height, declared.mm);
    p.result = "Declared in " + declared.name;
    const double scale = mm_in_unit(declared.mm, table_im);
    if (std::fabs(scale - 1) <= 1e-12) {
      p.result += ", as the job";
      return p;
    }
    p.proposed_scale = scale;
    if (!numrange::within(scale, numrange::scale_factor())) {
      p.proposed_scale = 1;
      p.size += ". The drawing declares " + declared.name + ": scaling it to " + job_name + " takes a factor of " +
                numtext::general(scale) + ", beyond the 0.001 to 1000 the conversion takes.";
      return p;
    }
    p.ask = true;
    p.scale_default = true;
    p.question = "The drawing declares its unit as " + declared.name + " " + code + ": " + size_text(width, height) +
                 " " + declared.name + " is " + size_text(width * scale, height * scale) + " " + job_name +
                 ". Scale it to " + job_name + " (by " + numtext::general(scale) + ")?";
    p.keep_button = L(table_im == 0 ? 140 : 143);
    if (declared.code == 1 && table_im == 1) {
      p.scale_button = L(144);
    } else if (declared.code == 4 && table_im == 0) {
      p.scale_button = L(141);
    } else {
      p.scale_button = "Scale " + declared.name + " to " + (table_im == 0 ? "inch" : "mm");
    }
    return p;
  }
  // No length declared: the guess from the area, keeping as the default.
  const UnitCheck u = unit_check(table_im, width * height);
  p.result = L(u.result_text);
  p.ask = u.ask;
  if (u.ask) {
    p.question = L(u.question);
    p.keep_button = L(u.keep_button);
    p.scale_button = L(u.scale_button);
    p.proposed_scale = u.proposed_scale;
  }
  if (!(width >= 0 && height >= 0)) {
    p.size = "Nothing was read to measure.";
    return p;
  }
  p.size = "Size as read: " + size_text(width, height) + ", no unit declared" +
           (declared.code == 0 ? " ($INSUNITS 0)" : "") + ": as millimetres " + metric_and_inch(width, height, 1) +
           ", as inches " + metric_and_inch(width, height, 25.4);
  return p;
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
  if (!numtext::read_number(text, v) || !numrange::within(v, numrange::scale_factor())) return false;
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

OutputPlace place_output(const std::string& source, const std::string& beside, const std::string& folder,
                         const std::string& what) {
  OutputPlace place;
  if (!folder.empty()) {
    if (userfolder::may_write(folder))
      place.path = folder + (folder.back() == '/' ? "" : "/") + GetFileName(beside);
    else
      place.refused = "The " + what + " cannot go to the folder chosen. " + userfolder::why_not_users(folder);
    return place;
  }
  const std::string own = userfolder::folder_of(source);
  if (userfolder::is_users(own)) {
    place.path = beside;
    return place;
  }
  const std::string other = userfolder::for_file_from(source);
  const std::string why = userfolder::why_not_users(own);
  if (other.empty()) {
    place.refused = why + " No folder of yours was found for the " + what +
                    " either (the working folder and the home folder cannot be written): choose one.";
    return place;
  }
  place.path = other + (other.back() == '/' ? "" : "/") + GetFileName(beside);
  place.placed = why + "\nThe " + what + " was written to " +
                 userfolder::called(other) + " " + other +
                 " instead.";
  return place;
}

ConvertResult convert_svg(const std::string& svg_path, double base_y, int table_im,
                          const ConfirmFn& confirm, const std::string& folder,
                          const ProgressFn& progress) {
  const std::string path = source_path(svg_path);
  const OutputPlace place = place_output(path, set_extention(path, "jb"), folder, "job");
  std::string why = check_job_target(path, place.path, confirm);
  if (!why.empty()) return refused(why);
  if (place.path.empty()) return refused(place.refused);
  const bool job_existed = platform::file_exists(place.path);
  // The steps of the SVG conversion, named as the DXF conversion's; true
  // when the user stopped it before `step`, the k-th of four.
  auto stop_before = [&progress](DXF::Step step, int k) {
    return progress && progress(conversion_step_text(step), k / 4.0);
  };

  SVG reader;
  reader.base_y = base_y;
  reader.verbose = false;
  reader.units = table_im == 1 ? "mm" : "in";
  if (stop_before(DXF::STEP_READ, 0)) return stopped_conversion(place.path, job_existed);
  if (!reader.readsvg(path)) return refused("The SVG file could not be read: " + reader.error);
  reader.job_path = place.path;
  if (stop_before(DXF::STEP_CONTOURS, 1)) return stopped_conversion(place.path, job_existed);
  reader.listit();
  if (stop_before(DXF::STEP_ORDER, 2)) return stopped_conversion(place.path, job_existed);
  reader.ORDER1();
  if (stop_before(DXF::STEP_WRITE, 3)) return stopped_conversion(place.path, job_existed);
  if (!reader.FINAL1()) return refused("The SVG file was not converted: " + reader.error);
  // What was left out, for the user.
  std::string notes;
  if (reader.use_references > 0) {
    notes += "Not converted: <use> " + int2string(reader.use_references) +
             " (references to other elements are not read).\n";
    if (reader.open_written > 0)
      notes += "An outline drawn partly with <use> is left open, its other lines cut as open lines; look at the " +
               int2string(reader.open_written) + " open contour(s).\n";
  }
  if (reader.text_elements > 0 || reader.image_elements > 0) {
    std::string what;
    if (reader.text_elements > 0) what += " <text> " + int2string(reader.text_elements);
    if (reader.image_elements > 0) what += std::string(what.empty() ? "" : ",") + " <image> " + int2string(reader.image_elements);
    notes += "Not converted:" + what + " (only shapes and paths are read).\n";
  }
  if (reader.clipped_elements > 0)
    notes += int2string(reader.clipped_elements) +
             " element(s) with a clip-path were converted whole: the clipping is not applied.\n";
  if (reader.css_transforms > 0)
    notes += "Not applied: " + int2string(reader.css_transforms) +
             " transform(s) given in CSS; the shapes concerned may lie or be sized otherwise than drawn.\n";
  if (!reader.elements_left_out.empty())
    notes += int2string(static_cast<int>(reader.elements_left_out.size())) +
             " element(s) could not be read and were left out:" + capped_lines(reader.elements_left_out) + "\n";
  if (!reader.attributes_passed_over.empty()) {
    std::vector<std::string> passed;
    for (const auto& kv : reader.attributes_passed_over) passed.push_back(kv.first + " " + int2string(kv.second));
    notes += "Passed over, as not belonging to their element:" + capped_lines(passed) + "\n";
  }
  notes += left_out_repeats_text(reader.contours_duplicate, reader.lines_on_edges);
  if (!reader.out_of_range.empty()) notes += job_range_report(reader.out_of_range) + "\n";
  if (reader.contours_written == 0)
    return refused(notes + "The SVG file holds no path to cut; nothing was converted.");
  if (reader.contours_left_out > 0)
    notes += int2string(reader.contours_left_out) +
             " contour(s) lying inside holes were left out of the job.\n";
  const std::string crossing = crossing_report(reader.job_path);
  if (!crossing.empty()) notes += crossing + "\n";
  // The SVG's pixel has no size of its own: the user may need to scale a
  // drawing whose size depends on it.
  if (svg_reads_px(path))
    notes += "Lengths in px were read at " + numtext::general(SVG_PX_PER_INCH) + " px per inch (25.4 mm).\n";
  ConvertResult r;
  r.ok = true;
  r.path = reader.job_path;
  r.placed = place.placed;
  r.parts = reader.parts_written;
  r.contours = reader.contours_written;
  r.open_contours = reader.open_written;
  r.line_parts = reader.line_parts_written;
  r.no_area = reader.no_area_written;
  if (!notes.empty()) r.message = notes.substr(0, notes.size() - 1);
  return r;
}

namespace {

// The first bytes of a file, as they are (a header, not text).
bool read_head(const std::string& path, std::string& head, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  head.assign(n, '\0');
  in.read(&head[0], static_cast<std::streamsize>(n));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

std::uint32_t le(const std::string& h, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(h[at + static_cast<std::size_t>(i)]);
  return v;
}

// Signed 32-bit little-endian, widened so that its magnitude always fits.
std::int64_t le_signed(const std::string& h, std::size_t at) {
  return static_cast<std::int64_t>(static_cast<std::int32_t>(le(h, at, 4)));
}

// Pixels per metre to dots per inch.
const double kInchPerMetre = 0.0254;

// A BMP: after the 14-byte file header comes the info header, whose first
// four bytes give its size.  The 12-byte form has 16-bit sizes and no
// resolution; every longer form has 32-bit sizes (a negative height is a
// picture stored top row first) and, from 40 bytes on, the pixels per metre
// across and up at bytes 38 and 42 of the file.
bool bmp_size(const std::string& h, BitmapSize& b, double& ppm_x, double& ppm_y) {
  if (h.size() < 26 || h[0] != 'B' || h[1] != 'M') return false;
  const std::uint32_t info = le(h, 14, 4);
  std::int64_t w = 0, ht = 0;
  if (info == 12) {
    w = le(h, 18, 2);
    ht = le(h, 20, 2);
  } else if (info >= 16) {
    w = le_signed(h, 18);
    ht = le_signed(h, 22);
    if (ht < 0) ht = -ht;
    if (info >= 40 && h.size() >= 46) {
      ppm_x = static_cast<double>(le_signed(h, 38));
      ppm_y = static_cast<double>(le_signed(h, 42));
    }
  } else {
    return false;
  }
  if (w <= 0 || ht <= 0 || w > INT32_MAX || ht > INT32_MAX) return false;
  b.width = static_cast<int>(w);
  b.height = static_cast<int>(ht);
  return true;
}

// A PBM, PGM or PPM file ("P1" to "P6"): the width and height follow the
// magic word as decimal numbers, white space and "#" comments between.
bool pnm_size(const std::string& h, BitmapSize& b) {
  if (h.size() < 3 || h[0] != 'P' || h[1] < '1' || h[1] > '6') return false;
  std::size_t i = 2;
  long v[2] = {0, 0};
  for (long& n : v) {
    for (;;) {
      while (i < h.size() && std::isspace(static_cast<unsigned char>(h[i]))) ++i;
      if (i < h.size() && h[i] == '#') {
        while (i < h.size() && h[i] != '\n' && h[i] != '\r') ++i;
        continue;
      }
      break;
    }
    if (i >= h.size() || !std::isdigit(static_cast<unsigned char>(h[i]))) return false;
    for (; i < h.size() && std::isdigit(static_cast<unsigned char>(h[i])); ++i) {
      n = n * 10 + (h[i] - '0');
      if (n > INT32_MAX) return false;
    }
  }
  if (v[0] <= 0 || v[1] <= 0) return false;
  b.width = static_cast<int>(v[0]);
  b.height = static_cast<int>(v[1]);
  return true;
}

bool usable_dpi(double dpi) { return dpi >= 1 && dpi <= 100000; }

// A resolution as the dialog shows it: one decimal at most (a whole number
// of pixels per metre seldom gives a whole number of dots per inch).
std::string dpi_text(double dpi) {
  std::string t = numtext::fixed(dpi, 1);
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  return t;
}

}  // namespace

BitmapSize read_bitmap_size(const std::string& path) {
  BitmapSize b;
  std::string h;
  if (!read_head(path, h, 1024)) return b;
  double ppm_x = 0, ppm_y = 0;
  b.read = bmp_size(h, b, ppm_x, ppm_y) || pnm_size(h, b);
  if (!b.read) return b;
  const double dx = ppm_x * kInchPerMetre, dy = ppm_y * kInchPerMetre;
  if (usable_dpi(dx) && usable_dpi(dy)) {
    b.dpi_x = dx;
    b.dpi_y = dy;
    b.from_file = true;
  }
  return b;
}

double bitmap_width_in(const BitmapSize& b, int table_im) {
  return inches_in_unit(b.width / b.dpi_x, table_im);
}

double bitmap_height_in(const BitmapSize& b, int table_im) {
  return inches_in_unit(b.height / b.dpi_y, table_im);
}

std::string bitmap_size_text(const BitmapSize& b, int table_im) {
  if (!b.read) return L(194);
  const int decimals = table_im == 1 ? 2 : 3;
  const std::string unit = table_im == 1 ? "mm" : "in";
  std::string dpi = dpi_text(b.dpi_x);
  if (dpi_text(b.dpi_y) != dpi) dpi += " x " + dpi_text(b.dpi_y);
  return L(190) + " " + numtext::fixed(bitmap_width_in(b, table_im), decimals) + " x " +
         numtext::fixed(bitmap_height_in(b, table_im), decimals) + " " + unit + " (" + int2string(b.width) +
         " x " + int2string(b.height) + " " + L(191) + " " + dpi + " " + L(b.from_file ? 192 : 193) + ")";
}

// The kind of a picture file the tracer does not read ("a PNG picture"), by
// its first bytes; "" for a BMP file, a file of the tracer's own PNM family,
// and a file that is no known picture (the tracer names its fault).
static std::string other_picture_kind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, sizeof head);
  const std::string h(head, static_cast<std::size_t>(in.gcount()));
  auto starts = [&h](const std::string& magic) { return h.compare(0, magic.size(), magic) == 0; };
  if (starts("\x89PNG")) return "a PNG picture";
  if (starts("\xFF\xD8\xFF")) return "a JPEG picture";
  if (starts("GIF8")) return "a GIF picture";
  if (starts("II*") || starts(std::string("MM\0*", 4))) return "a TIFF picture";
  return "";
}

ConvertResult trace_bitmap(const std::string& bitmap, const ConfirmFn& confirm, const std::string& folder) {
  if (trim(bitmap).empty()) return refused("Choose a file first.");
  if (!platform::file_exists(bitmap)) return refused("The file does not exist: " + bitmap);
  const std::string kind = other_picture_kind(bitmap);
  if (!kind.empty())
    return refused("Only BMP files are traced: " + bitmap + " is " + kind +
                   ". Save the picture as BMP (for instance in an image editor) and choose that file.");
  const OutputPlace place = place_output(bitmap, traced_svg_path(bitmap), folder, "SVG file");
  if (place.path.empty()) return refused(place.refused);
  const std::string svg = place.path;
  if (svg == bitmap) return refused("The SVG file would replace the bitmap itself: " + svg);
  if (platform::file_exists(svg) && confirm &&
      !confirm("The SVG file " + svg + " exists already. Replace it?"))
    return refused("-");

  // The tracer writes beside the target; only a complete result replaces it.
  const std::string tmp = svg + ".tracing";
  platform::remove_file(tmp);
  // The traced size follows the bitmap's resolution; a file whose header
  // cannot be read is left to the tracer, which names the fault.
  std::vector<std::string> args = {gTRACER, "-s"};
  const BitmapSize size = read_bitmap_size(bitmap);
  if (size.read) {
    args.push_back("-r");
    args.push_back(numtext::general(size.dpi_x, 12) + "x" + numtext::general(size.dpi_y, 12));
  }
  for (const std::string& a : {std::string("-o"), tmp, std::string("--"), bitmap}) args.push_back(a);
  const int status = platform::run_program(args);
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
  r.placed = place.placed;
  return r;
}

std::string conversion_summary(const ConvertResult& r) {
  auto count = [](int n, const char* one, const char* many) { return int2string(n) + " " + (n == 1 ? one : many); };
  std::string what;
  if (r.open_contours <= 0) {
    what = count(r.parts, "part", "parts") + " with " + count(r.contours, "contour", "contours");
  } else {
    // Lines cut along are no parts with an outline: counted apart.
    const int outlined = r.parts - r.line_parts, closed = r.contours - r.open_contours;
    if (outlined > 0)
      what = count(outlined, "part", "parts") + " with an outline (" + count(closed, "contour", "contours") + ") and ";
    what += count(r.open_contours, "open contour", "open contours") + " (cut along their line)";
  }
  std::string s = "Converted " + what + " into the job\n" + r.path;
  if (!r.placed.empty()) s += "\n\n" + r.placed;
  if (r.no_area > 0)
    s += "\n\n" + int2string(r.no_area) +
         " closed contour(s) enclose no area (drawn back over themselves): written as open contours, cut along "
         "their line.";
  if (!r.message.empty()) s += "\n\n" + r.message;
  return s;
}
