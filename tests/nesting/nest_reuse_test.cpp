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

// Pairs a label for failure messages with a function that rebuilds the job, so each loop iteration
// starts from a fresh drawing rather than one left over from an earlier run.
struct Job {
  const char* name;
  drawing (*make)();
};

// The generator arguments are fixed, so every call rebuilds the same seeded job; the tables and
// the on/off comparisons rely on that.
drawing mixed_30() { return nestgen::make_job(30, 11); }
drawing copies_36() { return nestgen::make_copies_job(36, 3, 5); }
drawing copies_60() { return nestgen::make_copies_job(60, 4, 31); }
drawing copies_of_one() { return nestgen::make_copies_job(40, 1, 47); }

// Runs one nesting through the globals: the job is copied into drw, prepared, nested, and bestwdrw
// is returned by value. The copy matters because the next call overwrites bestwdrw, and the
// callers keep several results side by side. The report is filled only when a pointer is given.
WWdrw nest(const drawing& job, NestMethod method, bool reuse, NestRunReport* report = nullptr) {
  drw = job;
  // EXPECT rather than ASSERT, since this helper returns a value: a failed preparation is
  // recorded, but the run still goes ahead.
  EXPECT_TRUE(PREPARE_drw_for_nestig(6, 0.8 * QUATERINCH, 0.7 * QUATERINCH));
  NestRunOptions o;
  o.method = method;
  // The thread count is fixed at 3 for every run here, so plain and fast differ only in method and
  // reuse.
  o.threads = 3;
  o.reuse = reuse;
  const NestRunReport r = NESTALL("No", NestProgress(), o);
  if (report) *report = r;
  return bestwdrw;
}

// Exact equality, not a tolerance, because reusing sums must not change a single bit of a
// placement. The ASSERT on size leaves the helper before the loop indexes past the shorter list.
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

// The caller passes n as the table's element count. The ASSERT ends the check when the run
// produced a different number of items than the table holds.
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
    {-243.28, -1148.48, 0, "NESTED"},
    {-297.45141506750065, -1518.2817960675006, 0, "NESTED"},
    {-369.00999999999999, -593.66999999999996, 0, "NESTED"},
    {-387.41000000000003, -130.08000000000001, 0, "NESTED"},
    {-533.37, -768.41999999999996, 0, "NESTED"},
    {-694.38, -258.61000000000001, 0, "NESTED"},
    {-923.50999999999999, -412.88999999999999, 0, "NESTED"},
    {-1087.6300000000001, -258.61000000000001, 0, "NESTED"},
    {-995.21000000000004, -1518.28, 0, "NESTED"},
    {-1034.72, -1492.8399999999999, 0, "NESTED"},
    {-1214.27, -1263.73, 90, "NESTED"},
    {-1443.9000000000001, -612.34000000000003, 90, "NESTED"},
    {-1742.8599999999999, -554.75999999999999, 90, "NESTED"},
    {-1744.3, -336.73000000000002, 0, "NESTED"},
    {-1762.47, -1427.0699999999999, 0, "NESTED"},
    {-1864.0799999999999, -759.27999999999997, 90, "NESTED"},
    {-2084.9200000000001, -127.06, 270, "NESTED"},
    {-2281.04, -940.17999999999995, 0, "NESTED"},
    {-2286.5100000000002, -1154.6099999999999, 0, "NESTED"},
    {-2508.5700000000002, -763.40999999999997, 0, "NESTED"},
    {-2426.9400000000001, -1060.1300000000001, 0, "NESTED"},
    {-2595.8899999999999, -929.36000000000001, 90, "NESTED"},
    {-2891.4400000000001, -1121.3299999999999, 0, "NESTED"},
    {-243.28, -1536.6300000000001, 0, "NESTED"},
    {-318.39999999999998, -662.92999999999995, 0, "NESTED"},
    {-415.50999999999999, -1115.1199999999999, 180, "NESTED"},
    {-426.19, -285.05000000000001, 270, "NESTED"},
    {-459.56999999999999, -1339.3199999999999, 0, "NESTED"},
    {-556.50999999999999, -1538.6800000000001, 90, "NESTED"},
    {-653.02999999999997, -481.41000000000003, 0, "NESTED"},
};

// Rows follow the item order of the result, as with the table above; expect_golden compares row i
// with item i.
const Placement GOLDEN_COPIES_36[] = {
    {-89.25, -1429.3699999999999, 0, "NESTED"},
    {-313.25, -98.359999999999999, 0, "NESTED"},
    {-313.27999999999997, -1210.3599999999999, 90, "NESTED"},
    {-753.23000000000002, -984.74000000000001, 0, "NESTED"},
    {-763.08000000000004, -1518.28, 0, "NESTED"},
    {-823.24000000000001, -854.65999999999997, 90, "NESTED"},
    {-1263.1900000000001, -1340.4400000000001, 0, "NESTED"},
    {-1295.4200000000001, -667.44000000000005, 90, "NESTED"},
    {-1302.2, -661.92999999999995, 270, "NESTED"},
    {-1773.1400000000001, -451.19, 0, "NESTED"},
    {-1728.5799999999999, -701.44000000000005, 90, "NESTED"},
    {-1850.05, -1461.0599999999999, 90, "NESTED"},
    {-2283.0999999999999, -806.88999999999999, 0, "NESTED"},
    {-2238.5300000000002, -591.59000000000003, 90, "NESTED"},
    {-2322.1100000000001, -469.19999999999999, 270, "NESTED"},
    {-2793.0500000000002, -273.33999999999997, 0, "NESTED"},
    {-2825.29, -489.58999999999997, 90, "NESTED"},
    {26.210000000000001, -1438.1199999999999, 90, "NESTED"},
    {-291.81999999999999, -1083.51, 0, "NESTED"},
    {-401.27999999999997, -669.42999999999995, 90, "NESTED"},
    {-484.87, -464.16000000000003, 90, "NESTED"},
    {-955.79999999999995, -816.73000000000002, 0, "NESTED"},
    {-911.24000000000001, -559.58000000000004, 90, "NESTED"},
    {-988.94000000000005, -432.05000000000001, 270, "NESTED"},
    {-1465.76, -1350.28, 0, "NESTED"},
    {-1415.3199999999999, -449.73000000000002, 90, "NESTED"},
    {-1545.5699999999999, -292.75, 180, "NESTED"},
    {-1975.7197890675006, -1705.9724580675006, 0, "NESTED"},
    {-2007.95, -499.43000000000001, 90, "NESTED"},
    {-1982.6199999999999, -849.62, 90, "NESTED"},
    {-2331.6500000000001, -1261.3599999999999, 0, "NESTED"},
    {-2435.23, -339.88, 90, "NESTED"},
    {-2492.5700000000002, -656.88999999999999, 90, "NESTED"},
    {-2841.5999999999999, -1439.21, 0, "NESTED"},
    {-81.950000000000003, -577.26999999999998, 90, "NESTED"},
    {-93.489999999999995, -1393.01, 90, "NESTED"},
};

}  // namespace

// For each job, the direct plain run (plain, reuse off) is the reference that the other three runs
// must match.
TEST(NestReuse, SameJobsReuseOnAndOffGiveTheSamePlacements) {
  // The sheet is set before any job is generated or nested, and it stays the same for all runs in
  // the loop.
  nestgen::millimetre_sheet(3000, 1500);
  const Job jobs[] = {{"30 mixed", mixed_30}, {"36 copies of 3", copies_36}, {"60 copies of 4", copies_60},
                      {"40 copies of 1", copies_of_one}};
  for (const Job& j : jobs) {
    const drawing job = j.make();
    NestRunReport direct_report, plain_report, fast_report;
    const WWdrw direct = nest(job, NestMethod::Plain, false, &direct_report);
    const WWdrw plain = nest(job, NestMethod::Plain, true, &plain_report);
    const WWdrw fast = nest(job, NestMethod::Fast, true, &fast_report);
    // No report is kept for the fast direct run; only its placements are compared.
    const WWdrw fast_direct = nest(job, NestMethod::Fast, false);
    expect_same_placements(direct, plain, std::string(j.name) + ", plain with reuse");
    expect_same_placements(direct, fast, std::string(j.name) + ", fast with reuse");
    expect_same_placements(direct, fast_direct, std::string(j.name) + ", fast direct");
    // xmax is checked against the fast run and fill against the plain run, so each reuse form is
    // tied to the reference by a summary value as well as by its items.
    EXPECT_EQ(direct.xmax, fast.xmax) << j.name;
    EXPECT_EQ(direct.fill, plain.fill) << j.name;
    EXPECT_EQ(direct_report.nested, fast_report.nested) << j.name;
    // Both forms meet the same sums in the same order.
    EXPECT_EQ(plain_report.sums, fast_report.sums) << j.name;
    EXPECT_EQ(plain_report.reused, fast_report.reused) << j.name;
    // Both counts are unsigned, so their sum is 0 only when the direct run neither computed nor
    // reused a single stored sum.
    EXPECT_EQ(direct_report.sums + direct_report.reused, 0u) << j.name;
    // Only the copies jobs are required to reuse sums. The mixed job may legitimately find no pair
    // to reuse, and "40 copies of 1" also matches this test.
    if (std::string(j.name).find("copies") != std::string::npos) {
      EXPECT_GT(plain_report.reused, 0u) << j.name;
    }
  }
}

// Only reuse-on runs are checked here; with the previous test's on/off equality, all four
// combinations are tied to the same table.
TEST(NestReuse, GoldenPlacements) {
  nestgen::millimetre_sheet(3000, 1500);
  struct Golden {
    drawing (*make)();
    const Placement* want;
    std::size_t n;
  };
  // The sizeof division keeps n equal to the table's row count when rows are added or removed.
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
  // a is an L-shaped hexagon and b a 900 by 700 rectangle far from it, so the sum has non-trivial
  // shape and offset.
  const Path a{{0, 0}, {0, 400}, {300, 400}, {300, 200}, {150, 200}, {150, 0}};
  const Path b{{1000, 1000}, {1000, 1700}, {1900, 1700}, {1900, 1000}};
  NestNfpCache cache;
  std::string failure;
  cache.begin_item();
  // Nothing is stored yet, so this call is a miss and computes the sum directly.
  const Path first = cache.sum(a, b, 0, failure);
  EXPECT_EQ(first, ZEB_NFP(a, b, 0));
  Path a2 = a, b2 = b;
  // Both paths are moved by different offsets but keep their shape, so the pair matches the stored
  // one and the result must be the stored sum moved.
  for (auto& v : a2) v.X -= 12345, v.Y += 77;
  for (auto& v : b2) v.X += 5, v.Y -= 999;
  const Path second = cache.sum(a2, b2, 0, failure);
  // Exactly one hit (the moved pair) and one miss (the first pair).
  EXPECT_EQ(cache.hits, 1u);
  EXPECT_EQ(cache.misses, 1u);
  EXPECT_EQ(second, ZEB_NFP(a2, b2, 0));
  // The same points in another order, or another mode, are another pair.
  Path b3(b2.begin() + 1, b2.end());
  b3.push_back(b2.front());
  EXPECT_EQ(cache.sum(a2, b3, 0, failure), ZEB_NFP(a2, b3, 0));
  EXPECT_EQ(cache.sum(a2, b2, 1, failure), ZEB_NFP(a2, b2, 1));
  // Three misses: the first pair, the rotated b3, and b2 again in mode 1.
  EXPECT_EQ(cache.misses, 3u);
  // Empty paths are never stored.
  EXPECT_TRUE(cache.sum(Path(), b, 0, failure).empty());
  EXPECT_EQ(cache.key(a, Path(), 0), 0u);
  // Sums of orbiting shapes no recent item used are forgotten.
  for (int i = 0; i < 40; ++i) cache.begin_item();
  Path out;
  EXPECT_FALSE(cache.find(cache.key(a, b, 0), a, b, out));
  // No call above reported a failure, including the one with the empty path.
  EXPECT_EQ(failure, "");
}

// The benchmark's jobs of 100 different parts and of 200 copies of 10 parts
// keep the placements of the direct computation in both forms (the
// benchmark compares its job of 200 different parts with its table).
TEST(NestReuse, GoldenPlacementsOfTheBenchmarkJobs) {
  // These are two benchmark jobs. The 200-different-parts job is left to the benchmark's own
  // table.
  nestgen::millimetre_sheet(3000, 1500);
  struct Golden {
    const char* name;
    drawing job;
    const Placement* want;
    std::size_t n;
  };
  // The jobs are generated once, when the array is built, and reused for both methods; nest copies
  // each into drw, so the stored job is never changed.
  const Golden goldens[] = {
      {"100 mixed", nestgen::make_job(100, 2124), nestgolden::MIXED_100,
       sizeof nestgolden::MIXED_100 / sizeof nestgolden::MIXED_100[0]},
      {"200 copies of 10", nestgen::make_copies_job(200, 10, 2224), nestgolden::COPIES_200,
       sizeof nestgolden::COPIES_200 / sizeof nestgolden::COPIES_200[0]}};
  for (const Golden& g : goldens) {
    for (NestMethod m : {NestMethod::Plain, NestMethod::Fast}) {
      // The label names both job and method, so a failing item shows which of the four runs
      // differed.
      expect_golden(nest(g.job, m, true), g.want, g.n,
                    std::string(g.name) + (m == NestMethod::Plain ? ", plain" : ", fast"));
    }
  }
}
