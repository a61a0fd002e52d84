#include "flow/line_sinks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace moravel {

// A unit direction, not a squared length: it cannot overflow, and along an axis it is exact.
Segment::Segment(Vec2 start, Vec2 end, int number_in_line)
    : start_(start),
      end_(end),
      length_(std::hypot(end.x - start.x, end.y - start.y)),
      direction_(length_ > 0 ? (end - start) / length_ : Vec2{}),
      number_(number_in_line) {}

double Segment::distance_to(Vec2 point) const {
  if (dot(point - start_, direction_) <= 0) return distance(point, start_);
  if (dot(point - end_, direction_) >= 0) return distance(point, end_);
  return std::abs(cross(point - start_, direction_));
}

Box Segment::bounds_near(double y, double reach) const {
  if (direction_.y == 0) return bounds();
  const auto point_at = [this](double level) {
    return Box::at(start_ +
                   std::clamp((level - start_.y) / direction_.y, 0.0, length_) * direction_);
  };
  return hull(point_at(y - reach), point_at(y + reach));
}

LINESINK_ARRAYS::LINESINK_ARRAYS(std::vector<LINESINK_RECORD> lines) : lines_(std::move(lines)) {
  std::vector<Box> boxes;
  for (const LINESINK_RECORD& line : lines_) {
    if (line.vertices.empty()) continue;
    for (int s = 1; s <= std::max(line.NSEG(), 1); ++s) {
      const Vec2 start = line.vertices[s - 1].position;
      const Vec2 end = line.vertices[std::min(s, line.NSEG())].position;
      if (!is_finite(end - start)) continue;
      boxes.push_back(segments_.emplace_back(start, end, s).bounds());
    }
  }
  tree_ = BoxTree(boxes);
}

LineDistance LINE_DISTANCE(const LINESINK_ARRAYS& sinks, Vec2 point, double limit) {
  LineDistance nearest{limit, 0};
  std::size_t nearest_index = 0;
  sinks.tree().visit_near(point, nearest.DIST, [&](std::size_t index) {
    const Segment& segment = sinks.segments()[index];
    const double d = segment.distance_to(point);
    if (d < nearest.DIST || (d == nearest.DIST && index < nearest_index)) {
      nearest = {d, segment.number_in_line()};
      nearest_index = index;
    }
  });
  return nearest;
}

// Each segment marks the nodes along it, row by row, so the work follows the length of the lines
// and not the size of the grid.
Grid<signed char> MARK_LINE_NODES(const LINESINK_ARRAYS& sinks, const GridGeometry& grid) {
  Grid<signed char> LINENODE(grid.NCOL, grid.NROW);
  if (!grid.has_spacing()) return LINENODE;
  const double reach = 4.0 * std::max(grid.DX, grid.DY);
  const Vec2 search = Vec2{reach, reach} + 0.5 * grid.spacing();  // with room for rounding

  for (const Segment& segment : sinks.segments()) {
    const CellRange around = cells_in(grid, segment.bounds().grown(search));
    for (int row = around.first.row; row <= around.last.row; ++row) {
      const Box part = segment.bounds_near(grid.position({1, row}).y, search.y);
      const CellRange beside = cells_in(grid, part.grown(search));
      for (int column = beside.first.column; column <= beside.last.column; ++column) {
        signed char& mark = LINENODE[{column, row}];
        if (mark == 0 && segment.distance_to(grid.position({column, row})) < reach) mark = -1;
      }
    }
  }
  return LINENODE;
}

int LINE_MAX_ID(const LINESINK_ARRAYS& sinks) {
  int LINEMAXID = -999;
  for (const LINESINK_RECORD& line : sinks.lines()) LINEMAXID = std::max(LINEMAXID, line.LINEID);
  return LINEMAXID;
}

std::map<int, LineRange> LINE_ID_RANGES(const LINESINK_ARRAYS& sinks) {
  std::map<int, LineRange> ranges;
  int number = 0;
  for (const LINESINK_RECORD& line : sinks.lines()) {
    ++number;
    if (line.LINEID < 1) continue;
    LineRange& range = ranges[line.LINEID];
    range = {std::min(range.LINEFIRST, number), number};
  }
  return ranges;
}

}  // namespace moravel
