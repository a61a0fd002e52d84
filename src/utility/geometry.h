// Distances, projections and frames in the plane and in space.
// A division by zero gives what the arithmetic gives: an infinity or a NaN.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "utility/vec2.h"

namespace moravel {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(Vec3, Vec3) = default;
};

double UTL_DIST2D(Vec2 p1, Vec2 p2);

// The vertical difference is divided by the anisotropy A.
double UTL_DIST3D(Vec3 p1, Vec3 p2, double A);

// The N points nearest to the centre (all, when there are fewer), in no particular order.
// A later point displaces an earlier one only when it is strictly nearer.
std::vector<Vec2> UTL_NEARESTN(Vec2 centre, std::span<const Vec2> points, int N);

struct TriangleGradient {
  double DHDX;
  double DHDY;
  double ANGLE;  // degrees clockwise from +y; 0 for a zero gradient
  double MAG;
};

// The gradient of the linear function through an element's three NODES, which number `points` and
// H from 1. The TYPE "HYDRAULIC" adds 180 to the angle, and callers expect the sum unreduced.
TriangleGradient UTL_GRADIENT(const std::array<int, 3>& NODES, std::span<const Vec2> points,
                              std::span<const double> H, std::string_view TYPE);

struct Projection {
  Vec3 PF;      // the foot, P1 + T (P2 - P1)
  double DIST;  // from the foot to P3
  double T;
};

// P3 projected on the line through P1 and P2, and on the segment between them.
Projection UTL_PROJLINE(Vec3 P1, Vec3 P2, Vec3 P3);
Projection UTL_PROJSEGMENT(Vec3 P1, Vec3 P2, Vec3 P3);

// From a frame at `origin`, turned by A radians, to the world; and back.
double UTL_ROTX(Vec2 local, Vec2 origin, double A);
double UTL_ROTY(Vec2 local, Vec2 origin, double A);
double UTL_UNROTX(Vec2 world, Vec2 origin, double A);
double UTL_UNROTY(Vec2 world, Vec2 origin, double A);

// How far V lies from entry IDX of T, counted from 1, toward the next; not limited to [0, 1].
double UTL_FRACTION(double V, std::span<const double> T, int IDX);

}  // namespace moravel
