// A whole job: its parts with totals, the largest entity count of one
// contour and the large-contour flag, the boxes of all parts and of the
// selected parts, and the selection state.  Drawings are values: the undo
// history keeps whole copies and the job-file reader returns one.
#pragma once
#include <string>
#include <vector>

#include "part.h"

// Above this many entities in one polyline a job is "big": every contour is
// drawn and cut as it stands, without kerf offset and corner joins.
constexpr int BIG_CONTOUR_ENTITIES = 1000;

class drawing {
 public:
  bool loaded = false;     // the job-file reader found the magic line
  bool big = false;        // some polyline has more than 1000 entities
  int first_selected = 0;  // index of the first selected part
  int n_selected = 0;      // number of selected parts
  double max_dx = 0, max_dy = 0;  // results of the free-position searches
  int active = 0;          // part being dragged in the sheet view
  int n_polylines = 0, n_entities = 0, n_parts = 0;
  int max_entities = 0;    // largest entity count of one polyline
  // Box of all parts and its midpoint; with no part (or none with polylines)
  // xmin = ymin = 100000, xmax = ymax = -100000 and the midpoint (0, 0).
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, cx = 0, cy = 0;
  // The same over the selected parts.
  double sel_xmin = 0, sel_xmax = 0, sel_ymin = 0, sel_ymax = 0, sel_cx = 0, sel_cy = 0;
  std::vector<part> parts;

  drawing() = default;
  drawing(const drawing&) = default;
  drawing(drawing&&) = default;
  drawing& operator=(const drawing&) = default;
  drawing& operator=(drawing&&) = default;
  ~drawing() = default;

  // Totals and boxes.
  void update_n_polies_and_ent();
  void update_limits();
  // The drawing's boxes from the parts' boxes as they stand (update_limits
  // without updating each part first).
  void update_limits_from_parts();
  void kalkarea();
  void count_selected();
  int find_first_selected();

  // Selection.  An index outside the list changes nothing.
  void select_all();
  void deselect_all();
  void select_only_this(unsigned i);
  // Toggles every part hit at (x, y) (part::select_or_deselect with
  // `pick`), after deselecting all when `clear`.
  void select_only_one(double x, double y, bool clear, double pick = 0);
  void select_by_rectangle(double x1, double x2, double y1, double y2);
  void deselect_by_rectangle(double x1, double x2, double y1, double y2);

  // Edits of the selected parts, about (sel_cx, sel_cy) as the last
  // update_limits left it.
  void move_selected(double dx, double dy);
  void scale_selected(double s);
  void rotate_selected(double a);
  void mirrorH_selected();
  void mirrorV_selected();
  void delete_selected();

  // Whole job.
  void move_by_index(unsigned i, double dx, double dy);
  void move_rotate_all();
  void scale_all(double f);
  void removeallwithsmallarea(double min);
  // Only a complete permutation of the part indices is applied; returns
  // whether it was.
  bool order_it_this_way(const std::string& order);
  void append(const part& p);
  void remove(int i);
  void remove_all();

  // Free positions to the left and below for part i (the single selected
  // part): the step-by-QUATERINCH search from 0 towards the part.  The
  // result, also kept in max_dx / max_dy, is the move to make.  Where no
  // sound search is possible (index outside the list, a step that is not a
  // positive number, a box too far away to reach in a million steps) the
  // result is 0: the part stays where it is.
  double find_max_dx_selected(unsigned i);
  double find_max_dy_selected(unsigned i);
};

extern drawing drw;        // the job
extern drawing selection;  // scratch of the array and copy tools
extern drawing drwopen;    // preview of the open dialog
extern drawing drwcopy;    // the part clipboard
