/*
 * Converts words and fixed-width fields to int and double, with an empty optional for text that
 * does not fit. The field versions take an empty field as zero and otherwise share the path of the
 * word versions. A real is split into digits and a decimal exponent, which are put together again
 * in a form that from_chars takes, so that the rounding is left to it.
 */
#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "runtime/ascii.h"
#include "runtime/blanks.h"

namespace moravel {
namespace {

// Removes a leading sign and tells whether it was a minus.
bool take_sign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

std::string_view take_digits(std::string_view& text) {
  const std::string_view digits(text.begin(), std::ranges::find_if_not(text, is_digit));
  text.remove_prefix(digits.size());
  return digits;
}

// A sign and digits and nothing else. The size saturates, far beyond 32 bits.
std::optional<std::int64_t> parse_signed_digits(std::string_view text) {
  // Ten times this bound plus 9 still fits 64 bits, and the bound itself is out of range for int,
  // so parse_integer refuses it.
  constexpr std::int64_t saturated = std::int64_t{1} << 40;
  const bool negative = take_sign(text);
  const std::string_view digits = take_digits(text);
  if (digits.empty() || !text.empty()) return std::nullopt;
  std::int64_t size = 0;
  for (const char digit : digits) size = std::min(10 * size + (digit - '0'), saturated);
  return negative ? -size : size;
}

std::optional<double> parse_spelled(std::string_view text) {
  const auto is = [text](std::string_view name) {
    return std::ranges::equal(text, name, {}, to_upper);
  };
  if (is("NAN")) return std::numeric_limits<double>::quiet_NaN();
  if (is("INF") || is("INFINITY")) return std::numeric_limits<double>::infinity();
  return std::nullopt;
}

// The double nearest to whole.fraction times ten to the exponent.
std::optional<double> nearest_double(std::string_view whole, std::string_view fraction,
                                     std::int64_t exponent) {
  constexpr int most_digits = 768;  // any more could only break an exact tie
  std::array<char, most_digits + 24> text;
  int count = 0;
  for (const std::string_view digits : {whole, fraction}) {
    for (const char digit : digits) {
      if (count == most_digits) {
        // A digit left out still counts as a power of ten.
        ++exponent;
      } else if (count > 0 || digit != '0') {
        text[count++] = digit;
      }
    }
  }
  // Zero digits give zero under any exponent, as in 0e999.
  if (count == 0) return 0.0;
  // Moves the point behind the last digit: 12.5 becomes 125e-1 and 0.005 becomes 5e-3.
  exponent -= std::ssize(fraction);
  text[count] = 'e';
  const char* end = std::to_chars(&text[count + 1], text.data() + text.size(), exponent).ptr;

  double value = 0;
  if (std::from_chars(text.data(), end, value).ec == std::errc()) return value;
  // The error code is the same for too large and too small. The value lies below ten to the power
  // exponent + count, so a negative sum means too small: 5e-400 gives -399.
  if (exponent + count < 0) return 0.0;
  // The largest double is a common no-data value, and in 15 digits it is rounded out of range.
  if (exponent + count == 309 && std::string_view(text.data(), count).starts_with("1797")) {
    // For 1.79769313486232e308 the exponent is 294 and the count 15, which makes 309.
    return std::numeric_limits<double>::max();
  }
  return std::nullopt;
}

std::optional<double> parse_unsigned_real(std::string_view text, Scaling scaling) {
  const std::string_view whole = take_digits(text);
  const bool has_point = text.starts_with('.');
  if (has_point) text.remove_prefix(1);
  const std::string_view fraction = take_digits(text);
  if (whole.empty() && fraction.empty()) return has_point ? std::nullopt : parse_spelled(text);

  // Holds only when no exponent is written: under 2P, 12.34 reads as 0.1234, but 12.34E0 as 12.34.
  std::optional<std::int64_t> exponent = -scaling.scale_factor;
  if (!text.empty()) {
    const char letter = to_upper(text.front());
    if (letter != 'E' && letter != 'D') return std::nullopt;
    exponent = parse_signed_digits(text.substr(1));
    if (!exponent) return std::nullopt;
  }
  // Without a point the last digits are the decimals, so 12345 with 2 implied decimals is 123.45.
  return nearest_double(whole, fraction, *exponent - (has_point ? 0 : scaling.implied_decimals));
}

}  // namespace

std::optional<int> parse_integer(std::string_view word) {
  const std::optional<std::int64_t> value = parse_signed_digits(word);
  if (!value || !std::in_range<int>(*value)) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<double> parse_real(std::string_view word, Scaling scaling) {
  // Taken off first, so that -INF is accepted as well and -0 keeps its sign.
  const bool negative = take_sign(word);
  const std::optional<double> size = parse_unsigned_real(word, scaling);
  if (!size) return std::nullopt;
  return negative ? -*size : *size;
}

std::optional<int> parse_integer_field(std::string_view field) {
  const std::string word = without_blanks(field);
  // The empty case is settled here, because parse_integer refuses an empty word.
  return word.empty() ? 0 : parse_integer(word);
}

std::optional<double> parse_real_field(std::string_view field, Scaling scaling) {
  const std::string word = without_blanks(field);
  return word.empty() ? 0.0 : parse_real(word, scaling);
}

}  // namespace moravel
