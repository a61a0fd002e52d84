// Wells, line sinks and ponds, as their files describe them.
#pragma once

#include <string>
#include <vector>

#include "utility/vec2.h"

namespace moravel {

inline constexpr int MAXWELL = 500;  // in one period
inline constexpr int MAXLINE = 500;
inline constexpr int MAXVERT = 1000;  // in one line
inline constexpr int MAXPOND = 1000;

struct WELL_RECORD {
  double XW = 0;
  double YW = 0;
  double QW = 0;  // the rate
  double WELLV4 = 0;
  int WELLV5 = 0;
  std::string WELLFLAG{};
  std::string WELLNAME{};

  Vec2 position() const { return {XW, YW}; }

  // A well flagged "R" claims the nodes around it and captures particles that are tracked forward.
  // All others capture particles that are tracked backward.
  bool is_flagged_R() const { return WELLFLAG == "R"; }
};

struct VERTEX_RECORD {
  Vec2 position;
  double LINEV3 = 0;
};

struct LINESINK_RECORD {
  int LINEID = 0;  // several lines may share one
  std::vector<VERTEX_RECORD> vertices{};

  int NSEG() const { return static_cast<int>(vertices.size()) - 1; }
};

struct POND_RECORD {
  double PONDX = 0;
  double PONDY = 0;
  double PONDR = 0;  // the radius
  double PONDV4 = 0;
  double PONDV5 = 0;
};

using POND_ARRAYS = std::vector<POND_RECORD>;

}  // namespace moravel
