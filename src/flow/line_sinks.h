// The line sinks of one period, and distances to them.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include "flow/box_tree.h"
#include "flow/features.h"
#include "flow/grid_geometry.h"

namespace moravel {

struct LineDistance {
  double DIST;
  int ISEG;  // the segment's number within its line, from 1
};

// A line of one vertex is that point; a line of none is nowhere.
class LINESINK_ARRAYS {
 public:
  LINESINK_ARRAYS() = default;
  explicit LINESINK_ARRAYS(std::vector<LINESINK_RECORD> lines);

  std::span<const LINESINK_RECORD> lines() const { return lines_; }

  // The nearest segment; ties go to the earlier line and segment. Without one nearer than `limit`,
  // the limit and segment 0. A small limit makes the search short.
  LineDistance LINE_DISTANCE(Vec2 point, double limit = 1.0e9) const;

 private:
  // A few segments in a row share a leaf of the tree. Every period keeps its own lines, and so the
  // tree takes less memory than they do.
  struct Stretch {
    std::size_t line;
    int first_segment;
    int last_segment;
  };

  std::vector<LINESINK_RECORD> lines_;
  std::vector<Stretch> stretches_;  // in the order of the lines
  BoxTree tree_;
};

// LINENODE: -1 at the nodes nearer to a line than four times the larger spacing, else 0.
Grid<signed char> MARK_LINE_NODES(const LINESINK_ARRAYS& sinks, const GridGeometry& grid);

// LINEMAXID: the largest identifier, and at least -999.
int LINE_MAX_ID(const LINESINK_ARRAYS& sinks);

// The first and the last line, counted from 1, that carry an identifier.
struct LineRange {
  int LINEFIRST = 9999;
  int LINELAST = -9999;

  friend bool operator==(LineRange, LineRange) = default;
};

// By identifier, for those above 0.
std::map<int, LineRange> LINE_ID_RANGES(const LINESINK_ARRAYS& sinks);

}  // namespace moravel
