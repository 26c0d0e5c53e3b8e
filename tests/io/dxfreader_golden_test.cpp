// Golden job files of whole conversions: generated drawings of every entity
// kind the reader takes (the drawings the speed measurements use, smaller)
// and the fixture drawings.  The hashes were taken from the reader before it
// was made faster; any change of a single byte of a job shows here.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "dxf_drawings.h"
#include "dxfreader.h"
#include "dxfreader_testutil.h"
#include "settings.h"
#include "testutil.h"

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

}  // namespace

TEST(DxfGolden, GeneratedDrawingsGiveTheSameJobs) {
  dxftest::set_unit(1);
  const Golden cases[] = {
      {"squares", dxfdrawings::squares, 800, 1, 64266, 0xc7fa2aef4456fb8d},
      {"squares", dxfdrawings::squares, 8000, 2, 651486, 0x9ee4bcd319297835},
      {"mixed", dxfdrawings::mixed, 1000, 3, 176877, 0xa062552b5e1695c6},
      {"mixed", dxfdrawings::mixed, 1000, 4, 176764, 0xb1975d4a45555837},
      {"mixed", dxfdrawings::mixed, 10000, 5, 1825374, 0xc4219da2ccd11dc6},
  };
  for (const Golden& g : cases) {
    testutil::write_file("drawing.dxf", g.drawing(g.records, g.seed));
    const std::string job = convert("drawing.dxf");
    EXPECT_EQ(job.size(), g.size) << g.name << " " << g.records << " seed " << g.seed;
    EXPECT_EQ(hex(dxfdrawings::fnv1a(job)), hex(g.hash)) << g.name << " " << g.records << " seed " << g.seed;
  }
}

TEST(DxfGolden, FixtureDrawingsGiveTheSameJobs) {
  const struct {
    const char* file;
    int unit;
    std::size_t size;
    std::uint64_t hash;
  } cases[] = {
      {"dxf_square_hole_r12.dxf", 1, 520, 0xc1c382f235a9b9d7},
      {"dxf_square_hole_2000_crlf.dxf", 1, 520, 0xc1c382f235a9b9d7},
      {"dxf_two_squares_2000.dxf", 1, 1162, 0x5a1c2d55fbf7d970},
      {"dxf_open_chain_r12.dxf", 1, 188, 0x7961744a3fe6cee7},
      {"dxf_square_hole_r12.dxf", 0, 520, 0xc1c382f235a9b9d7},
      {"dxf_two_squares_2000.dxf", 0, 1162, 0x5a1c2d55fbf7d970},
  };
  for (const auto& c : cases) {
    dxftest::set_unit(c.unit);
    testutil::write_file(c.file, testutil::read_file(std::string(DXF_FIXTURES) + "/" + c.file));
    const std::string job = convert(c.file);
    EXPECT_EQ(job.size(), c.size) << c.file << " unit " << c.unit;
    EXPECT_EQ(hex(dxfdrawings::fnv1a(job)), hex(c.hash)) << c.file << " unit " << c.unit;
  }
}
