// Writing a slice of a host's array as a keyed ASCII grid.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/unit_table.h"
#include "utility/vec2.h"

namespace moravel {

// The slice (ASC_SLICE, :, :) of an array of ASC_N1 by ASC_NROWS by ASC_NCOLS, first index fastest.
struct GridSlice {
  const double* ASC_ARRAY;
  int ASC_N1;
  int ASC_NROWS;
  int ASC_NCOLS;
  int ASC_SLICE;
  Vec2 lower_left;  // the centre of that cell
  Vec2 spacing;
  double ASC_NODATA;
};

// The work of UTL_writeASCIIASC. Returns the message for the host when nothing was written.
std::optional<std::string> write_grid_slice(UnitTable& units, const GridSlice& slice,
                                            std::string_view ASC_FNAME);

// A layout of NREP equal fields, such as "(100E20.8)", in a field of 20 characters.
// EDIT is one of A, I, E, F and G, in either case.
std::string UTL_BLDFMT(char EDIT, int NREP, int NWIDTH, int NDEC);

}  // namespace moravel
