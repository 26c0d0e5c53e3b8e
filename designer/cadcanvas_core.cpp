/*
 * Holds the designer canvas's behaviour apart from any toolkit. handle_event takes each CadEvent
 * through a fixed order of checks: pan, centre and zoom, then by mode the paste, part picking,
 * image points, the pen, the contour drawing page and the tools. The first check that matches
 * answers the event. The construction tools, chosen by the vv_cb flags, share the pick_, first_,
 * circle1/2 and prev_ fields. tool_press takes clicks in steps, tool_move fills the prev_ preview
 * between them, and keys_tools lets Tab finish a previewed step with a typed number.
 */
#include "cadcanvas_core.h"

#include <cmath>

#include "cadcontours.h"
#include "cadintersect.h"
#include "cadtext.h"
#include "cadview.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "globals.h"
#include "lang.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

namespace {
std::string f4(double v) { return numtext::fixed(v, 4); }
}  // namespace

std::string cad_coordinate_text(double x, double y) {
  // Each coordinate has three decimals, followed by gUNITlabel.
  return "X=" + double_to_string(x, 3) + " Y=" + double_to_string(y, 3) + " " + gUNITlabel;
}

CADCanvasCore::CADCanvasCore() {
  // Defaults that do nothing or decline, so the core runs without a toolkit; the canvas widget
  // replaces them.
  beep = [] {};
  redraw_request = [] {};
  ask_input = [](const std::string&, std::string&) { return false; };
  ask_choice = [](const std::string&, const std::string&, const std::string&, const std::string&) {
    return 0;
  };
  ask_scale = [](double, double&) { return false; };
  tell = [](const std::string&) {};
  show_xy = [](const std::string&, const std::string&) {};
}

void CADCanvasCore::do_beep() {
  // The check also covers a callback emptied after construction.
  if (beep) beep();
}

void CADCanvasCore::do_redraw() {
  if (redraw_request) redraw_request();
}

bool CADCanvasCore::snap(double x, double y, double& sx, double& sy) {
  // False when find_nearest_point finds no point.
  return find_nearest_point(x, y, sx, sy);
}

double CADCanvasCore::ask_number(int text, double def) {
  std::string answer;
  // The default stands for a cancelled prompt, an empty answer or one that read_number rejects;
  // example: ask_number(535, 1) gives 2.5 for the answer "2.5" and 1 for "".
  if (!ask_input || !ask_input(L(text), answer)) return def;
  if (answer.empty()) return def;
  double v = 0;
  if (!numtext::read_number(answer, v)) return def;
  return v;
}

void CADCanvasCore::regenerate() {
  // Called after a tool has added or removed rows.
  cad_regenerate(*lists);
  do_redraw();
}

bool CADCanvasCore::add_line(double x1, double y1, double x2, double y2, int decimals) {
  // A line whose ends are not finite or lie closer than gTENTHTAU is refused with a beep;
  // otherwise each coordinate is written with `decimals` decimals.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
      calc_distance(x1, y1, x2, y2) < gTENTHTAU) {
    do_beep();
    return false;
  }
  cadlist& l = lists->lines;
  l.add(l.next_name("L") + " " + numtext::fixed(x1, decimals) + " " + numtext::fixed(y1, decimals) +
        " " + numtext::fixed(x2, decimals) + " " + numtext::fixed(y2, decimals));
  return true;
}

bool CADCanvasCore::add_circle(double xc, double yc, double r) {
  // The negated test also refuses a NaN radius.
  if (!std::isfinite(xc) || !std::isfinite(yc) || !std::isfinite(r) || !(r > 0)) {
    do_beep();
    return false;
  }
  cadlist& c = lists->circles;
  c.add(c.next_name("C") + " " + f4(xc) + " " + f4(yc) + " " + f4(r));
  return true;
}

void CADCanvasCore::clear_tools() {
  // Ends every tool step in progress, a picked circle included.
  line_picked = first_point = preview_line = preview_circle = circle_picked = false;
  circle1_set = false;
}

void CADCanvasCore::clear_tab_state() {
  // Does what clear_tools does but keeps circle_picked.
  line_picked = first_point = preview_line = preview_circle = false;
  circle1_set = false;
}

int CADCanvasCore::handle_event(const CadEvent& ev) {
  // With no lists attached nothing is handled, and the event counts as unused.
  if (!lists) return 0;
  const bool push = ev.kind == CadEvent::PUSH;
  const bool left_push = push && ev.button == 1;
  const int b = ev.button;
  // The pointer position in drawing coordinates, used by every branch below; right-button panning
  // only happens while polylines is empty.
  double wx = CADUNSCALEX(ev.x), wy = CADUNSCALEY(ev.y);

  // 1. Right-button pan while no element is drawn.
  if (b == 3 && lists->polylines.empty() &&
      (push || ev.kind == CadEvent::DRAG || ev.kind == CadEvent::RELEASE))
    return pan(ev);
  // 2. Middle press centres the view.
  if (b == 2 && push) {
    // Recentres on the pressed point, with CAD_left unchanged.
    CADKALKSCALE(wx, wy, CAD_left);
    zoomchanged = true;
    do_redraw();
    return 1;
  }
  // 3. Wheel zoom.
  if (ev.kind == CadEvent::WHEEL) {
    // CAD_left is scaled by |dy| × 1.05: dy = 1 multiplies it by 1.05, dy = -1 divides it by 1.05,
    // and dy = 2 multiplies it by 2.1.
    if (ev.dy > 0) CADKALKSCALE(CAD_xc, CAD_yc, CAD_left * (std::abs(ev.dy) * 1.05));
    if (ev.dy < 0) CADKALKSCALE(CAD_xc, CAD_yc, CAD_left / (std::abs(ev.dy) * 1.05));
    // Set only when the view actually changed.
    if (ev.dy != 0) zoomchanged = true;
    do_redraw();
    return 1;
  }
  // 4. Clipboard paste and its preview.
  if (mode == 1 && !clip_board.empty() && (left_push || ev.kind == CadEvent::MOVE)) {
    if (ev.kind == CadEvent::MOVE) {
      // A move only follows the pointer, for the paste preview.
      mouse_x = wx;
      mouse_y = wy;
      do_redraw();
      return 1;
    }
    double sx = 0, sy = 0;
    if (!snap(wx, wy, sx, sy)) {
      do_beep();
      return 1;
    }
    // The clipboard contour, moved by movepolydxdy to the snapped point, becomes a new part row.
    lists->parts.add("77#INSIDE CUT#" + movepolydxdy(clip_board, sx, sy));
    do_redraw();
    return 1;
  }
  // 5. Part-list picking.
  if (mode == 2 && left_push) {
    tab2mouseklik(lists->parts, wx, wy, pick_type, pick_row, pick_element, pick_x, pick_y,
                  pick_entities);
    do_redraw();
    return 1;
  }
  // 6. A point where the image shows one.
  if (mode == 8 && left_push) {
    cadlist& p = lists->points;
    // Not snapped: the point lies where the pointer is, with four decimals.
    p.add(p.next_name("P") + " " + f4(wx) + " " + f4(wy));
    generate_intersections(*lists);
    do_redraw();
    return 1;
  }
  // 7. The pen of the command language.
  if (mode == 9 && left_push) {
    double sx = 0, sy = 0;
    if (!snap(wx, wy, sx, sy)) {
      do_beep();
      return 1;
    }
    // Shift sets the previous pen point, which fixes the heading for turns; a plain press sets the
    // pen.
    if (ev.shift) {
      prevx = sx;
      prevy = sy;
    } else {
      xpos = sx;
      ypos = sy;
    }
    if (show_xy) show_xy(f4(sx), f4(sy));
    do_redraw();
    return 1;
  }
  // 8. Right press on a drawn element: arc on the nearest circle.
  if (mode == 1 && push && b == 3) {
    // This is reached only while polylines holds rows, because with none step 1 takes every right
    // press for panning.
    if (convert2arc_right_click(lists->circles, lists->polylines, wx, wy) == arc_result::off_circle)
      do_beep();
    do_redraw();
    return 1;
  }
  // 9. Shift-press with no contour in progress copies the nearest circle.
  if (mode == 1 && left_push && ev.shift && last_x < -9000) {
    // last_x below -9000 means no contour point is pending; contour_point starts a new contour
    // when last_x is below -10000.
    if (!kopicircle(lists->circles, lists->parts, wx, wy)) do_beep();
    do_redraw();
    return 1;
  }
  // 10. Keys of the drawing page.
  if (mode == 1 && ev.kind == CadEvent::KEYUP) return keys_drawing(ev.key);
  // 11. A contour point.
  if (mode == 1 && left_push) return contour_point(wx, wy);
  // 12. Keys of the tools.
  if (mode == 0 && ev.kind == CadEvent::KEYUP) return keys_tools(ev.key);
  // 13. The tools.
  if (mode == 0 && left_push) return tool_press(wx, wy);
  // A move that no tool uses falls through to pointer tracking.
  if (mode == 0 && ev.kind == CadEvent::MOVE && tool_move(wx, wy)) return 1;
  // 14, 15. Pointer tracking.
  if (ev.kind == CadEvent::MOVE) {
    // In mode 8 moves are left unused.
    if (mode == 8) return 0;
    mouse_x = wx;
    mouse_y = wy;
    do_redraw();
    return 1;
  }
  // 16. Everything else.
  return 1;
}

int CADCanvasCore::pan(const CadEvent& ev) {
  if (ev.kind == CadEvent::PUSH) {
    // Stores the press position relative to the widget, and the view as it was at the press.
    press_x = ev.x - cx0;
    press_y = ev.y - cy0;
    pan_xc = CAD_xc;
    pan_yc = CAD_yc;
    pan_left = CAD_left;
    return 1;
  }
  drag_x = ev.x - cx0;
  drag_y = ev.y - cy0;
  double w1x = CADUNSCALEX(press_x + cx0), w1y = CADUNSCALEY(press_y + cy0);
  double w2x = CADUNSCALEX(drag_x + cx0), w2y = CADUNSCALEY(drag_y + cy0);
  // Each drag recentres from the view saved at the press, shifted back by the drawing distance
  // between the press and the pointer, so the drawing follows the pointer; a release does the same
  // as a drag.
  CADKALKSCALE(pan_xc - (w2x - w1x), pan_yc - (w2y - w1y), pan_left);
  zoomchanged = true;
  do_redraw();
  return 1;
}

int CADCanvasCore::contour_point(double x, double y) {
  double sx = 0, sy = 0;
  if (!snap(x, y, sx, sy)) {
    do_beep();
    return 0;
  }
  // With no point pending, this press only starts the contour, and returning 0 keeps the window's
  // after-event callback from running.
  if (last_x < -10000) {
    last_x = sx;
    last_y = sy;
    do_redraw();
    return 0;
  }
  // A point closer than 0.005 * TABLE_inch to the last one is refused with a beep, and nothing is
  // added.
  if (calc_distance(last_x, last_y, sx, sy) < 0.005 * TABLE_inch) {
    do_beep();
    do_redraw();
    return 1;
  }
  double ax = last_x, ay = last_y;
  cadlist& pl = lists->polylines;
  pl.add(cad_line_string(ax, ay, sx, sy));
  last_x = sx;
  last_y = sy;
  // Selects the newly added row, which is the last one.
  pl.select(pl.size());
  // ax and ay hold the segment's start, saved before last_x and last_y moved to its end.
  choose_arc_centre(ax, ay, sx, sy);
  do_redraw();
  return 1;
}

void CADCanvasCore::choose_arc_centre(double ax, double ay, double bx, double by) {
  cadlist& c2 = lists->circles2;
  int match = 0;
  std::string mx, my;
  for (int i = 1; i <= c2.size(); ++i) {
    std::vector<std::string> w = split(c2.text(i), ' ');
    if (w.size() < 3) continue;
    double cx = 0, cy = 0;
    if (!numtext::parse_double(w[1], cx) || !numtext::parse_double(w[2], cy)) continue;
    // A circles2 centre at equal distance from both ends, within gTAU, is a candidate centre; the
    // last such row wins.
    if (std::fabs(calc_distance(cx, cy, ax, ay) - calc_distance(cx, cy, bx, by)) < gTAU) {
      match = i;
      mx = w[1];
      my = w[2];
    }
  }
  // With no match, 0 is selected and gsx, gsy are left empty.
  c2.select(match);
  gsx = mx;
  gsy = my;
}

int CADCanvasCore::keys_drawing(int key) {
  cadlist& pl = lists->polylines;
  if (key == CAD_KEY_TAB) {
    if (convert2arc(pl) == arc_result::off_circle) do_beep();
  } else if (key == CAD_KEY_ESCAPE) {
    if (clip_board.empty()) {
      // Escape with an empty clipboard undoes through do_undo and beeps when that fails; with a
      // clipboard it only clears the clipboard.
      if (!do_undo(pl, &last_x, &last_y)) do_beep();
    } else {
      clip_board = "";
    }
  } else if (key == CAD_KEY_DELETE) {
    startover(pl, &last_x);
  } else if (key == CAD_KEY_ENTER || key == CAD_KEY_KP_ENTER) {
    bool done = false;
    if (pl.size() == 1) {
      std::string t;
      // A cancelled prompt counts as "3"; an empty answer skips kopi2 and reaches kopi3 below.
      if (!ask_input || !ask_input(L(449), t)) t = "3";
      if (!t.empty()) {
        double w = 0;
        // An answer that is no number counts as cancelled.
        if (!numtext::parse_double(t, w) || !std::isfinite(w)) w = 3;
        if (!kopi2(pl, lists->parts, &last_x, w)) do_beep();
        done = true;
      }
    }
    // With more than one row, or after an empty answer, the contour goes to kopi3.
    if (!done && pl.size() >= 1) kopi3(pl, lists->parts, &last_x);
  }
  do_redraw();
  return 1;
}

int CADCanvasCore::keys_tools(int key) {
  if (key == CAD_KEY_ESCAPE) {
    clear_tools();
    kliks.clear();
  } else if (key == CAD_KEY_TAB) {
    bool acted = false;
    if (vv_cb1 == 1 && preview_line && line_picked) {
      // The sign of vektor for the preview's end decides the sign of the typed distance.
      double v = vektor(pick_x1, pick_y1, pick_x2, pick_y2, prev_x2, prev_y2);
      double d = ask_number(535, 1);
      if (v < 0) d = -d;
      double ax = pick_x1, ay = pick_y1, bx = pick_x2, by = pick_y2;
      paralellsegmentatdistance(d, pick_x1, pick_y1, pick_x2, pick_y2, ax, ay, bx, by);
      prev_x1 = ax;
      prev_y1 = ay;
      prev_x2 = bx;
      prev_y2 = by;
      add_line(ax, ay, bx, by);
      acted = true;
    } else if (vv_cb3 == 1 && preview_line && first_point) {
      double a = ask_number(450, 45);
      double len = calc_distance(prev_x1, prev_y1, prev_x2, prev_y2);
      double x1 = prev_x1, y1 = prev_y1;
      // Keeps the preview's length and replaces only its direction; example: angle 90 from (0,0)
      // with a preview 5 long aims at (0,5) before stretching.
      double x2 = prev_x1 + len * std::cos(a * GEO_DEG2RAD);
      double y2 = prev_y1 + len * std::sin(a * GEO_DEG2RAD);
      extendsegment(x1, y1, x2, y2);
      add_line(x1, y1, x2, y2);
      acted = true;
    } else if (vv_cb4 == 1 && preview_circle && first_point) {
      double r = ask_number(535, 3);
      add_circle(prev_cx, prev_cy, r);
      acted = true;
    } else if (vv_cb7 == 1 && preview_circle && circle_picked) {
      double d = ask_number(536, 3);
      // The typed distance moves the new circle toward the preview: picked radius 10, preview
      // radius 8 and answer 3 give radius 7.
      if (pick_r > prev_r) d = -d;
      add_circle(pick_cx, pick_cy, pick_r + d);
      acted = true;
    }
    if (acted) {
      // After any Tab action the lists are regenerated and every tool step ends.
      cad_regenerate(*lists);
      clear_tools();
    }
  }
  do_redraw();
  return 1;
}

int CADCanvasCore::tool_press(double x, double y) {
  cadlists& l = *lists;
  double sx = 0, sy = 0;
  // A refused press beeps and returns 0, so the window is not told of a change.
  auto refuse = [&]() {
    do_beep();
    return 0;
  };
  if (vv_cb1 == 1 || vv_cb2 == 1) {
    if (l.lines.empty()) return refuse();
    if (!line_picked) {
      // The first press picks the nearest line; the second press places the new line.
      if (!find_nearest_line(x, y, l.lines, pick_x1, pick_y1, pick_x2, pick_y2)) return refuse();
      line_picked = true;
      do_redraw();
      return 1;
    }
    if (!snap(x, y, sx, sy)) return refuse();
    if (vv_cb1 == 1) {
      double ax = 0, ay = 0, bx = 0, by = 0;
      // Draws the parallel through the snapped point; its ends also become the preview for a later
      // Tab.
      paralellsegmentthrughpoint(sx, sy, pick_x1, pick_y1, pick_x2, pick_y2, ax, ay, bx, by);
      prev_x1 = ax;
      prev_y1 = ay;
      prev_x2 = bx;
      prev_y2 = by;
      add_line(ax, ay, bx, by);
    } else {
      double fx = 0, fy = 0;
      // Draws the perpendicular from the snapped point to its foot on the picked line, stretched.
      perpendicular(pick_x1, pick_y1, pick_x2, pick_y2, sx, sy, fx, fy);
      double x1 = sx, y1 = sy;
      extendsegment(x1, y1, fx, fy);
      add_line(x1, y1, fx, fy);
    }
    line_picked = preview_line = false;
    regenerate();
    return 1;
  }
  if (vv_cb3 == 1 || vv_cb4 == 1 || vv_cb5 == 1 || vv_cb0 == 1) {
    // These tools need a point to snap to; their first press only records it.
    if (all_pts.empty()) return refuse();
    if (!first_point) {
      snap(x, y, first_x, first_y);
      first_point = true;
      circle1_set = false;
      do_redraw();
      return 1;
    }
    if (vv_cb3 == 1) {
      snap(x, y, sx, sy);
      double x1 = first_x, y1 = first_y;
      extendsegment(x1, y1, sx, sy);
      add_line(x1, y1, sx, sy);
      first_point = preview_line = false;
      regenerate();
      return 1;
    }
    if (vv_cb4 == 1) {
      snap(x, y, sx, sy);
      // The radius is the distance from the first point to the snapped second one.
      add_circle(first_x, first_y, calc_distance(first_x, first_y, sx, sy));
      first_point = preview_circle = preview_line = circle_picked = false;
      regenerate();
      return 1;
    }
    if (vv_cb5 == 1) {
      if (l.circles.empty()) return refuse();
      double cx = 0, cy = 0, r = 0;
      if (find_nearest_circle(x, y, l.circles, cx, cy, r)) {
        // The circle whose diameter runs from the first point to the picked centre meets the
        // picked circle at the tangent points; when d_CC_ gives two points, the one nearer the
        // press is used.
        double mx = (first_x + cx) / 2, my = (first_y + cy) / 2;
        double h = calc_distance(first_x, first_y, cx, cy) / 2;
        double ax = 0, ay = 0, bx = 0, by = 0;
        if (d_CC_(cx, cy, r, mx, my, h, ax, ay, bx, by, gTAU) == 2) {
          bool nearer_a = calc_distance(x, y, ax, ay) < calc_distance(x, y, bx, by);
          double tx = nearer_a ? ax : bx, ty = nearer_a ? ay : by;
          double x1 = first_x, y1 = first_y;
          extendsegment(x1, y1, tx, ty);
          if (add_line(x1, y1, tx, ty)) cad_regenerate(l);
        }
      }
      // Ends the step whether or not a tangent was added.
      first_point = preview_line = false;
      do_redraw();
      return 1;
    }
    // vv_cb0: scale the construction by the wanted width of the measured one.
    snap(x, y, sx, sy);
    // The measured distance is offered to ask_scale as the width to scale from.
    double d = calc_distance(first_x, first_y, sx, sy);
    first_point = preview_line = false;
    double factor = 1;
    if (ask_scale && ask_scale(d, factor)) {
      if (!std::isfinite(factor) || !(factor > 0)) {
        // As the job's scale dialog answers such a factor.
        do_beep();
        if (tell) tell(SCALE_FACTOR_NOT_POSITIVE);
      } else if (scale_all(factor, l.circles, l.points, l.lines)) {
        zoomchanged = true;
        cad_regenerate(l);
      } else {
        do_beep();
      }
    }
    do_redraw();
    return 1;
  }
  if (vv_cbB == 1) {
    if (!snap(x, y, sx, sy)) return refuse();
    // Sets the pen and keeps its old place as the previous pen point, as the arrow and turn
    // buttons do.
    prevx = xpos;
    prevy = ypos;
    xpos = sx;
    ypos = sy;
    do_redraw();
    return 1;
  }
  if (vv_cb6 == 1) {
    klik_remove(x, y, l.circles, l.lines);
    regenerate();
    return 1;
  }
  if (vv_cb7 == 1) {
    if (l.circles.empty()) return refuse();
    if (!circle_picked) {
      if (!find_nearest_circle(x, y, l.circles, pick_cx, pick_cy, pick_r)) return refuse();
      circle_picked = true;
      preview_circle = true;
      prev_cx = pick_cx;
      prev_cy = pick_cy;
      prev_r = pick_r;
      do_redraw();
      return 1;
    }
    if (!snap(x, y, sx, sy)) return refuse();
    // Adds a circle with the picked centre, through the snapped point.
    add_circle(pick_cx, pick_cy, calc_distance(pick_cx, pick_cy, sx, sy));
    first_point = preview_circle = preview_line = circle_picked = false;
    regenerate();
    return 1;
  }
  if (vv_cb8 == 1 || vv_cbA == 1) {
    if (l.circles.size() < 2) return refuse();
    if (!first_point || !circle1_set) {
      // The first press takes the circle nearest the press, and the raw press becomes the start of
      // the preview line.
      if (!find_nearest_circle(x, y, l.circles, circle1_x, circle1_y, circle1_r)) return refuse();
      first_x = x;
      first_y = y;
      first_point = true;
      circle1_set = true;
      preview_line = false;
      do_redraw();
      return 1;
    }
    find_nearest_circle(x, y, l.circles, circle2_x, circle2_y, circle2_r);
    if (vv_cb8 == 1) {
      double p1x = first_x, p1y = first_y, p2x = x, p2y = y;
      // With a preview, its ends go to tangent_to_two_circles instead of the two presses.
      if (preview_line) {
        p1x = prev_x1;
        p1y = prev_y1;
        p2x = prev_x2;
        p2y = prev_y2;
      }
      double ax = 0, ay = 0, bx = 0, by = 0;
      if (tangent_to_two_circles(p1x, p1y, p2x, p2y, circle1_x, circle1_y, circle1_r, circle2_x,
                                 circle2_y, circle2_r, ax, ay, bx, by)) {
        extendsegment(ax, ay, bx, by);
        if (add_line(ax, ay, bx, by, 6)) cad_regenerate(l);
      }
    } else {
      double R = ask_number(451, 20);
      // Without a choice callback the answer counts as 0.
      int answer = ask_choice ? ask_choice(L(452), L(453), L(454), L(455)) : 0;
      bool added = false;
      double ax = 0, ay = 0, bx = 0, by = 0;
      // Answers 1 and 2 look for centres at r1 + R from the first centre and r2 + R from the
      // second; answers 0 and 2 look for centres at R - r1 and R - r2, which is only tried when R
      // exceeds both radii. Example: radii 5 and 3 with R 20 give distances 25 and 23, then 15 and
      // 17.
      if ((answer == 1 || answer == 2) &&
          d_CC_(circle1_x, circle1_y, circle1_r + R, circle2_x, circle2_y, circle2_r + R, ax, ay, bx,
                by, 0.001) == 2) {
        added |= add_circle(ax, ay, R);
        added |= add_circle(bx, by, R);
      }
      if ((answer == 0 || answer == 2) && R - circle1_r > 0 && R - circle2_r > 0 &&
          d_CC_(circle1_x, circle1_y, R - circle1_r, circle2_x, circle2_y, R - circle2_r, ax, ay, bx,
                by, 0.001) == 2) {
        added |= add_circle(ax, ay, R);
        added |= add_circle(bx, by, R);
      }
      if (added) cad_regenerate(l);
    }
    first_point = preview_line = false;
    circle1_set = false;
    do_redraw();
    return 1;
  }
  if (vv_cb9 == 1) {
    if (!snap(x, y, sx, sy)) return refuse();
    // Takes three snapped presses: the first is kept as a point, the second forms a segment with
    // it, and the third gives the circle through all three.
    if (kliks.empty()) {
      klik.kind = "P";
      klik.px = sx;
      klik.py = sy;
      kliks.push_back(klik);
      do_redraw();
      return 1;
    }
    if (kliks.size() == 1) {
      klik.kind = "L";
      // klik still holds the first press from the previous step.
      klik.x1 = klik.px;
      klik.y1 = klik.py;
      klik.x2 = sx;
      klik.y2 = sy;
      kliks.push_back(klik);
      do_redraw();
      return 1;
    }
    const CADKLIKS& k2 = kliks[1];
    double cx = 0, cy = 0, r = 0;
    circle3p(k2.x1, k2.y1, k2.x2, k2.y2, sx, sy, cx, cy, r);
    kliks.clear();
    // Three points on one line give no circle.
    if (r >= CIRCLE3P_NO_RADIUS) {
      do_beep();
      do_redraw();
      return 1;
    }
    add_circle(cx, cy, r);
    regenerate();
    return 1;
  }
  return 1;
}

int CADCanvasCore::tool_move(double x, double y) {
  bool used = false;
  // The parallel and perpendicular tools follow the pointer once a line is picked.
  if ((vv_cb1 == 1 || vv_cb2 == 1) && line_picked) {
    if (vv_cb1 == 1) {
      paralellsegmentthrughpoint(x, y, pick_x1, pick_y1, pick_x2, pick_y2, prev_x1, prev_y1, prev_x2,
                                 prev_y2);
    } else {
      double fx = 0, fy = 0;
      perpendicular(pick_x1, pick_y1, pick_x2, pick_y2, x, y, fx, fy);
      prev_x1 = x;
      prev_y1 = y;
      prev_x2 = fx;
      prev_y2 = fy;
    }
    preview_line = true;
    used = true;
  } else if (vv_cb4 == 1 && first_point) {
    preview_circle = true;
    prev_cx = first_x;
    prev_cy = first_y;
    prev_r = calc_distance(first_x, first_y, x, y);
    used = true;
  } else if (vv_cb7 == 1 && circle_picked) {
    preview_circle = true;
    prev_cx = pick_cx;
    prev_cy = pick_cy;
    prev_r = calc_distance(pick_cx, pick_cy, x, y);
    used = true;
  } else if (((vv_cb3 == 1 || vv_cb5 == 1 || vv_cb0 == 1) && first_point) ||
             ((vv_cb8 == 1 || vv_cbA == 1) && first_point && circle1_set)) {
    // The line tools preview from the first point to the pointer; the two-circle tools only do so
    // after their first circle is picked.
    prev_x1 = first_x;
    prev_y1 = first_y;
    prev_x2 = x;
    prev_y2 = y;
    preview_line = true;
    used = true;
  } else if (vv_cb9 == 1 && !kliks.empty()) {
    // The three-point circle only redraws, following mouse_x and mouse_y.
    used = true;
  }
  if (!used) return 0;
  mouse_x = x;
  mouse_y = y;
  do_redraw();
  return 1;
}
