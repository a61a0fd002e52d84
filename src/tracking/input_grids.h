// The keyed grids without which a job would give wrong answers.
#pragma once

#include <string_view>

#include "runtime/file.h"
#include "utility/keyed_grid.h"

namespace moravel {

// Reads the grid in full, or stops with a message that names the file.
GridHeader read_whole_grid(File& file, Grid<double>& values);

// Stops unless the spacing that the file gave under `key` is positive and finite.
void require_spacing(const File& file, std::string_view key, double spacing);

}  // namespace moravel
