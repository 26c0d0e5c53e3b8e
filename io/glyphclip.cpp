#include "glyphclip.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

#include "clip_bridge.h"
#include "geom_contour.h"
#include "globals.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

std::vector<tacka> tacke;
int gselecteditem = -1;

namespace {

// Largest coordinate handed to the clipper; its own limit is about 4.6e18
// and it refuses anything beyond by throwing.
constexpr double CLIP_LIMIT = 1e15;

ClipperLib::cInt to_clip(double v) {
  double s = v * clipperscale;
  if (!std::isfinite(s)) s = 0;
  s = std::max(-CLIP_LIMIT, std::min(CLIP_LIMIT, s));
  return static_cast<ClipperLib::cInt>(s);  // truncated toward zero
}

// The contour in the program's orientation (outlines clockwise, holes
// counter-clockwise), as the first point of each of its segments.
ClipperLib::Path contour_path(const font_data& e) {
  std::string s = e.contour;
  double a = polyarea(s);
  if ((e.hole == 0 && a < 0) || (e.hole == 1 && a > 0)) s = INVERT_PPOLY(s);
  ClipperLib::Path p;
  for (const std::string& piece : split(s, '|')) {
    std::vector<std::string> it = split(piece, ' ');
    if (it.size() < 2) continue;
    bool okx = false, oky = false;
    double x = numtext::to_double(it[0], &okx);
    double y = numtext::to_double(it[1], &oky);
    if (!okx || !oky) continue;
    p.push_back(ClipperLib::IntPoint(to_clip(x), to_clip(y)));
  }
  return p;
}

// All frame points but the last (a closed frame repeats its first point).
ClipperLib::Path frame_path() {
  ClipperLib::Path p;
  for (std::size_t i = 0; i + 1 < tacke.size(); ++i)
    p.push_back(ClipperLib::IntPoint(to_clip(tacke[i].x), to_clip(tacke[i].y)));
  return p;
}

std::string difference(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip) {
  ClipperLib::Paths solution;
  try {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    c.AddPaths(clip, ClipperLib::ptClip, true);
    c.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  } catch (...) {
    solution.clear();
  }
  return convertclippersolution2polylinestring(solution);
}

}  // namespace

std::string combinefontplus() {
  if (tacke.empty()) return "";
  ClipperLib::Paths subject, clip;
  for (const font_data& e : fontdata) {
    if (e.hole == 0)
      subject.push_back(contour_path(e));
    else
      clip.push_back(contour_path(e));
  }
  ClipperLib::Path frame = frame_path();
  if (ClipperLib::Area(frame) > 0) ClipperLib::ReversePath(frame);
  subject.push_back(frame);
  ssss = difference(subject, clip);
  return ssss;
}

int glyphs_merged_into_frame() {
  if (tacke.size() < 3) return 0;
  const ClipperLib::Paths frame{frame_path()};
  std::vector<int> merged;
  for (const font_data& e : fontdata) {
    if (e.hole != 0 || std::find(merged.begin(), merged.end(), e.glyph) != merged.end()) continue;
    ClipperLib::Paths common;
    try {
      ClipperLib::Clipper c;
      c.AddPaths(ClipperLib::Paths{contour_path(e)}, ClipperLib::ptSubject, true);
      c.AddPaths(frame, ClipperLib::ptClip, true);
      c.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    } catch (...) {
      common.clear();
    }
    if (!common.empty()) merged.push_back(e.glyph);
  }
  return static_cast<int>(merged.size());
}

std::string combinefontminus() {
  if (tacke.empty()) return "";
  ClipperLib::Paths subject, clip;
  for (const font_data& e : fontdata) {
    if (e.glyph != gselecteditem) continue;
    ClipperLib::Path p = contour_path(e);
    if (e.hole == 0) {
      if (ClipperLib::Area(p) > 0) ClipperLib::ReversePath(p);
      subject.push_back(p);
    } else {
      if (ClipperLib::Area(p) < 0) ClipperLib::ReversePath(p);
      clip.push_back(p);
    }
  }
  ClipperLib::Path frame = frame_path();
  if (ClipperLib::Area(frame) < 0) ClipperLib::ReversePath(frame);
  clip.push_back(frame);
  return difference(subject, clip);
}

int stencil_cut() {
  static int cnt = 0;
  if (tacke.size() < 2) return STENCIL_TOO_FEW_POINTS;
  double mx = 0;
  for (const tacka& t : tacke) mx += t.x;
  mx /= static_cast<double>(tacke.size());

  int selected = -1;
  for (const font_data& e : fontdata)
    if (e.xmin < mx && mx < e.xmax) selected = e.glyph;
  gselecteditem = selected;
  if (selected == -1) return STENCIL_NO_GLYPH;

  // A glyph whose every contour is marked as a hole ("All as holes": cut it
  // out of the frame) has no outline to cut the bridge from.  It is cut as
  // the letter it draws, its contours flagged by their nesting, and its
  // pieces stay holes, so the letter is split and still cut out.
  std::vector<std::size_t> own;
  for (std::size_t i = 0; i < fontdata.size(); ++i)
    if (fontdata[i].glyph == selected) own.push_back(i);
  const bool all_holes =
      std::all_of(own.begin(), own.end(), [](std::size_t i) { return fontdata[i].hole == 1; });
  if (all_holes) classify_glyph_contours(fontdata, own);

  std::string r = combinefontminus();
  fontdata.erase(std::remove_if(fontdata.begin(), fontdata.end(),
                                [&](const font_data& e) { return e.glyph == selected; }),
                 fontdata.end());
  cnt += 5;
  int g = cnt + static_cast<int>(fontdata.size());
  // The new glyph numbers must not meet those of earlier pieces, or the
  // pieces of two glyphs would be taken for one.
  int highest = -1;
  for (const font_data& e : fontdata) highest = std::max(highest, e.glyph);
  if (g <= highest) g = highest + 1;

  std::vector<std::size_t> pieces;
  for (const std::string& piece : split(r, '#')) {
    font_data e;
    e.glyph = g;
    e.contour = INVERT_PPOLY(piece);
    refreshminmax(e.contour, e.xmin, e.xmax, e.ymin, e.ymax, e.xc, e.yc);
    pieces.push_back(fontdata.size());
    fontdata.push_back(e);
  }
  if (pieces.empty()) return STENCIL_DONE;

  // Every piece that lies inside no other is an outline and a glyph of its
  // own, numbered in order from g; a hole joins the piece around it.
  std::vector<long> parent;
  classify_glyph_contours(fontdata, pieces, &parent);
  int next = g;
  for (std::size_t k = 0; k < pieces.size(); ++k)
    if (fontdata[pieces[k]].hole == 0) fontdata[pieces[k]].glyph = next++;
  for (std::size_t k = 0; k < pieces.size(); ++k)
    if (fontdata[pieces[k]].hole == 1 && parent[k] >= 0)
      fontdata[pieces[k]].glyph = fontdata[pieces[static_cast<std::size_t>(parent[k])]].glyph;
  if (all_holes)
    for (std::size_t k : pieces) fontdata[k].hole = 1;
  return STENCIL_DONE;
}
