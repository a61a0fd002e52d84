// The run-control record.
#pragma once

#include "flow/grid_geometry.h"

namespace moravel {

// It lives as long as the library, and no job resets it: a job that reads no grid goes by the
// spacing and the no-data value of the last one that did.
struct CONTROL_BLOCK : GridGeometry {
  int NPER = 0;  // stress periods
  int NLAY = 0;  // layers: 1 in every job
  double NODATA = 0;

  int IDIR = 0;  // -1 tracks with the flow, 1 against it
  double POROSITY = 0;

  double AL = 0;       // longitudinal dispersivity, a length
  double AT = 0;       // transverse dispersivity
  int DISPSCHEME = 0;  // 0: per component; otherwise aligned with the flow

  double EPS = 0;          // a speed, time step or distance this small counts as none
  double SAFETY = 0;       // shortens the step that the error estimate allows
  double ACCURACY = 0;     // the error of one step, relative to coordinate_scale()
  double REDUCE = 0;       // shortens the base step near wells and strong sinks
  double MAXSTEPFRAC = 0;  // the part of a cell that a step covers when it has to be capped
  double STRONGTHR = 0;    // how far a strong sink lies below its neighbours

  int INGRID = 0;  // 1 from the first evaluation inside the flow field on
};

}  // namespace moravel
