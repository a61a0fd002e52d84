/*
 * Cuts line sinks into segments and answers two questions about them: how far a point is from the
 * nearest one, and which grid nodes lie close to one. The constructor groups consecutive segments
 * into stretches and builds a tree over their boxes, which LINE_DISTANCE searches. Marking nodes
 * goes through the lines directly and does not use the tree.
 */
#include "flow/line_sinks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace moravel {
namespace {

constexpr int segments_per_stretch = 8;

struct Segment {
  Vec2 start;
  Vec2 end;

  // One with a vertex that is not finite is nowhere.
  bool exists() const { return is_finite(end - start); }

  Box bounds() const { return hull(Box::at(start), Box::at(end)); }

  // The box around that part of the segment whose y lies within `reach` of the given one.
  Box bounds_near(double y, double reach) const {
    // The ends of the band are turned into fractions along the segment, clamped to its ends. From
    // (0, 0) to (10, 10), y = 5 with a reach of 2 gives the box from (3, 3) to (7, 7). A level
    // segment would divide by zero, so its whole box is returned.
    const Vec2 along = end - start;
    if (along.y == 0) return bounds();
    const auto point_at = [&](double level) {
      return Box::at(start + std::clamp((level - start.y) / along.y, 0.0, 1.0) * along);
    };
    return hull(point_at(y - reach), point_at(y + reach));
  }

  // To the nearest point, the ends included. The unit direction makes it exact along an axis.
  double distance_to(Vec2 point) const {
    const Vec2 along = end - start;
    // A segment of length 0 always returns here, before the division by its length.
    if (dot(point - start, along) <= 0) return distance(point, start);
    if (dot(point - end, along) >= 0) return distance(point, end);
    return std::abs(cross(point - start, along / std::hypot(along.x, along.y)));
  }
};

// A lone vertex counts as a segment of length 0.
int segment_count(const LINESINK_RECORD& line) {
  // NSEG is -1 without vertices and 0 for a lone one, hence both special cases.
  return line.vertices.empty() ? 0 : std::max(line.NSEG(), 1);
}

// Numbers count from 1. For a lone vertex the minimum picks index 0 again, so start and end
// coincide.
Segment segment_of(const LINESINK_RECORD& line, int number) {
  return {line.vertices[number - 1].position,
          line.vertices[std::min(number, line.NSEG())].position};
}

// Row by row, so that the work follows the length of the segment and not the size of its box.
void mark_nodes_near(const Segment& segment, const GridGeometry& grid,
                     Grid<signed char>& LINENODE) {
  const double reach = 4.0 * std::max(grid.DX, grid.DY);
  const Vec2 search = Vec2{reach, reach} + 0.5 * grid.spacing();  // with room for rounding
  const CellRange around = cells_in(grid, segment.bounds().grown(search));
  for (int row = around.first.row; row <= around.last.row; ++row) {
    // Only the part of the segment within reach of this row can mark its nodes, which keeps the
    // range of columns short on a slanting line.
    const Box part = segment.bounds_near(grid.position({1, row}).y, search.y);
    const CellRange beside = cells_in(grid, part.grown(search));
    for (int column = beside.first.column; column <= beside.last.column; ++column) {
      signed char& mark = LINENODE[{column, row}];
      if (mark == 0 && segment.distance_to(grid.position({column, row})) < reach) mark = -1;
    }
  }
}

}  // namespace

LINESINK_ARRAYS::LINESINK_ARRAYS(std::vector<LINESINK_RECORD> lines) : lines_(std::move(lines)) {
  std::vector<Box> boxes;
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    // Reset for each line, so no stretch spans two lines. Twenty sound segments give stretches of
    // 8, 8 and 4; one that does not exist closes the stretch, so that LINE_DISTANCE never meets
    // it.
    int room = 0;  // in the last stretch
    for (int s = 1; s <= segment_count(lines_[l]); ++s) {
      const Segment segment = segment_of(lines_[l], s);
      if (!segment.exists()) {
        room = 0;
      } else if (room > 0) {
        --room;
        stretches_.back().last_segment = s;
        boxes.back() = hull(boxes.back(), segment.bounds());
      } else {
        room = segments_per_stretch - 1;
        stretches_.push_back({l, s, s});
        // Boxes and stretches grow together, so the index that the tree hands back also finds the
        // stretch.
        boxes.push_back(segment.bounds());
      }
    }
  }
  tree_ = BoxTree(boxes);
}

LineDistance LINESINK_ARRAYS::LINE_DISTANCE(Vec2 point, double limit) const {
  LineDistance nearest{limit, 0};
  std::size_t nearest_stretch = 0;
  tree_.visit_near(point, nearest.DIST, [&](std::size_t n) {
    const Stretch& stretch = stretches_[n];
    for (int s = stretch.first_segment; s <= stretch.last_segment; ++s) {
      const double d = segment_of(lines_[stretch.line], s).distance_to(point);
      // Comparing stretch numbers on a tie makes the result independent of the order of the
      // visits. A segment exactly at the limit is not taken, as no stretch number is below 0.
      if (d < nearest.DIST || (d == nearest.DIST && n < nearest_stretch)) {
        nearest = {d, s};
        nearest_stretch = n;
      }
    }
  });
  return nearest;
}

Grid<signed char> MARK_LINE_NODES(const LINESINK_ARRAYS& sinks, const GridGeometry& grid) {
  Grid<signed char> LINENODE(grid.NCOL, grid.NROW);
  // Locating cells divides by the spacing, so without one the map stays unmarked.
  if (!grid.has_spacing()) return LINENODE;
  for (const LINESINK_RECORD& line : sinks.lines()) {
    for (int s = 1; s <= segment_count(line); ++s) {
      const Segment segment = segment_of(line, s);
      if (segment.exists()) mark_nodes_near(segment, grid, LINENODE);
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
