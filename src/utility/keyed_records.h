// Lines of the form "key value", and the comment lines between them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/unit_table.h"

namespace moravel {

// What stands in a line beyond this column is not looked at.
inline constexpr std::size_t record_length = 300;

// The member that the type letter chose holds the value.
struct KeyedValue {
  double RVAL = 0;     // 'R'
  double DVAL = 0;     // 'D'
  int IVAL = 0;        // 'I'
  std::string CVAL{};  // 'A', in upper case
};

// Reads one line, which must hold KEY somewhere, in any case, and takes its second word as the
// value. Stops when the line, the key or the value is missing. EXCL does not separate words.
KeyedValue UTL_READCHUNK(File& file, std::string_view KEY, char VTYPE,
                         std::optional<char> EXCL = {});

// Passes over the lines that hold CCOM anywhere, also after data, and echoes them on a MSGUNIT
// above 0. Stops, with a message on MSGUNIT, unless another line follows them.
void UTL_SKIPCOMMENTS(UnitTable& units, int IU, int MSGUNIT, std::string_view FNAME,
                      char CCOM = '#');

}  // namespace moravel
