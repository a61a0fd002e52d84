/*
 * Collects the sixteen nodes around a cell for kriging, and gives the head at a point either from
 * them or, failing that, from a single node.
 */
#include "flow/heads.h"

#include <array>

#include "runtime/blanks.h"

namespace moravel {

// One unusable node empties the whole result, so the cell must lie in columns 2 to NCOL - 2, and
// likewise for rows.
std::optional<NodeBlock> NODE_STENCIL_16(const GridGeometry& grid, const PERIOD_ARRAYS& period,
                                         Cell cell) {
  // The factorisation does not pivot, so this order shows in the last digits of an estimate.
  // clang-format off
  static constexpr std::array<Cell, 16> offsets{{
      { 0,  0}, { 1, 1}, { 1, 0}, {1, -1},
      {-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
      { 0,  1}, {-1, 2}, { 0, 2}, {1,  2},
      { 2,  2}, { 2, 1}, { 2, 0}, {2, -1}}};
  // clang-format on
  if (!period.HEAD.contains(cell)) return std::nullopt;
  NodeBlock block;
  for (std::size_t slot = 0; slot < block.size(); ++slot) {
    // The first offset is zero, so the cell's own node fills slot 0, which KrigedSurface takes as
    // its reference.
    const Cell node = cell + offsets[slot];
    if (!period.HEAD.contains(node) || period.is_nodata(period.HEAD[node])) return std::nullopt;
    block[slot] = {grid.position(node), period.HEAD[node]};
  }
  return block;
}

double HEAD_AT_POINT(const CONTROL_BLOCK& control, const PERIOD_ARRAYS& period, Vec2 point,
                     Cell cell, std::string_view METHOD) {
  if (trim_right(METHOD) == "KRIG") {
    if (const std::optional<NodeBlock> block = NODE_STENCIL_16(control, period, cell)) {
      const Drift drift{control.coordinate_scale(), WellTerm(period.wells, control.EPS)};
      return KRIGE_POINTS(*block, std::array{point}, drift).front();
    }
  }
  // No interpolation here: the point's place within the cell has no effect.
  return period.HEAD.contains(cell) ? period.HEAD[cell] : period.NODATA;
}

}  // namespace moravel
