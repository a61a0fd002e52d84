#include "flow/dispersion.h"

#include <cmath>

namespace moravel {

Vec2 DISPERSE_STEP(const CONTROL_BLOCK& control, RANLUX_STATE& random, Vec2 ADV) {
  // x and y share no deviate, so a plume is not stretched along an oblique flow as the full
  // dispersion tensor would have it. Stored results rely on these four draws.
  const double Z1 = NORMAL_DEVIATE(random);
  const double Z2 = NORMAL_DEVIATE(random);
  const double Z3 = NORMAL_DEVIATE(random);
  const double Z4 = NORMAL_DEVIATE(random);

  const double DS = length(ADV);
  const auto spread = [&](double dispersivity) -> Vec2 {
    if (control.DISPSCHEME != 0) {
      return DS == 0 ? Vec2{} : std::sqrt(2 * dispersivity * DS) * (ADV / DS);
    }
    const auto along_axis = [dispersivity](double advance) {
      return (advance < 0 ? -1 : 1) * std::sqrt(2 * dispersivity * std::abs(advance));
    };
    return {along_axis(ADV.x), along_axis(ADV.y)};
  };
  const Vec2 longitudinal = spread(control.AL);
  const Vec2 transverse = spread(control.AT);
  return {longitudinal.x * Z1 + transverse.y * Z2, longitudinal.y * Z3 - transverse.x * Z4};
}

}  // namespace moravel
