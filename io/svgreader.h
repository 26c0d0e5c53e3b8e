// SVG importer: turns the paths of an SVG file into a job file beside it.
// Every subpath becomes one contour of line entities (its cubic segments
// flattened); a contour inside another becomes a hole of that part; outside
// contours run clockwise and holes counter-clockwise; each part's holes get a
// short cutting order; the job is written in the job-file layout.
//
// Use: set base_y (the table height: the file's top edge lands there, y
// grows upward), units and verbose, then call readsvg, listit, ORDER1 and
// FINAL1 in this order.  Besides the job file the reader leaves the scratch
// file "out_svg_1.txt" (one contour a line) in the working folder.
#pragma once
#include <string>
#include <utility>
#include <vector>

// One contour of the SVG file on its way into the job file.
class BBB {
 public:
  double start_x = 0, start_y = 0;  // start of the first entity
  double area = 0;                  // signed area of the 24-chord flattening
  std::string line;                 // polyline string of line entities
  std::string broken;               // segment string of `line`
  std::string first_entity;         // text of `line` before its first bar
  std::string index;                // own index in `contours`, decimal
  std::string children;             // solver input of a top-level contour's holes
  std::string cut_order;            // cutting order of the holes (order string)
  int parent = -1;                  // containing contour, -1 for top level
  std::string origin;               // the element it came from, for the user
  // Closed, but enclosing no area (encloses_no_area): taken as open.
  bool no_area = false;
};

// From this many contours on, holes are taken in index order without the
// solver.
constexpr int SVG_SOLVER_LIMIT = 200;

class SVG {
 public:
  double base_y = 48;  // y of the file's top edge in job coordinates
  bool verbose = false;
  std::string job_path;
  std::string svg_path;
  std::vector<BBB> contours;

  // Work fields.
  BBB scratch;
  std::string work;
  double cur_x = 0, cur_y = 0, cur_area = 0;

  // Length unit the file is read in: "in" for inch jobs, "mm" for
  // millimetre jobs (96 SVG user units make one inch either way).
  std::string units = "in";

  // Outcome of the last steps, for the user.
  std::string error;            // why readsvg or FINAL1 failed, else ""
  int contours_written = 0;     // contours FINAL1 wrote into the job file
  int parts_written = 0;        // parts FINAL1 wrote with at least one contour
  int contours_left_out = 0;    // islands in holes, not written
  int contours_duplicate = 0;   // repeats of another path, left out by listit
  int lines_on_edges = 0;       // open paths drawn over a closed one's edge, left out by listit
  // Of those written: the open contours ("CENTRE", cut along their line),
  // the parts of open contours only (no outline), and the closed contours
  // that enclose no area, written open.
  int open_written = 0;
  int line_parts_written = 0;
  int no_area_written = 0;
  int use_references = 0;       // <use> elements, which are not read
  int text_elements = 0;        // <text> elements, not converted
  int image_elements = 0;       // <image> elements, not converted
  int clipped_elements = 0;     // elements with a clip-path, read unclipped
  int css_transforms = 0;       // transforms in CSS, not applied
  // Elements left out because a value could not be read, with the reason,
  // and attributes passed over that do not belong to their element.
  std::vector<std::string> elements_left_out;
  std::vector<std::pair<std::string, int>> attributes_passed_over;
  // Contours FINAL1 left out because the job file cannot hold them
  // (coordinates beyond JOB_NUMBER_LIMIT), by their elements.
  std::vector<std::string> out_of_range;

  SVG();
  ~SVG();

  // Parses the file and fills `contours`; writes "out_svg_1.txt".  The job
  // path becomes the SVG path with its extension replaced by "jb".  False
  // (with `error` set and no contours) when the file cannot be read as SVG.
  bool readsvg(const std::string& path);
  // Repeated paths left out, containment and orientation.
  void listit();
  // Indices, children and the hole order of every part.
  void ORDER1();
  // Writes the job file; false (with `error` set) when it could not be
  // written, or when its path is the SVG file's own.  With no contour to
  // write it writes nothing (contours_written stays 0).
  bool FINAL1();
};
