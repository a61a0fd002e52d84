// Why a particle is not moving.
#pragma once

namespace moravel {

enum class STOP_STATUS : int {
  STATUS_NO_PARTICLE = -1,  // an empty lattice node
  STATUS_MOVING = 0,
  STATUS_BOUNDARY = 1,
  STATUS_WELL = 2,
  STATUS_LINESINK = 3,
  STATUS_PERIOD_END = 4,  // of the last period
  STATUS_STAG_GRADIENT = 5,
  STATUS_STAG_STEPSIZE = 6,
  STATUS_POND = 7,  // no job reads ponds
  STATUS_MAXTIME = 8,
  STATUS_MAXSTEPS = 9,  // in one period
  STATUS_INTERNAL_STAG = 10,
};

using enum STOP_STATUS;

// After these stops the particle waits for the next period; all others are final.
constexpr bool resumes(STOP_STATUS status) {
  return status == STATUS_PERIOD_END || status == STATUS_STAG_GRADIENT ||
         status == STATUS_INTERNAL_STAG;
}

}  // namespace moravel
