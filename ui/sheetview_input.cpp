// Mouse and keys of the sheet view: panning and zooming, the key moves and
// rotations of the selection, the nine tool modes and the click tools.
// Every event taken ends in the view's callback (status text and an
// immediate repaint) and is reported used.
#include "sheetview_input.h"

#include <algorithm>
#include <cmath>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include "drawing.h"
#include "edit_ops.h"
#include "notice.h"
#include "settings.h"
#include "sheetview.h"
#include "uiglobals.h"
#include "undodata.h"

namespace {

// How near, in pixels, a click must come to an open line to take its part.
constexpr int PICK_PIXELS = 5;

void toolkit_beep() { fl_beep(); }

void beep_when_refused(ClickResult r) {
  if (r == ClickResult::refused) edit_beep();
}

// Whether the part captured by the latest plain press of tool 55 may be
// dragged.  A shift press only changes selection states; the capture it
// leaves behind may no longer match the job, and dragging it would put an
// old copy of a part back in place of its present state, so such a drag
// moves nothing.
bool capture_valid = false;

// Whether the drag of the latest plain press has logged the job yet: the
// first drag event logs the job as it was before the move, so one undo
// takes the whole drag back.
bool drag_logged = false;

SheetKey sheet_key(int code) {
  switch (code) {
    case 'a': return SheetKey::a;
    case 'z': return SheetKey::z;
    case 'h': return SheetKey::h;
    case 'j': return SheetKey::j;
    case FL_Delete: return SheetKey::del;
    case FL_Escape: return SheetKey::escape;
    case FL_Left: return SheetKey::left;
    case FL_Right: return SheetKey::right;
    case FL_Up: return SheetKey::up;
    case FL_Down: return SheetKey::down;
    case FL_Page_Up: return SheetKey::page_up;
    case FL_Page_Down: return SheetKey::page_down;
    default: return SheetKey::other;
  }
}

// Erases the rubber-band rectangle drawn by the last paint, if any.
void erase_rubber_band(MainCanvas* c) {
  if (c->window() && c->window()->shown()) {
    c->window()->make_current();
    fl_overlay_clear();
  }
}

}  // namespace

void (*edit_beep_hook)() = toolkit_beep;

void edit_beep() {
  if (edit_beep_hook) edit_beep_hook();
}

void remove_polyline_klik(double x, double y) {
  std::string why;
  if (remove_polyline_at(x, y, &why) == ClickResult::refused) show_refusal(why);
}
void ignore_polyline_klik(double x, double y) { beep_when_refused(ignore_polyline_at(x, y)); }
void remove_node_klik(double x, double y) { beep_when_refused(remove_node_at(x, y)); }
void lead_in_klik(double x, double y) { beep_when_refused(lead_in_at(x, y)); }

int MainCanvas::handle(int event) {
  // 1. Without parts nothing reacts.
  if (drw.parts.empty()) return 1;

  auto done = [this]() {
    do_callback();
    return 1;
  };

  // 2.
  button = Fl::event_button();
  GPL = true;
  const int ex = Fl::event_x(), ey = Fl::event_y();
  // A click on the view takes the keyboard, so that the keys reach it.
  if (event == FL_PUSH && Fl::focus() != this) take_focus();

  // 3. Right button: pan.
  if (button == 3) {
    GPL = false;
    if (event == FL_PUSH) {
      press_x = ex - x();
      press_y = ey - y();
      pan_xc = MAIN_xc;
      pan_yc = MAIN_yc;
      pan_left = MAIN_left;
      return done();
    }
    if (event == FL_DRAG || event == FL_RELEASE) {
      if (event == FL_RELEASE) rubber_band = false;
      drag_x = ex - x();
      drag_y = ey - y();
      const double p1x = UNSCALEX(x() + press_x), p1y = UNSCALEY(y() + press_y);
      const double p2x = UNSCALEX(x() + drag_x), p2y = UNSCALEY(y() + drag_y);
      KALKSCALE(pan_xc - (p2x - p1x), pan_yc - (p2y - p1y), pan_left);
      return done();
    }
  }

  // 4. Middle button release: centre on the click.
  if (button == 2 && event == FL_RELEASE) {
    GPL = false;
    KALKSCALE(UNSCALEX(ex), UNSCALEY(ey), MAIN_left);
    return done();
  }

  // 5. Wheel: zoom about the centre.
  if (event == FL_MOUSEWHEEL) {
    GPL = false;
    KALKSCALE(MAIN_xc, MAIN_yc, wheel_half_width(MAIN_left, Fl::event_dy()));
    return done();
  }

  // 6. A pointer move goes on down the list and ends in the repaint.

  // 7. Keys act when released.
  if (event == FL_KEYUP) {
    GPL = true;
    sheet_key_release(sheet_key(Fl::event_key()), Fl::event_state(FL_ALT) != 0, Fl::event_state(FL_CTRL) != 0,
                      Fl::event_state(FL_SHIFT) != 0);
    return done();
  }

  // 8. Tool modes.
  const double wx = UNSCALEX(ex), wy = UNSCALEY(ey);
  if (tb == 22 || tb == 33 || tb == 44) {
    GPL = false;
    if (button == 1) {
      if (event == FL_PUSH) {
        erase_rubber_band(this);
        press_x = ex - x();
        press_y = ey - y();
        return done();
      }
      if (event == FL_DRAG) {
        rubber_band = true;
        redraw();
        return done();
      }
      if (event == FL_RELEASE) {
        rubber_band = false;
        drag_x = ex - x();
        drag_y = ey - y();
        const double p1x = UNSCALEX(x() + press_x), p1y = UNSCALEY(y() + press_y);
        const double p2x = UNSCALEX(x() + drag_x), p2y = UNSCALEY(y() + drag_y);
        if (tb == 22) {
          double xc = 0, yc = 0, half = 0;
          if (zoom_rectangle_view(p1x, p1y, p2x, p2y, xc, yc, half)) KALKSCALE(xc, yc, half);
        } else {
          const double x1 = std::min(p1x, p2x), x2 = std::max(p1x, p2x);
          const double y1 = std::min(p1y, p2y), y2 = std::max(p1y, p2y);
          if (tb == 44)
            drw.select_by_rectangle(x1, x2, y1, y2);
          else
            drw.deselect_by_rectangle(x1, x2, y1, y2);
          // The status text written by the callback counts the new selection.
          drw.count_selected();
        }
        erase_rubber_band(this);
        redraw();
        return done();
      }
    }
    return done();
  }

  if (event == FL_RELEASE && button == 1) {
    switch (tb) {
      case 77: remove_node_klik(wx, wy); return done();
      case 88: remove_polyline_klik(wx, wy); return done();
      case 99: ignore_polyline_klik(wx, wy); return done();
      case 11:
        GPL = false;
        KALKSCALE(wx, wy, MAIN_left);
        return done();
      case 66: lead_in_klik(wx, wy); return done();
      default: break;
    }
  }

  if (tb == 55) {
    GPL = true;
    if (event == FL_PUSH && (button == 1 || button == 2)) {
      drw.count_selected();
      // An open line has no inside: a click this near it takes its part.
      const double pick = std::fabs(UNSCALEX(ex + PICK_PIXELS) - wx);
      if (Fl::event_state(FL_SHIFT)) {
        drw.select_only_one(wx, wy, false, pick);
        capture_valid = false;
      } else {
        drw.select_only_one(wx, wy, true, pick);
        drw.active = drw.find_first_selected();
        activepart = drw.parts[static_cast<std::size_t>(drw.active)];
        capture_valid = true;
        drag_logged = false;
        press_x = ex - x();
        press_y = ey - y();
      }
      erase_rubber_band(this);
      return done();
    }
    if (event == FL_DRAG && (button == 1 || button == 2) && drw.n_selected != 0) {
      drag_x = ex - x();
      drag_y = ey - y();
      const double p1x = UNSCALEX(x() + press_x), p1y = UNSCALEY(y() + press_y);
      const double p2x = UNSCALEX(x() + drag_x), p2y = UNSCALEY(y() + drag_y);
      if (capture_valid && drw.active >= 0 && static_cast<std::size_t>(drw.active) < drw.parts.size()) {
        if (!drag_logged) und.append(drw);
        drag_logged = true;
        drw.parts[static_cast<std::size_t>(drw.active)] = moveactivepart4dxy(p2x - p1x, p2y - p1y, activepart);
      }
      return done();
    }
    return done();
  }

  // 9. Everything else.
  if (button == 3) GPL = false;
  return done();
}
