// The nesting model: one item per part of the job, collected in a sheet.
#pragma once
#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

// One nesting item.  Status is "NEW", "SELECTED", "NESTED" or "CANCELED".
struct WWpart {
  double area = 0;
  unsigned int index = 0;
  std::string status;
  std::string outline;  // segment string of the nesting outline
  double cx = 0, cy = 0;
  double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
  double dx = 0, dy = 0;
  double angle = 0;
  ClipperLib::Path inv_path;
  ClipperLib::Path path;
};

// One candidate placement of the item being placed.
struct NFP {
  double x = 0, y = 0, angle = 0, fitx = 0, fity = 0, quality = 0;
};

// The nesting sheet.
struct WWdrw {
  double percent = 0;
  double nested_area = 0;
  double rect_area = 0;
  double fill = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  double sel_xmin = 0, sel_xmax = 0, sel_ymin = 0, sel_ymax = 0;
  std::string free_area;
  std::vector<NFP> candidates;
  bool done = false;
  ClipperLib::Path sheet_path;
  double W = 0, H = 0;
  double gap = 0;
  unsigned int current = 0;
  std::vector<WWpart> items;
};

extern WWpart wpart;
extern WWdrw wdrw, bestwdrw;
