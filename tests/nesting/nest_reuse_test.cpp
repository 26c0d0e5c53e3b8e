// The reuse of no-fit sums changes no result: the same seeded jobs nested
// with the reuse on and off, in the plain and the fast form, give the same
// placement for every item, and the placements of two small jobs are the
// ones the direct computation gave (golden tables).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nest_jobgen.h"
#include "nestplace.h"
#include "nestrun.h"

namespace {

struct Placement {
  double dx, dy, angle;
  const char* status;
};

struct Job {
  const char* name;
  drawing (*make)();
};

drawing mixed_30() { return nestgen::make_job(30, 11); }
drawing copies_36() { return nestgen::make_copies_job(36, 3, 5); }
drawing copies_60() { return nestgen::make_copies_job(60, 4, 31); }
drawing copies_of_one() { return nestgen::make_copies_job(40, 1, 47); }

WWdrw nest(const drawing& job, NestMethod method, bool reuse, NestRunReport* report = nullptr) {
  drw = job;
  EXPECT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));
  NestRunOptions o;
  o.method = method;
  o.threads = 3;
  o.reuse = reuse;
  const NestRunReport r = NESTALL("No", NestProgress(), o);
  if (report) *report = r;
  return bestwdrw;
}

void expect_same_placements(const WWdrw& want, const WWdrw& got, const std::string& what) {
  ASSERT_EQ(want.items.size(), got.items.size()) << what;
  for (std::size_t i = 0; i < want.items.size(); ++i) {
    const WWpart& a = want.items[i];
    const WWpart& b = got.items[i];
    EXPECT_EQ(a.status, b.status) << what << " item " << i;
    EXPECT_EQ(a.dx, b.dx) << what << " item " << i;
    EXPECT_EQ(a.dy, b.dy) << what << " item " << i;
    EXPECT_EQ(a.angle, b.angle) << what << " item " << i;
  }
}

// Placements of the direct computation, taken before the reuse existed.
const Placement GOLDEN_MIXED_30[] = {
    {-244.91999999999999, -1159.6700000000001, 0, "NESTED"},
    {-300.994619, -1521.825, 0, "NESTED"},
    {-349.25999999999999, -419.25, 0, "NESTED"},
    {-407.01999999999998, -853.04999999999995, 0, "NESTED"},
    {-535.00999999999999, -779.44000000000005, 0, "NESTED"},
    {-696.01999999999998, -270.05000000000001, 0, "NESTED"},
    {-925.14999999999998, -420.25, 0, "NESTED"},
    {-1089.27, -265.97000000000003, 0, "NESTED"},
    {-1001.84, -182.66999999999999, 180, "NESTED"},
    {-1043.21, -422.49000000000001, 0, "NESTED"},
    {-1225.0699999999999, -1267.27, 90, "NESTED"},
    {-1445.54, -623.36000000000001, 90, "NESTED"},
    {-1744.5, -562.12, 90, "NESTED"},
    {-1730.6600000000001, -1134.79, 0, "NESTED"},
    {-1764.8800000000001, -265.05000000000001, 0, "NESTED"},
    {-1867.8800000000001, -1313.8800000000001, 90, "NESTED"},
    {-2030, -969.13, 90, "NESTED"},
    {-2282.6799999999998, -947.53999999999996, 0, "NESTED"},
    {-2276.5900000000001, -1519.9200000000001, 0, "NESTED"},
    {-2510.21, -770.76999999999998, 0, "NESTED"},
    {-2435.0599999999999, -329.13999999999999, 270, "NESTED"},
    {-2616.8400000000001, -552.75999999999999, 270, "NESTED"},
    {-2893.0799999999999, -1128.1099999999999, 270, "NESTED"},
    {-244.91999999999999, -1540.1700000000001, 0, "NESTED"},
    {-367.74000000000001, -351.49000000000001, 0, "NESTED"},
    {-359.54000000000002, -1729.8900000000001, 0, "NESTED"},
    {-426.93000000000001, -1099.95, 90, "NESTED"},
    {-500.52999999999997, -1251.3399999999999, 0, "NESTED"},
    {-631.05999999999995, -775.29999999999995, 90, "NESTED"},
    {-864.86000000000001, -284.91000000000003, 90, "NESTED"}
};

const Placement GOLDEN_COPIES_36[] = {
    {-92.290000000000006, -1434.8, 90, "NESTED"},
    {-432.61000000000001, -99.540000000000006, 0, "NESTED"},
    {-326.16000000000003, -226.09, 90, "NESTED"},
    {-754.87, -988.78999999999996, 0, "NESTED"},
    {-781.24000000000001, -205.94, 90, "NESTED"},
    {-829.32000000000005, -1215.8, 90, "NESTED"},
    {-1264.8299999999999, -1344.49, 0, "NESTED"},
    {-1342.6700000000001, -105.15000000000001, 0, "NESTED"},
    {-1305.78, -1023.0700000000001, 90, "NESTED"},
    {-1774.78, -455.24000000000001, 0, "NESTED"},
    {-1789.27, -1519.9200000000001, 0, "NESTED"},
    {-1855.0999999999999, -1462.7, 90, "NESTED"},
    {-2284.7399999999998, -810.94000000000005, 0, "NESTED"},
    {-2243.4099999999999, -706.17999999999995, 90, "NESTED"},
    {-2326.9899999999998, -665.97000000000003, 270, "NESTED"},
    {-2794.6900000000001, -277.38999999999999, 0, "NESTED"},
    {-2830.1700000000001, -671.5, 90, "NESTED"},
    {-10.59, -1046.3900000000001, 90, "NESTED"},
    {-293.47000000000003, -1087.55, 0, "NESTED"},
    {-406.16000000000003, -784.01999999999998, 90, "NESTED"},
    {-489.75, -660.92999999999995, 90, "NESTED"},
    {-957.44000000000005, -820.77999999999997, 0, "NESTED"},
    {-916.12, -674.16999999999996, 90, "NESTED"},
    {-999.69000000000005, -628.82000000000005, 270, "NESTED"},
    {-1467.4000000000001, -1354.3299999999999, 0, "NESTED"},
    {-1426.0699999999999, -564.32000000000005, 90, "NESTED"},
    {-1477.54, -853.65999999999997, 90, "NESTED"},
    {-1979.2629930000001, -1709.515662, 0, "NESTED"},
    {-2012.8299999999999, -681.33000000000004, 90, "NESTED"},
    {-1979.3699999999999, -1650.3900000000001, 270, "NESTED"},
    {-2333.29, -1265.4100000000001, 0, "NESTED"},
    {-2455.3000000000002, -300.31, 0, "NESTED"},
    {-2490.25, -436.08999999999997, 270, "NESTED"},
    {-2843.25, -1443.26, 0, "NESTED"},
    {-92.700000000000003, -691.16999999999996, 90, "NESTED"},
    {-99.569999999999993, -1633.3399999999999, 90, "NESTED"}
};

}  // namespace

TEST(NestReuse, SameJobsReuseOnAndOffGiveTheSamePlacements) {
  nestgen::millimetre_sheet(3000, 1500);
  const Job jobs[] = {{"30 mixed", mixed_30}, {"36 copies of 3", copies_36}, {"60 copies of 4", copies_60},
                      {"40 copies of 1", copies_of_one}};
  for (const Job& j : jobs) {
    const drawing job = j.make();
    NestRunReport direct_report, plain_report, fast_report;
    const WWdrw direct = nest(job, NestMethod::Plain, false, &direct_report);
    const WWdrw plain = nest(job, NestMethod::Plain, true, &plain_report);
    const WWdrw fast = nest(job, NestMethod::Fast, true, &fast_report);
    const WWdrw fast_direct = nest(job, NestMethod::Fast, false);
    expect_same_placements(direct, plain, std::string(j.name) + ", plain with reuse");
    expect_same_placements(direct, fast, std::string(j.name) + ", fast with reuse");
    expect_same_placements(direct, fast_direct, std::string(j.name) + ", fast direct");
    EXPECT_EQ(direct.xmax, fast.xmax) << j.name;
    EXPECT_EQ(direct.fill, plain.fill) << j.name;
    EXPECT_EQ(direct_report.nested, fast_report.nested) << j.name;
    // Both forms meet the same sums in the same order.
    EXPECT_EQ(plain_report.sums, fast_report.sums) << j.name;
    EXPECT_EQ(plain_report.reused, fast_report.reused) << j.name;
    EXPECT_EQ(direct_report.sums + direct_report.reused, 0u) << j.name;
    if (std::string(j.name).find("copies") != std::string::npos) {
      EXPECT_GT(plain_report.reused, 0u) << j.name;
    }
  }
}

TEST(NestReuse, GoldenPlacements) {
  nestgen::millimetre_sheet(3000, 1500);
  struct Golden {
    drawing (*make)();
    const Placement* want;
    std::size_t n;
  };
  const Golden goldens[] = {{mixed_30, GOLDEN_MIXED_30, sizeof GOLDEN_MIXED_30 / sizeof GOLDEN_MIXED_30[0]},
                            {copies_36, GOLDEN_COPIES_36, sizeof GOLDEN_COPIES_36 / sizeof GOLDEN_COPIES_36[0]}};
  for (const Golden& g : goldens) {
    const drawing job = g.make();
    for (NestMethod m : {NestMethod::Plain, NestMethod::Fast}) {
      const WWdrw got = nest(job, m, true);
      ASSERT_EQ(got.items.size(), g.n);
      for (std::size_t i = 0; i < g.n; ++i) {
        EXPECT_EQ(got.items[i].status, g.want[i].status) << i;
        EXPECT_EQ(got.items[i].dx, g.want[i].dx) << i;
        EXPECT_EQ(got.items[i].dy, g.want[i].dy) << i;
        EXPECT_EQ(got.items[i].angle, g.want[i].angle) << i;
      }
    }
  }
}

// A sum taken from the store is the earlier pair's sum moved by the moves
// of both paths, and equals the sum computed directly.
TEST(NestReuse, MovedPairTakesTheStoredSum) {
  using ClipperLib::Path;
  const Path a{{0, 0}, {0, 400}, {300, 400}, {300, 200}, {150, 200}, {150, 0}};
  const Path b{{1000, 1000}, {1000, 1700}, {1900, 1700}, {1900, 1000}};
  NestNfpCache cache;
  std::string failure;
  cache.begin_item();
  const Path first = cache.sum(a, b, 0, failure);
  EXPECT_EQ(first, ZEB_NFP(a, b, 0));
  Path a2 = a, b2 = b;
  for (auto& v : a2) v.X -= 12345, v.Y += 77;
  for (auto& v : b2) v.X += 5, v.Y -= 999;
  const Path second = cache.sum(a2, b2, 0, failure);
  EXPECT_EQ(cache.hits, 1u);
  EXPECT_EQ(cache.misses, 1u);
  EXPECT_EQ(second, ZEB_NFP(a2, b2, 0));
  // The same points in another order, or another mode, are another pair.
  Path b3(b2.begin() + 1, b2.end());
  b3.push_back(b2.front());
  EXPECT_EQ(cache.sum(a2, b3, 0, failure), ZEB_NFP(a2, b3, 0));
  EXPECT_EQ(cache.sum(a2, b2, 1, failure), ZEB_NFP(a2, b2, 1));
  EXPECT_EQ(cache.misses, 3u);
  // Empty paths are never stored.
  EXPECT_TRUE(cache.sum(Path(), b, 0, failure).empty());
  EXPECT_EQ(cache.key(a, Path(), 0), 0u);
  // Sums of orbiting shapes no recent item used are forgotten.
  for (int i = 0; i < 40; ++i) cache.begin_item();
  Path out;
  EXPECT_FALSE(cache.find(cache.key(a, b, 0), a, b, out));
  EXPECT_EQ(failure, "");
}
