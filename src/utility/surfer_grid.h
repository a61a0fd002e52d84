// Surfer grid files, whose rows run from the bottom up: text ("DSAA") and binary ("DSBB").
// The binary kind holds little-endian 32-bit counts and doubles, which stored files rely on.
#pragma once

#include <string_view>

#include "runtime/file.h"
#include "utility/grid.h"
#include "utility/keyed_grid.h"
#include "utility/vec2.h"

namespace moravel {

// Reads a grid of Z's size, of either kind or else a keyed ASCII grid, as its beginning tells.
// A Surfer grid leaves NODATA at 0, and one of one column or row has spacing 0 there.
GridHeader UTL_READSRFGRD(File& file, Grid<double>& Z);

// The same for the kind that the caller names.
GridHeader UTL_READSRFGRD_TYPED(File& file, std::string_view kind, Grid<double>& Z);

// `extent` runs from the first node to the last.
void UTL_WRITESRFGRD(File& file, std::string_view kind, const Grid<double>& Z, const Box& extent);

}  // namespace moravel
