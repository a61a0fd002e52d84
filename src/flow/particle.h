// A particle on its way.
#pragma once

#include "utility/grid.h"
#include "utility/vec2.h"

namespace moravel {

struct Particle {
  Vec2 position;
  double t = 0;  // its clock, which runs on through the periods
  Cell cell{};   // none before its first step
};

}  // namespace moravel
