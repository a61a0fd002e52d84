/*
 * Converts text to numbers in two manners. The UTL_STR2 functions take the first value and throw
 * when it does not fit, while the UTL_CHAR2 functions judge the whole text and return an empty
 * optional. UTL_TABPARSE first cuts out one field with tab_field and then converts it as its type
 * letter asks.
 */
#include "utility/conversion.h"

#include <algorithm>

#include "runtime/blanks.h"
#include "runtime/failure.h"
#include "runtime/free_format.h"
#include "runtime/numbers.h"

namespace moravel {
namespace {

constexpr std::size_t npos = std::string_view::npos;

std::string_view tab_field(std::string_view line, int K) {
  if (trim(line).empty()) throw Stop(R"(Routine "UTL_TABPARSE" found no characters in the string)");
  if (line.find('\t') == npos) throw Stop(R"(Routine "UTL_TABPARSE" found no tabs)");
  // Each pass drops one field with its tab. A K below 1 never matches, so the loop ends in the
  // "insufficient tabs" stop.
  for (int field = 1; field != K; ++field) {
    const std::size_t tab = line.find('\t');
    if (tab == npos) throw Stop(R"(Routine "UTL_TABPARSE" found insufficient tabs)");
    line.remove_prefix(tab + 1);
  }
  // The tab is kept: field 2 of a, b and c is "b" and a tab. The last field has none and runs to
  // the end of the line.
  return line.substr(0, std::min(line.find('\t'), line.size()) + 1);
}

template <class Number>
Number required(std::optional<Number> value, int K) {
  if (!value) throw RuntimeError("field " + std::to_string(K) + " of a line is no fitting number");
  return *value;
}

}  // namespace

int UTL_STR2INT(std::string_view STR) {
  if (const std::optional<int> value = parse_integer(first_value(STR))) return *value;
  throw Stop("error converting to integer number");
}

double UTL_STR2DBLE(std::string_view STR) {
  if (const std::optional<double> value = parse_real(first_value(STR))) return *value;
  throw Stop("error converting to double precision number");
}

std::optional<int> UTL_CHAR2INT(std::string_view STR) { return parse_integer_field(STR); }

std::optional<double> UTL_CHAR2REAL(std::string_view STR) { return parse_real_field(STR); }

bool UTL_ISNUMBER(std::string_view STR) {
  // The point alone decides, so "1e5" is tested as an integer.
  return STR.find('.') != npos ? UTL_CHAR2REAL(STR).has_value() : UTL_CHAR2INT(STR).has_value();
}

TabField UTL_TABPARSE(std::string_view LINE, char VTYPE, int K, std::size_t text_length) {
  const std::string_view field = tab_field(LINE, K);
  if (VTYPE == 'R') return {.RVAL = required(parse_real(first_value(field)), K)};
  if (VTYPE == 'I') return {.IVAL = required(parse_integer(first_value(field)), K)};
  if (VTYPE == 'A') return {.CVAL = read_text_field(field, text_length)};
  // Another letter yields the defaults, but a missing field has already stopped the job by now.
  return {};
}

std::string read_text_field(std::string_view field, std::size_t length) {
  // With a length of 3, "abcde" gives "cde" and "ab" gives "ab" and a blank.
  return fitted(field.substr(field.size() - std::min(length, field.size())), length);
}

}  // namespace moravel
