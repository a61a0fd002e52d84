#include "flow/well_term.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace moravel {
namespace {

// Eight radii away, the first power left out of the series adds 8^-17 / 17 = 3e-17 to a logarithm.
constexpr double distant_radii = 8;
constexpr int highest_power = 16;

std::complex<double> as_complex(Vec2 v) { return {v.x, v.y}; }

}  // namespace

WellTerm::WellTerm(std::span<const WELL_RECORD> wells, double EPS) : WellTerm(EPS, EPS) {
  double sum = 0;
  double sum_of_sizes = 0;
  for (const WELL_RECORD& well : wells) {
    sum += well.QW;
    sum_of_sizes += std::abs(well.QW);
  }
  // Decimal rates that cancel leave a remainder of a few roundings.
  const bool balanced = !wells.empty() && std::abs(sum) <= 1e-12 * sum_of_sizes;
  if (balanced) lowest_ = -std::numeric_limits<double>::infinity();
  for (const WELL_RECORD& well : wells) {
    if (well.QW == 0) continue;
    sources_.push_back({well.position(), well.QW / (balanced ? sum_of_sizes : sum)});
  }
}

template <class Limit>
double WellTerm::value(Vec2 point, Limit limited) const {
  const std::complex<double> z = as_complex((point - centre_) / radius_);
  std::complex<double> distant = 0;
  for (const std::complex<double>& coefficient : series_) distant = distant * z + coefficient;

  double sum = distant.real();
  for (const Source& source : sources_) {
    sum += source.weight * std::log(limited(distance(point, source.position)));
  }
  return std::max(sum, lowest_);
}

double WellTerm::at_data(Vec2 point) const {
  return value(point, [](double r) { return r == 0 ? 1.0e-7 : r; });
}

double WellTerm::at_target(Vec2 point) const {
  return value(point, [this](double r) { return std::max(r, EPS_); });
}

// For a well at s, seen from the centre in radii: ln|z - s| = ln|s| - Re sum of (z / s)^k / k.
WellTerm WellTerm::localised(Vec2 centre, double radius) const {
  WellTerm local(EPS_, lowest_);
  local.centre_ = centre;
  local.radius_ = radius;
  for (const Source& source : sources_) {
    const double away = distance(source.position, centre);
    if (!(away > distant_radii * radius && away - radius > EPS_)) {
      local.sources_.push_back(source);
      continue;
    }
    local.series_.resize(highest_power + 1);
    local.series_[highest_power] += source.weight * std::log(away);
    const std::complex<double> ratio = radius / as_complex(source.position - centre);
    std::complex<double> power = source.weight;
    for (int k = 1; k <= highest_power; ++k) {
      power *= ratio;
      local.series_[highest_power - k] -= power / static_cast<double>(k);
    }
  }
  return local;
}

}  // namespace moravel
