/*
 * Geometry in the plane and in space: distances, nearest points, the gradient over a triangle,
 * projections and rotated frames. UTL_PROJSEGMENT relies on UTL_PROJLINE and moves a foot beyond
 * either end back to that end. The rotation functions share one turn, and the UNROT pair undoes
 * the ROT pair. Node and table indices are looked up through entry.
 */
#include "utility/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/blanks.h"
#include "utility/table_entry.h"

namespace moravel {
namespace {

Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Projection with_foot(Vec3 foot, double T, Vec3 point) {
  return {foot, UTL_DIST3D(foot, point, 1), T};
}

// Degrees clockwise from the positive y axis. For (-1, 1) the slope angle is -45, which gives 270
// + 45 = 315. A direction with x = 0 is handled first, since the slope would divide by zero; a
// zero vector gives 0.
double azimuth(Vec2 direction) {
  if (direction.x == 0) return direction.y < 0 ? 180 : 0;
  const double slope_angle = std::atan(direction.y / direction.x) * 180 / std::numbers::pi;
  return (direction.x > 0 ? 90 : 270) - slope_angle;
}

// Counterclockwise for a positive angle, in radians.
Vec2 turned(Vec2 v, double angle) {
  const double cos = std::cos(angle);
  const double sin = std::sin(angle);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

}  // namespace

double UTL_DIST2D(Vec2 p1, Vec2 p2) { return distance(p1, p2); }

double UTL_DIST3D(Vec3 p1, Vec3 p2, double A) {
  Vec3 difference = p1 - p2;
  // Scales the vertical part only, and A must not be 0. A difference of (3, 0, 8) with A = 2
  // becomes (3, 0, 4), a distance of 5.
  difference.z /= A;
  return std::sqrt(dot(difference, difference));
}

std::vector<Vec2> UTL_NEARESTN(Vec2 centre, std::span<const Vec2> points, int N) {
  if (N < 1) return {};
  const auto first = points.first(std::min<std::size_t>(N, points.size()));
  const auto from_centre = [centre](Vec2 point) { return distance(centre, point); };
  std::vector<Vec2> kept(first.begin(), first.end());
  // Stays valid because `kept` never changes size. The result is not sorted by distance, and of
  // two equally distant points the earlier one stays. With N = 2 and distances 5, 1, 3, the third
  // point replaces the first.
  auto farthest = std::ranges::max_element(kept, {}, from_centre);
  for (const Vec2 point : points.subspan(kept.size())) {
    if (from_centre(point) < from_centre(*farthest)) {
      *farthest = point;
      farthest = std::ranges::max_element(kept, {}, from_centre);
    }
  }
  return kept;
}

TriangleGradient UTL_GRADIENT(const std::array<int, 3>& NODES, std::span<const Vec2> points,
                              std::span<const double> H, std::string_view TYPE) {
  // Differences from the first node keep their digits in map coordinates.
  const Vec2 side2 = entry(points, NODES[1]) - entry(points, NODES[0]);
  const Vec2 side3 = entry(points, NODES[2]) - entry(points, NODES[0]);
  const double rise2 = entry(H, NODES[1]) - entry(H, NODES[0]);
  const double rise3 = entry(H, NODES[2]) - entry(H, NODES[0]);
  // Solves for the plane through the three nodes, which must not lie on one line, where the cross
  // product is 0. Nodes (0, 0), (1, 0), (0, 1) with values 0, 2, 3 give the gradient (2, 3).
  const Vec2 gradient = Vec2{rise2 * side3.y - rise3 * side2.y, rise3 * side2.x - rise2 * side3.x} /
                        cross(side2, side3);
  // Turns only the angle to face downhill; the components still point uphill. The sum is not
  // wrapped at 360.
  const double turn = trim_right(TYPE) == "HYDRAULIC" ? 180 : 0;
  return {gradient.x, gradient.y, azimuth(gradient) + turn, length(gradient)};
}

Projection UTL_PROJLINE(Vec3 P1, Vec3 P2, Vec3 P3) {
  const Vec3 along = P2 - P1;
  // T is 0 at P1 and 1 at P2, which must be different points.
  const double T = dot(P3 - P1, along) / dot(along, along);
  return with_foot({P1.x + T * along.x, P1.y + T * along.y, P1.z + T * along.z}, T, P3);
}

Projection UTL_PROJSEGMENT(Vec3 P1, Vec3 P2, Vec3 P3) {
  // Equal ends would make UTL_PROJLINE divide zero by zero.
  if (P1 == P2) return with_foot(P1, 0, P3);
  const Projection on_line = UTL_PROJLINE(P1, P2, P3);
  if (on_line.T < 0) return with_foot(P1, 0, P3);
  // From (0, 0, 0) to (4, 0, 0), the point (7, 4, 0) has T = 28 / 16 = 1.75, so the foot is P2 at
  // a distance of 5.
  if (on_line.T > 1) return with_foot(P2, 1, P3);
  return on_line;
}

double UTL_ROTX(Vec2 local, Vec2 origin, double A) { return turned(local, A).x + origin.x; }
double UTL_ROTY(Vec2 local, Vec2 origin, double A) { return turned(local, A).y + origin.y; }
// The reverse order of UTL_ROTX: the origin comes off before the turn back.
double UTL_UNROTX(Vec2 world, Vec2 origin, double A) { return turned(world - origin, -A).x; }
double UTL_UNROTY(Vec2 world, Vec2 origin, double A) { return turned(world - origin, -A).y; }

double UTL_FRACTION(double V, std::span<const double> T, int IDX) {
  const double from = entry(T, IDX);
  // Returns before the next entry is read, so IDX may be the last one when V equals it. It also
  // avoids zero over zero when two entries are equal.
  if (V == from) return 0;
  const double to = entry(T, std::int64_t{IDX} + 1);
  // Between 10 and 20, a V of 12.5 gives 0.25. A V outside the interval is not clamped: 25 gives
  // 1.5.
  return V == to ? 1 : (V - from) / (to - from);
}

}  // namespace moravel
