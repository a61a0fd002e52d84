#include "flow/stepper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "flow/dispersion.h"
#include "runtime/failure.h"

namespace moravel {
namespace {

ErrorControl error_control_for(const CONTROL_BLOCK& control) {
  return {control.coordinate_scale(), control.ACCURACY, control.SAFETY, control.spacing()};
}

// A step that would cover more than a cell is cut to MAXSTEPFRAC of one.
double capped(const CONTROL_BLOCK& control, double DT, double speed) {
  const double side = std::min(control.DX, control.DY);
  return speed * DT > side ? control.MAXSTEPFRAC * side / speed : DT;
}

}  // namespace

Stepper::Stepper(FlowField field, RANLUX_STATE& random)
    : field_(std::move(field)),
      random_(random),
      error_control_(error_control_for(field_.control())) {}

// Flattened, so that the stages of a trial pass their points in registers.
[[gnu::flatten]] Step Stepper::MOVE(Particle& particle, double DT) {
  const CONTROL_BLOCK& control = field_.control();
  if (control.NLAY > 1) throw Stop("RK4 not coded for multi-layer (MOVE)");
  const auto velocity = [this](Vec2 point) { return VELOCITY_AT(field_, point); };
  const Vec2 start = particle.position;

  const std::optional<Vec2> VEL = velocity(start);
  if (VEL || field_.in_domain(start)) particle.cell = field_.last_cell();
  if (!VEL) return {STATUS_BOUNDARY, DT};

  DT = capped(control, DT, length(*VEL));
  if (std::abs(DT) <= control.EPS) return {STATUS_STAG_STEPSIZE, DT, *VEL};
  if (std::abs(VEL->x) <= control.EPS && std::abs(VEL->y) <= control.EPS) {
    return {STATUS_STAG_GRADIENT, DT, *VEL};
  }

  const std::optional<Trial> trial = RK4_ADAPTIVE_STEP(velocity, error_control_, start, *VEL, DT);
  particle.cell = field_.last_cell();
  if (!trial) return {STATUS_BOUNDARY, DT};
  particle.t += trial->h;
  particle.position = trial->improved_end();

  // Should this carry the particle out of the flow field, its next step finds that out.
  if (control.AL != 0 || control.AT != 0) {
    const Vec2 ADV = particle.position - start;
    particle.position = particle.position + DISPERSE_STEP(control, random_, ADV);
  }

  const bool stalls = error_control_.next_step_vanishes(*trial, control.EPS);
  return {stalls ? STATUS_STAG_STEPSIZE : STATUS_MOVING, DT, trial->midpoint_velocity, trial};
}

double Stepper::next_time_step(const Step& step, double t, double T1, double T2) const {
  if (step.status != STATUS_MOVING || !step.taken) return step.DT;
  double h = error_control_.HNEXT(*step.taken);
  if (!(T1 > t + h)) h = T1 - t;
  return T2 > t + h ? h : T2 - t;
}

}  // namespace moravel
