// The KEYED_ASCII_GRID file: seven keyed header lines, then the rows from the top down.
#pragma once

#include "runtime/file.h"
#include "utility/grid.h"

namespace moravel {

// What a reader passes on from a header. A grid's position is never taken from its file.
struct GridHeader {
  double DX = 0;
  double DY = 0;
  double NODATA = 0;
};

// Fails, with nothing changed, when the file's size is not that of Z; and at a row that cannot be
// read, with the header and the rows above it stored. A header line without its key stops.
ReadResult UTL_READASCGRD(File& file, Grid<double>& Z, GridHeader& header);

}  // namespace moravel
