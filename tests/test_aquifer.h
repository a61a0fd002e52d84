// One period in memory, for tests and benchmarks of the physics.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "flow/feature_setup.h"
#include "flow/flow_field.h"

namespace moravel {

// Each polyline becomes one line, with its vertices in the order given.
inline LINESINK_ARRAYS lines_through(const std::vector<std::vector<Vec2>>& polylines) {
  std::vector<LINESINK_RECORD> lines;
  for (const std::vector<Vec2>& polyline : polylines) {
    LINESINK_RECORD& line = lines.emplace_back();
    for (const Vec2 vertex : polyline) line.vertices.push_back({vertex});
  }
  return LINESINK_ARRAYS(std::move(lines));
}

inline WELL_RECORD well_at(Vec2 position, double rate = 1, const char* flag = "R") {
  return {.XW = position.x, .YW = position.y, .QW = rate, .WELLFLAG = flag};
}

// Tracked forward, the velocity is -40 times the gradient.
struct TestAquifer {
  // The factor of 40 is the conductivity over the porosity, 10 / 0.25, so a test that changes
  // either changes the speed too.
  explicit TestAquifer(const std::function<double(Vec2)>& head,
                       const GridGeometry& grid = {21, 21, 0, 0, 10, 10})
      : control{grid}, period{Grid<double>(grid.NCOL, grid.NROW), -9999} {
    control.NLAY = 1;
    control.IDIR = -1;
    control.POROSITY = 0.25;
    control.EPS = 1e-8;
    control.SAFETY = 0.9;
    control.ACCURACY = 1e-6;
    control.MAXSTEPFRAC = 0.5;
    control.STRONGTHR = 0.01;
    // Nodes count from 1, column first. The head function is sampled at the nodes only.
    for (int j = 1; j <= grid.NROW; ++j) {
      for (int i = 1; i <= grid.NCOL; ++i) period.HEAD[{i, j}] = head(grid.position({i, j}));
    }
  }

  void set_wells(std::vector<WELL_RECORD> wells) {
    period.wells = std::move(wells);
    // The marking works from the wells in the period, so it has to follow the assignment; a test
    // that sets period.wells itself must call it too.
    MARK_WELL_CELLS(control, period);
  }

  // Ask for the field after changing the members, as the tests do by making a new Stepper for each
  // move.
  FlowField field() { return {control, conductivity, period}; }

  CONTROL_BLOCK control;
  Conductivity conductivity{10};
  PERIOD_ARRAYS period;
};

}  // namespace moravel
