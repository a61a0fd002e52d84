// Finds the items near a point without looking at the others.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "utility/vec2.h"

namespace moravel {

// A balanced binary tree of bounding boxes. It knows nothing of the grid, so neither far-flung nor
// very long items make it grow.
class BoxTree {
 public:
  BoxTree() = default;

  // Item n lies in boxes[n]. One whose box is not finite is nowhere.
  explicit BoxTree(std::span<const Box> boxes);

  // Calls visit(n) for every item whose box comes within `reach` of the point, and perhaps for some
  // just beyond. The visitor may lower `reach` on the way, to close in on the nearest item.
  template <class Visit>
  void visit_near(Vec2 point, const double& reach, Visit visit) const {
    if (!nodes_.empty()) descend(0, point, reach, visit);
  }

 private:
  // A node's first child follows it directly. A leaf has no second child.
  struct Node {
    Box box;
    std::size_t item = 0;
    std::size_t second_child = 0;
  };

  void build(std::span<Node> leaves);

  // The larger of the gaps in x and in y, which is never more than the distance.
  double gap(std::size_t node, Vec2 p) const {
    const Box& box = nodes_[node].box;
    return std::max(std::max(box.low.x - p.x, p.x - box.high.x),
                    std::max(box.low.y - p.y, p.y - box.high.y));
  }

  template <class Visit>
  void descend(std::size_t node, Vec2 point, const double& reach, Visit& visit) const {
    if (!(gap(node, point) <= reach)) return;
    const std::size_t first = node + 1;
    const std::size_t second = nodes_[node].second_child;
    if (second == 0) {
      visit(nodes_[node].item);
      return;
    }
    const bool first_is_nearer = gap(first, point) <= gap(second, point);
    descend(first_is_nearer ? first : second, point, reach, visit);
    descend(first_is_nearer ? second : first, point, reach, visit);
  }

  std::vector<Node> nodes_;
};

}  // namespace moravel
