// Converts drawings one after the other the way the conversion dialog does
// (DXF files at scale 1 and SVG files in millimetres, into a millimetre job;
// with --inch, DXF files at scale 1/25.4 and SVG files in inches, into an
// inch job) and prints one line for each:
//
//   path <TAB> status <TAB> cut length of the job <TAB> message
//
// With --kerfs K1,K2,... (millimetres, divided by 25.4 for an inch job) each
// job converted is also cut the way the G-code window cuts it, at each kerf
// offset with lead arcs of --lead millimetres (3 unless given), and one
// more line is printed for each kerf:
//
//   path <TAB> "gcode" <TAB> kerf <TAB> contours written/left out <TAB> notice
//
// The first line printed is "#<TAB>base_y<TAB>y", the job's y of an SVG
// file's top edge.
//
// The status is "ok", "refused", "refused-left-job" when a refused
// conversion still left a job file beside the drawing, or "ok-reread-notes"
// when the job reader, reading the job back, left something out or noted a
// doubtful line (the notes end the message).
//
// The cut length is the length of every line, arc and circle of the job
// file as the program reads it back; the message is the conversion's text
// for the user with its line ends written as " / ".  Each drawing is copied
// into a working folder of its own first, so its job never lands beside the
// original.  corpus_check.py compares the lengths with those an independent
// reader finds in the same files.
//
// Usage: corpus_convert [--inch] [--kerfs K1,K2] [--lead D] LISTFILE
// (one drawing path a line).  With CORPUS_KEEP_JOBS set to a folder, the job
// files are kept there, and the programs cut at kerf i beside them with
// ".k<i>.nc" added to the job's name.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "convertjob.h"
#include "cutparams.h"
#include "dxfreader.h"
#include "gcodegen.h"
#include "gcodeline.h"
#include "machines.h"
#include "jobfile.h"
#include "platform.h"
#include "settings.h"
#include "strutil.h"
#include "textfile.h"

namespace {

bool copy_file(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << ss.str();
  return static_cast<bool>(out);
}

std::string one_line(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += " / ";
    else if (c == '\t' || c == '\r') out += ' ';
    else out += c;
  }
  return out;
}

// The cut length of the job as the program reads it back; `reread` gets
// what its reader said about it (every line a job writer makes must be read
// back without a note).
double cut_length(const std::string& job, std::vector<std::string>& reread) {
  std::vector<std::string> left_out;
  drawing d = readfile(job, &reread, &left_out);
  if (!d.loaded) reread.push_back(job_not_read_reason(job));
  reread.insert(reread.end(), left_out.begin(), left_out.end());
  double len = 0;
  for (const part& p : d.parts)
    for (const polyline& pl : p.polylines)
      for (const entity& e : pl.entities) len += e.lng();
  return len;
}

// Cuts the job at kerf offset `off` with leads of `dist` the way the G-code
// window does; prints the program's line and, when `keep` is given, writes
// the program there.
void cut_job(const std::string& path, const std::string& job, double off, double dist, const std::string& keep) {
  const drawing d = readfile(job);
  const bool mm = TABLE_im == 1;
  const machine_templates t{mm ? "G21\nG90\nG90.1\n" : "G20\nG90\nG90.1\n", "M03\n", "M05\n", "M30\n"};
  const program_result r = build_program(d, t, "ARC", "ARC", {}, off, dist);
  std::printf("%s\tgcode\t%.6g\t%d/%d\t%s\n", path.c_str(), off, r.contours, r.skipped,
              one_line(program_notice(r)).c_str());
  if (!keep.empty()) {
    std::ofstream out(keep, std::ios::binary | std::ios::trunc);
    out << nc_text(gcode_file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool inch = false;
  std::vector<double> kerfs;
  double lead = 3;
  std::string list;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--inch") {
      inch = true;
    } else if ((a == "--kerfs" || a == "--lead") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--lead") {
        lead = std::atof(v.c_str());
        continue;
      }
      std::stringstream ss(v);
      for (std::string k; std::getline(ss, k, ',');) kerfs.push_back(std::atof(k.c_str()));
    } else if (list.empty() && a.rfind("--", 0) != 0) {
      list = a;
    } else {
      list.clear();
      break;
    }
  }
  if (list.empty()) {
    std::fprintf(stderr, "usage: corpus_convert [--inch] [--kerfs K1,K2] [--lead D] LISTFILE\n");
    return 2;
  }
  const std::vector<std::string> files = textfile::read_lines(list);
  char dir[] = "/tmp/corpus-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  TABLE_im = inch ? 0 : 1;
  setoptions2();
  const double unit = inch ? 1 / 25.4 : 1;
  std::printf("#\tbase_y\t%.9g\n", TABLE_h);
  DXF reader;
  for (const std::string& path : files) {
    if (path.empty()) continue;
    const bool svg = ucase(path.size() >= 4 ? path.substr(path.size() - 4) : path) == ".SVG";
    const std::string local = svg ? "drawing.svg" : "drawing.dxf";
    platform::remove_file("drawing.jb");
    ConvertResult r;
    if (!copy_file(path, local)) {
      r.message = "cannot copy the file";
    } else if (svg) {
      r = convert_svg(local, TABLE_h, TABLE_im, nullptr);
    } else {
      r = convert_dxf(reader, local, inch ? "0.0393700787401575" : "1", nullptr);
    }
    std::vector<std::string> reread;
    const double len = r.ok ? cut_length(r.path, reread) : 0;
    // A refused conversion must leave nothing beside the drawing; a job
    // its own reader does not take whole is reported with what it said.
    const char* status = !r.ok                              ? (platform::file_exists("drawing.jb") ? "refused-left-job" : "refused")
                         : reread.empty()                   ? "ok"
                                                            : "ok-reread-notes";
    std::string message = r.message;
    for (const std::string& n : reread) message += "\njob reader: " + n;
    std::printf("%s\t%s\t%.6f\t%s\n", path.c_str(), status, len, one_line(message).c_str());
    std::fflush(stdout);
    // With CORPUS_KEEP_JOBS set to a folder, every job is kept there under
    // the drawing's path with each '/' turned into '_'.
    const char* keep = std::getenv("CORPUS_KEEP_JOBS");
    const std::string kept = keep ? std::string(keep) + "/" + replace_char_cpp(path, '/', '_') + ".jb" : "";
    if (keep && r.ok) copy_file("drawing.jb", kept);
    if (r.ok && reread.empty())
      for (std::size_t k = 0; k < kerfs.size(); ++k)
        cut_job(path, r.path, kerfs[k] * unit, lead * unit, keep ? kept + ".k" + std::to_string(k) + ".nc" : "");
    platform::remove_file(local);
    platform::remove_file("drawing.jb");
  }
  if (chdir("/") == 0) {
    for (const char* f : {"out_svg_1.txt"}) platform::remove_file(std::string(dir) + "/" + f);
    rmdir(dir);
  }
  return 0;
}
