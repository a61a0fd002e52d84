// Symmetric linear systems, by a square-root-free Cholesky factorisation without pivoting.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace moravel {

// The upper triangle of a symmetric matrix, row after row. Rows and columns count from 0.
class PackedMatrix {
 public:
  explicit PackedMatrix(std::size_t equations) : NEQ_(equations), A_(INDEX(equations)) {}

  std::size_t NEQ() const { return NEQ_; }

  // For column >= row.
  double& operator()(std::size_t row, std::size_t column) { return A_[INDEX(row) + column - row]; }
  double operator()(std::size_t row, std::size_t column) const {
    return A_[INDEX(row) + column - row];
  }

 private:
  // Where the row's diagonal element lies.
  std::size_t INDEX(std::size_t row) const { return row * (2 * NEQ_ + 1 - row) / 2; }

  std::size_t NEQ_;
  std::vector<double> A_;
};

// In place: the diagonal gets the reciprocals of the pivots, the rest the reduced elements.
// A pivot of exactly 0 stays 0, which drops its equation and its unknown from the system.
void LDL_FACTOR(PackedMatrix& A);

// The solution for the right-hand side B, given the factor A.
std::vector<double> LDL_SOLVE(const PackedMatrix& A, std::span<const double> B);

}  // namespace moravel
