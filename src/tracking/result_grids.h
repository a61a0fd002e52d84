// The results of a lattice as keyed ASCII grids in the current directory.
#pragma once

#include "runtime/unit_table.h"
#include "utility/grid.h"
#include "utility/vec2.h"

namespace moravel {

// "capture.asc"; `origin` is the lower-left node.
void WRITE_CAPTURE_ASC(UnitTable& units, const Grid<int>& CAPGRID, Vec2 origin, double spacing);

// "traveltime.asc", which no job writes.
void WRITE_TRAVELTIME_ASC(UnitTable& units, const Grid<double>& TTGRID, Vec2 origin,
                          double spacing);

}  // namespace moravel
