// The velocity of the water in one period.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "flow/control_block.h"
#include "flow/kriging.h"
#include "flow/period_arrays.h"

namespace moravel {

// The velocity is conductivity times head gradient over porosity, reversed for forward tracking.
// In an ordinary cell the gradient is that of the bilinear heads; in a well zone it comes from
// differences of kriged heads.
class FlowField {
 public:
  // The arguments must outlive the field and stay as they are, but for INGRID, which it sets.
  FlowField(CONTROL_BLOCK& control, const Conductivity& conductivity, const PERIOD_ARRAYS& period);

  const CONTROL_BLOCK& control() const { return control_; }
  bool in_domain(Vec2 point) const { return domain_.contains(point); }

  // The cell of the last evaluation at a point in the domain.
  Cell last_cell() const { return patch_->cell; }

  // Empty outside the domain, in a cell without a conductivity or with a corner without a head, and
  // where it is not finite.
  friend std::optional<Vec2> VELOCITY_AT(FlowField& field, Vec2 point) {
    if (!field.find_patch(point)) return std::nullopt;
    return field.patch_->velocity(point);
  }

 private:
  // In an ordinary cell the x part of the velocity is linear in y, and the y part linear in x.
  // Measuring from the origin and not from the cell costs no more than the point's own rounding.
  // In a well zone a patch is the velocity at one point, and covers nothing.
  struct Patch {
    Cell cell{};
    Box covered = Box::empty();  // points that are known to lie in the cell and in the domain
    Vec2 intercept{};
    double shear = 0;

    Vec2 velocity(Vec2 p) const { return intercept + shear * Vec2{p.y, p.x}; }
  };

  // A step's evaluations go back and forth across a cell edge, so two patches are kept.
  bool find_patch(Vec2 point) {
    if (patch_->covered.contains(point)) [[likely]] {
      return true;
    }
    if (!in_domain(point)) return false;
    std::swap(patch_, previous_patch_);
    return patch_->covered.contains(point) || make_patch(point);
  }

  bool make_patch(Vec2 point);
  const std::optional<KrigedSurface>& surface_of(Cell cell);
  Vec2 well_zone_gradient(const KrigedSurface& surface, Cell cell, Vec2 point) const;

  CONTROL_BLOCK& control_;
  const Conductivity& conductivity_;
  const PERIOD_ARRAYS& period_;
  Box domain_;
  double shear_factor_;  // the shear for a unit conductivity and a unit twist of the heads
  Vec2 rounding_margin_;
  double probe_distance_;
  WellTerm well_term_;

  std::unique_ptr<Patch> patch_ = std::make_unique<Patch>();
  std::unique_ptr<Patch> previous_patch_ = std::make_unique<Patch>();
  std::unordered_map<std::size_t, std::optional<KrigedSurface>> surfaces_;  // made on first use
};

}  // namespace moravel
