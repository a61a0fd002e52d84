// The keyed grids without which a job would give wrong answers.
#pragma once

#include <string_view>

#include "flow/grid_geometry.h"
#include "runtime/file.h"
#include "utility/keyed_grid.h"

namespace moravel {

// Reads the grid in full, or stops with a message that names the file.
GridHeader read_whole_grid(File& file, Grid<double>& values);

// Stops unless the spacing that the file gave under `key` is positive and finite.
void require_spacing(const File& file, std::string_view key, double spacing);

// Stops unless the spacing of `grid`, which the file `name` gave, puts the last node within a tenth
// of a cell of where the spacing `first` puts it.
void require_same_spacing(const GridGeometry& grid, std::string_view name, Vec2 first,
                          std::string_view first_name);

}  // namespace moravel
