/*
 * Tests by distance whether wells, strong sinks and line sinks hold a point. The constructor
 * prepares one period: it puts the capturing wells into a box tree and marks the cells they may
 * reach, and CHECK_CAPTURE uses those marks to avoid most searches. The strong-sink test relies on
 * its caller having found a mark in the cell.
 */
#include "flow/capture.h"

#include <algorithm>

namespace moravel {

Sinks::Sinks(const CONTROL_BLOCK& control, const PERIOD_ARRAYS& period)
    : control_(control), period_(period), well_reach_(0.5 * length(control.spacing())) {
  std::vector<Box> boxes;
  for (const WELL_RECORD& well : period.wells) {
    if (well.is_flagged_R() != (control.IDIR <= 0)) continue;
    wells_.push_back(well.position());
    boxes.push_back(Box::at(well.position()));
  }
  // The grid of marks then stays empty, so CHECK_CAPTURE does call at_well, which finds nothing in
  // the empty tree.
  if (wells_.empty()) return;

  well_tree_ = BoxTree(boxes);
  near_well_ = Grid<bool>(control.NCOL, control.NROW);
  for (const Box& box : boxes) {
    const auto [first, last] = cells_in(control, box.grown(1.01 * well_reach_));  // for rounding
    for (int row = first.row; row <= last.row; ++row) {
      for (int column = first.column; column <= last.column; ++column) {
        near_well_[{column, row}] = true;
      }
    }
  }
}

bool Sinks::WELL_AT_STAGNATION(Vec2 point, STOP_STATUS status) const {
  return status == STATUS_INTERNAL_STAG && at_well(point);
}

// Within 0.3 of a spacing of the sink that the cell carries, unless a well explains that sink.
bool Sinks::at_strong_sink(Vec2 point, Cell cell) const {
  if (period_.in_well_zone(cell)) return false;
  // STAGMAP counts sinks from 1, so a cell with 0 would index before the array.
  const StrongSink& sink = period_.strong_sinks[period_.STAGMAP[cell] - 1];
  const auto corner = [&](double offset) {
    return control_.origin() + Vec2{(sink.STAGCOL - 1 + offset) * control_.DX,
                                    (sink.STAGROW - 1 + offset) * control_.DY};
  };
  // With an origin of 0, a spacing of 10 and STAGCOL 5, the box runs from x = 37 to 43.
  return Box{corner(-0.3), corner(0.3)}.contains(point);
}

bool Sinks::at_well(Vec2 point) const {
  bool captured = false;
  // The tree compares boxes and may offer wells just out of reach, so the exact distance decides.
  well_tree_.visit_near(point, well_reach_, [&](std::size_t w) {
    captured = captured || IN_CIRCLE(point, wells_[w], well_reach_);
  });
  return captured;
}

bool Sinks::at_line_sink(Vec2 point) const {
  // A copy that may change, because NEAR_LINE halves it: spacings of 10 and 20 give a reach of 10.
  double larger_spacing = std::max(control_.DX, control_.DY);
  return NEAR_LINE(period_.line_sinks, point, larger_spacing);
}

bool IN_CIRCLE(Vec2 point, Vec2 centre, double R) { return R >= distance(point, centre); }

bool NEAR_LINE(const LINESINK_ARRAYS& sinks, Vec2 point, double& R) {
  R *= 0.5;
  // The halved R also bounds the search. A line at exactly that distance does not count.
  return sinks.LINE_DISTANCE(point, R).DIST < R;
}

bool IN_POND(std::span<const POND_RECORD> ponds, Vec2 point) {
  return std::ranges::any_of(ponds, [point](const POND_RECORD& pond) {
    return distance(point, {pond.PONDX, pond.PONDY}) < pond.PONDR;
  });
}

}  // namespace moravel
