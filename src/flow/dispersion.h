// The random walk that is added to each step.
#pragma once

#include "flow/control_block.h"
#include "flow/ranlux.h"

namespace moravel {

// The random displacement for the advective displacement ADV. It always draws four deviates.
Vec2 DISPERSE_STEP(const CONTROL_BLOCK& control, RANLUX_STATE& random, Vec2 ADV);

}  // namespace moravel
