// One step of one particle: advection under error control, then dispersion.
#pragma once

#include <optional>

#include "flow/flow_field.h"
#include "flow/particle.h"
#include "flow/ranlux.h"
#include "flow/runge_kutta.h"
#include "flow/stop_status.h"

namespace moravel {

struct Step {
  STOP_STATUS status = STATUS_MOVING;
  double DT = 0;  // the step that was tried, after the cap
  Vec2 VEL{};     // at the step's midpoint; at its start, if the particle did not move
  std::optional<Trial> taken{};
};

class Stepper {
 public:
  Stepper(FlowField field, RANLUX_STATE& random);

  // Advances the particle by DT or less, and leaves it in the cell of the last evaluation.
  // It stays where it was when a velocity nearby is missing (STATUS_BOUNDARY) or vanishes
  // (STATUS_STAG_GRADIENT); a step that vanishes (STATUS_STAG_STEPSIZE) may be this or the next.
  Step MOVE(Particle& particle, double DT);

  // The step to try after the one that left the clock at t, cut at the end of the period T1 and at
  // the time limit T2. It costs a fifth root, so it is worked out only on demand.
  double next_time_step(const Step& step, double t, double T1, double T2) const;

 private:
  FlowField field_;
  RANLUX_STATE& random_;
  ErrorControl error_control_;
};

}  // namespace moravel
