// The undo history as a log: the sequences of the returned snapshots.
#include <gtest/gtest.h>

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
  EXPECT_EQ(name(u.states.front()), "S1");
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
