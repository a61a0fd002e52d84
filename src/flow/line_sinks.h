// The line sinks of one period, and distances to them.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "flow/box_tree.h"
#include "flow/features.h"
#include "flow/grid_geometry.h"

namespace moravel {

class Segment {
 public:
  Segment(Vec2 start, Vec2 end, int number_in_line);

  // To the nearest point of the segment, its ends included.
  double distance_to(Vec2 point) const;

  // The box around that part of the segment whose y lies within `reach` of the given one.
  Box bounds_near(double y, double reach) const;
  Box bounds() const { return hull(Box::at(start_), Box::at(end_)); }

  int number_in_line() const { return number_; }

 private:
  Vec2 start_;
  Vec2 end_;
  double length_;
  Vec2 direction_;  // of length 1, or 0 for a single point
  int number_;
};

class LINESINK_ARRAYS {
 public:
  LINESINK_ARRAYS() = default;

  // A line of one vertex is that point; a line of none is nowhere.
  explicit LINESINK_ARRAYS(std::vector<LINESINK_RECORD> lines);

  std::span<const LINESINK_RECORD> lines() const { return lines_; }
  std::span<const Segment> segments() const { return segments_; }  // line after line
  const BoxTree& tree() const { return tree_; }                    // over segments()

 private:
  std::vector<LINESINK_RECORD> lines_;
  std::vector<Segment> segments_;
  BoxTree tree_;
};

struct LineDistance {
  double DIST;
  int ISEG;  // the segment's number within its line, from 1
};

// The nearest segment; ties go to the earlier line and segment. Without one nearer than `limit`,
// the limit and segment 0. A small limit makes the search short.
LineDistance LINE_DISTANCE(const LINESINK_ARRAYS& sinks, Vec2 point, double limit = 1.0e9);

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
