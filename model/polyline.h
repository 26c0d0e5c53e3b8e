// One contour of a part: its entities in cutting order, their kerf-offset
// copy, the cut side, the lead and its geometry, and cached text forms.
//
// The caches (poly, broken, poly_off, broken_off, the offset contour, the lead
// geometry, the saved lead copies, the box and length) are not kept in step
// with the entities: each is rebuilt only by the operation named for it.  The
// transforms change the entities and the lead point only.
//
// The left side of the direction of travel is the scrap side: outside the
// part for an OUTSIDE contour (which therefore runs clockwise), inside the
// hole for an INSIDE one.  Kerf offset and leads go to the left; a contour
// written the other way round is offset and cut travelled the other way.
#pragma once
#include <string>
#include <vector>

#include "box_pairs.h"
#include "entity.h"

class polyline {
 public:
  int n_arcs = 0;        // arcs and circles among the entities (countarcscircles)
  double area = 0;       // signed area, positive for a clockwise contour (kalkarea)
  double length = 0;     // cut length (calculate_length)
  std::string cut_type;  // "OUTSIDE", "INSIDE" or "CENTRE"
  std::string label;     // free text kept with the contour
  double p1x = 0, p1y = 0;  // first saved copy of the lead point
  bool ignore = false;      // ignore mark of the sheet view
  unsigned int n_entities = 0;  // entity count as last stored (update_n_entities)
  unsigned int lead_index = 0;  // entity on which the cut starts and ends
  double p2x = 0, p2y = 0, p3x = 0, p3y = 0;  // second and third saved copies
  double lead_x = 0, lead_y = 0;  // the lead point, on the lead entity
  double ax = 0, ay = 0;          // point A: where the cut joins the offset contour
  double lcx = 0, lcy = 0;        // centre of the lead-in and lead-out arcs
  double lin_x = 0, lin_y = 0;    // start of the lead-in: the pierce point
  double lout_x = 0, lout_y = 0;  // end of the lead-out
  // Bounding box as last stored by whoever drew the contour.  A box that was
  // never stored is empty: min 100000 and max -100000 (see box_is_set).
  double xmin = 100000, xmax = -100000, ymin = 100000, ymax = -100000;
  std::vector<entity> entities;         // the contour
  // The kerf-offset contour: the tool path, its own elements (it may hold
  // more or fewer than the contour: corner arcs, features too narrow for the
  // tool left out).  A plain or CENTRE offset copies the contour.
  std::vector<entity> offset_entities;
  std::string poly;        // polyline string of entities (generate_poly)
  std::string broken;      // segment string of entities (generate_poly_broken)
  std::string poly_off;    // polyline string of offset_entities
  std::string broken_off;  // segment string of offset_entities: the nesting outline
  // Set by generate_offset when the contour cannot be cut at the kerf offset
  // given: a hole that the tool does not fit into (a circle whose offset
  // radius would be zero or negative is left as the point at its centre,
  // any other such hole without offset elements).  Whoever shows the part
  // marks it.
  bool offset_problem = false;
  // Set by generate_offset: the offset element that holds point A (the
  // lead element of the tool path, which the offset may number differently
  // from the contour), and whether no lead fits in the scrap beside the path
  // (the lead is then left out: the cut pierces at A).
  unsigned int offset_lead = 0;
  bool lead_problem = false;
  // Set by generate_offset when no lead puts its pierce point the kerf
  // offset clear of the path: the lead taken is the one whose pierce lies
  // farthest from it in the scrap, and this is that distance (0 when the
  // pierce keeps the kerf offset, or there is no lead).  Whoever writes the
  // program names it.
  double pierce_shallow = 0;
  // Set by generate_offset when a neck narrower than the tool splits the
  // region beside the contour: the path runs round its largest piece only,
  // and the rest is left uncut.  Whoever writes the program names it.
  bool offset_split = false;
  // With offset_split: where each piece left uncut lies (the box of its
  // loop of the path grown by the kerf offset).
  std::vector<plane::box> offset_pieces_left;
  // Set from one counter for the whole program each time generate_poly /
  // generate_poly_broken rewrites `poly` / `broken` (0: never): two equal
  // stamps mean the same string, so whoever keeps something made from the
  // string can tell that it is still current.  Copies keep the stamps.
  unsigned long poly_stamp = 0;
  unsigned long broken_stamp = 0;
  // The same for the kerf-offset fields (offset_entities, poly_off,
  // broken_off, the lead geometry and the offset marks): renewed each time
  // generate_ent_off, place_lead_on_path, generate_poly_off or
  // generate_poly_broken_off rewrites them.
  unsigned long offset_stamp = 0;

  polyline() = default;
  polyline(const polyline&) = default;
  polyline(polyline&&) = default;
  polyline& operator=(const polyline&) = default;
  polyline& operator=(polyline&&) = default;
  ~polyline() = default;

  // Storage.
  void append(const entity& e);
  // Inserts e directly after entity i (at the end for i past the last one).
  void insertafter(unsigned i, const entity& e);
  // Erases entity i; an index outside the vector changes nothing.
  void remove(unsigned i);
  void remove_all();
  void invertignore();
  void update_n_entities();
  void countarcscircles();
  void dumpent();

  // Text forms; each returns the number of entities it went through.
  unsigned generate_poly();
  unsigned generate_poly_off();
  unsigned generate_poly_broken(int n);
  unsigned generate_poly_broken_off(int n);

  // Measurements.
  // Sum of the chord lengths of the current `broken` (not rebuilt first).
  void calculate_length();
  // generate_poly_broken(24), then area = polyarea(broken).
  void kalkarea();

  // Transforms (angles in radians, counter-clockwise).
  void move_it(double dx, double dy);
  void rotate_it(double a, double cx, double cy);
  void scale_it(double s, double cx, double cy);
  // Reflection keeping the sense of travel: entity 0 stays first, the others
  // follow in reverse order, each reversed; the lead index follows its entity.
  void mirror_it(double ax, double ay, double bx, double by);

  // Distance from (x, y) to the nearest entity (lowest index on a tie), with
  // its index and nearest point; 100000, 0 and (0, 0) when there is none.
  double distance2polyline(double x, double y, double tol, unsigned& idx, double& nx,
                           double& ny) const;

  // Kerf offset and lead geometry: generate_ent_off, then generate_fixed_ent_off
  // (the path is built whole, corners included, by generate_ent_off).
  // `plain` asks for an unchanged copy without joins, off is the kerf offset
  // and dist the lead distance (radius of the lead arcs).
  void generate_offset(bool plain, double off, double dist);
  void generate_ent_off(bool plain, double off, double dist);
  void generate_fixed_ent_off(bool plain);
  // Places the lead on the kerf path at offset k (see offset_lead).
  void place_lead_on_path(double k, double dist);

  // Corners and lead position.  An `open` contour (one that does not return
  // to its start) has no corner between its last and its first element: its
  // last element gets no corner angle (180, as an element of no length), and
  // neither the sharp-corner repair nor the merging of straight continuations
  // reaches across its open end.
  void calc_angles(double d, bool open = false);
  void calculated_angles_fix_sharp_corners(double d, bool open = false);
  void remove_colinear(bool open = false);
  void remove_node(unsigned i);
  // Rotates the entity order left by three and puts the lead at the middle
  // of the new first entity (on the arc itself for an arc or a circle).
  void shake_it_baby();
  void findbestposition4lead();
  double mindist2boundingbox(double x, double y) const;

  // True when a box has been stored (xmin <= xmax and ymin <= ymax).
  bool box_is_set() const;
  // Stores the box of the contour's chords (24 per half turn); a contour
  // without chords leaves the box as it was.
  void compute_box_from_contour();

 private:
  void renew_offset_stamp();
  // generate_ent_off for the contour as its elements run.
  void offset_as_travelled(bool plain, double off, double dist);
};
