// The geometry core in one include.
#pragma once
#include "geom_bezier.h"
#include "geom_contour.h"
#include "geom_flatten.h"
#include "geom_intersect.h"
#include "geom_points.h"
#include "geom_reverse.h"
#include "geom_text.h"
#include "geom_trim.h"
