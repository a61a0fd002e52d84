// Sorting, and the median.
#pragma once

#include <span>

#include "runtime/unit_table.h"

namespace moravel {

// Ascending, with NaNs last.
void UTL_SORT(std::span<double> X);

// Sorts X and returns its median, NaN when it is empty or holds one. "test.txt" in the current
// directory is replaced by a dump of X before and after.
double UTL_MEDIAN(UnitTable& units, std::span<double> X);

}  // namespace moravel
