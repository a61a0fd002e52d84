#include "flow/flow_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/heads.h"

namespace moravel {
namespace {

// Farther than this from the node lines, no rounding can put a point into another cell.
Vec2 rounding_margin(const GridGeometry& grid) {
  return 16 * std::numeric_limits<double>::epsilon() *
         Vec2{std::abs(grid.XORIG) + std::abs(grid.XMAX()),
              std::abs(grid.YORIG) + std::abs(grid.YMAX())};
}

}  // namespace

FlowField::FlowField(CONTROL_BLOCK& control, const Conductivity& conductivity,
                     const PERIOD_ARRAYS& period)
    : control_(control),
      conductivity_(conductivity),
      period_(period),
      domain_(flow_domain(control)),
      shear_factor_(1 / (control.DX * control.DY * control.POROSITY)),
      rounding_margin_(rounding_margin(control)),
      probe_distance_(0.1 * std::min(control.DX, control.DY)),
      well_term_(period.wells, control.EPS) {}

bool FlowField::make_patch(Vec2 point) {
  control_.INGRID = 1;
  const Cell cell = GRID_LOCATE(control_, point).cell;
  Patch& patch = *patch_ = {cell};
  // Only a spacing that is lost in the rounding of the coordinates can fail this.
  if (cell.column >= control_.NCOL || cell.row >= control_.NROW) return false;

  const double h00 = period_.HEAD[cell];
  const double h10 = period_.HEAD[cell + Cell{1, 0}];
  const double h01 = period_.HEAD[cell + Cell{0, 1}];
  const double h11 = period_.HEAD[cell + Cell{1, 1}];
  for (const double head : {h00, h10, h01, h11}) {
    if (period_.is_nodata(head)) return false;
  }
  const double conductivity = conductivity_.at(cell);
  if (conductivity_.is_missing(conductivity)) return false;
  const double k = control_.IDIR == -1 ? -conductivity : conductivity;

  if (period_.in_well_zone(cell)) {
    if (const std::optional<KrigedSurface>& surface = surface_of(cell)) {
      patch.intercept = k * well_zone_gradient(*surface, cell, point) / control_.POROSITY;
      return is_finite(patch.intercept);
    }
  }

  // True divisions: in uniform flow with round numbers, a step is often exactly a cell long, and
  // the last bit of the speed then decides whether it is capped.
  const Vec2 gradient{(h10 - h00) / control_.DX, (h01 - h00) / control_.DY};
  const Vec2 at_node = k * gradient / control_.POROSITY;
  const Vec2 node = control_.position(cell);
  patch.shear = k * shear_factor_ * ((h11 - h01) - (h10 - h00));
  patch.intercept = at_node - patch.shear * Vec2{node.y, node.x};
  if (!is_finite(patch.intercept)) return false;

  // With the point itself, so that a particle that runs along a node line stays on its patch.
  const Box inner_cell{node + rounding_margin_, node + control_.spacing() - rounding_margin_};
  patch.covered = hull(overlap(inner_cell, domain_), Box::at(point));
  return true;
}

const std::optional<KrigedSurface>& FlowField::surface_of(Cell cell) {
  const auto [entry, is_new] = surfaces_.try_emplace(period_.HEAD.index(cell));
  if (!is_new) return entry->second;
  if (const std::optional<NodeBlock> block = NODE_STENCIL_16(control_, period_, cell)) {
    const Box whole_cell{control_.position(cell), control_.position(cell + Cell{1, 1})};
    entry->second.emplace(*block, well_term_, whole_cell.grown(probe_distance_));
  }
  return entry->second;
}

// Central differences; one-sided where a probe would leave the well zone.
Vec2 FlowField::well_zone_gradient(const KrigedSurface& surface, Cell cell, Vec2 point) const {
  const auto slope = [&](Vec2 offset, int Cell::*axis) {
    const auto stays_in_zone = [&](Vec2 probe) {
      Cell probed = cell;
      probed.*axis = GRID_LOCATE(control_, probe).cell.*axis;
      return period_.in_well_zone(probed);
    };
    const bool behind = stays_in_zone(point - offset);
    const bool ahead = !behind || stays_in_zone(point + offset);
    const double rise = surface.relative_head(ahead ? point + offset : point) -
                        surface.relative_head(behind ? point - offset : point);
    return rise / (ahead && behind ? 2 * probe_distance_ : probe_distance_);
  };
  return {slope({probe_distance_, 0}, &Cell::column), slope({0, probe_distance_}, &Cell::row)};
}

}  // namespace moravel
