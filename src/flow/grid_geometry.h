// Where the nodes of the flow grid lie, and which cell holds a point.
#pragma once

#include <algorithm>
#include <cmath>

#include "utility/grid.h"
#include "utility/vec2.h"

namespace moravel {

struct GridGeometry {
  int NCOL = 0;
  int NROW = 0;
  double XORIG = 0;  // of node (1, 1)
  double YORIG = 0;
  double DX = 0;
  double DY = 0;

  Vec2 origin() const { return {XORIG, YORIG}; }
  Vec2 spacing() const { return {DX, DY}; }
  bool has_spacing() const { return DX > 0 && DY > 0 && is_finite(spacing()); }

  Vec2 position(Cell node) const {
    return {XORIG + (node.column - 1.0) * DX, YORIG + (node.row - 1.0) * DY};
  }

  double XMAX() const { return position({NCOL, NROW}).x; }
  double YMAX() const { return position({NCOL, NROW}).y; }

  // XMAX and YMAX as the measures of step errors and of the kriging drift. They are coordinates,
  // not lengths, and stored results depend on that; only for a coordinate of 0, give or take
  // rounding, does the grid's size stand in.
  Vec2 coordinate_scale() const {
    const auto scale = [](double coordinate, double size) {
      return std::abs(coordinate) <= 1e-9 * size ? size : coordinate;
    };
    return {scale(XMAX(), (NCOL - 1.0) * DX), scale(YMAX(), (NROW - 1.0) * DY)};
  }
};

// A point on a node line belongs to the cell to its right, or above it. The indices are truncated
// toward zero and saturate.
inline Cell CELL_OF_POINT(Vec2 point, Vec2 first_node, Vec2 spacing) {
  return {truncated((point.x - first_node.x) / spacing.x + 1.0),
          truncated((point.y - first_node.y) / spacing.y + 1.0)};
}

struct Location {
  Cell cell;
  double FX;  // the fractions of the cell's sides
  double FY;
};

inline Location GRID_LOCATE(const GridGeometry& grid, Vec2 point) {
  const Cell cell = CELL_OF_POINT(point, grid.origin(), grid.spacing());
  return {cell, ((point.x - grid.XORIG) - (cell.column - 1.0) * grid.DX) / grid.DX,
          ((point.y - grid.YORIG) - (cell.row - 1.0) * grid.DY) / grid.DY};
}

// The first and the last of the grid's cells that hold a point of a box.
struct CellRange {
  Cell first;
  Cell last;
};

inline CellRange cells_in(const GridGeometry& grid, const Box& box) {
  const Cell low = GRID_LOCATE(grid, box.low).cell;
  const Cell high = GRID_LOCATE(grid, box.high).cell;
  return {{std::max(low.column, 1), std::max(low.row, 1)},
          {std::min(high.column, grid.NCOL), std::min(high.row, grid.NROW)}};
}

// The points of the flow field: all that lie more than half a cell inside the outer nodes. There
// are none without a spacing.
inline Box flow_domain(const GridGeometry& grid) {
  if (!grid.has_spacing()) return Box::empty();
  const Box bounds = Box{grid.origin(), {grid.XMAX(), grid.YMAX()}}.grown(-0.5 * grid.spacing());
  return {{std::nextafter(bounds.low.x, HUGE_VAL), std::nextafter(bounds.low.y, HUGE_VAL)},
          {std::nextafter(bounds.high.x, -HUGE_VAL), std::nextafter(bounds.high.y, -HUGE_VAL)}};
}

inline bool OUTSIDE_GRID(const GridGeometry& grid, Vec2 point) {
  return !flow_domain(grid).contains(point);
}

}  // namespace moravel
