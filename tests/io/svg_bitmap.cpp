/*
 * Builds an uncompressed 24-bit BMP in memory from rows of characters and writes it in one go; two
 * helpers draw such rows: a square with an optional centred square hole, and a disc with an
 * optional round hole.
 */
#include "svg_bitmap.h"

#include <cstdint>
#include <fstream>

namespace svgtest {

namespace {
// Low byte first, as BMP stores every number.
void put16(std::string& b, uint16_t v) {
  b += char(v & 0xff);
  b += char(v >> 8);
}
void put32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xff);
}
}  // namespace

bool write_bmp(const std::string& path, const std::vector<std::string>& rows, int ppm_x, int ppm_y) {
  if (rows.empty()) return false;
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  // Rows are padded to whole four-byte groups: w = 5 needs 15 bytes, stored as 16.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string b;
  b += "BM";
  // 54 header bytes: the 14-byte file header and the 40-byte info header.
  put32(b, 54 + stride * h);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, w);
  put32(b, h);
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);
  put32(b, stride * h);
  put32(b, static_cast<uint32_t>(ppm_x));
  put32(b, static_cast<uint32_t>(ppm_y));
  put32(b, 0);
  put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {  // bottom row first
    std::string line;
    for (int x = 0; x < w; ++x) {
      char c = rows[y][x] == '#' ? char(0) : char(255);
      line += c;
      line += c;
      line += c;
    }
    line.resize(stride, char(0));
    b += line;
  }
  std::ofstream out(path, std::ios::binary);
  out << b;
  return bool(out);
}

std::vector<std::string> square_with_hole(int w, int h, int x0, int y0, int s, int hole) {
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (int y = y0; y < y0 + s; ++y)
    for (int x = x0; x < x0 + s; ++x) rows[y][x] = '#';
  if (hole > 0) {
    // s = 30 and hole = 10 start the hole 10 pixels in, leaving 10 on each side.
    int hx = x0 + (s - hole) / 2, hy = y0 + (s - hole) / 2;
    for (int y = hy; y < hy + hole; ++y)
      for (int x = hx; x < hx + hole; ++x) rows[y][x] = '.';
  }
  return rows;
}

std::vector<std::string> disc(int size, int diameter, int hole) {
  std::vector<std::string> rows(size, std::string(size, '.'));
  const double c = size / 2.0, r = diameter / 2.0, h = hole / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d2 = (x + 0.5 - c) * (x + 0.5 - c) + (y + 0.5 - c) * (y + 0.5 - c);
      // Tests each pixel's centre: black inside the disc, white strictly inside the hole.
      if (d2 <= r * r && !(d2 < h * h)) rows[y][x] = '#';
    }
  return rows;
}

}  // namespace svgtest
