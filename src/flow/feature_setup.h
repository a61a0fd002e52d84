// Preparing a period: its strong sinks, wells and line sinks, and the nodes that they claim.
#pragma once

#include <string_view>

#include "flow/control_block.h"
#include "flow/period_arrays.h"
#include "runtime/unit_table.h"

namespace moravel {

// Completes a period whose heads have been read. A missing file means no wells, or no line sinks;
// a bad one stops. VERBOSE adds a summary, and warnings of missing files, on standard output.
void SETUP_FEATURES(UnitTable& units, const CONTROL_BLOCK& control, PERIOD_ARRAYS& period,
                    std::string_view WELLFILE, std::string_view LINEFILE, bool VERBOSE);

// Lets each well flagged "R" claim the free ones of the nine nodes around its cell.
void MARK_WELL_CELLS(const GridGeometry& grid, PERIOD_ARRAYS& period);

}  // namespace moravel
