// The units on which a job opens its files. The well and line-sink readers have 21 and 22.
#pragma once

namespace moravel {

inline constexpr int result_grid_unit = 10;
inline constexpr int grid_unit = 11;  // the conductivity grid, then each head grid
inline constexpr int control_unit = 12;
inline constexpr int path_point_unit = 13;
inline constexpr int summary_unit = 14;
inline constexpr int start_grid_unit = 17;
inline constexpr int end_point_unit = 23;
inline constexpr int test_unit = 34;

}  // namespace moravel
