/*
 * Writes a header record with the vertex count and a 1, then the vertices in order.
 */
#include "utility/blanking_line.h"

#include "runtime/failure.h"
#include "runtime/record.h"

namespace moravel {

void UTL_WRITEBLN(File& file, std::span<const Vec2> vertices, bool CLOSED) {
  constexpr double unset = 1e35;
  // Three vertices count as 4 when closed, and n = 3 wraps to vertex 0 below. An empty polyline
  // stays at 0.
  const auto count = std::ssize(vertices) + (CLOSED && !vertices.empty() ? 1 : 0);
  Record record;
  file.write_record(record.X(1).I(10, count).X(1).I(10, 1).text());
  for (std::ptrdiff_t n = 0; n < count; ++n) {
    const Vec2 vertex = vertices[n % vertices.size()];
    if (vertex.x == unset || vertex.y == unset) throw Stop();
    file.write_record(record.clear().X(1).G(12, 6, vertex.x).X(1).G(12, 6, vertex.y).text());
  }
}

}  // namespace moravel
