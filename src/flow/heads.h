// The heads around a cell, and the head at a point.
#pragma once

#include <optional>
#include <string_view>

#include "flow/control_block.h"
#include "flow/kriging.h"
#include "flow/period_arrays.h"

namespace moravel {

// The four by four nodes around a cell; empty when one is beyond the grid or holds no data.
std::optional<NodeBlock> NODE_STENCIL_16(const GridGeometry& grid, const PERIOD_ARRAYS& period,
                                         Cell cell);

// By the METHOD "KRIG", the estimate at the point from the nodes around the cell. By "NODE" or any
// other, and where those nodes are not all there, the head of the cell's own node; beyond the grid
// that is the no-data value.
double HEAD_AT_POINT(const CONTROL_BLOCK& control, const PERIOD_ARRAYS& period, Vec2 point,
                     Cell cell, std::string_view METHOD);

}  // namespace moravel
