// Golden job files of whole conversions: generated drawings of every entity
// kind the reader takes (the drawings the speed measurements use, smaller)
// and the fixture drawings.  The hashes were taken from the reader before it
// was made faster, and again when it came to write every number of a
// contour with six decimals (which moved the numbers of its polylines and
// circles by their rounding alone, at most 5e-7, and the areas of the data
// lines in their sixth digit); any change of a single byte of a job shows
// here.
#include <gtest/gtest.h>

#include <cinttypes>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "dxf_drawings.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "platform.h"
#include "settings.h"
#include "testutil.h"
#include "text_hash.h"

namespace {

struct Golden {
  const char* name;
  std::string (*drawing)(int, unsigned);
  int records;
  unsigned seed;
  std::size_t size;
  std::uint64_t hash;
};

std::string hex(std::uint64_t h) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%016" PRIx64, h);
  return buf;
}

std::string convert(const std::string& path) {
  DXF d;
  d.scale = 1;
  d.tol = gTENTAU;
  d.convert(path);
  return testutil::read_file(d.job_path);
}

template <std::size_t N>
void check_jobs(const Golden (&cases)[N]) {
  for (const Golden& g : cases) {
    testutil::write_file("drawing.dxf", g.drawing(g.records, g.seed));
    const std::string job = convert("drawing.dxf");
    EXPECT_EQ(job.size(), g.size) << g.name << " " << g.records << " seed " << g.seed;
    EXPECT_EQ(hex(testutil::fnv1a(job)), hex(g.hash)) << g.name << " " << g.records << " seed " << g.seed;
  }
}

}  // namespace

TEST(DxfGolden, GeneratedDrawingsGiveTheSameJobs) {
  dxftest::set_unit(1);
  const Golden cases[] = {
      {"squares", dxfdrawings::squares, 800, 1, 64266, 0xc7fa2aef4456fb8d},
      {"squares", dxfdrawings::squares, 8000, 2, 651486, 0x9ee4bcd319297835},
      {"mixed", dxfdrawings::mixed, 1000, 3, 161233, 0xe280792abf98e97a},
      {"mixed", dxfdrawings::mixed, 1000, 4, 160804, 0x89333da90e1a871a},
      {"mixed", dxfdrawings::mixed, 10000, 5, 1667682, 0x58898dc4d442c02f},
  };
  check_jobs(cases);
}

// The same in inches, where every tolerance is another.
TEST(DxfGolden, InchDrawingsGiveTheSameJobs) {
  dxftest::set_unit(0);
  const Golden cases[] = {
      {"squares", dxfdrawings::squares, 800, 7, 63166, 0xa21c05ef3f79a36d},
      {"mixed", dxfdrawings::mixed, 2000, 6, 323410, 0x4fb877e73465f3c2},
      {"mixed", dxfdrawings::mixed, 10000, 8, 1666743, 0x6dbc8edde9e68697},
  };
  check_jobs(cases);
}

// The files the steps leave in the working folder before the last one
// removes them, and the hole-order solver's solution file, are the same as
// well: the pass files, the file of contours and the solution of the last
// part with holes to order.
TEST(DxfGolden, GeneratedDrawingsLeaveTheSameScratchFiles) {
  const char* const files[] = {"out1.txt",  "out2.txt",  "out3.txt",         "out22.txt",
                               "out33.txt", "final.txt", "tavro_solution.txt"};
  const struct {
    const char* name;
    std::string (*drawing)(int, unsigned);
    int records;
    unsigned seed;
    int unit;
    std::uint64_t hash[7];  // of each file above; that of "(none)" for a missing one
  } cases[] = {
      {"mixed", dxfdrawings::mixed, 1000, 3, 1,
       {0x52430fcea918b022, 0x9bd7f05b8c2120b6, 0xf1857dc7bef46c41, 0x51937c817cb54f07, 0xa3a4434634fee731,
        0x20ce5082d643681d, 0x973bf9812dd2029e}},
      {"mixed", dxfdrawings::mixed, 10000, 5, 1,
       {0xcb5ca1bfc8c87c74, 0x2225f23fad5b8c99, 0x4116157f61a29610, 0xbfbff2d3ba1db210, 0x3deabb1474385240,
        0xeca4061203082b23, 0x236c077f1119b4a0}},
      {"squares", dxfdrawings::squares, 800, 1, 1,
       {0xa36a83f2c2a1548f, 0x14650fb0739d0383, 0x509784f65f3ccf09, 0x14650fb0739d0383, 0x219c0c2b7d9a67e3,
        0x219c0c2b7d9a67e3, 0x680ce02bbaa9c7ea}},
      {"mixed", dxfdrawings::mixed, 2000, 6, 0,
       {0xdbeabfe002b2fb1e, 0xa7e1ba4a790fdca3, 0xc51f335964c124f6, 0x506923de11ec7e28, 0x21d38293ec07ced8,
        0x3ca5c00d85610a25, 0x0a23ccdcf933987f}},
  };
  for (const auto& c : cases) {
    dxftest::set_unit(c.unit);
    testutil::write_file("drawing.dxf", c.drawing(c.records, c.seed));
    std::remove("tavro_solution.txt");
    DXF d;
    d.scale = 1;
    d.tol = gTENTAU;
    d.first_passA("drawing.dxf");
    d.first_passB();
    d.first_passC();
    d.first_passD();
    d.cplusd();
    d.readit();
    d.ORDER();
    d.FINAL();
    for (int k = 0; k < 7; ++k) {
      const std::string text = platform::file_exists(files[k]) ? testutil::read_file(files[k]) : "(none)";
      EXPECT_EQ(hex(testutil::fnv1a(text)), hex(c.hash[k]))
          << files[k] << " of " << c.name << " " << c.records << " seed " << c.seed << " unit " << c.unit;
    }
    d.removedebugfiles();
  }
}

TEST(DxfGolden, FixtureDrawingsGiveTheSameJobs) {
  const struct {
    const char* file;
    int unit;
    std::size_t size;
    std::uint64_t hash;
  } cases[] = {
      {"dxf_square_hole_r12.dxf", 1, 504, 0x32ea489b81f6be87},
      {"dxf_square_hole_2000_crlf.dxf", 1, 504, 0x32ea489b81f6be87},
      {"dxf_two_squares_2000.dxf", 1, 1146, 0xd21a37faeaa910e0},
      {"dxf_open_chain_r12.dxf", 1, 188, 0x7961744a3fe6cee7},
      {"dxf_square_hole_r12.dxf", 0, 504, 0x32ea489b81f6be87},
      {"dxf_two_squares_2000.dxf", 0, 1146, 0xd21a37faeaa910e0},
  };
  for (const auto& c : cases) {
    dxftest::set_unit(c.unit);
    testutil::write_file(c.file, testutil::read_file(std::string(DXF_FIXTURES) + "/" + c.file));
    const std::string job = convert(c.file);
    EXPECT_EQ(job.size(), c.size) << c.file << " unit " << c.unit;
    EXPECT_EQ(hex(testutil::fnv1a(job)), hex(c.hash)) << c.file << " unit " << c.unit;
  }
}

// The work on each contour after the passes runs on several threads; the
// job, the counts and the notice are the same for every thread count.  The
// drawings are large enough to be shared out: seeded plates with islands,
// open chains and doubled holes, squares in squares, and stacks of hundreds
// of copies of one circle (the duplicate check's pairs taken in order with
// their skips).
TEST(DxfGolden, EveryThreadCountGivesTheSameJob) {
  auto stacks = [](int, unsigned seed) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 1500; ++i) {
      const int k = static_cast<int>((i * 7 + seed) % 5);
      s += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(k * 30) + "\n20\n0\n30\n0\n40\n" + std::to_string(5 + k % 2) +
           "\n";
      if (i % 3 == 0) s += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(k * 30) + "\n20\n0\n30\n0\n40\n20\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
  };
  const struct {
    const char* name;
    std::function<std::string(int, unsigned)> drawing;
    int records;
    unsigned seed;
    int unit;
  } cases[] = {
      {"mixed", dxfdrawings::mixed, 8000, 21, 1},   {"mixed", dxfdrawings::mixed, 6000, 22, 0},
      {"squares", dxfdrawings::squares, 6000, 23, 1}, {"stacks", stacks, 0, 24, 1},
  };
  for (const auto& c : cases) {
    dxftest::set_unit(c.unit);
    testutil::write_file("drawing.dxf", c.drawing(c.records, c.seed));
    std::string first_job, first_notice;
    int first_counts[4] = {};
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
      DXF d;
      d.scale = 1;
      d.tol = gTENTAU;
      d.threads = threads;
      d.convert("drawing.dxf");
      const std::string job = testutil::read_file(d.job_path);
      const int counts[4] = {static_cast<int>(d.contours.size()), d.contours_written, d.contours_left_out,
                             d.contours_duplicate};
      const std::string what = std::string(c.name) + " seed " + std::to_string(c.seed) + ", " +
                               std::to_string(threads) + " threads";
      ASSERT_GT(counts[0] + counts[3], 600) << what;  // enough contours for several threads
      if (threads == 1) {
        first_job = job;
        first_notice = d.notice();
        std::copy(counts, counts + 4, first_counts);
        continue;
      }
      EXPECT_TRUE(job == first_job) << what;
      EXPECT_EQ(d.notice(), first_notice) << what;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(counts[k], first_counts[k]) << what << ", count " << k;
    }
    if (std::string(c.name) == "stacks") { EXPECT_GT(first_counts[3], 1400); }
  }
}
