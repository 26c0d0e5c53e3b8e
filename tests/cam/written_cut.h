// A written program read back as a machine reads its text: the unit (G20,
// G21), and for every contour (after its "(PART: p POLY: q)" comment row)
// the pierce point (where the torch comes on, M03) and the points of every
// move made with the torch on (G01, and G02/G03 about their absolute I J
// centres), in millimetres.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace writtencut {

using Pt = std::pair<double, double>;

struct Block {
  int part = -1, poly = -1;
  std::vector<Pt> pierces;   // where the torch came on
  std::vector<Pt> torch_on;  // every point moved through with the torch on
  std::vector<Pt> path;      // those of the kerf path itself: no lead-in, no lead-out
  Pt path_start{0, 0}, path_end{0, 0};
};

struct Program {
  double mm = 0;  // a written unit in millimetres (0: no G20 or G21 before the first move)
  std::vector<Block> blocks;
  std::vector<std::string> problems;  // rows that do not read
};

// The program `nc` (lines "N.... text"), its moves at most step_mm apart.
Program read(const std::string& nc, double step_mm);

// The least distance from p to the block's kerf path, its points joined in
// order and the last back to the first (millimetres; HUGE_VAL without a
// path).
double distance_to_path(const Block& b, const Pt& p);
// Whether p lies inside the loop of the block's kerf path (even-odd rule).
bool inside_path(const Block& b, const Pt& p);

}  // namespace writtencut
