#include "flow/kriging.h"

#include <algorithm>

namespace moravel {
namespace {

using DriftValues = std::array<double, 4>;

template <class DriftAt>
PackedMatrix kriging_matrix(std::span<const Sample> data, DriftAt drift_at) {
  const std::size_t n = data.size();
  PackedMatrix A(n + DriftValues().size());
  for (std::size_t r = 0; r < n; ++r) {
    std::size_t c = r;
    for (; c < n; ++c) A(r, c) = C0 - distance(data[r].position, data[c].position);
    for (const double value : drift_at(data[r].position)) A(r, c++) = value;
  }
  return A;
}

// A well term that is constant over the samples repeats the drift's 1, and leaves a pivot that is
// all rounding. A column of zeros has a pivot of exactly 0, and so drops out.
void drop_constant_well_term(PackedMatrix& A, std::size_t samples) {
  const std::size_t column = A.NEQ() - 1;
  for (std::size_t r = 1; r < samples; ++r) {
    if (A(r, column) != A(0, column)) return;
  }
  for (std::size_t r = 0; r < samples; ++r) A(r, column) = 0;
}

}  // namespace

PackedMatrix KRIGE_MATRIX(std::span<const Sample> data, const Drift& drift) {
  return kriging_matrix(data, [&](Vec2 p) {
    return DriftValues{1, p.x / drift.scale.x, p.y / drift.scale.y, drift.wells.at_data(p)};
  });
}

std::vector<double> KRIGE_POINTS(std::span<const Sample> data, std::span<const Vec2> targets,
                                 const Drift& drift) {
  PackedMatrix A = KRIGE_MATRIX(data, drift);
  drop_constant_well_term(A, data.size());
  LDL_FACTOR(A);
  std::vector<double> EST;
  for (const Vec2 t : targets) {
    std::vector<double> B;
    B.reserve(A.NEQ());
    for (const Sample& sample : data) B.push_back(C0 - distance(t, sample.position));
    B.insert(B.end(), {1, t.x / drift.scale.x, t.y / drift.scale.y, drift.wells.at_target(t)});

    const std::vector<double> weights = LDL_SOLVE(A, B);
    double estimate = 0;
    for (std::size_t i = 0; i < data.size(); ++i) estimate += weights[i] * data[i].value;
    EST.push_back(estimate);
  }
  return EST;
}

// Values and drift are measured from the first node. The surface is the same, but map coordinates
// cost no digits, and a well term that is constant over the block has a pivot of exactly 0.
KrigedSurface::KrigedSurface(const NodeBlock& data, const WellTerm& wells, const Box& targets)
    : terms_(data),
      wells_(wells.localised(0.5 * (targets.low + targets.high),
                             0.5 * distance(targets.low, targets.high))) {
  const Sample& first = data.front();
  const double first_well_term = wells.at_data(first.position);
  PackedMatrix A = kriging_matrix(data, [&](Vec2 p) {
    const Vec2 offset = p - first.position;
    return DriftValues{1, offset.x, offset.y, wells.at_data(p) - first_well_term};
  });
  LDL_FACTOR(A);

  std::vector<double> B(A.NEQ());
  std::ranges::transform(data, B.begin(), [&](const Sample& s) { return s.value - first.value; });
  const std::vector<double> X = LDL_SOLVE(A, B);

  const std::size_t n = data.size();
  for (std::size_t i = 0; i < n; ++i) terms_[i].value = -X[i];
  slope_ = {X[n + 1], X[n + 2]};
  well_factor_ = X[n + 3];
}

double KrigedSurface::relative_head(Vec2 target) const {
  double head = dot(slope_, target - terms_.front().position);
  for (const Sample& term : terms_) head += term.value * distance(target, term.position);
  return head + well_factor_ * wells_.at_target(target);
}

}  // namespace moravel
