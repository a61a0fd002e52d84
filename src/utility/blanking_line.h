// Blanking-line files: a polyline as a count record and one record per vertex.
#pragma once

#include <span>

#include "runtime/file.h"
#include "utility/vec2.h"

namespace moravel {

// A CLOSED polyline repeats its first vertex. A coordinate of 1e35, the mark of an unset value,
// stops without a message.
void UTL_WRITEBLN(File& file, std::span<const Vec2> vertices, bool CLOSED = false);

}  // namespace moravel
