// Passes B, C and D read a large text in pieces side by side.  However the
// text is cut, and on however many threads, a conversion must give the same
// job, the same account for the user and the same pass files as one piece
// read on the calling thread.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "dxf_drawings.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"

namespace {

using dxftest::Pairs;
using dxftest::operator+;

// Everything a conversion leaves: the job, the account, the drawing's box,
// and the pass files of the steps run one by one.
struct Outcome {
  std::string job, notice, files;
  std::map<std::string, int> skipped, unreadable;
  double box[4] = {0, 0, 0, 0};
  int written = 0;
};

bool operator==(const Outcome& a, const Outcome& b) {
  return a.job == b.job && a.notice == b.notice && a.files == b.files && a.skipped == b.skipped &&
         a.unreadable == b.unreadable && a.written == b.written && a.box[0] == b.box[0] &&
         a.box[1] == b.box[1] && a.box[2] == b.box[2] && a.box[3] == b.box[3];
}

// A reader whose passes cut their texts into pieces of at least `bytes` on
// up to `threads` threads.
void set_up(DXF& d, std::size_t bytes, unsigned threads) {
  d.scale = 1;
  d.tol = gTENTAU;
  d.pass_piece_bytes = bytes;
  d.threads = threads;
}

// The conversion with the texts cut so.
Outcome convert(const std::string& path, std::size_t bytes, unsigned threads) {
  Outcome o;
  platform::remove_file("drawing.jb");
  {
    DXF d;
    set_up(d, bytes, threads);
    d.convert(path);
    o.job = platform::file_exists(d.job_path) ? testutil::read_file(d.job_path) : "(no job)";
    o.notice = d.notice();
    o.skipped = d.skipped_types;
    o.unreadable = d.unreadable;
    o.written = d.contours_written;
    o.box[0] = d.xmin, o.box[1] = d.xmax, o.box[2] = d.ymin, o.box[3] = d.ymax;
  }
  // The steps one by one, through the pass files.
  DXF d;
  set_up(d, bytes, threads);
  d.first_passA(path);
  d.first_passB();
  d.first_passC();
  d.first_passD();
  for (const char* f : {"out2.txt", "out3.txt", "out22.txt", "out33.txt"})
    o.files += std::string(f) + ":\n" + (platform::file_exists(f) ? testutil::read_file(f) : "(none)");
  d.removedebugfiles();
  return o;
}

// A drawing of every kind of record the passes meet, in a seeded order:
// the four kinds read, records drawn mirrored (extrusion 0, 0, -1) or
// tilted, values that are no numbers, old-style polylines with their
// vertices, block references with attributes, other entities, empty
// values and closed flags 1 and 129.
std::string odd_drawing(unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto coord = [&]() { return pick(40) * 2.5; };
  Pairs all;
  const int n = 20 + pick(120);
  for (int i = 0; i < n; ++i) {
    Pairs e;
    const double x = coord(), y = coord();
    switch (pick(11)) {
      case 0:
      case 1:
        e = dxftest::line(x, y, x + 10, y);
        e = e + dxftest::line(x + 10, y, x + 10, y + 10) + dxftest::line(x + 10, y + 10, x, y + 10) +
            dxftest::line(x, y + 10, x, y);
        break;
      case 2:
        e = dxftest::arc(x, y, 3 + pick(4), pick(360), pick(360));
        break;
      case 3:
        e = dxftest::circle(x, y, pick(3) == 0 ? 0 : 2 + pick(3));
        break;
      case 4:
        e = dxftest::lwpolyline({{x, y, 0}, {x + 8, y, pick(2) * 0.5}, {x + 8, y + 6, 0}, {x, y + 6, -0.3}},
                                pick(2) ? 1 : 129);
        break;
      case 5:
        e = {{"0", "POLYLINE"}, {"8", "0"}, {"66", "1"}, {"70", "1"}, {"0", "VERTEX"}, {"10", "1"},
             {"20", "2"},       {"0", "VERTEX"}, {"10", "3"}, {"20", "4"}, {"0", "SEQEND"}};
        break;
      case 6:
        e = {{"0", "INSERT"}, {"2", "BLOCK1"}, {"10", "5"}, {"20", "5"}, {"0", "ATTRIB"}, {"1", "LINE"},
             {"0", "SEQEND"}, {"0", "TEXT"},   {"1", "ARC"}, {"10", "1"}};
        break;
      case 7: {
        // Mirrored or tilted.
        e = pick(2) ? dxftest::arc(x, y, 4, 10, 200) : dxftest::circle(x, y, 3);
        e.push_back({"210", "0.0"});
        e.push_back({"220", pick(3) == 0 ? "0.5" : "0.0"});
        e.push_back({"230", pick(2) ? "-1.0" : "1.0"});
        break;
      }
      case 8:
        e = dxftest::line(x, y, x + 5, y + 5);
        e[2 + pick(4)].second = pick(2) ? "abc" : "";
        break;
      case 9:
        e = dxftest::lwpolyline({{x, y, 0}}, 0);
        break;
      default:
        e = {{"0", pick(2) ? "" : "SPLINE"}, {"8", "0"}, {"10", "1.5"}, {"20", "x"}};
        break;
    }
    all = all + e;
  }
  return dxftest::dxf_file(all, seed % 3 == 0 ? "\r\n" : "\n");
}

}  // namespace

TEST(DxfPieces, EveryCutOfThePassTextsGivesTheSameConversion) {
  dxftest::set_unit(1);
  struct Drawing {
    std::string name, text;
  };
  std::vector<Drawing> drawings = {{"squares 800", dxfdrawings::squares(800, 1)},
                                   {"mixed 1000", dxfdrawings::mixed(1000, 3)}};
  for (unsigned seed = 1; seed <= 40; ++seed) drawings.push_back({"odd " + std::to_string(seed), odd_drawing(seed)});
  const struct {
    std::size_t bytes;
    unsigned threads;
  } cuts[] = {{1, 2}, {1, 3}, {1, 8}, {100, 5}, {5000, 4}};
  for (const Drawing& dr : drawings) {
    testutil::write_file("drawing.dxf", dr.text);
    const Outcome one = convert("drawing.dxf", std::size_t(1) << 40, 1);
    for (const auto& c : cuts) {
      const Outcome got = convert("drawing.dxf", c.bytes, c.threads);
      EXPECT_TRUE(got == one) << dr.name << " in pieces of " << c.bytes << " bytes on " << c.threads
                              << " threads\njob:\n"
                              << got.job.substr(0, 300) << "\nnotice:\n"
                              << got.notice << "\none piece:\n"
                              << one.notice;
    }
  }
}
