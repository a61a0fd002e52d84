#include "runtime/record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace moravel {
namespace {

constexpr int most_decimals = 255;

// Room for the 309 whole digits of the largest double and its decimals, or for any exponent form.
using Scratch = std::array<char, 1024>;

bool is_supported(int digit_count) { return digit_count >= 0 && digit_count <= most_decimals; }

// size * 10^decimals rounded to nearest, if one multiplication can tell and the result has no more
// than `digits` digits. Below 10^15 every half is a double, so the rounded product is on the same
// side of it as the exact one, unless it is the half itself.
std::optional<std::uint64_t> scaled_to_integer(double size, int decimals, int digits) {
  static constexpr std::array powers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  digits = std::min<int>(digits, powers.size() - 1);
  if (decimals >= digits) return std::nullopt;
  const double product = size * powers[decimals];
  if (product >= powers[digits] - 1) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(product);
  const double rest = product - static_cast<double>(whole);
  if (rest == 0.5) return std::nullopt;
  return whole + (rest > 0.5 ? 1 : 0);
}

// Fills a field that has room for it from the right.
void put_scaled(std::span<char> field, bool negative, std::uint64_t scaled, int decimals) {
  auto place = field.rbegin();
  const auto put_digit = [&] {
    *place++ = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  };
  for (int n = 0; n < decimals; ++n) put_digit();
  *place++ = '.';
  put_digit();
  while (scaled != 0) put_digit();
  if (negative) *place = '-';
}

std::string_view fixed_digits(Scratch& scratch, double size, int decimals) {
  char* const first = scratch.data();
  char* end =
      std::to_chars(first, first + scratch.size(), size, std::chars_format::fixed, decimals).ptr;
  if (decimals == 0) *end++ = '.';
  return {first, end};
}

struct Significand {
  std::string_view digits;
  int exponent;  // the power of ten of the first digit
};

Significand significant_digits(Scratch& scratch, double size, int count) {
  char* first = scratch.data();
  const char* end =
      std::to_chars(first, first + scratch.size(), size, std::chars_format::scientific, count - 1)
          .ptr;
  if (count > 1) {  // "d.ddd": the first digit moves onto the point
    first[1] = first[0];
    ++first;
  }
  const char* sign = first + count + 1;
  int exponent = 0;
  std::from_chars(sign + 1, end, exponent);
  return {{first, first + count}, *sign == '-' ? -exponent : exponent};
}

// "E+05", or nothing when the exponent needs more digits than the form has.
char* put_exponent(char* out, int exponent, ExponentForm form) {
  std::array<char, 12> text;
  char* end = std::to_chars(text.data(), text.data() + text.size(), std::abs(exponent)).ptr;
  const int needed = static_cast<int>(end - text.data());
  const int digits = form.exponent_digits > 0 ? form.exponent_digits : std::max(needed, 2);
  if (needed > digits) return nullptr;
  *out++ = form.letter;
  *out++ = exponent < 0 ? '-' : '+';
  return std::copy(text.data(), end, std::fill_n(out, digits - needed, '0'));
}

}  // namespace

int decimal_exponent(double value, int digits) {
  Scratch scratch;
  return significant_digits(scratch, std::abs(value), digits).exponent;
}

Record& Record::I(int width, std::int64_t value) {
  std::array<char, 20> text;
  const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return number(width, false, {text.data(), end});
}

Record& Record::F(int width, int decimals, double value) {
  if (!std::isfinite(value)) return non_finite(width, value);
  if (!is_supported(decimals)) return asterisks(width);
  // A job writes millions of these, and integer arithmetic is several times faster than to_chars.
  if (const auto scaled = scaled_to_integer(std::abs(value), decimals, width - 2)) {
    put_scaled(blank_field(width), value < 0, *scaled, decimals);
    return *this;
  }
  Scratch scratch;
  return number(width, value < 0, fixed_digits(scratch, std::abs(value), decimals));
}

Record& Record::E(int width, int decimals, double value, ExponentForm form) {
  if (!std::isfinite(value)) return non_finite(width, value);
  const int scale = form.scale_factor;
  if (!is_supported(decimals) || !is_supported(form.exponent_digits) || scale <= -decimals ||
      scale > decimals + 1) {
    return asterisks(width);
  }
  Scratch scratch;
  const auto [digits, exponent] =
      significant_digits(scratch, std::abs(value), decimals + std::min(scale, 1));

  Scratch text;
  const int whole_digits = std::max(scale, 0);
  char* end = std::copy_n(digits.begin(), whole_digits, text.data());
  if (whole_digits == 0) *end++ = '0';
  *end++ = '.';
  end = std::fill_n(end, whole_digits - scale, '0');
  end = std::copy(digits.begin() + whole_digits, digits.end(), end);
  end = put_exponent(end, value == 0 ? 0 : exponent + 1 - scale, form);
  return end != nullptr ? number(width, value < 0, {text.data(), end}) : asterisks(width);
}

Record& Record::ES(int width, int decimals, double value, int exponent_digits) {
  return E(width, decimals, value, {.scale_factor = 1, .exponent_digits = exponent_digits});
}

// Fixed form from 0.1 up to 10^digits, with blanks where the exponent would stand.
Record& Record::G(int width, int digits, double value, ExponentForm form) {
  if (!std::isfinite(value) || digits < 1 || digits > most_decimals) {
    return E(width, digits, value, form);
  }
  const int whole_digits = decimal_exponent(value, digits) + 1;
  if (whole_digits < 0 || whole_digits > digits) return E(width, digits, value, form);
  const int gap = form.exponent_digits > 0 ? form.exponent_digits + 2 : 4;
  if (width <= gap) return asterisks(width);
  const std::size_t start = size_;
  if (F(width - gap, digits - whole_digits, value).text().back() != '*') return X(gap);
  return cut_to(start).asterisks(width);  // they go on to the full width
}

// " d.E+xx" takes seven columns. A minus sign or a third exponent digit costs a decimal more.
Record& Record::redo_as_ES(int width, double value) {
  for (int decimals = width - 7; decimals >= 0 && text().back() == '*'; --decimals) {
    cut_to(size_ - width).X(1).ES(width - 1, decimals, value);
  }
  return *this;
}

Record& Record::A(std::string_view text) {
  std::ranges::copy(text, blank_field(text.size()).begin());
  return *this;
}

Record& Record::A(int width, std::string_view text) {
  text = text.substr(0, width);
  return X(width - static_cast<int>(text.size())).A(text);
}

Record& Record::X(int count) {
  blank_field(std::max(count, 0));
  return *this;
}

Record& Record::clear() { return cut_to(0); }

Record& Record::cut_to(std::size_t size) {
  std::ranges::fill(std::span(buffer_).first(std::exchange(size_, size)).subspan(size), ' ');
  return *this;
}

std::span<char> Record::blank_field(std::size_t width) {
  if (buffer_.size() - size_ < width) buffer_.resize(2 * (size_ + width), ' ');
  size_ += width;
  return std::span(buffer_).subspan(size_ - width, width);
}

Record& Record::number(int width, bool negative, std::string_view digits) {
  int length = static_cast<int>(digits.size()) + (negative ? 1 : 0);
  if (width == natural_width) width = length;
  if (length > width && digits.starts_with("0.") && digits != "0.") {
    digits.remove_prefix(1);
    --length;
  }
  if (length > width) return asterisks(width);
  const std::span<char> field = blank_field(width).last(length);
  if (negative) field.front() = '-';
  std::ranges::copy(digits, field.last(digits.size()).begin());
  return *this;
}

Record& Record::non_finite(int width, double value) {
  if (std::isnan(value)) return number(width, false, "NaN");
  const bool has_room = width == natural_width || width >= (value < 0 ? 9 : 8);
  return number(width, value < 0, has_room ? "Infinity" : "Inf");
}

Record& Record::asterisks(int width) {
  std::ranges::fill(blank_field(std::max(width, 1)), '*');
  return *this;
}

}  // namespace moravel
