/*
 * Sorts values in place and takes their median, dumping them before and after the sort.
 */
#include "utility/median.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/free_format.h"

namespace moravel {

void UTL_SORT(std::span<double> X) {
  // A NaN breaks the ordering that std::sort requires, so NaNs are moved out of its range first.
  const auto nans = std::partition(X.begin(), X.end(), [](double x) { return !std::isnan(x); });
  std::sort(X.begin(), nans);
}

double UTL_MEDIAN(UnitTable& units, std::span<double> X) {
  constexpr int dump_unit = 13;
  File& dump = units.open(dump_unit, "test.txt", OpenMode::ReplaceText);
  write_free(dump, X);
  UTL_SORT(X);
  write_free(dump, X);
  dump.close_or_fail();

  // The sort has put a NaN, if there is one, at the back.
  if (X.empty() || std::isnan(X.back())) return std::numeric_limits<double>::quiet_NaN();
  const std::size_t middle = X.size() / 2;
  return X.size() % 2 == 1 ? X[middle] : (X[middle - 1] + X[middle]) * 0.5;
}

}  // namespace moravel
