#include "geom_flatten.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "geom_points.h"
#include "geom_text.h"
#include "numtext.h"
#include "settings.h"
#include "strutil.h"

namespace {

// The chord count per half turn, or 0 when n is not usable.
double usable_n(double n) {
  if (!(n > 0) || !std::isfinite(n)) return 0;
  return n > FLATTEN_MAX_N ? FLATTEN_MAX_N : n;
}

// Angles far beyond one turn (which the program's writers never produce)
// are first brought into one turn, so that the steps below can still reach
// the end; angles within -360..720 are left exactly as they are.
double within_turns(double deg) {
  if (deg >= -360 && deg <= 720) return deg;
  double r = std::fmod(deg, 360.0);
  return r < 0 ? r + 360 : r;
}

// Hands the chords of points on a circle to `out`, those not longer than
// min_len dropped; any non-finite point spoils the whole entity.
template <class Out>
struct chord_writer {
  double xc, yc, r;
  double min_len;
  Out& out;
  bool ok = true;
  chord_writer(double xc_, double yc_, double r_, double min_len_, Out& out_)
      : xc(xc_), yc(yc_), r(r_), min_len(min_len_), out(out_) {}
  // The last chord's end, which the next chord as a rule starts from.
  double last_u = 0, last_x = 0, last_y = 0;
  bool has_last = false;
  void add(double t, double u) {
    double x1, y1;
    if (has_last && t == last_u && std::signbit(t) == std::signbit(last_u)) {
      x1 = last_x;
      y1 = last_y;
    } else {
      x1 = xc + r * std::cos(t);
      y1 = yc + r * std::sin(t);
    }
    double x2 = xc + r * std::cos(u), y2 = yc + r * std::sin(u);
    has_last = true;
    last_u = u;
    last_x = x2;
    last_y = y2;
    if (!all_finite({x1, y1, x2, y2})) {
      ok = false;
      return;
    }
    if (!(calc_distance(x1, y1, x2, y2) > min_len)) return;
    out.chord(x1, y1, x2, y2);
  }
};

// Chords as text, "x1 y1 x2 y2|" with six decimals.
struct text_chords {
  std::string s;
  void chord(double x1, double y1, double x2, double y2) {
    s += num6(x1) + " " + num6(y1) + " " + num6(x2) + " " + num6(y2) + "|";
  }
};

// Chords as the numbers their text reads back as.
struct number_chords {
  std::vector<FlatChord>& v;
  // The last chord's end as computed and as read back.
  double last_x = 0, last_y = 0, last_rx = 0, last_ry = 0;
  bool has_last = false;
  void chord(double x1, double y1, double x2, double y2) {
    double rx1, ry1;
    if (has_last && x1 == last_x && y1 == last_y && std::signbit(x1) == std::signbit(last_x) &&
        std::signbit(y1) == std::signbit(last_y)) {
      rx1 = last_rx;
      ry1 = last_ry;
    } else {
      rx1 = numtext::f6_value(x1);
      ry1 = numtext::f6_value(y1);
    }
    has_last = true;
    last_x = x2;
    last_y = y2;
    last_rx = numtext::f6_value(x2);
    last_ry = numtext::f6_value(y2);
    v.push_back({rx1, ry1, last_rx, last_ry});
  }
};

const double RAD_PER_DEG = GEO_PI / 180;

}  // namespace

std::string BREAK_LINE(std::string s) {
  std::vector<std::string> it = entity_items(s);
  double v[4];
  if (!entity_numbers(it, {0, 1, 3, 4}, v)) return "";
  return it[0] + " " + it[1] + " " + it[3] + " " + it[4] + "|";
}

namespace {

// The arc runs from a1 to a2 in its direction.  Whether it is short enough
// for one chord is decided by that directional span, so a nearly full arc
// (a keyhole) keeps all its chords.  False when the arc gives nothing (its
// items do not read, or a point is not finite).
template <class Out>
bool arc_chords(const std::string& s, double n, Out& out) {
  n = usable_n(n);
  const EntityItems it(s);
  double v[5];
  if (n == 0 || it.size() < 7 || !it.numbers({0, 1, 3, 4, 5}, v)) return false;
  chord_writer<Out> w(v[0], v[1], v[2], -1, out);  // no arc chord is dropped
  const std::string_view dir = it[6];
  double h = GEO_PI / n;
  double a1 = within_turns(v[3]), a2 = within_turns(v[4]);
  double s0 = a1 * RAD_PER_DEG, e0 = a2 * RAD_PER_DEG;
  double st = s0, e = e0;
  if (st < 0) st += GEO_2PI;
  if (e < 0) e += GEO_2PI;
  if (st > GEO_2PI) st -= GEO_2PI;
  if (e > GEO_2PI) e -= GEO_2PI;
  if (dir == "-") h = -h;
  if (h < 0 && e > st) e -= GEO_2PI;
  if (h > 0 && st > e) e += GEO_2PI;
  if (std::fabs(e - st) < 0.05) {
    w.add(s0, e0);
    return w.ok;
  }
  if (std::fabs(h) > std::fabs((st - e) / 3)) h = h / 5;
  // At most span / |h| steps and the end; the bound only stops rounding
  // from adding steps without end.
  long guard = static_cast<long>(std::fabs(e - st) / std::fabs(h)) + 3;
  double t = st;
  if (h > 0) {
    while (t < e && guard-- > 0) {
      double u = t + h > e ? e : t + h;
      w.add(t, u);
      t = t + h;
    }
  } else {
    while (t > e && guard-- > 0) {
      double u = t + h < e ? e : t + h;
      w.add(t, u);
      t = t + h;
    }
  }
  return w.ok;
}

template <class Out>
bool circle_chords(const std::string& s, double n, Out& out) {
  n = usable_n(n);
  const EntityItems it(s);
  double v[4];
  if (n == 0 || it.size() < 6 || !it.numbers({0, 1, 3, 4}, v)) return false;
  chord_writer<Out> w(v[0], v[1], v[2], gTENTHTAU, out);
  double h = GEO_PI / n;
  double b = within_turns(v[3]) * RAD_PER_DEG;
  long guard = static_cast<long>(2 * n) + 3;  // stops rounding from adding steps without end
  if (it[5] == "+") {
    double end = b + GEO_2PI;
    for (double t = b; t < end && guard-- > 0; t = t + h) w.add(t, t + h > end ? end : t + h);
  } else {
    for (double t = b + GEO_2PI; t > b && guard-- > 0; t = t - h) w.add(t, t - h < b ? b : t - h);
  }
  return w.ok;
}

// The text of an entity's chords, "" when it gives none.
template <class F>
std::string text_of(F chords) {
  text_chords out;
  return chords(out) ? out.s : std::string();
}

}  // namespace

std::string BREAK_ARC(std::string s, double n) {
  return text_of([&](text_chords& out) { return arc_chords(s, n, out); });
}

bool arc_flat_as_line(double sagitta) { return !(std::fabs(sagitta) >= gTENTHTAU); }

std::string BREAK_CIRCLE(std::string s, double n) {
  return text_of([&](text_chords& out) { return circle_chords(s, n, out); });
}

std::string BREAK_POLY(std::string s, double n) {
  std::string out;
  for (const auto& p : split(s, '|')) {
    if (is_any(p, "K")) out += BREAK_CIRCLE(p, n);
    if (is_any(p, "A")) out += BREAK_ARC(p, n);
    if (is_any(p, "D")) out += BREAK_LINE(p);
  }
  return out;
}

bool flatten_chords(const std::string& s, double n, std::vector<FlatChord>& out) {
  out.clear();
  number_chords sink{out};
  bool plain = true;
  for_each_piece(s.data(), s.size(), '|', [&](const char* text, std::size_t len) {
    if (!plain) return;
    const std::string p(text, len);
    // Each kind the piece names adds its chords, as in BREAK_POLY; an entity
    // that gives none adds none.
    const std::size_t mark = out.size();
    if (is_any(p, "K") && !circle_chords(p, n, sink)) out.resize(mark);
    const std::size_t mark_a = out.size();
    if (is_any(p, "A") && !arc_chords(p, n, sink)) out.resize(mark_a);
    if (is_any(p, "D")) {
      // The chord repeats the line's own texts, which must read alike
      // however they are read.
      // Each number is read once: as entity_numbers reads it (a finite
      // number, not out of range) and whether the whole text is that
      // number (parse_double_strict).
      const EntityItems it(p);
      double v[4];
      std::size_t k = 0;
      for (std::size_t i : {0, 1, 3, 4}) {
        if (i >= it.size()) return;
        const std::string t(it[i]);
        std::size_t used = 0;
        bool range = false;
        if (!numtext::parse_double(t, v[k], &used, &range) || range || !std::isfinite(v[k])) return;
        for (std::size_t c = used; c < t.size(); ++c)
          if (!(t[c] == ' ' || t[c] == '\t' || t[c] == '\r' || t[c] == '\n' || t[c] == '\f' || t[c] == '\v'))
            plain = false;
        ++k;
      }
      out.push_back({v[0], v[1], v[2], v[3]});
    }
  });
  return plain;
}

std::string BREAK_ENTITY(std::string s, double n) {
  std::string out;
  if (is_any(s, "K")) out = BREAK_CIRCLE(s, n);
  if (is_any(s, "A")) out = BREAK_ARC(s, n);
  if (is_any(s, "D")) out = BREAK_LINE(s);
  return out;
}
