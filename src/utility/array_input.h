// Arrays in a text file, each introduced by an array-control record.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "runtime/file.h"
#include "utility/grid.h"

namespace moravel {

// Where the values of an array come from.
struct ArraySource {
  File* file = nullptr;  // null: every element is CNSTNT
  std::string FMTIN{};   // the layout of the values, or "*" for free format
  double CNSTNT = 0;     // multiplies every value read
};

// Reads a control record: LOCAT in columns 1-10 (0 for a constant array), CNSTNT in 11-20, FMTIN in
// 21-40 and an integer that is not used in 41-50. `format_length` is the length of FMTIN.
// Here and below, a read that fails stops with a message that gives the array's NAME.
ArraySource UTL_READCTRL(File& file, std::string_view NAME, std::size_t format_length = 20);

// Each row is one read, row 1 first. Only this reader knows free format.
void UTL_READ2DREAL(Grid<double>& A, const ArraySource& source, std::string_view NAME);

// A row that does not suit the layout is read again, one value to a line, from the line that
// failed; so is every row under "*". Any other text that is no layout stops.
// Products are truncated toward zero and saturate.
void UTL_READ2DINT(Grid<int>& IA, const ArraySource& source, std::string_view NAME);

void UTL_READ1DREAL(std::span<double> A, const ArraySource& source, std::string_view NAME);

}  // namespace moravel
