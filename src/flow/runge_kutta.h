// The classical fourth-order Runge-Kutta step, and its error control by step doubling.
// A `velocity` is anything that maps a Vec2 to a std::optional<Vec2>; when it gives nothing, so
// does the step, unless the error control finds that the step was just too long.
#pragma once

#include <cmath>
#include <optional>

#include "utility/vec2.h"

namespace moravel {

// One step of size H from POS, where the velocity is VEL.
template <class Velocity>
std::optional<Vec2> RK4_STEP(Velocity& velocity, Vec2 POS, Vec2 VEL, double H) {
  const std::optional<Vec2> k2 = velocity(POS + H / 2 * VEL);
  if (!k2) return std::nullopt;
  const std::optional<Vec2> k3 = velocity(POS + H / 2 * *k2);
  if (!k3) return std::nullopt;
  const std::optional<Vec2> k4 = velocity(POS + H * *k3);
  if (!k4) return std::nullopt;
  return POS + H / 6 * (VEL + *k4 + 2 * (*k2 + *k3));
}

// A step taken twice: in two halves, and whole.
struct Trial {
  double h = 0;
  Vec2 end{};    // after the two halves
  Vec2 error{};  // `end` less the end of the whole step
  Vec2 midpoint_velocity{};

  // Richardson's extrapolation, which gains an order.
  Vec2 improved_end() const { return end + (1.0 / 15) * error; }
};

template <class Velocity>
std::optional<Trial> try_step(Velocity& velocity, Vec2 POS, Vec2 VEL, double h) {
  const std::optional<Vec2> middle = RK4_STEP(velocity, POS, VEL, h / 2);
  if (!middle) return std::nullopt;
  const std::optional<Vec2> midpoint_velocity = velocity(*middle);
  if (!midpoint_velocity) return std::nullopt;
  const std::optional<Vec2> in_halves = RK4_STEP(velocity, *middle, *midpoint_velocity, h / 2);
  if (!in_halves) return std::nullopt;
  const std::optional<Vec2> whole = RK4_STEP(velocity, POS, VEL, h);
  if (!whole) return std::nullopt;
  return Trial{h, *in_halves, *in_halves - *whole, *midpoint_velocity};
}

class ErrorControl {
 public:
  // A SAFETY of size 1 or more would let a rejected step grow, and is used as 0.9.
  ErrorControl(Vec2 ERRSCALE, double ACCURACY, double SAFETY, Vec2 longest_move)
      : tolerance_(ACCURACY * Vec2{std::abs(ERRSCALE.x), std::abs(ERRSCALE.y)}),
        SAFETY_(std::abs(SAFETY) < 1 ? SAFETY : 0.9),
        longest_move_(longest_move) {}

  // The step to try instead, or nothing when the trial is accepted.
  std::optional<double> reject(const Trial& trial, Vec2 start) const {
    if (exceeds(trial.error, tolerance_)) return ideal_step(trial);
    if (exceeds(trial.end - start, longest_move_)) return trial.h / 2;
    return std::nullopt;
  }

  // Whether a trial that found no velocity at the point was merely too long, as when one stage
  // lands in a fast cell and throws the next off the grid. Twice the longest move, so that rounding
  // decides no stop at a real edge.
  bool overshoots(Vec2 point, Vec2 start) const {
    return is_finite(point) && exceeds(point - start, 2 * longest_move_);
  }

  // The step proposed after an accepted trial: at most four times as long.
  double HNEXT(const Trial& trial) const {
    const double longest = 4 * trial.h;
    if (!(errmax(trial) > 0)) return longest;
    const double ideal = ideal_step(trial);
    return std::abs(ideal) > std::abs(longest) ? longest : ideal;
  }

  // HNEXT is never shorter than SAFETY times the accepted step, which mostly spares the fifth root.
  bool next_step_vanishes(const Trial& trial, double EPS) const {
    return std::abs(SAFETY_ * trial.h) <= EPS && std::abs(HNEXT(trial)) <= EPS;
  }

 private:
  static bool exceeds(Vec2 v, Vec2 limit) {
    return std::abs(v.x) > limit.x || std::abs(v.y) > limit.y;
  }

  // The error in tolerances. fmax passes over the 0 / 0 of a tolerance that has underflowed.
  double errmax(const Trial& trial) const {
    return std::fmax(std::abs(trial.error.x) / tolerance_.x,
                     std::abs(trial.error.y) / tolerance_.y);
  }

  double ideal_step(const Trial& trial) const {
    return SAFETY_ * trial.h / std::pow(errmax(trial), 0.2);
  }

  Vec2 tolerance_;
  double SAFETY_;
  Vec2 longest_move_;
};

// The first trial that is accepted, starting from the step HTRY.
template <class Velocity>
std::optional<Trial> RK4_ADAPTIVE_STEP(Velocity& velocity, const ErrorControl& control, Vec2 POS,
                                       Vec2 VEL, double HTRY) {
  // A SAFETY next to 1 may hardly shorten the step. After so many trials it is halved at least,
  // which ends the loop at a step of 0 if not before.
  constexpr int patient_trials = 200;
  Vec2 failed_at;
  const auto watched_velocity = [&](Vec2 point) {
    const std::optional<Vec2> found = velocity(point);
    if (!found) failed_at = point;
    return found;
  };
  double h = HTRY;
  for (int trials = 1;; ++trials) {
    const std::optional<Trial> trial = try_step(watched_velocity, POS, VEL, h);
    if (!trial && !control.overshoots(failed_at, POS)) return std::nullopt;
    const std::optional<double> shorter = trial ? control.reject(*trial, POS) : h / 2;
    if (!shorter) return trial;
    h = trials < patient_trials || std::abs(*shorter) < std::abs(h / 2) ? *shorter : h / 2;
  }
}

}  // namespace moravel
