// The term of the kriging drift that gives the heads their cone around a well.
#pragma once

#include <complex>
#include <span>
#include <vector>

#include "flow/features.h"

namespace moravel {

// max(EPS, sum of QW ln(distance) / sum of QW) over a period's wells.
// Where the rates cancel, as when the water is pumped and reinjected, the divisor is the sum of
// their sizes and there is no lower limit. With all rates 0 the term is 0.
class WellTerm {
 public:
  WellTerm(std::span<const WELL_RECORD> wells, double EPS);

  // The two differ next to a well: a data point right on one counts as 1e-7 away, and a target is
  // never nearer than EPS.
  double at_data(Vec2 point) const;
  double at_target(Vec2 point) const;

  // The same function, to rounding, for points within `radius` of `centre`. The distant wells are
  // gathered into one power series, so that only the near ones cost a logarithm each.
  WellTerm localised(Vec2 centre, double radius) const;

 private:
  struct Source {
    Vec2 position;
    double weight;
  };

  WellTerm(double EPS, double lowest) : EPS_(EPS), lowest_(lowest) {}

  template <class Limit>
  double value(Vec2 point, Limit limited) const;

  double EPS_;
  double lowest_;
  std::vector<Source> sources_;

  // In z = (point - centre_) / radius_, the highest power first.
  std::vector<std::complex<double>> series_;
  Vec2 centre_;
  double radius_ = 1;
};

}  // namespace moravel
