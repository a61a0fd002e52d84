/*
 * Reads and writes values that are separated rather than laid out in columns. FreeReader keeps the
 * unread rest of the current line and, through find_value, fetches further lines until a value
 * turns up; a failure stays in result_ and makes later reads give up. FreeWriter gathers items in
 * a Record and breaks it with a newline where the next item would pass the last column.
 */
#include "runtime/free_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "runtime/blanks.h"
#include "runtime/numbers.h"

namespace moravel {
namespace {

constexpr std::size_t last_column = 80;
constexpr int integer_width = 12;
constexpr int real_width = 24;
constexpr int real_digits = 15;

constexpr bool is_separator(char c) { return is_blank(c) || c == ','; }

// A run of separators counts as one, so 1,,2 holds two values with no empty one between them.
void skip_separators(std::string_view& text) {
  while (!text.empty() && is_separator(text.front())) text.remove_prefix(1);
}

std::string_view take_word(std::string_view& text) {
  const std::string_view word(text.begin(), std::ranges::find_if(text, is_separator));
  text.remove_prefix(word.size());
  return word;
}

// A word of unknown bytes, made fit for a one-line message.
std::string quoted(std::string_view word) {
  constexpr std::size_t longest = 40;
  std::string shown(word.substr(0, longest));
  // Bytes above 127 are caught whether char is signed or not, since they compare either below the
  // blank or above the tilde.
  std::ranges::replace_if(
      shown, [](char c) { return c < ' ' || c > '~'; }, '?');
  return '"' + shown + (word.size() > longest ? "...\"" : "\"");
}

template <class Number>
ReadResult store(const File& file, std::string_view word, std::optional<Number> parsed,
                 Number& value, std::string_view kind) {
  // On failure the caller's value is left as it was.
  if (!parsed) return file.bad_line(quoted(word) + " is not " + std::string(kind));
  value = *parsed;
  return {};
}

}  // namespace

std::string_view first_value(std::string_view text) {
  skip_separators(text);
  return take_word(text);
}

ReadResult convert_word(const File& file, std::string_view word, int& value) {
  return store(file, word, parse_integer(word), value, "a 32-bit integer");
}

ReadResult convert_word(const File& file, std::string_view word, double& value) {
  return store(file, word, parse_real(word), value, "a real number");
}

// Takes a line at once, so a read without items still uses one up.
FreeReader::FreeReader(File& file) : file_(file) { next_line(); }

bool FreeReader::next_line() {
  result_ = file_.read_line(rest_);
  return static_cast<bool>(result_);
}

bool FreeReader::find_value() {
  while (result_) {
    skip_separators(rest_);
    if (!rest_.empty()) return true;
    next_line();
  }
  return false;
}

bool FreeReader::read(int& value) {
  return find_value() && (result_ = convert_word(file_, take_word(rest_), value));
}

bool FreeReader::read(double& value) {
  if (!find_value()) return false;

  // Nearly every value of a grid is in the form that from_chars takes, and needs one pass only.
  double plain = 0;
  const char* const last = rest_.data() + rest_.size();
  const auto [end, error] = std::from_chars(rest_.data(), last, plain);
  // The number must reach up to a separator: 1.5D3 stops at the D and would otherwise read as 1.5.
  // Such words, a leading plus and NaN go the slower way, with rest_ still at the start of the
  // word.
  if (error == std::errc() && (end == last || is_separator(*end)) && !std::isnan(plain)) {
    value = plain;
    rest_ = {end, last};
    return true;
  }
  return static_cast<bool>(result_ = convert_word(file_, take_word(rest_), value));
}

bool FreeReader::read(TextItem text) {
  if (!find_value()) return false;
  std::string value;
  if (rest_.front() == '\'' || rest_.front() == '"') {
    if (!read_quoted(value, text.width)) return false;
  } else {
    const std::string_view word = take_word(rest_);
    // Without a slash, find gives npos and the width decides. What follows a slash in the word is
    // dropped, so abc/def gives abc.
    value = word.substr(0, std::min(word.find('/'), text.width));
  }
  text.value = trim_right(value);
  return true;
}

// The string may go on over line ends, and a doubled quote stands for one.
bool FreeReader::read_quoted(std::string& value, std::size_t width) {
  const char quote = rest_.front();
  rest_.remove_prefix(1);
  while (true) {
    while (rest_.empty()) {
      if (!next_line()) return false;
    }
    const char c = rest_.front();
    rest_.remove_prefix(1);
    if (c == quote) {
      // Looks at the current line only, so a single quote character at the very end of a line
      // closes the string.
      if (!rest_.starts_with(quote)) return true;
      rest_.remove_prefix(1);
    }
    // Surplus characters are still consumed, so that reading goes on behind the closing quote.
    if (value.size() < width) value += c;
  }
}

bool FreeWriter::start_item(std::size_t width) {
  const std::size_t used = text().size() - record_start_;
  if (used == 0) return true;
  // Six integers take 72 columns; a seventh would reach 84 and so opens a new record.
  if (used + width <= last_column) return false;
  record_start_ = records_.A("\n").text().size();
  return true;
}

// No number fills its field, so one that opens a record brings the opening blank with it.
FreeWriter& FreeWriter::operator<<(int value) {
  start_item(integer_width);
  records_.I(integer_width, value);
  return *this;
}

FreeWriter& FreeWriter::operator<<(double value) {
  start_item(real_width);
  records_.G(real_width, real_digits, value, {.exponent_digits = 3});
  return *this;
}

FreeWriter& FreeWriter::operator<<(std::string_view text) {
  // A text gets a blank only at the start of a record; elsewhere it joins straight on to the item
  // before it.
  if (start_item(text.size())) records_.X(1);
  records_.A(text);
  return *this;
}

FreeWriter& FreeWriter::clear() {
  records_.clear();
  record_start_ = 0;
  return *this;
}

}  // namespace moravel
