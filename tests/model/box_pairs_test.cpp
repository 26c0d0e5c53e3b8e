// The search for overlapping boxes reports exactly the pairs a plain check
// of every two boxes finds, each once, whatever the boxes look like: the
// pieces of a dense curve with the long spokes of its inner corners, boxes
// taller than many bands, boxes that only touch or share an edge, equal
// boxes, and coordinates that are infinite or not a number; and with kinds
// given, exactly those pairs less the ones of two boxes of one kind other
// than 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "box_pairs.h"

namespace {

using plane::box;

std::set<std::pair<std::size_t, std::size_t>> every_pair(const std::vector<box>& boxes,
                                                        const std::vector<unsigned char>& kind) {
  std::set<std::pair<std::size_t, std::size_t>> out;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (plane::overlap(boxes[i], boxes[j]) && (kind.empty() || kind[i] == 0 || kind[j] == 0 || kind[i] != kind[j]))
        out.insert({i, j});
  return out;
}

// The pairs the search reports; a pair reported twice or out of order
// fails the test.
std::set<std::pair<std::size_t, std::size_t>> found_pairs(const std::vector<box>& boxes,
                                                         const std::vector<unsigned char>& kind, const std::string& what) {
  std::set<std::pair<std::size_t, std::size_t>> out;
  auto take = [&](std::size_t i, std::size_t j) {
    EXPECT_LT(i, j) << what;
    EXPECT_TRUE(out.insert({i, j}).second) << what << ": pair " << i << " " << j << " reported twice";
  };
  if (kind.empty()) plane::overlapping_pairs(boxes, take);
  else plane::overlapping_pairs(boxes, kind, take);
  return out;
}

box around(double x0, double y0, double x1, double y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The boxes of a circle drawn as n chords, with a spoke of length k from
// every corner where `spokes` says, as the kerf path makes them.
std::vector<box> circle_with_spokes(int n, double R, double k, double spokes, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<box> out;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * pi * i / n, b = 2 * pi * (i + 1) / n;
    out.push_back(around(R * std::cos(a), R * std::sin(a), R * std::cos(b), R * std::sin(b)));
    if (u(rng) < spokes)
      out.push_back(around(R * std::cos(b), R * std::sin(b), (R - k) * std::cos(b), (R - k) * std::sin(b)));
  }
  return out;
}

// Boxes of every size on a coarse grid of places, so that many share an
// edge, a corner or a left edge, some are equal and some are points.
std::vector<box> grid_boxes(int n, std::mt19937& rng) {
  std::uniform_int_distribution<int> at(0, 40), size(0, 6), tall(0, 30);
  std::vector<box> out;
  for (int i = 0; i < n; ++i) {
    const double x = at(rng), y = at(rng);
    const double h = i % 9 == 0 ? tall(rng) : size(rng);
    out.push_back({x, y, x + size(rng), y + h});
  }
  return out;
}

TEST(BoxPairs, SameAsEveryPairOnGeneratedBoxes) {
  std::mt19937 rng(2812);
  struct set {
    std::string name;
    std::vector<box> boxes;
  };
  std::vector<set> sets;
  sets.push_back({"no boxes", {}});
  sets.push_back({"one box", {{0, 0, 1, 1}}});
  for (int n : {5, 32, 33, 300, 2000})
    for (int round = 0; round < 3; ++round) sets.push_back({"grid " + std::to_string(n), grid_boxes(n, rng)});
  for (double spokes : {0.0, 0.3, 1.0})
    for (double k : {0.1, 3.0, 150.0})
      sets.push_back({"circle, spokes " + std::to_string(spokes) + " k " + std::to_string(k),
                      circle_with_spokes(1500, 100, k, spokes, rng)});
  {
    // Every box on one line across, and every box the same.
    std::vector<box> flat, same;
    for (int i = 0; i < 200; ++i) {
      flat.push_back({i * 0.5, 3, i * 0.5 + 1, 3});
      same.push_back({1, 2, 3, 4});
    }
    sets.push_back({"flat", flat});
    sets.push_back({"same", same});
  }
  {
    // Coordinates that are infinite or not a number among ordinary boxes.
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    std::vector<box> odd = grid_boxes(100, rng);
    odd.push_back({-inf, 3, inf, 4});
    odd.push_back({5, -inf, 6, inf});
    odd.push_back({-inf, -inf, inf, inf});
    odd.push_back({nan, 0, 50, 50});
    odd.push_back({0, 0, 50, nan});
    odd.push_back({10, 10, inf, 12});
    sets.push_back({"infinite and not a number", odd});
  }
  std::uniform_int_distribution<int> any_kind(0, 2);
  for (const set& s : sets) {
    std::vector<unsigned char> kinds, spokes;
    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
      kinds.push_back(static_cast<unsigned char>(any_kind(rng)));
      // The circles' spokes follow the chord they start from.
      spokes.push_back(i > 0 && s.boxes[i].x1 - s.boxes[i].x0 + s.boxes[i].y1 - s.boxes[i].y0 > 0.5 ? 1 : 0);
    }
    for (const auto& kind : {std::vector<unsigned char>(), kinds, spokes}) {
      const std::string what = s.name + (kind.empty() ? "" : kind == kinds ? ", kinds 0 to 2" : ", long boxes kind 1");
      const auto want = every_pair(s.boxes, kind);
      const auto got = found_pairs(s.boxes, kind, what);
      EXPECT_EQ(got, want) << what << ": " << got.size() << " pairs found, " << want.size() << " overlap";
    }
  }
}

}  // namespace
