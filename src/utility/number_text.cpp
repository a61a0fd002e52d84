#include "utility/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "runtime/numbers.h"
#include "runtime/record.h"

namespace moravel {
namespace {

struct Request {
  double value;
  int EXP;  // of the value at 16 significant digits
  int width;
  char letter;

  int sign_width() const { return value < 0 ? 1 : 0; }
};

// Each form gives its text, or an empty one when it has no room for the value.

struct Compact {
  std::string mantissa;  // with its sign and its point
  int exponent;

  std::string text(char letter) const { return mantissa + letter + std::to_string(exponent); }
};

// So many significant digits, `scale` of them before the point.
Compact trial(double value, int scale, int digits) {
  Record record;
  const std::string_view text =
      record.E(natural_width, scale > 0 ? digits - 1 : digits, value, {scale}).text();
  const std::size_t letter = text.find('E');
  return {std::string(text.substr(0, letter)), parse_integer(text.substr(letter + 1)).value_or(0)};
}

std::string whole_number_form(const Request& r) {
  const int room = r.width - r.sign_width();
  if (r.EXP != room - 1 && r.EXP != room - 2) return {};
  Record record;
  const std::string_view text = record.F(r.width + 1, 0, r.value).text();
  if (text.front() == '*' || text.front() == ' ') return {};
  return std::string(text.substr(0, r.width));
}

// Absent when the value does not suit a fixed form, so that a compact one may be tried.
std::optional<std::string> fixed_form(const Request& r) {
  const int room = r.width - r.sign_width();
  for (int decimals = std::min(room - 1, room - r.EXP - 2); decimals >= 0; --decimals) {
    const std::string text(Record().F(r.width, decimals, r.value).text());
    if (text.front() == '*') continue;
    if (text[r.sign_width()] != '.') return text;

    // Three zeros after a bare point waste more room than an exponent takes.
    const std::string_view leading = std::string_view(text).substr(r.sign_width() + 1, 3);
    if (leading == "000") break;
    return leading.find_first_not_of('0') == std::string_view::npos ? "" : text;
  }
  return std::nullopt;
}

// Searches for the number of digits that fills the width, from a guess at the exponent's length.
std::string compact_without_point(const Request& r) {
  const auto text_of = [&r](int digits) {
    Compact compact = trial(r.value, digits, digits);
    compact.mantissa.pop_back();
    return compact.text(r.letter);
  };
  const int exponent_width = static_cast<int>(std::to_string(r.EXP - r.width + 3).size());
  int digits = r.width - r.sign_width() - 1 - exponent_width;
  if (digits < 0) return {};
  digits = std::max(digits, 1);

  std::string text = text_of(digits);
  if (std::ssize(text) > r.width) {
    while (std::ssize(text) > r.width) text = --digits > 0 ? text_of(digits) : "";
    return text;
  }
  while (std::ssize(text) < r.width) {
    std::string longer = text_of(++digits);
    if (std::ssize(longer) > r.width) break;
    text = std::move(longer);
  }
  return text;
}

// Moving the point wins a digit wherever that makes the exponent a character shorter.
std::string compact_with_point(const Request& r) {
  int digits = r.width - r.sign_width() - 2 - static_cast<int>(std::to_string(r.EXP).size());

  if (r.EXP == -10 || r.EXP == -100) {
    if (++digits < 1) return {};
    return trial(r.value, 0, digits).text(r.letter).erase(r.sign_width(), 1);
  }

  int scale = 1;
  const int shorter_exponent = r.EXP >= 100 ? 99 : 9;
  if (r.EXP >= 10 && r.EXP - digits < shorter_exponent) {
    scale = r.EXP - shorter_exponent + 1;
    ++digits;
  }
  if (digits < 1) return {};
  Compact compact = trial(r.value, scale, digits);

  // Rounding may have carried the exponent from 9 to 10, or from 99 to 100.
  const int intended = r.EXP - scale + 1;
  if ((intended == 9 || intended == 99) && compact.exponent > intended) {
    if (digits == 1) return {};
    compact = trial(r.value, scale + 1, digits);
  }
  return compact.text(r.letter);
}

std::string best_form(const Request& r, bool single, int IFORM) {
  if (r.width < 1) return {};
  const int full_width = (single ? 13 : 22) + r.sign_width();
  if (r.width >= full_width) {
    return std::string(Record().ES(full_width, single ? 7 : 15, r.value, single ? 2 : 3).text());
  }
  if (IFORM == 1) {
    if (r.width == full_width - 1) return compact_without_point(r);
    if (std::string whole = whole_number_form(r); !whole.empty()) return whole;
  }
  if (std::optional<std::string> fixed = fixed_form(r)) return *fixed;
  return IFORM == 0 ? compact_with_point(r) : compact_without_point(r);
}

}  // namespace

NumberText UTL_NUM2STR(double VALUE, int NWIDTH, int IPREC, int IFORM) {
  using enum NumberTextStatus;
  const bool single = IPREC == 0;
  const NumberTextStatus out_of_range = single ? BeyondSingle : BeyondDouble;
  if (!std::isfinite(VALUE)) return {out_of_range};
  const Request request{.value = VALUE,
                        .EXP = decimal_exponent(VALUE, 16),
                        .width = std::min(NWIDTH, single ? 15 : 23),
                        .letter = single ? 'E' : 'D'};
  if (std::abs(request.EXP) > (single ? 38 : 275)) return {out_of_range};

  const std::string text = best_form(request, single, IFORM);
  if (text.empty()) return {NoRoom};
  if (std::ssize(text) > request.width) return {TooLong, text};
  const std::optional<double> shown = parse_real_field(text);
  return {shown ? Ok : Unreadable, text, shown.value_or(0)};
}

}  // namespace moravel
