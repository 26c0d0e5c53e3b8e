// The reuse of no-fit sums changes no result: the same seeded jobs nested
// with the reuse on and off, in the plain and the fast form, give the same
// placement for every item, and the placements of two small jobs are the
// ones the direct computation gave (golden tables).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nest_golden_jobs.h"
#include "nest_jobgen.h"
#include "nestplace.h"
#include "nestrun.h"

namespace {

using nestgolden::Placement;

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

void expect_golden(const WWdrw& got, const Placement* want, std::size_t n, const std::string& what) {
  ASSERT_EQ(got.items.size(), n) << what;
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_EQ(got.items[i].status, want[i].status) << what << " item " << i;
    EXPECT_EQ(got.items[i].dx, want[i].dx) << what << " item " << i;
    EXPECT_EQ(got.items[i].dy, want[i].dy) << what << " item " << i;
    EXPECT_EQ(got.items[i].angle, want[i].angle) << what << " item " << i;
  }
}

// Placements of the direct computation (no sums reused), compared exactly.
const Placement GOLDEN_MIXED_30[] = {
    {-244.91999999999999, -1152.02, 0, "NESTED"},
    {-300.994619, -1521.825, 0, "NESTED"},
    {-332.44, -992.63, 0, "NESTED"},
    {-403.05000000000001, -845.57000000000005, 0, "NESTED"},
    {-535.00999999999999, -771.96000000000004, 0, "NESTED"},
    {-696.01999999999998, -262.14999999999998, 0, "NESTED"},
    {-925.14999999999998, -416.43000000000001, 0, "NESTED"},
    {-1089.27, -262.14999999999998, 0, "NESTED"},
    {-994.99000000000001, -268.33999999999997, 180, "NESTED"},
    {-1038.04, -896.02999999999997, 0, "NESTED"},
    {-1215.9100000000001, -1267.27, 90, "NESTED"},
    {-1445.54, -615.88, 90, "NESTED"},
    {-1744.5, -558.29999999999995, 90, "NESTED"},
    {-1731.6199999999999, -1136.77, 0, "NESTED"},
    {-1760.3900000000001, -1519.9200000000001, 0, "NESTED"},
    {-1916.0799999999999, -308.23000000000002, 180, "NESTED"},
    {-2024.6300000000001, -408.75, 270, "NESTED"},
    {-2282.6799999999998, -943.72000000000003, 0, "NESTED"},
    {-2276.5900000000001, -1519.9200000000001, 0, "NESTED"},
    {-2510.21, -766.95000000000005, 0, "NESTED"},
    {-2435.0599999999999, -108.17, 0, "NESTED"},
    {-2616.8400000000001, -545.27999999999997, 270, "NESTED"},
    {-2893.0799999999999, -1124.8699999999999, 0, "NESTED"},
    {-244.91999999999999, -1540.1700000000001, 0, "NESTED"},
    {-367.74000000000001, -343.58999999999997, 0, "NESTED"},
    {-359.54000000000002, -1670.8900000000001, 0, "NESTED"},
    {-409.30000000000001, -666.47000000000003, 180, "NESTED"},
    {-479.11000000000001, -1271.8199999999999, 0, "NESTED"},
    {-631.05999999999995, -767.82000000000005, 90, "NESTED"},
    {-864.86000000000001, -281.08999999999997, 90, "NESTED"}
};

const Placement GOLDEN_COPIES_36[] = {
    {-91.840000000000003, -1434.5599999999999, 0, "NESTED"},
    {-432.61000000000001, -99.030000000000001, 0, "NESTED"},
    {-326.16000000000003, -224.88999999999999, 90, "NESTED"},
    {-754.87, -988.27999999999997, 0, "NESTED"},
    {-781.24000000000001, -205.43000000000001, 90, "NESTED"},
    {-826.77999999999997, -1215, 90, "NESTED"},
    {-1264.8299999999999, -1343.98, 0, "NESTED"},
    {-1342.6700000000001, -99.030000000000001, 0, "NESTED"},
    {-1302.74, -1022.27, 90, "NESTED"},
    {-1774.78, -454.73000000000002, 0, "NESTED"},
    {-1786.53, -1519.9200000000001, 0, "NESTED"},
    {-1853.5899999999999, -1462.7, 90, "NESTED"},
    {-2284.7399999999998, -810.42999999999995, 0, "NESTED"},
    {-2240.1700000000001, -704.98000000000002, 90, "NESTED"},
    {-2323.75, -665.47000000000003, 270, "NESTED"},
    {-2794.6900000000001, -276.88, 0, "NESTED"},
    {-2826.9299999999998, -670.98000000000002, 90, "NESTED"},
    {-7.5499999999999998, -1045.8900000000001, 90, "NESTED"},
    {-293.45999999999998, -1087.05, 0, "NESTED"},
    {-402.92000000000002, -782.82000000000005, 90, "NESTED"},
    {-486.50999999999999, -660.42999999999995, 90, "NESTED"},
    {-957.44000000000005, -820.26999999999998, 0, "NESTED"},
    {-912.88, -672.97000000000003, 90, "NESTED"},
    {-996.45000000000005, -628.32000000000005, 270, "NESTED"},
    {-1467.4000000000001, -1353.8199999999999, 0, "NESTED"},
    {-1422.8299999999999, -563.12, 90, "NESTED"},
    {-1474.3, -853.15999999999997, 90, "NESTED"},
    {-1979.2629930000001, -1709.515662, 0, "NESTED"},
    {-2009.5899999999999, -680.82000000000005, 90, "NESTED"},
    {-1977.8599999999999, -1650.3900000000001, 270, "NESTED"},
    {-2333.29, -1264.9000000000001, 0, "NESTED"},
    {-2455.3000000000002, -299.80000000000001, 0, "NESTED"},
    {-2490.25, -435.58999999999997, 270, "NESTED"},
    {-2843.2399999999998, -1442.75, 0, "NESTED"},
    {-89.459999999999994, -690.65999999999997, 90, "NESTED"},
    {-97.030000000000001, -1629.3399999999999, 90, "NESTED"}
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
      expect_golden(nest(job, m, true), g.want, g.n, m == NestMethod::Plain ? "plain" : "fast");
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

// The benchmark's jobs of 100 different parts and of 200 copies of 10 parts
// keep the placements of the direct computation in both forms (the
// benchmark compares its job of 200 different parts with its table).
TEST(NestReuse, GoldenPlacementsOfTheBenchmarkJobs) {
  nestgen::millimetre_sheet(3000, 1500);
  struct Golden {
    const char* name;
    drawing job;
    const Placement* want;
    std::size_t n;
  };
  const Golden goldens[] = {
      {"100 mixed", nestgen::make_job(100, 2124), nestgolden::MIXED_100,
       sizeof nestgolden::MIXED_100 / sizeof nestgolden::MIXED_100[0]},
      {"200 copies of 10", nestgen::make_copies_job(200, 10, 2224), nestgolden::COPIES_200,
       sizeof nestgolden::COPIES_200 / sizeof nestgolden::COPIES_200[0]}};
  for (const Golden& g : goldens) {
    for (NestMethod m : {NestMethod::Plain, NestMethod::Fast}) {
      expect_golden(nest(g.job, m, true), g.want, g.n,
                    std::string(g.name) + (m == NestMethod::Plain ? ", plain" : ", fast"));
    }
  }
}
