// Points, vectors and boxes in the plane.
#pragma once

#include <algorithm>
#include <cmath>

namespace moravel {

struct Vec2 {
  double x = 0;
  double y = 0;

  friend constexpr bool operator==(Vec2, Vec2) = default;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(double s, Vec2 v) { return {s * v.x, s * v.y}; }
  friend constexpr Vec2 operator/(Vec2 v, double s) { return {v.x / s, v.y / s}; }
};

constexpr double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b points to the left of a: (1, 0) and (0, 1) give 1, and the reverse order gives
// -1.
constexpr double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double length(Vec2 v) { return std::sqrt(dot(v, v)); }
inline double distance(Vec2 a, Vec2 b) { return length(a - b); }
inline bool is_finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A rectangle along the axes, bounds included. It holds no point that has a NaN.
struct Box {
  Vec2 low;
  Vec2 high;

  // Low lies above high, so contains is false for every point. It is not neutral in the other
  // functions: its hull with the point (5, 5) runs from (1, 1) to (5, 5), and grown by 0.5 it
  // holds (0.5, 0.5).
  static constexpr Box empty() { return {{1, 1}, {0, 0}}; }
  static constexpr Box at(Vec2 point) { return {point, point}; }

  constexpr bool contains(Vec2 p) const {
    return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y;
  }

  constexpr Box grown(Vec2 margin) const { return {low - margin, high + margin}; }
  constexpr Box grown(double margin) const { return grown({margin, margin}); }
};

constexpr Box hull(const Box& a, const Box& b) {
  return {{std::min(a.low.x, b.low.x), std::min(a.low.y, b.low.y)},
          {std::max(a.high.x, b.high.x), std::max(a.high.y, b.high.y)}};
}

// Boxes that do not meet give a low above the high, which contains no point: 0 to 1 and 2 to 3 in
// x give low 2 and high 1. Boxes that touch share their edge.
constexpr Box overlap(const Box& a, const Box& b) {
  return {{std::max(a.low.x, b.low.x), std::max(a.low.y, b.low.y)},
          {std::min(a.high.x, b.high.x), std::min(a.high.y, b.high.y)}};
}

}  // namespace moravel
