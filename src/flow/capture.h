// Whether a sink has taken a particle.
#pragma once

#include <span>
#include <vector>

#include "flow/box_tree.h"
#include "flow/control_block.h"
#include "flow/particle.h"
#include "flow/period_arrays.h"
#include "flow/stop_status.h"

namespace moravel {

// The sinks of one period, for the direction of a job.
class Sinks {
 public:
  // The arguments must outlive the object and stay as they are.
  Sinks(const CONTROL_BLOCK& control, const PERIOD_ARRAYS& period);

  // Gives the particle the cell that holds it, whose marks spare most steps all three tests.
  // A line sink wins over a well, a well over a strong sink, and any of them over `status`.
  STOP_STATUS CHECK_CAPTURE(Particle& particle, STOP_STATUS status) const {
    const Vec2 point = particle.position;
    const Cell cell = particle.cell = GRID_LOCATE(control_, point).cell;
    if (period_.STAGMAP.value_or_zero(cell) != 0 && at_strong_sink(point, cell)) {
      status = STATUS_INTERNAL_STAG;
    }
    // Beyond the grid there are no marks, but there may be wells.
    if ((!near_well_.contains(cell) || near_well_[cell]) && at_well(point)) status = STATUS_WELL;
    if (period_.LINENODE.value_or_zero(cell) != 0 && at_line_sink(point)) status = STATUS_LINESINK;
    return status;
  }

  // Whether a particle that stopped at a strong sink is also within reach of a well.
  bool WELL_AT_STAGNATION(Vec2 point, STOP_STATUS status) const;

 private:
  bool at_strong_sink(Vec2 point, Cell cell) const;
  bool at_well(Vec2 point) const;
  bool at_line_sink(Vec2 point) const;

  const CONTROL_BLOCK& control_;
  const PERIOD_ARRAYS& period_;
  double well_reach_;  // half the diagonal of a cell

  std::vector<Vec2> wells_;  // those that capture in this direction
  BoxTree well_tree_;
  Grid<bool> near_well_;  // the cells that one of them may reach into
};

// The rim counts as inside.
bool IN_CIRCLE(Vec2 point, Vec2 centre, double R);

// Halves the caller's R, and tells whether a line sink is nearer than that.
bool NEAR_LINE(const LINESINK_ARRAYS& sinks, Vec2 point, double& R);

// The rim counts as outside.
bool IN_POND(std::span<const POND_RECORD> ponds, Vec2 point);

}  // namespace moravel
