// Drawings written as DXF text and converted into jobs as the conversion
// dialog converts them, for the checks of the written cut against the
// drawing.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"

namespace dxfjobs {

// A number as a DXF file of the tests writes it (numtext::general).
std::string g(double v);

// A LINE, its numbers with `digits` significant digits.
std::string dxf_line(double x1, double y1, double x2, double y2, int digits = 6);
std::string dxf_circle(double x, double y, double r);
// An ARC counter-clockwise from a1 to a2 degrees, its numbers with all
// their digits.
std::string dxf_arc(double x, double y, double r, double a1, double a2);
// An LWPOLYLINE through the points, of lines only.
std::string dxf_polyline(const std::vector<std::pair<double, double>>& points, bool closed);
// A closed LWPOLYLINE through the points, the edge from point i to the
// next one bulging by bulges[i] (the tangent of a quarter of its sweep,
// positive counter-clockwise), every number with all its digits.
std::string dxf_bulged_polyline(const std::vector<std::pair<double, double>>& points,
                                const std::vector<double>& bulges);
// The entities in a file of one ENTITIES section.
std::string dxf_file(const std::string& entities);

// The DXF text written to `name`.dxf and converted into a job of the unit
// table_im names (1 mm, 0 inch; one drawing unit a millimetre), every
// question answered yes; the job read back (empty when the conversion
// failed, which fails the test).  `message` gets the conversion's message,
// `result_counts` its open and no-area contour counts (open, no_area).
drawing dxf_job(const std::string& name, const std::string& dxf, int table_im, std::string* message = nullptr,
                std::pair<int, int>* open_no_area = nullptr);

}  // namespace dxfjobs
