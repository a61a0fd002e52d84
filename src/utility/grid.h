// A value for each node of a rectangular grid.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

namespace moravel {

// A node, or the cell whose lower-left node it is. Both count from 1; row 1 has the lowest y.
struct Cell {
  int column = 0;
  int row = 0;

  friend constexpr auto operator<=>(Cell, Cell) = default;
  friend constexpr Cell operator+(Cell a, Cell b) { return {a.column + b.column, a.row + b.row}; }
};

// Truncates toward zero, and is defined for every double: it saturates, and NaN gives the lowest.
constexpr int truncated(double value) {
  constexpr int lowest = std::numeric_limits<int>::min();
  constexpr int highest = std::numeric_limits<int>::max();
  if (!(value > lowest)) return lowest;
  return value < highest ? static_cast<int>(value) : highest;
}

// The values lie row after row, from row 1. A negative count is taken as 0.
template <class T>
class Grid {
  static_assert(std::is_arithmetic_v<T>);

 public:
  Grid() = default;

  // A grid of zeros. calloc leaves it to the system to supply them page by page, so that nodes that
  // are never written cost no memory: the bulk of a sparse map, or of a huge grid that a short file
  // announces.
  Grid(int columns, int rows) : Grid(nullptr, columns, rows) {
    const std::uint64_t count = static_cast<std::uint64_t>(columns_) * rows_;
    if (count > std::numeric_limits<std::ptrdiff_t>::max() / sizeof(T)) throw std::bad_alloc();
    owned_.reset(static_cast<T*>(std::calloc(std::max<std::size_t>(size(), 1), sizeof(T))));
    if (!owned_) throw std::bad_alloc();
    values_ = owned_.get();
  }

  // A grid in someone else's array.
  Grid(T* values, int columns, int rows)
      : values_(values), columns_(std::max(columns, 0)), rows_(std::max(rows, 0)) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  std::size_t size() const { return static_cast<std::size_t>(columns_) * rows_; }

  bool contains(Cell node) const {
    return node.column >= 1 && node.column <= columns_ && node.row >= 1 && node.row <= rows_;
  }

  // The node's place in values().
  std::size_t index(Cell node) const {
    return static_cast<std::size_t>(node.row - 1) * columns_ + (node.column - 1);
  }

  T& operator[](Cell node) { return values_[index(node)]; }
  T operator[](Cell node) const { return values_[index(node)]; }

  // For maps of marks: a node beyond the grid has none.
  T value_or_zero(Cell node) const { return contains(node) ? (*this)[node] : T{}; }

  std::span<T> values() { return {values_, size()}; }
  std::span<const T> values() const { return {values_, size()}; }
  std::span<T> row(int j) { return values().subspan(index({1, j}), columns_); }
  std::span<const T> row(int j) const { return values().subspan(index({1, j}), columns_); }

  void fill(T value) { std::ranges::fill(values(), value); }

 private:
  struct Free {
    void operator()(T* values) const { std::free(values); }
  };

  std::unique_ptr<T, Free> owned_;
  T* values_ = nullptr;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace moravel
