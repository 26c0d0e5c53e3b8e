// The size of the SVG pixel: lengths given in px, or in user units that no
// viewBox maps onto a size in real units, are read at SVG_PX_PER_INCH, the
// CSS pixel; a file sized in mm, cm, in, pt or pc through its viewBox is
// read at its own size whatever that number.
#pragma once
#include <string>

constexpr double SVG_PX_PER_INCH = 96;

// Whether the size read from the SVG file depends on how many px make an
// inch: some length of it is read in px.  The file is read at two sizes of
// the pixel and the shapes compared.  A file that cannot be read counts as
// depending on it.
bool svg_reads_px(const std::string& path);
