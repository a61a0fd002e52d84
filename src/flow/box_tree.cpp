/*
 * Builds the tree in preorder in one array, so that a first child needs no index. Each call of
 * build appends its own node, then both subtrees, and reorders the leaves it was given.
 */
#include "flow/box_tree.h"

namespace moravel {

BoxTree::BoxTree(std::span<const Box> boxes) {
  std::vector<Node> leaves;
  for (std::size_t n = 0; n < boxes.size(); ++n) {
    if (is_finite(boxes[n].low) && is_finite(boxes[n].high)) leaves.push_back({boxes[n], n});
  }
  // n leaves make 2n - 1 nodes.
  nodes_.reserve(2 * leaves.size());
  if (!leaves.empty()) build(leaves);
}

// Halves the items across the longer side of their common box.
void BoxTree::build(std::span<Node> leaves) {
  const std::size_t node = nodes_.size();
  nodes_.push_back(leaves.front());
  if (leaves.size() == 1) return;

  Box box = leaves.front().box;
  for (const Node& leaf : leaves) box = hull(box, leaf.box);
  const Vec2 size = box.high - box.low;
  const auto axis = size.x > size.y ? &Vec2::x : &Vec2::y;
  const auto half = std::ssize(leaves) / 2;
  std::ranges::nth_element(leaves, leaves.begin() + half, {}, [axis](const Node& leaf) {
    // Twice the centre, which sorts just as the centre would.
    return leaf.box.low.*axis + leaf.box.high.*axis;
  });

  build(leaves.first(half));
  // Only now is the second child's index known: the first subtree has just been appended. Indexing
  // again matters, as push_back may move nodes.
  nodes_[node] = {.box = box, .second_child = nodes_.size()};
  build(leaves.subspan(half));
}

}  // namespace moravel
