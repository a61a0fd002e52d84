// Numbers and fields out of texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace moravel {

// The first value of the text; the rest is ignored. Both stop when it is no number of their type.
int UTL_STR2INT(std::string_view STR);
double UTL_STR2DBLE(std::string_view STR);

// The whole text as one fixed field, in which blanks count for nothing; empty when it is no number.
std::optional<int> UTL_CHAR2INT(std::string_view STR);
std::optional<double> UTL_CHAR2REAL(std::string_view STR);

// Whether the whole text is a real, if it holds a point, or else an integer. A blank text is 0.
bool UTL_ISNUMBER(std::string_view STR);

// The member that the type letter chose holds the value.
struct TabField {
  double RVAL = 0;     // 'R'
  int IVAL = 0;        // 'I'
  std::string CVAL{};  // 'A'
};

// Field K, from 1, of a tab-separated line. A text keeps the tab that ends it, and is blank-padded
// or cut to its last `text_length` characters. Stops when the line has no such field or no tab.
TabField UTL_TABPARSE(std::string_view LINE, char VTYPE, int K, std::size_t text_length);

// A text field read into `length` characters: blank-padded, or cut to its last ones.
std::string read_text_field(std::string_view field, std::size_t length);

}  // namespace moravel
