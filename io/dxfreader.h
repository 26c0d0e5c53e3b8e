// DXF reader: turns the ENTITIES section of a DXF drawing into a job file
// beside it.  It reads LINE, ARC, CIRCLE and LWPOLYLINE entities, chains lines,
// arcs and open polylines into contours by their end points, finds which
// contour lies inside which, orients outside contours clockwise and holes
// counter-clockwise, puts each part's holes into a short cutting order and
// writes the job.
//
// The work runs in passes; each pass reads the text file the pass before it
// wrote into the working folder and writes its own:
//   first_passA   DXF file      -> "out1.txt"  (lines of the ENTITIES section)
//   first_passB   "out1.txt"    -> "out2.txt"  (CIRCLE, LWPOLYLINE, POLYLINE)
//                                  "out3.txt"  (LINE, ARC); extent and area
//   first_passC   "out2.txt"    -> "out22.txt" (one contour a line)
//   first_passD   "out3.txt"    -> "out33.txt" (chains of lines and arcs,
//                                  and of the open polylines of pass C that
//                                  meet them or each other)
//   cplusd        out22 + out33 -> "final.txt" (out22 without the polylines
//                                  pass D chained)
//   readit, ORDER, FINAL        -> the job file at job_path
//   removedebugfiles            deletes the pass files
//
// Besides the passes' own results the reader keeps an account of what it
// could not take over (entity types outside the subset, records with
// unreadable values, a file without an ENTITIES section, contours drawn
// twice, a job file that could not be written); notice() turns it into a
// text for the user.  A conversion that finds nothing to cut writes no job
// file.
#pragma once
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dxfleftout.h"
#include "geom_flatten.h"

// One contour of "final.txt" on its way into the job file.
class AAA {
 public:
  double start_x = 0, start_y = 0;  // start of the first entity; later the lead point
  double area = 0;                  // signed area of the 24-chord flattening
  std::string line;                 // polyline string
  std::string broken;               // segment string of `line`, unless `chords` holds it
  std::string first_entity;         // text of `line` before its first bar
  std::string index;                // own index in `contours`, decimal
  std::string children;             // solver input of a top-level contour's holes
  std::string cut_order;            // cutting order of the holes (order string)
  int parent = -1;                  // containing contour, -1 for top level
  // The chords of the flattening as the segment string reads, kept instead
  // of the text when has_chords (see flatten_chords).
  std::vector<FlatChord> chords;
  bool has_chords = false;
  // Closed, but enclosing no area (chords_enclose_no_area): written open.
  bool no_area = false;

  AAA() = default;
  AAA(const AAA&) = default;
  AAA(AAA&&) = default;
  AAA& operator=(const AAA&) = default;
  AAA& operator=(AAA&&) = default;
};

// The chords the nesting takes from a record instead of its `broken` text.
inline const std::vector<FlatChord>* kept_chords(const AAA& r) { return r.has_chords ? &r.chords : nullptr; }

// A vertex of a lightweight polyline; the bulge belongs to the segment that
// starts here.
struct lwpoint {
  double x = 0, y = 0, bulge = 0;
};

// A CIRCLE or LWPOLYLINE record of pass C.
struct circles {
  char kind = 0;  // 'C' circle, 'P' lightweight polyline
  double x = 0, y = 0, r = 0, z = 0;
  int closed = 0;
  std::vector<lwpoint> vertices;
  bool bad = false;  // a value of the record could not be read
  double ex = 0, ey = 0, ez = 1;  // extrusion direction (groups 210, 220, 230)
};

// A LINE or ARC record of pass D, or an open LWPOLYLINE that pass D chains
// with them.
struct dxfseg {
  char type = 0;  // 'D' line, 'A' arc, 'P' open polyline
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double xc = 0, yc = 0, r = 0;
  double a1 = 0, a2 = 0;  // degrees
  char dir = '?';         // '+' or '-' for arcs and polylines, '?' for lines
  int used = 0;
  bool bad = false;  // a value of the record could not be read
  int poly = -1;     // a polyline's pieces in the chaining's list of polylines
  double ex = 0, ey = 0, ez = 1;  // extrusion direction of an arc
  bool no_sweep = false;  // an arc whose start and end angle say no sweep
};

// Bulge of a polyline segment to the arc's centre, radius and angles.
class ARC {
 public:
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, bulge = 0;  // input
  double xc = 0, yc = 0, r = 0, a1 = 0, a2 = 0;      // output
  char sign = '?';                                   // '+', '-' or '?'
  double chord = 0, half_angle = 0, chord_dir = 0, sagitta = 0, centre_dist = 0;
  double pi;

  ARC();
  void bulge2xcycr();
  void xy2angle();
};

// Turns a record end for end: start and end swap; an arc also swaps its
// angles and an arc or polyline turns its direction ('+' becomes '-',
// anything else '+').
void reverse_dxfseg(dxfseg& s);

// Entity string of a chained line or arc in the six-decimal form of
// "out33.txt", followed by "|"; `reversed` writes it from its end to its
// start.
std::string dxfseg_string(const dxfseg& s, bool reversed);

// Chains LINE and ARC records, and open polylines, into contours by their
// end points: every record not yet used starts a chain (reversed first when
// no later record touches its end), which grows from its open end through
// later records.  Of the unused later records with an end closer than `tol`
// to the open end, the chain takes the one whose end lies nearest (ends
// closer than a millionth meet exactly); of records as near, the first in
// the order of the scans: from the record after the one appended last to
// the end of the table, then from the record after the chain's first.
// The record is appended from its nearer end (its start when both are as
// near).  A record of type 'P' stands for the open polyline
// polylines[poly], whose pieces (lines and arcs in drawing order) run from
// (x1, y1) to (x2, y2), and is written piece by piece; a chain of
// one such record alone is not written and the record stays unused.
// Returns one polyline string per chain, in order of their first records;
// `segs` is left with reversals and `used` flags applied.  With `bridged`,
// that holds one mark per chain: 1 where a joint of the chain, its closing
// joint included, was bridged over a gap the corner join works on
// (bridged_joint, the ends as the chain's text reads back) or an end does
// not read back as a number, 0 where join_at_corners would pass the chain
// on as it is.  The work grows
// about linearly with the number of records where few end points lie
// within a few tolerances of one another; with the square of their number
// where many crowd together without meeting exactly.
std::vector<std::string> chain_dxfsegs(std::vector<dxfseg>& segs, double tol,
                                       const std::vector<std::vector<dxfseg>>& polylines = {},
                                       std::vector<unsigned char>* bridged = nullptr);

class DXF {
 public:
  std::vector<AAA> contours;
  std::string out1_path, out2_path, out3_path, out22_path, out33_path;
  std::string dxf_path, job_path, final_path, polylines_path;
  int n_lines = 0;
  double tol = 0;
  // With `measure_extent`, pass B measures the box of what it reads, as
  // drawn (arcs and bulges by their sweep), in drawing units: the unit
  // check asks for it; the conversion has no use for it and leaves it.
  bool measure_extent = false;
  double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
  double width = 0, height = 0, area = 0;
  double scale = 1;
  // Threads the work on each contour runs on after the passes, and the
  // passes B, C and D on the pieces of a large text (0: the machine's);
  // the job is the same for every count.
  unsigned threads = 0;
  // The least bytes of text a pass gives a piece of its own; the result is
  // the same however the text is cut.
  std::size_t pass_piece_bytes = 256 * 1024;

  DXF();
  ~DXF();
  DXF& prepare();

  int first_passA(const std::string& path);
  int first_passB();
  int first_passC();
  int first_passD();
  int cplusd();
  int readit();
  int ORDER();
  int FINAL();
  int removedebugfiles();

  // The whole conversion in the order the conversion dialog runs it, with
  // the current `tol` and `scale`: passes A to D, join, readit, ORDER,
  // FINAL, removedebugfiles.  The passes hand their texts on in memory
  // rather than through the pass files, with the same lines; the working
  // folder is left as the steps one by one leave it.  A `job` given
  // replaces the job path pass A sets beside the drawing.
  int convert(const std::string& path, const std::string& job = "");

  // The steps of convert(), in order, for `watch`.
  enum Step { STEP_READ = 1, STEP_JOIN, STEP_CONTOURS, STEP_ORDER, STEP_WRITE };
  static constexpr int STEPS = STEP_WRITE;
  // Asked by convert() before each step and, while the holes are ordered,
  // again and again between the solver's starts and improvement rounds, all
  // on the calling thread: true stops the conversion there.  Then `stopped`
  // is set, no job file is written and one that exists is left as it was.
  std::function<bool(Step)> watch;
  bool stopped = false;          // the last convert() was stopped by `watch`

  // --- Account of the last conversion, for the user --------------------
  // Entity types outside the read subset met in the ENTITIES section, with
  // their counts (sub-entities of other entities, VERTEX, SEQEND and
  // ATTRIB, are not counted).
  std::map<std::string, int> skipped_types;
  // Records of the read types left out, by type and reason.
  std::map<std::string, int> unreadable;
  bool file_opened = false;      // the DXF file could be opened
  bool binary_file = false;      // it is a binary DXF
  bool not_text = false;         // it is no text file at all
  bool cr_only_file = false;     // its lines end in a carriage return alone
  bool entities_found = false;   // it has an ENTITIES section
  bool scratch_failed = false;   // a pass file could not be written
  bool read_done = false;        // readit ran after the last first_passA
  bool job_failed = false;       // FINAL could not write the job file
  std::string job_failed_text;   // why, with the system's reason
  // Contours FINAL left out because the job file cannot hold them
  // (coordinates beyond JOB_NUMBER_LIMIT), by name.
  std::vector<std::string> out_of_range;
  int contours_written = 0;      // contours FINAL wrote into the job file
  int parts_written = 0;         // parts FINAL wrote into the job file
  int contours_left_out = 0;     // islands in holes and the like, not written
  int contours_duplicate = 0;    // repeats of another contour, left out by readit
  int lines_on_edges = 0;        // open contours drawn over a closed one's edge, left out by readit
  // Chains closed over gaps that crossed themselves, kept as the open
  // pieces drawn (close_at_corners), by pass D.
  int chains_given_up = 0;
  // Of those written: the open contours ("CENTRE", cut along their line),
  // the parts of open contours only (no outline), and the closed contours
  // that enclose no area, written open.
  int open_written = 0;
  int line_parts_written = 0;
  int no_area_written = 0;
  // The outlines and holes written that cross or run along themselves
  // (sided_contour_crosses), as (part, contour counted over the job): those
  // crossing_report finds in the job file.
  std::vector<std::pair<int, int>> crossing_written;
  // The open contours written that end where an entity left out (SPLINE,
  // ELLIPSE, old-style POLYLINE) ended: the rest of their outline.
  std::vector<OpenAtLeftOut> open_at_left_out;

  // A text for the user about everything above that went wrong or was left
  // out; empty when the conversion took over the whole drawing.
  std::string notice() const;
  // Why the last first_passA found no drawing to read in the file (it
  // could not be opened, is binary, no text, has lines it cannot split or
  // no ENTITIES section); empty when it found one.  Said before any
  // question about the drawing's unit.
  std::string not_a_drawing() const;

 private:
  // Asks `watch` before `step` (once stopped, no more); true when the
  // conversion is to stop.  Always false without a watch.
  bool stop_asked(Step step);
  void note_unreadable(const std::string& what) { ++unreadable[what]; }
  // Finds open_at_left_out among the contours `written` (by index), when
  // entities with ends were left out.
  void note_open_at_left_out(const std::vector<char>& written);

  // Contour i's chords (or segment string) and area, made again when its
  // `line` is no longer the one they were made of (readit's turning of a
  // contour); returns the area.
  double flattening(std::size_t i);
  // flattening(i) of every contour, side by side.
  void flatten_all();
  // Into how many pieces passes B, C and D cut `text`.
  std::size_t pass_pieces(const std::string& text) const;

  // Where the passes put their results and the next one takes them: the
  // pass file, or with in_memory_ the kept text or lines.
  void put_pass_text(const std::string& path, std::string& kept, std::string&& text);
  std::string take_pass_text(const std::string& path, const char* name, std::string& kept);
  void put_pass_lines(const std::string& path, std::vector<std::string>& kept, std::vector<std::string>&& lines);
  bool in_memory_ = false;
  std::string kept_out1_, kept_out2_, kept_out3_;
  std::vector<std::string> kept_out22_, kept_out33_, kept_final_;
  // The open LWPOLYLINEs of pass C that pass D chains with the lines and
  // arcs: the line of "out22.txt" each stands on, and its pieces.
  std::vector<std::size_t> open_polyline_lines_;
  std::vector<std::vector<dxfseg>> open_polylines_;
  // The lines of "out22.txt" whose polylines pass D took into its chains,
  // in increasing order; the join leaves them out.
  std::vector<std::size_t> chained_polyline_lines_;
  // The lines of "out22.txt" without those of chained_polyline_lines_.
  void drop_chained_polylines(std::vector<std::string>& out22) const;
  std::vector<std::string> flat_line_;  // the line each contour's flattening is of
};
