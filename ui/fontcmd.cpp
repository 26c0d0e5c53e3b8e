#include "fontcmd.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <iterator>
#include <string>
#include <vector>

#include "cleanup_tools.h"
#include "drawing.h"
#include "fontwin.h"
#include "globals.h"
#include "job_cmds.h"
#include "lang.h"
#include "mainwindow.h"
#include "numtext.h"
#include "settings.h"
#include "sheetview.h"
#include "uiglobals.h"
#include "undodata.h"

std::string text_cleanup_message(const cleanup_counts& c, double letter_height) {
  const std::string unit = " " + gUNITlabel;
  const std::string area_unit = TABLE_im == 1 ? " mm²" : " in²";
  const double side = text_speck_side(letter_height);
  const std::string limit = numtext::general(side * side, 3) + area_unit;
  std::vector<std::string> what;
  if (c.parts > 0)
    what.push_back(c.parts == 1 ? "the whole text (its area is below " + limit + ")"
                                : std::to_string(c.parts) + " parts with an area below " + limit);
  if (c.contours > 0)
    what.push_back(c.contours == 1 ? "1 speck (an inside contour with an area below " + limit + ")"
                                   : std::to_string(c.contours) + " specks (inside contours with an area below " +
                                         limit + ")");
  if (c.nodes > 0) {
    // How far the thinning moved an outline, at its farthest.
    std::string moved = numtext::fixed(c.largest_shift, TABLE_im == 1 ? 4 : 5);
    while (moved.size() > 1 && moved.back() == '0') moved.pop_back();
    if (moved.back() == '.') moved.pop_back();
    what.push_back(std::to_string(c.nodes) + (c.nodes == 1 ? " node" : " nodes") +
                   " of its curves, moving no outline by more than " + moved + unit);
  }
  if (what.empty()) return "";
  std::string text = "The clean-up of the added text removed ";
  for (std::size_t k = 0; k < what.size(); ++k) {
    if (k > 0) text += k + 1 == what.size() ? " and " : ", ";
    text += what[k];
  }
  text += ".";
  if (side <= 0) return text;
  // The rule, so that nobody has to guess why a letter stays or goes.
  const std::string height = numtext::general(letter_height, 3) + unit;
  const std::string sizes = ": an area below " + limit + ", a line shorter than " + numtext::general(side, 4) + unit +
                            "; no letter, and no hole of a letter, is that small.";
  if (letter_height / TEXT_SPECK_SHARE <= side)
    return text + "\nIt takes only specks below a square of 1/" + numtext::general(TEXT_SPECK_SHARE) +
           " of the letter height (" + height + ")" + sizes;
  return text + "\nIt takes only specks below a square of " + numtext::general(side, 4) + unit +
         ", far less than a letter " + height + " high" + sizes;
}

void font_command(CMainWindow*) {
  GPL = true;
  und.append(drw);
  ssss.clear();
  winFONTS.sheet_redraw = [] {
    if (Gcanv1) Gcanv1->redraw();
  };
  // The window appends what it adds after the parts there are now.
  const std::size_t before = drw.parts.size();
  winFONTS.show();
  while (winFONTS.shown()) Fl::wait();
  drw.deselect_all();
  if (winFONTS.added && drw.parts.size() > before) {
    // The clean-up touches the added text only, never the rest of the job.
    drawing added;
    added.parts.assign(std::make_move_iterator(drw.parts.begin() + static_cast<std::ptrdiff_t>(before)),
                       std::make_move_iterator(drw.parts.end()));
    drw.parts.resize(before);
    // Only specks far smaller than a letter go: the limits follow the
    // letters' height (text_speck_side).
    const double height = winFONTS.added_letter_height;
    // The letters keep their shape: thinning a curve's nodes moves no
    // outline by more than a hundredth of a millimetre.
    const cleanup_counts c = cleanup_chain(CLEANUP_RULES_TEXT, added, text_speck_side(height), text_max_shift());
    for (part& p : added.parts) drw.parts.push_back(std::move(p));
    drw.update_n_polies_and_ent();
    const std::string message = text_cleanup_message(c, height);
    if (!message.empty()) jobcmd::report(message);
  }
  if (Gcanv1) Gcanv1->redraw();
}

void CMainWindow::font_cb(Fl_Widget*, void* data) { font_command(static_cast<CMainWindow*>(data)); }

void CMainWindow::wire_text_command() {
  auto* m = const_cast<Fl_Menu_Item*>(menu_bar->find_item(L(19).c_str()));
  if (!m) return;
  m->callback(font_cb, this);
  m->activate();
}
