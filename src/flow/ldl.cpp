/*
 * Factors a symmetric matrix in place, then solves for any number of right-hand sides with that
 * factor.
 */
#include "flow/ldl.h"

namespace moravel {

void LDL_FACTOR(PackedMatrix& A) {
  for (std::size_t r = 0; r < A.NEQ(); ++r) {
    const auto reduce = [&](std::size_t c) {
      double sum = 0;
      for (std::size_t k = 0; k < r; ++k) {
        if (A(k, c) != 0 && A(k, r) != 0) sum += A(k, c) * A(k, r) * A(k, k);
      }
      A(r, c) -= sum;
    };
    reduce(r);
    // The rest of this row may stay unreduced, since later rows multiply it by this zero.
    if (A(r, r) == 0) continue;
    A(r, r) = 1 / A(r, r);
    for (std::size_t c = r + 1; c < A.NEQ(); ++c) reduce(c);
  }
}

// For rows (4, 2) and (2, 5) the factor holds 0.25, 2 and 0.25. With B = (8, 12), the forward pass
// gives (2, 2) and the backward pass (1, 2).
std::vector<double> LDL_SOLVE(const PackedMatrix& A, std::span<const double> B) {
  std::vector<double> X(A.NEQ());
  for (std::size_t r = 0; r < X.size(); ++r) {
    double sum = 0;
    for (std::size_t k = 0; k < r; ++k) sum += A(k, r) * X[k];
    X[r] = (B[r] - sum) * A(r, r);
  }
  for (std::size_t r = X.size(); r-- > 0;) {
    double sum = 0;
    for (std::size_t c = r + 1; c < X.size(); ++c) sum += A(r, c) * X[c];
    X[r] -= sum * A(r, r);
  }
  return X;
}

}  // namespace moravel
