// A text record built from fixed-width fields. Every field form is written here and nowhere else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace moravel {

// The width of a field that is as wide as its number.
inline constexpr int natural_width = 0;

// The details of the exponent forms.
struct ExponentForm {
  int scale_factor = 0;     // kP: 0 gives 0.dddE+xx, k > 0 puts k digits before the point
  int exponent_digits = 0;  // Ee: 0 gives two, or three where the exponent needs them
  char letter = 'E';
};

// Numbers are right-aligned and rounded to nearest. One that does not fit loses the 0 before its
// point, if it has one; failing that, its field is filled with asterisks.
// A record that is cleared and used again allocates nothing.
class Record {
 public:
  Record& I(int width, std::int64_t value);
  Record& F(int width, int decimals, double value);
  Record& E(int width, int decimals, double value, ExponentForm form = {});
  Record& ES(int width, int decimals, double value, int exponent_digits = 0);
  Record& G(int width, int digits, double value, ExponentForm form = {});

  // F where that fits; otherwise a blank and ES, with as many digits as there is room for.
  Record& F_or_ES(int width, int decimals, double value) {
    return F(width, decimals, value).text().back() == '*' ? redo_as_ES(width, value) : *this;
  }

  Record& A(std::string_view text);
  Record& A(int width, std::string_view text);  // right-aligned, or cut to its first characters
  Record& X(int count);

  Record& clear();

  std::string_view text() const { return {buffer_.data(), size_}; }

 private:
  Record& cut_to(std::size_t size);
  std::span<char> blank_field(std::size_t width);
  Record& number(int width, bool negative, std::string_view digits);
  Record& non_finite(int width, double value);
  Record& asterisks(int width);
  Record& redo_as_ES(int width, double value);

  std::vector<char> buffer_;  // all blanks from size_ on
  std::size_t size_ = 0;
};

// The power of ten of a finite value's first digit, once rounded to so many significant digits.
// It is 0 for zero.
int decimal_exponent(double value, int digits);

}  // namespace moravel
