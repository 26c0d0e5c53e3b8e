// The undo history as a log: the sequences of the returned snapshots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "undodata.h"

namespace {

drawing state(int k) {
  drawing d;
  part p;
  p.text = "S" + std::to_string(k);
  d.parts.push_back(p);
  return d;
}

std::string name(const drawing& d) { return d.parts.empty() ? "-" : d.parts[0].text; }

}  // namespace

TEST(Undo, SequencesReturnTheLoggedSnapshots) {
  struct Case {
    int appends;              // S0 .. S(appends-1)
    std::string steps;        // u = undo, r = redo, a = append the next state
    std::vector<std::string> expect;  // what each undo / redo returns
    int pos_after;
  };
  const Case cases[] = {
      {3, "uurrr", {"S2", "S1", "S2", "S2", "S2"}, 2},
      {1, "uur", {"S0", "S0", "S0"}, 0},
      {3, "uuuuu", {"S2", "S1", "S0", "S0", "S0"}, 0},
      // An edit after some undos logs after the newest: later undos return it
      // first, then the snapshots that had been undone.
      {3, "uuauuuu", {"S2", "S1", "S3", "S2", "S1", "S0"}, 0},
      {3, "rr", {"S2", "S2"}, 2},
  };
  for (const Case& c : cases) {
    undodata u;
    for (int k = 0; k < c.appends; ++k) u.append(state(k));
    int next = c.appends;
    std::vector<std::string> got;
    for (char s : c.steps) {
      if (s == 'u') got.push_back(name(u.undo()));
      if (s == 'r') got.push_back(name(u.redo()));
      if (s == 'a') u.append(state(next++));
    }
    EXPECT_EQ(got, c.expect) << c.steps;
    EXPECT_EQ(u.pos, c.pos_after) << c.steps;
  }
}

TEST(Undo, KeepsAtMostTenAndClearKeepsTheCursor) {
  undodata u;
  EXPECT_EQ(u.max, 10);
  EXPECT_TRUE(u.empty());
  EXPECT_TRUE(u.undo().parts.empty());  // nothing logged: an empty job, no fault
  EXPECT_TRUE(u.redo().parts.empty());
  for (int k = 0; k < 11; ++k) u.append(state(k));
  EXPECT_EQ(u.states.size(), 10u);
  EXPECT_EQ(u.pos, 10);
  EXPECT_EQ(name(u.state(0)), "S1");
  u.clear();
  EXPECT_TRUE(u.empty());
  EXPECT_EQ(u.pos, 10);
  u.append(state(42));
  EXPECT_EQ(u.pos, 1);
  EXPECT_EQ(name(u.undo()), "S42");
  EXPECT_EQ(u.pos, 0);
  EXPECT_EQ(name(u.redo()), "S42");
}

TEST(Undo, SnapshotsAreCopies) {
  undodata u;
  drawing d = state(0);
  u.append(d);
  d.parts[0].text = "changed";
  EXPECT_EQ(name(u.undo()), "S0");
  EXPECT_TRUE(und.empty());  // the program's history starts empty
}

// The window commands undo from the job as shown: the newest work is logged
// first, so redo returns to it, and a snapshot that holds the job as shown
// is stepped over, so every undo changes something.
TEST(Undo, FromTheShownJobRedoReachesTheNewestEdit) {
  struct Case {
    int appends;                      // S0 .. S(appends-1)
    std::string steps;                // u = undo, r = redo, e = edit (append the shown job, show the next
                                      // state), x = edit without a snapshot
    std::vector<std::string> expect;  // the job shown after each undo / redo
  };
  // The job shown starts as S(appends): the edit after the last snapshot.
  const Case cases[] = {
      // edit, undo, redo: back at the newest edit
      {3, "ur", {"S2", "S3"}},
      {3, "uurrr", {"S2", "S1", "S2", "S3", "S3"}},
      {3, "uuuuu", {"S2", "S1", "S0", "S0", "S0"}},
      // redo right after an edit keeps it
      {3, "r", {"S3"}},
      // an edit after undos: undo returns the state just before it, redo the edit
      {3, "uueur", {"S2", "S1", "S1", "S4"}},
      // an edit after undos that took no snapshot (x): the same
      {3, "uxur", {"S2", "S2", "S4"}},
      {3, "uuxuur", {"S2", "S1", "S1", "S3", "S1"}},  // back from there as the log goes
      // redo right after such an edit keeps it, and undo then steps back from it
      {3, "uxru", {"S2", "S4", "S2"}},
  };
  for (const Case& c : cases) {
    undodata u;
    for (int k = 0; k < c.appends; ++k) u.append(state(k));
    int next = c.appends;
    drawing shown = state(next++);
    std::vector<std::string> got;
    for (char s : c.steps) {
      if (s == 'u') got.push_back(name(shown = u.undo(shown)));
      if (s == 'r') got.push_back(name(shown = u.redo(shown)));
      if (s == 'e') {
        u.append(shown);
        shown = state(next++);
      }
      if (s == 'x') shown = state(next++);
    }
    EXPECT_EQ(got, c.expect) << c.steps;
  }
}

TEST(Undo, FromTheShownJobKeepsTenAndStepsOverEqualSnapshots) {
  // Ten snapshots and an edit: undo logs the edit beyond the ten, which all
  // stay undo steps.
  undodata u;
  for (int k = 0; k < 10; ++k) u.append(state(k));
  EXPECT_EQ(name(u.undo(state(10))), "S9");
  EXPECT_EQ(u.states.size(), 11u);
  EXPECT_EQ(name(u.state(0)), "S0");
  EXPECT_EQ(name(u.redo(state(9))), "S10");

  // A snapshot taken by a command that changed nothing (and one that only
  // differs in the selection) is not a step of its own.
  undodata v;
  v.append(state(0));
  v.append(state(1));
  drawing shown = state(1);
  shown.parts[0].selected = true;
  v.append(shown);
  EXPECT_EQ(name(v.undo(shown)), "S0");
  EXPECT_EQ(name(v.redo(state(0))), "S1");

  // Nothing logged: the shown job stays.
  undodata empty;
  EXPECT_EQ(name(empty.undo(state(5))), "S5");
  EXPECT_EQ(name(empty.redo(state(5))), "S5");
}

// The window's convention: the history restarts with the job as opened,
// each edit appends the job before it, undo and redo start from the job
// as shown.  Ten undo steps reach back whatever the logging of the shown
// job adds.
TEST(Undo, TenStepsBackFromTheShownJob) {
  struct Case {
    int edits;
    std::string steps;  // u = undo, r = redo, e = edit
    std::vector<std::string> expect;  // the job shown after each undo / redo
  };
  const Case cases[] = {
      // 12 edits, 13 undos: the 10th returns the job after edit 2, where
      // the later ones stay; redo walks all the way back to edit 12.
      {12, "uuuuuuuuuuuuu",
       {"S11", "S10", "S9", "S8", "S7", "S6", "S5", "S4", "S3", "S2", "S2", "S2", "S2"}},
      {12, "uuuuuuuuuuurrrrrrrrrrr",
       {"S11", "S10", "S9", "S8", "S7", "S6", "S5", "S4", "S3", "S2", "S2", "S3", "S4", "S5", "S6", "S7", "S8",
        "S9", "S10", "S11", "S12", "S12"}},
      // nine edits: all the way back to the job as opened
      {9, "uuuuuuuuuu", {"S8", "S7", "S6", "S5", "S4", "S3", "S2", "S1", "S0", "S0"}},
      // an edit after undos: ten steps back from it, the logged work among them
      {12, "uuuuueuuuuuuuuuuu",
       {"S11", "S10", "S9", "S8", "S7", "S7", "S12", "S11", "S10", "S9", "S8", "S7", "S6", "S5", "S4", "S4"}},
  };
  for (const Case& c : cases) {
    undodata u;
    drawing shown = state(0);
    u.clear();
    u.append(shown);
    int next = 1;
    auto edit = [&]() {
      u.append(shown);
      shown = state(next++);
    };
    for (int k = 0; k < c.edits; ++k) edit();
    std::vector<std::string> got;
    for (char s : c.steps) {
      if (s == 'u') got.push_back(name(shown = u.undo(shown)));
      if (s == 'r') got.push_back(name(shown = u.redo(shown)));
      if (s == 'e') edit();
    }
    EXPECT_EQ(got, c.expect) << c.edits << " " << c.steps;
    EXPECT_LE(u.states.size(), static_cast<std::size_t>(u.max + 1)) << c.steps;
  }
}

// A command that passes through a state of its own (the nesting parks the
// job before its window opens) keeps that snapshot, but one undo takes the
// command back and redo returns past it.
TEST(Undo, PassedThroughSnapshotsAreSteppedOver) {
  struct Case {
    std::string log;    // the history: n = snapshot, p = passed through (state k for the k-th letter)
    int shown;          // the job shown
    std::string steps;  // u = undo, r = redo
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"nnp", 3, "urr", {"S1", "S3", "S3"}},
      {"nnp", 3, "uuurr", {"S1", "S0", "S0", "S1", "S3"}},
      // the command left the parked job as it was (window closed at once)
      {"nnp", 2, "ur", {"S1", "S2"}},
      // two commands in a row
      {"npnp", 4, "uuurrr", {"S2", "S0", "S0", "S2", "S4", "S4"}},
      // the oldest kept snapshot is a passed-through one: nothing older to show
      {"pn", 2, "uuu", {"S1", "S1", "S1"}},
      {"p", 1, "ur", {"S1", "S1"}},
  };
  for (const Case& c : cases) {
    undodata u;
    for (std::size_t k = 0; k < c.log.size(); ++k) {
      if (c.log[k] == 'p') u.append_passing(state(static_cast<int>(k)));
      else u.append(state(static_cast<int>(k)));
    }
    drawing shown = state(c.shown);
    std::vector<std::string> got;
    for (char s : c.steps) {
      if (s == 'u') got.push_back(name(shown = u.undo(shown)));
      if (s == 'r') got.push_back(name(shown = u.redo(shown)));
    }
    EXPECT_EQ(got, c.expect) << c.log << " " << c.steps;
  }
  // The snapshots stay, flagged, and the plain steps return them all.
  undodata u;
  u.append(state(0));
  u.append_passing(state(1));
  EXPECT_EQ(u.states.size(), 2u);
  EXPECT_FALSE(u.passing(0));
  EXPECT_TRUE(u.passing(1));
  EXPECT_EQ(name(u.undo()), "S1");
  EXPECT_EQ(name(u.undo()), "S0");
  // The flags drop with their snapshots.
  for (int k = 2; k < 11; ++k) u.append(state(k));
  EXPECT_TRUE(u.passing(0));
  u.append(state(11));
  EXPECT_FALSE(u.passing(0));
  u.clear();
  u.append(state(0));
  EXPECT_FALSE(u.passing(0));
}

TEST(Undo, SameJobComparesWhatTheUserEdits) {
  drawing a = state(1);
  polyline pl;
  pl.cut_type = "OUTSIDE";
  pl.append(entity("0 0 0 10 0 0 D"));
  a.parts[0].polylines.push_back(pl);
  drawing b = a;
  EXPECT_TRUE(same_job(a, b));
  b.parts[0].selected = true;
  b.parts[0].outer_poly = "cached";
  b.update_limits();
  EXPECT_TRUE(same_job(a, b));
  struct Change {
    const char* what;
    void (*apply)(drawing&);
  } changes[] = {
      {"entity", [](drawing& d) { d.parts[0].polylines[0].entities[0].x2 = 11; }},
      {"lead", [](drawing& d) { d.parts[0].polylines[0].lead_x = 3; }},
      {"ignore", [](drawing& d) { d.parts[0].polylines[0].ignore = true; }},
      {"cut type", [](drawing& d) { d.parts[0].polylines[0].cut_type = "INSIDE"; }},
      {"part text", [](drawing& d) { d.parts[0].text = "x"; }},
      {"placement", [](drawing& d) { d.parts[0].angle = 90; }},
      {"part count", [](drawing& d) { d.parts.push_back(part()); }},
  };
  for (const Change& c : changes) {
    drawing d = a;
    c.apply(d);
    EXPECT_FALSE(same_job(a, d)) << c.what;
  }
  // What the job file's six decimals cannot hold is no change; a unit of
  // the sixth decimal is.
  struct Residue {
    double delta;
    bool same;
  } residues[] = {{1e-13, true}, {-3e-9, true}, {4.9e-7, true}, {1e-6, false}, {-1e-6, false}};
  for (const Residue& r : residues) {
    drawing d = a;
    d.parts[0].polylines[0].entities[0].x2 += r.delta;
    d.parts[0].polylines[0].entities[0].a1 += r.delta;
    d.parts[0].polylines[0].lead_y += r.delta;
    d.parts[0].angle += r.delta;
    EXPECT_EQ(same_job(a, d), r.same) << r.delta;
  }
  drawing n = a, m = a;
  n.parts[0].polylines[0].entities[0].r = m.parts[0].polylines[0].entities[0].r = std::nan("");
  EXPECT_TRUE(same_job(n, m));
  EXPECT_FALSE(same_job(a, n));
}

TEST(Undo, SnapshotsGiveBackEveryField) {
  // A job with every field of the drawing, its parts, polylines and
  // entities set to a value of its own (doubles of every kind: fractions,
  // negatives, minus zero, huge and not a number; strings with bars,
  // blanks, line feeds and NUL bytes).
  int k = 0;
  auto val = [&k]() { return ++k * -1.25 + 0.1; };
  auto text = [&k](const char* what) { return std::string(what) + " |x\ny " + std::to_string(++k) + std::string(1, '\0'); };
  drawing d;
  d.loaded = true, d.big = true, d.first_selected = -3, d.n_selected = 7, d.max_dx = val(), d.max_dy = val();
  d.active = 2, d.n_polylines = 11, d.n_entities = 12, d.n_parts = 13, d.max_entities = 1 << 30;
  d.xmin = val(), d.xmax = val(), d.ymin = val(), d.ymax = val(), d.cx = val(), d.cy = val();
  d.sel_xmin = val(), d.sel_xmax = val(), d.sel_ymin = val(), d.sel_ymax = val(), d.sel_cx = val(), d.sel_cy = val();
  for (int pi = 0; pi < 3; ++pi) {
    part p;
    p.n_arcs = pi - 1, p.problem = pi == 1, p.area = val(), p.length = val(), p.text = text("text");
    p.outer_poly = text("outer"), p.n_polylines = 4 + pi, p.n_entities = -pi, p.outer_broken = text("ob");
    p.start_x = val(), p.start_y = -0.0, p.lead_points = text("lp"), p.xmin = val(), p.xmax = val();
    p.ymin = 1e300, p.ymax = std::nan(""), p.cx = val(), p.cy = val(), p.selected = pi != 1, p.dx = val();
    p.dy = val(), p.angle = val(), p.outline = text("ol"), p.outline_off = text("oo");
    for (int li = 0; li < pi + 1; ++li) {
      polyline pl;
      pl.n_arcs = li, pl.area = val(), pl.length = val(), pl.cut_type = "INSIDE", pl.label = text("label");
      pl.p1x = val(), pl.p1y = val(), pl.ignore = li == 0, pl.n_entities = 4000000000u, pl.lead_index = 3;
      pl.p2x = val(), pl.p2y = val(), pl.p3x = val(), pl.p3y = val(), pl.lead_x = val(), pl.lead_y = val();
      pl.ax = val(), pl.ay = val(), pl.lcx = val(), pl.lcy = val(), pl.lin_x = val(), pl.lin_y = val();
      pl.lout_x = val(), pl.lout_y = val(), pl.xmin = val(), pl.xmax = val(), pl.ymin = val(), pl.ymax = val();
      pl.poly = text("poly"), pl.broken = text("broken"), pl.poly_off = text("po"), pl.broken_off = text("bo");
      pl.offset_problem = true, pl.offset_lead = 9, pl.lead_problem = true, pl.poly_stamp = 1ul << 40;
      pl.pierce_shallow = val();
      pl.broken_stamp = 5, pl.offset_stamp = 6;
      for (int ei = 0; ei < li + 2; ++ei) {
        entity e("1.5 2 0 3 4.25 0 D");
        e.sx = val(), e.sy = val(), e.ex = val(), e.ey = val(), e.z1 = val(), e.z2 = val(), e.xc = val();
        e.yc = val(), e.a0 = val(), e.r = val(), e.a1 = val(), e.a2 = val(), e.corner_angle = val();
        e.broken = text("eb"), e.dir = "-";
        pl.entities.push_back(e);
        e.type = "K", e.text = text("offset");
        pl.offset_entities.push_back(e);
      }
      p.polylines.push_back(pl);
    }
    d.parts.push_back(p);
  }
  const std::string packed = undodata::pack(d);
  const drawing back = undodata::unpack(packed);
  // Packing what came back gives the same bytes, and the bytes hold every
  // value: a few spot checks of the unpacked fields.
  EXPECT_EQ(undodata::pack(back), packed);
  ASSERT_EQ(back.parts.size(), 3u);
  EXPECT_EQ(back.parts[2].polylines.size(), 3u);
  EXPECT_EQ(back.parts[2].polylines[2].entities.size(), 4u);
  EXPECT_EQ(back.parts[1].text, d.parts[1].text);
  EXPECT_TRUE(std::isnan(back.parts[0].ymax));
  EXPECT_TRUE(std::signbit(back.parts[0].start_y));
  EXPECT_EQ(back.parts[2].polylines[1].poly_stamp, 1ul << 40);
  EXPECT_EQ(back.parts[2].polylines[1].offset_lead, 9u);
  EXPECT_EQ(back.parts[2].polylines[1].offset_stamp, 6u);
  EXPECT_TRUE(back.parts[2].polylines[1].lead_problem);
  EXPECT_EQ(back.parts[2].polylines[1].pierce_shallow, d.parts[2].polylines[1].pierce_shallow);
  EXPECT_EQ(back.parts[2].polylines[1].n_entities, 4000000000u);
  EXPECT_EQ(back.parts[0].n_arcs, -1);
  EXPECT_EQ(back.first_selected, -3);
  EXPECT_EQ(back.sel_cy, d.sel_cy);
  EXPECT_EQ(back.parts[2].polylines[2].offset_entities[3].text, d.parts[2].polylines[2].offset_entities[3].text);
  EXPECT_EQ(back.parts[2].polylines[2].entities[3].corner_angle, d.parts[2].polylines[2].entities[3].corner_angle);
  EXPECT_EQ(back.parts[1].polylines[0].entities[1].broken, d.parts[1].polylines[0].entities[1].broken);

  // Through the history: undo gives the job back.
  undodata u;
  u.append(d);
  EXPECT_EQ(undodata::pack(u.undo()), packed);
  EXPECT_EQ(undodata::pack(u.state(0)), packed);
}
