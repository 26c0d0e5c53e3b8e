// The kerf path over generated simple contours of lines and arcs, checked
// against the exact distance to the drawn lines and arcs and against an
// independent offset: it never comes nearer to the contour than the kerf
// less the rounding of its written numbers, runs on the scrap side, is
// closed, and is missing only where the contour's region truly closes
// under the kerf (never for an outline).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "kerf_exact.h"
#include "kerf_fixtures.h"
#include "kerf_path.h"

namespace {

// How much nearer than k a path point may come to its contour: the bound
// offset_closed_contour states.
double bound(double k, double extent) { return 1e-6 * k + 1e-5 + 1e-9 * extent; }

// The contour reversed: the same element travelled the other way.
std::vector<entity> reversed(const std::vector<entity>& es) {
  std::vector<entity> r(es.rbegin(), es.rend());
  for (entity& e : r) e.invert();
  return r;
}

// The tool size nearest k, within a thousandth of it either way, at which
// the independent offset leaves a second region (0 where none does).  A
// neck and the piece of the region beyond it may both lie within that
// thousandth: the piece gone under a tool a thousandth larger and the neck
// open under one a thousandth smaller.  And at k itself the offset's rounds,
// chords whose corners lie on their circles (up to 1e-4 k inside them), may
// keep open a neck that the exact distances close by less than 2e-4 k.
double split_size(const std::vector<entity>& region, double k) {
  for (int j = 0; j <= 10; ++j)
    for (const int side : {1, -1}) {
      const double size = k * (1 + side * j * 1e-4);
      int regions = 0;
      exact::offset_area(region, -size, k, 1e-6 * k * k, regions);
      if (regions >= 2) return size;
      if (j == 0) break;
    }
  return 0;
}

struct verdict {
  std::string fault;  // empty when sound
  double nearest = 0;  // least distance of the path to the contour, over k
};

// Checks the path of the counter-clockwise contour `region` cut as a hole
// (scrap inside) or as an outline (scrap outside) at kerf k.
verdict check(const std::vector<entity>& region, bool hole, double k) {
  verdict v;
  const std::vector<entity> cut = hole ? region : reversed(region);
  const kerf_path kp = offset_closed_contour(cut, k);
  const std::vector<exact::curve> contour = exact::curves_of(region);
  double extent = k;
  for (const exact::curve& c : contour)
    extent = std::max({extent, std::fabs(c.px), std::fabs(c.py), std::fabs(c.qx), std::fabs(c.qy)});
  int regions = 0;
  std::ostringstream out;
  if (kp.vanished) {
    // Even a slightly larger tool fits: the hole does not close.
    const double larger = exact::offset_area(region, -k * (1 + 1e-3), k, 1e-6 * k * k, regions);
    if (!hole) out << "outline vanished; ";
    else if (larger > 1e-6 * k * k) out << "vanished though the tool fits (" << larger << "); ";
    v.fault = out.str();
    return v;
  }
  // A neck is none where no tool within a thousandth of k leaves a second
  // region.
  const double split = hole && kp.loops_left_out > 0 ? split_size(region, k) : 0;
  if (hole && kp.loops_left_out > 0 && !(split > 0)) out << "a neck left out where the tool passes; ";
  const std::vector<exact::curve> path = exact::curves_of(kp.elements);
  if (path.empty() || path.size() != kp.elements.size()) {
    out << "no path or elements that are none; ";
    v.fault = out.str();
    return v;
  }
  for (std::size_t i = 0; i < kp.elements.size(); ++i) {
    const entity& a = kp.elements[i];
    const entity& b = kp.elements[(i + 1) % kp.elements.size()];
    if (a.x2 != b.x1 || a.y2 != b.y1) {
      out << "open at element " << i << "; ";
      break;
    }
  }
  const double d = exact::distance(path, contour);
  v.nearest = d / k;
  if (d < k - bound(k, extent)) {
    out << "enters the part: " << d << " from the contour (" << (k - d) / k * 100 << "% of k)";
    for (std::size_t i = 0; i < path.size(); ++i)
      for (std::size_t j = 0; j < contour.size(); ++j)
        if (exact::distance(path[i], contour[j]) == d) out << " at path element " << i << " and contour element " << j;
    out << "; ";
  }
  int wrong = 0;
  const exact::flattened flat(contour, 1e-4 * k);
  for (const exact::curve& c : path) {
    const double t = c.arc ? c.a + c.s / 2 : 0;
    const double x = c.arc ? c.cx + c.r * std::cos(t) : (c.px + c.qx) / 2;
    const double y = c.arc ? c.cy + c.r * std::sin(t) : (c.py + c.qy) / 2;
    const int w = flat.winding(x, y);
    if ((w != 0) != hole) ++wrong;
  }
  if (wrong) out << wrong << " elements on the part side; ";
  // The area against the independent offset's.
  const double ours = std::fabs(exact::area(path));
  double perimeter = 0;
  for (const entity& e : region) perimeter += e.lng();
  const double mitre = kerf::mitre_allowance(cut, k);
  auto agrees = [&](double peer) {
    const double slack = 1e-3 * peer + 1e-3 * k * perimeter + 1e-9 * extent * extent;
    return hole ? ours >= peer - mitre - slack && ours <= peer + slack
                : ours >= peer - slack && ours <= peer + mitre + slack;
  };
  const double peer = exact::offset_area(region, hole ? -k : k, k, 0, regions);
  bool agreed = agrees(peer);
  // A split path against the largest region at a tool within 2.5e-4 k of
  // k too: the offset's rounds, chords whose corners lie on their circles,
  // may keep open a neck that the exact distances close by less than that,
  // though another neck splits it at k itself.
  for (int j = 1; !agreed && split > 0 && j <= 5; ++j)
    for (const int side : {1, -1})
      if (!agreed) agreed = agrees(exact::offset_area(region, -k * (1 + side * j * 0.5e-4), k, 0, regions));
  if (!agreed) out << "area " << ours << " against " << peer << "; ";
  v.fault = out.str();
  return v;
}

std::string entity_texts(const std::vector<entity>& es) {
  std::string t;
  for (const entity& e : es) t += "    \"" + e.text + "\",\n";
  return t;
}

// Seeds first .. first + count - 1.
void run_generated(int first, int count) {
  int failed = 0, gouged = 0, ran = 0;
  double worst = 1e300;
  std::map<std::string, int> by_kind;
  std::vector<std::string> shown;
  for (int seed = first; seed < first + count; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    const double unit = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 25.4 : 1;
    const double k = std::uniform_real_distribution<double>(0.05, 3)(rng) / unit;
    const bool hole = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    const exact::contour c = exact::generate(rng, k, unit);
    if (c.es.empty()) continue;
    ++ran;
    const verdict v = check(c.es, hole, k);
    if (v.nearest > 0) worst = std::min(worst, v.nearest);
    if (v.fault.empty()) continue;
    ++failed;
    if (v.fault.find("enters") != std::string::npos) ++gouged;
    const std::string kind = c.name.substr(0, c.name.find(' ')) + (hole ? " hole" : " outline");
    by_kind[kind]++;
    if (shown.size() < 12) {
      std::ostringstream s;
      s << "seed " << seed << (unit == 1 ? " mm " : " inch ") << c.name << (hole ? " hole" : " outline") << " k " << k
        << ": " << v.fault;
      if (shown.size() < 3) s << "\n" << entity_texts(c.es);
      shown.push_back(s.str());
    }
  }
  std::printf("kerf path: %d contours, %d faults, %d enter the part; nearest %.9f k\n", ran, failed, gouged, worst);
  for (const auto& kv : by_kind) std::printf("  %-24s %d\n", kv.first.c_str(), kv.second);
  for (const std::string& s : shown) std::printf("  %s\n", s.c_str());
  EXPECT_EQ(failed, 0);
}

}  // namespace

namespace {

// A contour drawn counter-clockwise round its region, cut as a hole or as
// an outline at kerf k, whose path was once wrong.
struct fixture {
  const char* name;
  bool hole;
  double k;
  std::vector<const char*> texts;
};

}  // namespace

// Contours whose paths entered the part, vanished or left out a neck the
// tool passes: each path is sound now.
TEST(KerfSound, ContoursOnceCutWrong) {
  const std::vector<fixture> cases = {
      // A 4 x 3 hole of a 100 mm plate with a V-notch: the path came 0.694
      // from the notch's mouth at kerf 0.75.
      {"a V-notch leaning over its mouth in a small hole",
       true,
       0.75,
       {"48.000000 48.500000 0 52.000000 48.500000 0 D", "52.000000 48.500000 0 52.000000 51.500000 0 D",
        "52.000000 51.500000 0 51.768439 51.500000 0 D", "51.768439 51.500000 0 51.665221 51.952817 0 D",
        "51.665221 51.952817 0 50.206282 51.500000 0 D", "50.206282 51.500000 0 48.000000 51.500000 0 D",
        "48.000000 51.500000 0 48.000000 48.500000 0 D"}},
      {"a narrow deep V-notch in a small hole",
       true,
       0.75,
       {"48.000000 48.500000 0 52.000000 48.500000 0 D", "52.000000 48.500000 0 52.000000 51.500000 0 D",
        "52.000000 51.500000 0 51.362723 51.500000 0 D", "51.362723 51.500000 0 50.784947 52.964387 0 D",
        "50.784947 52.964387 0 50.590779 51.500000 0 D", "50.590779 51.500000 0 48.000000 51.500000 0 D",
        "48.000000 51.500000 0 48.000000 48.500000 0 D"}},
      {"a spike and a narrow notch of an outline: a mitre at the notch's mouth reaches past a corner's round",
       false,
       1.5919857952833758,
       {
           "115.638043 19.813428 0 119.172053 21.337805 0 D",
           "119.172053 21.337805 0 119.170700 21.345362 0 D",
           "119.170700 21.345362 0 115.327309 21.548571 0 D",
           "115.327309 21.548571 0 60.452477 68.243858 0 D",
           "60.452477 68.243858 0 29.173177 100.659415 0 D",
           "29.173177 100.659415 0 22.729076 78.960509 0 D",
           "22.729076 78.960509 0 28.807496 100.764678 0 D",
           "28.807496 100.764678 0 -23.136285 116.332059 0 D",
           "-23.136285 116.332059 0 -73.572726 41.951191 0 D",
           "-73.572726 41.951191 0 -112.241895 47.287106 0 D",
           "-112.241895 47.287106 0 -66.056760 -55.406897 0 D",
           "-66.056760 -55.406897 0 -49.772206 -99.291827 0 D",
           "-49.772206 -99.291827 0 104.282585 -21.990853 0 D",
           "104.282585 -21.990853 0 115.638043 19.813428 0 D"
       }},
      {"a hole with a corner facing a mitred corner across a neck the tool passes",
       true,
       2.8670243765830619,
       {
           "7.127866 12.027180 0 -5.406961 7.665876 0 D",
           "-5.406961 7.665876 0 -4.122357 3.197483 0 D",
           "-4.122357 3.197483 0 -8.769840 3.330281 0 D",
           "-8.769840 3.330281 0 -13.517979 3.514879 0 D",
           "-13.517979 3.514879 0 -18.241597 4.524076 0 D",
           "-18.241597 4.524076 0 -18.497847 3.324575 0 D",
           "-18.497847 3.324575 0 -13.774192 2.315550 0 D",
           "-13.774192 2.315550 0 -2.914658 -11.706553 0 D",
           "-2.914658 -11.706553 0 -2.688602 -11.074090 0 D",
           "-2.688602 -11.074090 0 -2.614435 -12.395614 0 D",
           "-2.614435 -12.395614 0 4.587018 -8.182917 0 D",
           "4.587018 -8.182917 0 1.444756 -1.381696 0 D",
           "1.444756 -1.381696 0 8.379354 -4.217500 0 D",
           "8.379354 -4.217500 0 7.127866 12.027180 0 D"
       }},
      {"an outline of lines and arcs of radii up to 8 km",
       false,
       2.6236575794965207,
       {
           "93.302502 23.827717 0 141.579719 37.619194 0 D",
           "-1288.364518 -345454.843801 0 345495.422150 89.762862 89.802671 + 141.579719 37.619194 -98.464763 38.529313 A",
           "452457.695662 -260897.873325 0 522393.419330 150.032962 150.033848 + -98.464763 38.529313 -102.503637 31.524349 A",
           "-102.503637 31.524349 0 -103.099115 23.460391 0 D",
           "-103.099115 23.460391 0 -151.162694 -46.492052 0 D",
           "-235813.396825 -372937.285158 0 441117.027759 57.707635 57.700989 - -151.162694 -46.492052 -107.910120 -73.830638 A",
           "11637.601279 3245.836118 0 12205.622696 195.782032 196.010435 + -107.910120 -73.830638 -94.583369 -120.626236 A",
           "758731.386751 8304768.015635 0 8339483.929286 264.779324 264.780103 + -94.583369 -120.626236 18.347925 -130.944107 A",
           "18.347925 -130.944107 0 99.539031 -117.234251 0 D",
           "99.539031 -117.234251 0 93.302502 23.827717 0 D"
       }},
      {"a plate hole whose sides are arcs of radii up to 31 km",
       true,
       0.92891914683257937,
       {
           "129.236295 1996407.497859 0 1996407.502042 269.996291 270.003709 + 0.000000 0.000000 258.472589 0.000000 A",
           "31253613.816129 53.508776 0 31253355.343586 180.000098 179.999902 - 258.472589 0.000000 258.472589 107.017552 A",
           "129.236295 -403.647503 0 526.764480 75.798084 104.201916 + 258.472589 107.017552 0.000000 107.017552 A",
           "1538335.150242 53.508776 0 1538335.151173 179.998007 180.001993 + 0.000000 107.017552 0.000000 0.000000 A"
       }},
      {"an inch hole whose sides are arcs of huge radii",
       true,
       0.10286608523587402,
       {
           "2.934683 8.100723 0 8.615920 250.085855 289.914145 + 0.000000 0.000000 5.869366 0.000000 A",
           "3876.742049 4.543709 0 3870.875350 180.067255 179.932745 - 5.869366 0.000000 5.869366 9.087418 A",
           "2.934683 -1228557.061996 0 1228566.149417 89.999863 90.000137 + 5.869366 9.087418 0.000000 9.087418 A",
           "-5268906.996548 4.543709 0 5268906.996550 0.000049 359.999951 - 0.000000 9.087418 0.000000 0.000000 A"
       }},
      {"a plate outline whose sides are arcs of radii up to 34 km",
       false,
       1.6643351476888251,
       {
           "107.935359 34125580.057137 0 34125580.057308 269.999819 270.000181 + 0.000000 0.000000 215.870718 0.000000 A",
           "4805026.872769 105.415002 0 4804811.003207 180.001257 179.998743 - 215.870718 0.000000 215.870718 210.830003 A",
           "107.935359 1385938.158007 0 1385727.332208 270.004463 269.995537 - 215.870718 210.830003 0.000000 210.830003 A",
           "65382.057443 105.415002 0 65382.142423 179.907623 180.092377 + 0.000000 210.830003 0.000000 0.000000 A"
       }},
      {"an inch outline of lines with a spike and a deep notch",
       false,
       0.061663156574687045,
       {
           "0.407444 0.092562 0 0.089337 0.021359 0 D",
           "0.089337 0.021359 0 0.405249 0.101743 0 D",
           "0.405249 0.101743 0 0.417376 0.116221 0 D",
           "0.417376 0.116221 0 0.646568 0.322578 0 D",
           "0.646568 0.322578 0 0.343864 0.263567 0 D",
           "0.343864 0.263567 0 0.289367 0.434653 0 D",
           "0.289367 0.434653 0 -0.189989 0.434993 0 D",
           "-0.189989 0.434993 0 -0.243245 0.381781 0 D",
           "-0.243245 0.381781 0 -0.309512 0.292443 0 D",
           "-0.309512 0.292443 0 -0.415140 -0.047303 0 D",
           "-0.415140 -0.047303 0 -0.139770 -0.017528 0 D",
           "-0.139770 -0.017528 0 -0.413965 -0.056670 0 D",
           "-0.413965 -0.056670 0 -0.408675 -0.177851 0 D",
           "-0.408675 -0.177851 0 -0.254507 -0.289468 0 D",
           "-0.254507 -0.289468 0 0.407444 0.092562 0 D"
       }},
      {"an outline whose tail ends in a half circle leaving a line at a cusp, beside an arc of 1.8 km radius",
       false,
       0.47277963131233097,
       {
           "2017.533691 1005.729988 0 2007.362749 1011.518970 0 D",
           "2001.137695 1000.580905 0 12.585411 60.355000 103.572540 + 2007.362749 1011.518970 1998.184198 1012.814850 A",
           "1998.184198 1012.814850 0 1987.124268 1005.768314 0 D",
           "1516814.497224 1044471.530287 0 1839435.447703 214.560422 214.561281 + 1987.124268 1005.768314 2002.781671 983.038404 A",
           "2002.781671 983.038405 0 2007.800810 990.758853 0 D",
           "2007.800810 990.758853 0 2009.706641 989.519854 0 D",
           "2010.126240 990.165282 0 0.769831 236.971714 56.971714 - 2009.706641 989.519854 2010.545839 990.810710 A",
           "2010.545839 990.810710 0 2008.640008 992.049709 0 D",
           "2008.640008 992.049709 0 2017.533691 1005.729988 0 D"
       }},
      {"an inch outline where a tiny arc between arcs of 12 and 300 inches' radius meets both all but tangent: their offsets and a spoke cross within the join tolerance",
       false,
       0.072846955166953858,
       {
           "-1391.278270 5976.240707 0 6135.537181 283.109416 283.103299 - 0.331319 0.603565 -0.306682 0.455023 A",
           "-0.306682 0.455023 0 -0.474935 0.623609 0 D",
           "-0.474935 0.623609 0 -0.427576 0.472541 0 D",
           "-0.427576 0.472541 0 -0.521263 0.317613 0 D",
           "-10.978838 6.684907 0 12.243502 328.664057 328.662292 - -0.521263 0.317613 -0.521459 0.317290 A",
           "-260.211458 159.423230 0 304.554750 328.505181 328.471119 - -0.521459 0.317290 -0.616091 0.162937 A",
           "-0.616091 0.162937 0 -0.807105 0.057862 0 D",
           "-0.807105 0.057862 0 0.029136 -0.629782 0 D",
           "0.029136 -0.629782 0 0.039790 -0.636493 0 D",
           "0.039790 -0.636493 0 0.122785 -0.541126 0 D",
           "72.040036 -314.152724 0 321.751963 102.915727 102.915275 - 0.122785 -0.541126 0.125261 -0.540558 A",
           "-18.798093 -44.987340 0 48.307450 66.937971 66.788024 - 0.125261 -0.540558 0.241517 -0.590234 A",
           "0.182988 -0.376202 0 0.221890 285.294032 8.332722 + 0.241517 -0.590234 0.402536 -0.344046 A",
           "-19769.658120 -1485.657964 0 19825.777558 4.296529 4.299275 + 0.402536 -0.344046 0.331319 0.603565 A"
       }},
      {"an inch outline where arcs of 17 and 170,000 inches' radius meet all but tangent: the offset of the one runs on a hair past its crossing into a sliver",
       false,
       0.0362961318669342,
       {
           "-4226.197860 -3647.147790 0 5582.465643 40.795421 40.795848 + -0.007479 0.212559 -0.034654 0.244047 A",
           "-0.096292 0.192727 0 0.080206 39.780671 174.981301 + -0.034654 0.244047 -0.176191 0.199743 A",
           "16.885303 -2.137351 0 17.220818 172.200129 172.574314 + -0.176191 0.199743 -0.191090 0.088270 A",
           "-168926.808886 23207.900164 0 170513.356465 352.177447 352.177350 - -0.191090 0.088270 -0.230641 -0.199618 A",
           "619.161035 -2499.718705 0 2575.119748 103.917780 103.916700 - -0.230641 -0.199618 -0.183505 -0.187938 A",
           "727.214020 -748.310975 0 1043.453515 134.195263 134.193152 - -0.183505 -0.187938 -0.155937 -0.161135 A",
           "2407.587846 -2192.285680 0 3256.169551 137.683780 137.684457 + -0.155937 -0.161135 -0.181822 -0.189566 A",
           "1455.631975 7150.300626 0 7297.184649 258.492074 258.492665 + -0.181822 -0.189566 -0.108043 -0.204587 A",
           "843.566990 627.287008 0 1051.443418 216.640389 216.647075 + -0.108043 -0.204587 -0.034811 -0.303036 A",
           "31.655315 -370.877335 0 371.926841 94.887829 94.858710 - -0.034811 -0.303036 0.153523 -0.286979 A",
           "0.153523 -0.286979 0 0.234213 -0.116811 0 D",
           "0.166062 -0.079077 0 0.077900 331.027851 54.149954 + 0.234213 -0.116811 0.211686 -0.015936 A",
           "4673.241308 4482.410055 0 6475.287532 223.807355 223.804554 - 0.211686 -0.015936 -0.007479 0.212559 A"
       }},
      {"an inch outline of lines with a side of half a thousandth all but in line with its neighbours",
       false,
       0.083607455910180734,
       {
           "0.950174 0.071969 0 0.425212 0.082692 0 D",
           "0.425212 0.082692 0 0.290826 0.345788 0 D",
           "0.290826 0.345788 0 -0.081257 0.316452 0 D",
           "-0.081257 0.316452 0 -0.272037 0.238183 0 D",
           "-0.272037 0.238183 0 -0.312855 0.099060 0 D",
           "-0.312855 0.099060 0 -0.300251 -0.027886 0 D",
           "-0.300251 -0.027886 0 -0.300209 -0.028333 0 D",
           "-0.300209 -0.028333 0 -0.289029 -0.155412 0 D",
           "-0.289029 -0.155412 0 -0.233385 -0.287211 0 D",
           "-0.233385 -0.287211 0 0.031004 -0.393042 0 D",
           "0.031004 -0.393042 0 0.131291 -0.398939 0 D",
           "0.131291 -0.398939 0 0.228530 -0.343557 0 D",
           "0.228530 -0.343557 0 0.257900 -0.250509 0 D",
           "0.257900 -0.250509 0 0.432816 -0.017703 0 D",
           "0.432816 -0.017703 0 0.950174 0.071969 0 D"
       }},
      {"an inch outline whose spike's tip is cut off by a concave arc of radius 0.000061, its text turning it 0.11 rad off a half turn across the spike's side",
       false,
       0.064900099349856785,
       {
           "1.122375 0.050635 0 0.307209 143.395315 67.382643 - 0.875757 0.233821 1.240520 0.334218 A",
           "1.240537 0.334277 0 0.000061 253.760565 136.401072 - 1.240520 0.334218 1.240493 0.334319 A",
           "1.083850 0.186474 0 0.215396 43.344882 166.200434 + 1.240493 0.334319 0.874671 0.237852 A",
           "-1.304350 -8.735912 0 9.234531 76.351517 76.741089 + 0.874671 0.237852 0.813606 0.252460 A",
           "0.822790 0.546409 0 0.294092 268.210440 157.582837 - 0.813606 0.252460 0.550922 0.658560 A",
           "129.791985 41.543797 0 135.553882 197.554697 197.336888 - 0.550922 0.658560 0.396431 1.150162 A",
           "0.707665 0.772569 0 0.489329 129.497310 174.903065 + 0.396431 1.150162 0.220271 0.816042 A",
           "-547.676412 183.387208 0 577.514508 341.570798 341.505947 - 0.220271 0.816042 0.013274 0.196014 A",
           "-425.120282 -79.902258 0 432.613308 10.669867 10.756439 + 0.013274 0.196014 -0.108237 0.838289 A",
           "-0.108237 0.838289 0 -0.549489 0.621097 0 D",
           "85268.143562 211429.348966 0 227975.562250 248.035899 248.035780 - -0.549489 0.621097 -0.989896 0.798712 A",
           "-435421.457222 90632.150816 0 444752.768794 348.241958 348.241804 - -0.989896 0.798712 -1.232965 -0.369054 A",
           "-2775.541231 -5560.959225 0 6214.253729 63.484320 63.474220 - -1.232965 -0.369054 -0.252759 -0.858210 A",
           "-0.252759 -0.858210 0 0.907953 -0.398133 0 D",
           "82896.198002 4223.209566 0 83002.819074 182.916762 182.916325 - 0.907953 -0.398133 0.875757 0.233821 A"
       }},
      // Inch contours at a small kerf, where the texts' rounding (3e-6)
      // is no longer small against the pieces of the path.
      {"an inch keyhole whose circle the tool only just fits: the path was a circle of radius 2.5e-7, written "
       "as radius 0",
       true,
       0.0032532489636828942,
       {"0.003602 -0.000495 0 0.003602 0.000495 0 D", "0.003602 0.000495 0 0.003215 0.000495 0 D",
        "0.000000 0.000000 0 0.003253 8.749062 351.250938 + 0.003215 0.000495 0.003215 -0.000495 A",
        "0.003215 -0.000495 0 0.003602 -0.000495 0 D"}},
      {"an inch keyhole whose corners' rounds meet 1.3e-6 from the offset of the slot's end: the path ran on "
       "past the crossing and wrote an arc of no sweep",
       true,
       0.078319071373103705,
       {"0.085524 -0.038591 0 0.085524 0.038591 0 D", "0.085524 0.038591 0 0.075355 0.038591 0 D",
        "0.000000 0.000000 0 0.084662 27.118339 332.881661 + 0.075355 0.038591 0.075355 -0.038591 A",
        "0.075355 -0.038591 0 0.085524 -0.038591 0 D"}},
      {"a keyhole whose circle the tool only just fits, its slot's corner rounds crossing each other 1.6e-6 from "
       "where they cross the circle's offset: a part starting near the end of another, not where it starts, is "
       "no crossing to turn at",
       true,
       1.3705877649017004,
       {"1.459803 -0.073362 0 1.459803 0.073362 0 D", "1.459803 0.073362 0 1.368652 0.073362 0 D",
        "0.000000 0.000000 0 1.370617 3.068218 356.931782 + 1.368652 0.073362 1.368652 -0.073362 A",
        "1.368652 -0.073362 0 1.459803 -0.073362 0 D"}},
      {"an inch star hole whose mitred corner's tip pokes 1e-6 across a side's offset: the mitre's line is no "
       "offset that a part runs on past, and the neck by the corner stays open",
       true,
       0.0031656692313660134,
       {"0.011419 0.005548 0 0.054437 0.051907 0 D", "0.054437 0.051907 0 0.047504 0.058319 0 D",
        "0.047504 0.058319 0 0.004640 0.011817 0 D", "0.004640 0.011817 0 0.001030 0.010247 0 D",
        "0.001030 0.010247 0 -0.001331 0.011762 0 D", "-0.001331 0.011762 0 -0.001946 0.003457 0 D",
        "-0.001946 0.003457 0 -0.009365 0.007239 0 D", "-0.009365 0.007239 0 -0.012913 0.007134 0 D",
        "-0.012913 0.007134 0 -0.003898 -0.011607 0 D", "-0.003898 -0.011607 0 0.011419 0.005548 0 D"}},
      {"an inch star hole whose neck a corner's round crosses a line's offset twice, 1e-6 deep: the path "
       "rounded both sides of the neck",
       true,
       0.013573830519870657,
       {"0.029501 0.029777 0 0.031257 0.071597 0 D", "0.031257 0.071597 0 0.026778 0.073390 0 D",
        "0.026778 0.073390 0 -0.000807 0.041909 0 D", "-0.000807 0.041909 0 -0.004949 0.027839 0 D",
        "-0.004949 0.027839 0 -0.031402 0.012317 0 D", "-0.031402 0.012317 0 -0.036123 0.011893 0 D",
        "-0.036123 0.011893 0 -0.031262 -0.000873 0 D", "-0.031262 -0.000873 0 -0.032382 -0.012539 0 D",
        "-0.032382 -0.012539 0 -0.104497 -0.101103 0 D", "-0.104497 -0.101103 0 -0.104385 -0.101219 0 D",
        "-0.104385 -0.101219 0 -0.013381 -0.024893 0 D", "-0.013381 -0.024893 0 -0.003129 -0.006102 0 D",
        "-0.003129 -0.006102 0 -0.012403 -0.025395 0 D", "-0.012403 -0.025395 0 -0.013566 -0.031966 0 D",
        "-0.013566 -0.031966 0 0.029501 0.029777 0 D"}},
      {"an inch star outline with a side 0.00045 long between sides 0.6 degrees apart: the path followed an "
       "offset past their crossing into a sliver and was a point",
       false,
       0.083607455910180734,
       {"0.950174 0.071969 0 0.425212 0.082692 0 D", "0.425212 0.082692 0 0.290826 0.345788 0 D",
        "0.290826 0.345788 0 -0.081257 0.316452 0 D", "-0.081257 0.316452 0 -0.272037 0.238183 0 D",
        "-0.272037 0.238183 0 -0.312855 0.099060 0 D", "-0.312855 0.099060 0 -0.300251 -0.027886 0 D",
        "-0.300251 -0.027886 0 -0.300209 -0.028333 0 D", "-0.300209 -0.028333 0 -0.289029 -0.155412 0 D",
        "-0.289029 -0.155412 0 -0.233385 -0.287211 0 D", "-0.233385 -0.287211 0 0.031004 -0.393042 0 D",
        "0.031004 -0.393042 0 0.131291 -0.398939 0 D", "0.131291 -0.398939 0 0.228530 -0.343557 0 D",
        "0.228530 -0.343557 0 0.257900 -0.250509 0 D", "0.257900 -0.250509 0 0.432816 -0.017703 0 D",
        "0.432816 -0.017703 0 0.950174 0.071969 0 D"}},
  };
  for (const fixture& f : cases) {
    std::vector<entity> es;
    for (const char* t : f.texts) es.push_back(convert_from_string(t));
    EXPECT_EQ(check(es, f.hole, f.k).fault, "") << f.name;
  }
}

// An outline whose thin spike ends in a near-full arc of a radius far
// below k, between arcs of kilometres' radius: the arc leaves the line
// before it all but straight back, and was left out as vanishing.
TEST(KerfSound, OutlineWithATinyArcTippedSpikeBetweenHugeArcs) {
  const std::vector<const char*> texts = {
      "0.815063 -0.046244 0 0.541049 145.606980 124.513256 - 0.368599 0.259376 0.508506 0.399578 A",
      "0.508506 0.399578 0 0.169519 0.417245 0 D",
      "0.202724 0.486806 0 0.077079 244.482180 112.297952 - 0.169519 0.417245 0.173479 0.558122 A",
      "0.173479 0.558122 0 -0.584364 0.246683 0 D",
      "17432.116667 46129.842898 0 49313.676725 249.298066 249.293877 - -0.584364 0.246683 -3.957195 1.521440 A",
      "-3.993783 1.509438 0 0.038506 18.160938 300.431187 - -3.957195 1.521440 -3.974279 1.476237 A",
      "3239.578841 8578.448425 0 9169.792187 249.284888 249.307418 + -3.974279 1.476237 -0.601444 0.201490 A",
      "-0.601444 0.201490 0 -0.392048 -0.421879 0 D",
      "642806.377322 -717715.922093 0 963491.609717 131.848545 131.848484 - -0.392048 -0.421879 0.368599 0.259376 A"};
  std::vector<entity> es;
  for (const char* t : texts) es.push_back(convert_from_string(t));
  EXPECT_EQ(check(es, false, 0.22641244301956942).fault, "");
}

// An outline with a thin tab whose end is a half circle bent back into it:
// the tab's sides meet the half circle at two cusps, horns of the part
// the path must round at k.  The six decimals of the texts turn the upper
// side's cusp a thousandth of a radian short of a half turn the inner way,
// and the path took it for an inner corner and cut the tab away.  The
// contour as the job holds it (clockwise), in inches and scaled to mm.
TEST(KerfSound, OutlineWithATabEndingInAHalfCircleBentBack) {
  const std::vector<const char*> inch = {
      "7.914542 3.973684 0 7.918595 3.948538 0 D",
      "7.918595 3.948538 0 7.921173 3.948954 0 D",
      "7.921325 3.948006 0 0.000960 99.109134 279.168048 + 7.921173 3.948954 7.921478 3.947058 A",
      "7.921478 3.947058 0 7.918901 3.946642 0 D",
      "7.918901 3.946642 0 7.919562 3.942541 0 D",
      "7.919562 3.942541 0 7.900000 3.942541 0 D",
      "7.900000 3.942541 0 7.900000 3.973684 0 D",
      "7.900000 3.973684 0 7.914542 3.973684 0 D"};
  const double k_inch = 0.073491930017856116 / 25.4;
  for (const double unit : {1.0, 25.4}) {
    std::vector<entity> es;
    for (const char* t : inch) {
      entity e = convert_from_string(t);
      for (double* v : {&e.x1, &e.y1, &e.x2, &e.y2, &e.xc, &e.yc, &e.r}) *v *= unit;
      e.refresh_entity_string();
      es.push_back(convert_from_string(e.text));
    }
    EXPECT_EQ(check(reversed(es), false, k_inch * unit).fault, "") << (unit == 1 ? "inch" : "mm");
  }
}

// Holes split by a neck that closes within a thousandth of k, which the
// exact distances prove: the path runs round the larger piece and tells of
// the other.  A notch's tip 2.945402 from the top side at k 1.472819 (2k
// 2.945638), a point beyond 1.473176 from the contour; two notches' tips
// 5.454848 apart at k 2.727540 (2k 5.455080), pieces of 770 and 256 mm2.
TEST(KerfSound, HolesSplitByANeckClosingWithinAThousandthOfK) {
  const std::vector<fixture> cases = {
      {"a sliver beyond the round of a notch's tip that the top side all but touches",
       true,
       1.4728188869557828,
       {"1.043373 0.165111 0 2.889359 1.314163 0 D", "2.889359 1.314163 0 1.203216 2.853206 0 D",
        "1.203216 2.853206 0 -1.314835 3.027711 0 D", "-1.314835 3.027711 0 -3.167562 0.204872 0 D",
        "-3.167562 0.204872 0 -0.547564 -0.114037 0 D", "-0.547564 -0.114037 0 -2.822421 -1.452364 0 D",
        "-2.822421 -1.452364 0 -1.097878 -3.622059 0 D", "-1.097878 -3.622059 0 2.269018 -0.554249 0 D",
        "2.269018 -0.554249 0 0.147527 -0.026100 0 D", "0.147527 -0.026100 0 2.321449 -0.257892 0 D",
        "2.321449 -0.257892 0 1.043373 0.165111 0 D"}},
      {"two deep notches whose tips leave a neck narrower than the tool by 4e-5 k",
       true,
       2.7275401881145944,
       {"27.763259 1.294468 0 23.586335 19.167316 0 D", "23.586335 19.167316 0 20.512026 24.064744 0 D",
        "20.512026 24.064744 0 13.076227 29.187502 0 D", "13.076227 29.187502 0 -1.186989 30.810196 0 D",
        "-1.186989 30.810196 0 -0.783708 3.954020 0 D", "-0.783708 3.954020 0 -10.654562 28.933673 0 D",
        "-10.654562 28.933673 0 -19.571564 -13.018428 0 D", "-19.571564 -13.018428 0 -9.708408 -6.666884 0 D",
        "-9.708408 -6.666884 0 -19.178078 -13.591429 0 D", "-19.178078 -13.591429 0 -6.431317 -21.111777 0 D",
        "-6.431317 -21.111777 0 -2.728310 -30.712106 0 D", "-2.728310 -30.712106 0 0.098131 -1.429076 0 D",
        "0.098131 -1.429076 0 6.900764 -30.050900 0 D", "6.900764 -30.050900 0 27.763259 1.294468 0 D"}},
  };
  for (const fixture& f : cases) {
    std::vector<entity> es;
    for (const char* t : f.texts) es.push_back(convert_from_string(t));
    EXPECT_EQ(offset_closed_contour(es, f.k).loops_left_out, 1) << f.name;
    EXPECT_EQ(check(es, f.hole, f.k).fault, "") << f.name;
  }
}

// A sample in every run; VAD_KERF_CONTOURS sets how many for a long run.
TEST(KerfSound, GeneratedContoursOfLinesAndArcs) {
  int count = 150;
  int first = 1;
  if (const char* n = std::getenv("VAD_KERF_CONTOURS")) count = std::atoi(n);
  if (const char* f = std::getenv("VAD_KERF_FIRST")) first = std::atoi(f);
  run_generated(first, count);
}

// Contours the long run of 700,001 to 1,900,000 found cut wrong, which
// the reading of cusps by their bends within a tenth of a radian of a half
// turn mended: 6 outlines vanished, a hole's path left out though the tool
// fits, and a path that came to 0.39 k of its hole.
TEST(KerfSound, GeneratedContoursOnceCutWrong) {
  for (int seed : {946678, 991129, 1003254, 1017557, 1095967, 1448813, 1555222, 1730001}) run_generated(seed, 1);
}

// Millimetre holes of that run with a deep notch whose neck closes within
// a thousandth of k, the check's own faults: the exact distances split the
// region at k (the notch's tip nearer to the other side than 2k, a point
// beyond the neck farther than k from the contour), but either the piece
// beyond is gone under a tool a thousandth larger and the neck open under
// one a thousandth smaller (1228412, 1629115, 1645352, 1688225, 1836286),
// or the independent offset at k, its rounds' chords inside their circles,
// kept open a neck two tips close by 2e-5 k and 4e-5 k (1523615, 1721182;
// 3415021, whose third notch splits the offset at k itself).  The later
// seeds are of a run of 2.1 million more.
TEST(KerfSound, GeneratedHolesSplitWithinAThousandthOfK) {
  for (int seed : {1228412, 1523615, 1629115, 1645352, 1688225, 1721182, 1836286, 2226046, 2275712, 2438662,
                   2970543, 3002726, 3415021, 3556968, 3682226, 3694700, 1937903, 2068205})
    run_generated(seed, 1);
}

// Contours of that run, all in inches, that the joining of the path's
// parts mended, where the texts' rounding is no longer small against the
// parts: a loop no longer than twice the join distance is a point, and a
// part running on past a crossing only as the rounding allows gives way to
// the part starting there.  Four holes had paths of elements that are none
// (a circle of radius 2.5e-7, a point), a hole's path ran on past the
// crossing of its corners' rounds, a hole's path rounded both sides of a
// neck, an outline's path was a point and two outlines vanished.  Five
// holes of a later run of 2.1 million: four paths of elements that are
// none, and a region unlike the exact offset's (3871382).  An outline
// with a slit narrower than k (683658) vanished: the round about one side
// of the slit's mouth crosses the other's only on the bridge from its
// circle to its end, set where the offset of an arc whose text ends 1e-6
// off the arc starts, and the crossing went unseen.
TEST(KerfSound, InchContoursWhosePartsJoinedWrong) {
  for (int seed : {683658, 811125, 1267474, 1271709, 1303924, 1449357, 1554621, 1569943, 1606452, 1661008, 2340637,
                   2987165, 3283796, 3871382, 3905442})
    run_generated(seed, 1);
}

// One seed's contour, cut as a hole and as an outline, its texts shown.
TEST(KerfSound, DISABLED_Show) {
  const char* f = std::getenv("VAD_KERF_FIRST");
  std::mt19937 rng(static_cast<unsigned>(f ? std::atoi(f) : 1));
  const double unit = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 25.4 : 1;
  const double k = std::uniform_real_distribution<double>(0.05, 3)(rng) / unit;
  const bool hole = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
  const exact::contour c = exact::generate(rng, k, unit);
  std::printf("%s %s k %.17g\n%s", c.name.c_str(), hole ? "hole" : "outline", k, entity_texts(c.es).c_str());
  const kerf_path kp = offset_closed_contour(hole ? c.es : reversed(c.es), k);
  std::printf("vanished %d left out %d\n%s", kp.vanished, kp.loops_left_out, entity_texts(kp.elements).c_str());
  std::printf("%s\n", check(c.es, hole, k).fault.c_str());
}
