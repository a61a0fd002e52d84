// Numbers from text, whatever the host's locale.
#pragma once

#include <optional>
#include <string_view>

namespace moravel {

// An optional sign and digits, within 32 bits.
std::optional<int> parse_integer(std::string_view word);

// What a fixed field adds to the digits that stand in it.
struct Scaling {
  int implied_decimals = 0;  // when the number has no point
  int scale_factor = 0;      // when it has no exponent: it is divided by this power of ten
};

// An optional sign, then digits with an optional point and an optional E or D exponent; or NaN, Inf
// or Infinity in any case. A value too small for a double is 0; one too large is no number.
std::optional<double> parse_real(std::string_view word, Scaling scaling = {});

// Fixed I and F fields: blanks count for nothing, and a field of blanks is zero.
std::optional<int> parse_integer_field(std::string_view field);
std::optional<double> parse_real_field(std::string_view field, Scaling scaling = {});

}  // namespace moravel
