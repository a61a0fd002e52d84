// The trace of each stop: an end-point record and, for a lattice, a cell of the result grids.
#pragma once

#include <string_view>

#include "flow/control_block.h"
#include "flow/particle.h"
#include "flow/period_arrays.h"
#include "flow/stop_status.h"
#include "runtime/file.h"
#include "runtime/record.h"
#include "tracking/job_description.h"

namespace moravel {

// A CAPTURE_CODE is one of these, or the STOP_STATUS of any other stop.
using CAPTURE_CODE = int;
inline constexpr CAPTURE_CODE CAPTURE_NONE = 0;
inline constexpr CAPTURE_CODE CAPTURE_STRONG_SINK = -1;
inline constexpr CAPTURE_CODE CAPTURE_WELL_BASE = 10;  // plus the well's number

struct StopEvent {
  int ip;
  Vec2 start;
  Particle particle;
  STOP_STATUS status;
};

std::string_view status_text(STOP_STATUS status);

// A well stop gets the code of the nearest well flagged "R", also in a backward run, where another
// kind of well has captured the particle. A strong-sink stop gets its code within half a lattice
// spacing of a strong sink. Without such a well or sink the cell stays as it is.
void RECORD_CAPTURE(CAPTURE_CODE& cell, const StopEvent& stop, const PERIOD_ARRAYS& period,
                    double spacing);

// Only a well stop has a travel time.
void RECORD_TRAVEL_TIME(double& cell, const StopEvent& stop);

class EndPoints {
 public:
  // For a lattice, CAPGRID has the lattice's size; otherwise it is not used.
  EndPoints(File& file, const CONTROL_BLOCK& control, const Release& release,
            Grid<CAPTURE_CODE>& CAPGRID);

  void record(const StopEvent& stop, const PERIOD_ARRAYS& period);

 private:
  void write(const StopEvent& stop, int code);

  File& file_;
  const CONTROL_BLOCK& control_;
  const Release& release_;
  Grid<CAPTURE_CODE>& CAPGRID_;
  Grid<double> TTGRID_;  // -1 where no well captured the particle; no job writes it out
  Record ENDPOINT_RECORD_;
};

}  // namespace moravel
