// Universal kriging of heads: a linear variogram, and a drift of 1, x, y and the well term.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "flow/ldl.h"
#include "flow/well_term.h"

namespace moravel {

struct Sample {
  Vec2 position;
  double value = 0;
};

struct Drift {
  Vec2 scale;  // x and y are divided by it
  WellTerm wells;
};

// The covariance of two points is C0 less their distance.
inline constexpr double C0 = 10000.0;

// One equation for each sample, then one for each of the four drift terms.
PackedMatrix KRIGE_MATRIX(std::span<const Sample> data, const Drift& drift);

// The estimate at each target, from the weights that the system gives the samples for it.
// A well term that is the same at all samples drops out.
std::vector<double> KRIGE_POINTS(std::span<const Sample> data, std::span<const Vec2> targets,
                                 const Drift& drift);

using NodeBlock = std::array<Sample, 16>;

// The estimates of KRIGE_POINTS in the dual form: the system is solved once, for the samples'
// values, and an estimate is then a dot product.
class KrigedSurface {
 public:
  // For targets in the given box.
  KrigedSurface(const NodeBlock& data, const WellTerm& wells, const Box& targets);

  // The estimate less a constant, which a gradient does not need.
  double relative_head(Vec2 target) const;

 private:
  NodeBlock terms_;  // each node with the factor of the distance to it
  Vec2 slope_;
  double well_factor_;
  WellTerm wells_;
};

}  // namespace moravel
