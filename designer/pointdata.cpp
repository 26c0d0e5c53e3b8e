/*
 * Storage for the designer's shared scratch snap-point record and its snap-point list.
 */
#include "pointdata.h"

pointdata lp;
std::vector<pointdata> all_pts;
