// DXF export: the contours of a job or of one part as an ENTITIES section of
// LINE, ARC and CIRCLE records, in job units, the elements as they are in the
// contours (not the kerf-offset path).
//
// One item a line; numbers in the general form of six significant digits
// (12.5, 0.1, 1234.57, 1e-05).  Every record lies on the layer "default".
// Arcs are written counter-clockwise, as DXF reads them: a "-" arc with its
// two angles swapped, so that it covers the same points.  Each record gets a
// handle of its own, counting up in hexadecimal from 21, and the file ends
// with the end-of-file record, so that other DXF readers take every record.
// An entity of no known type, or with a number that is not finite, writes
// nothing.
//
// The file is written whole or not at all; each writer returns false when it
// could not be written.
#pragma once
#include <string>

#include "drawing.h"
#include "part.h"

// Every entity of every polyline of every part of d.
bool tavro2dxf(drawing& d, std::string path);
// Every entity of every polyline of one part (false for no part).
bool one_part2dxf_sheetcam(part* p, std::string path);
// One part in a shorter form: records of the geometry groups only.
bool one_part2dxf(part* p, std::string path);
