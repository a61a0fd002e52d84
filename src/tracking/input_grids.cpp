/*
 * Reads a grid file and checks the spacings of grids, ending in a Stop when the reading or a check
 * fails.
 */
#include "tracking/input_grids.h"

#include <cmath>
#include <string>

#include "runtime/failure.h"

namespace moravel {

GridHeader read_whole_grid(File& file, Grid<double>& values) {
  GridHeader header;
  ReadResult read;
  try {
    read = UTL_READASCGRD(file, values, header);
  } catch (Stop& missing_key) {
    // That message names the key alone. A file that is not open has been reported already.
    if (file.is_open()) missing_key.error = "ERROR: " + file.name() + ": the header is incomplete";
    // Rethrows the caught object itself, which was caught by reference, so the message set above
    // goes with it.
    throw;
  }
  if (!read) throw Stop("ERROR: " + read.problem);
  return header;
}

void require_spacing(const File& file, std::string_view key, double spacing) {
  if (spacing > 0 && std::isfinite(spacing)) return;
  throw Stop("ERROR: " + file.name() + ": " + std::string(key) + " must be positive and finite");
}

void require_same_spacing(const GridGeometry& grid, std::string_view name, Vec2 first,
                          std::string_view first_name) {
  const auto compare = [&](const char* key, double spacing, double first_spacing, int nodes) {
    // Weighs the difference summed over the whole grid against a tenth of the first spacing. For a
    // first spacing of 100 and 101 nodes, a difference of 0.05 adds up to 5 and passes, while 0.2
    // adds up to 20, above the limit of 10, and stops.
    if (std::abs(spacing - first_spacing) * (nodes - 1.0) > 0.1 * first_spacing) {
      throw Stop("ERROR: " + std::string(name) + ": " + key + " differs from that of " +
                 std::string(first_name));
    }
  };
  compare("DX", grid.DX, first.x, grid.NCOL);
  compare("DY", grid.DY, first.y, grid.NROW);
}

}  // namespace moravel
