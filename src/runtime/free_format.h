// Free-format reads and writes: values in a row, without a record layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/file.h"
#include "runtime/record.h"

namespace moravel {

// A text to be read: a word, which a slash ends too, or a string in quotes. It is cut to `width`
// characters and stored without trailing blanks.
struct TextItem {
  std::string& value;
  std::size_t width;
};

// One read. It starts on the file's next line and goes on over as many lines as its items need;
// blanks and commas separate the values, and the rest of the last line is skipped.
class FreeReader {
 public:
  explicit FreeReader(File& file);

  bool read(int& value);
  bool read(double& value);
  bool read(TextItem text);

  template <class Number>
  bool read(std::span<Number> values) {
    return std::ranges::all_of(values, [this](Number& value) { return read(value); });
  }

  ReadResult result() && { return std::move(result_); }

 private:
  bool next_line();
  bool find_value();
  bool read_quoted(std::string& value, std::size_t width);

  File& file_;
  std::string_view rest_;
  ReadResult result_;
};

template <class... Items>
ReadResult read_free(File& file, Items&&... items) {
  FreeReader reader(file);
  (void)(reader.read(std::forward<Items>(items)) && ...);
  return std::move(reader).result();
}

// The first value of a text, for reading one number from it; empty when there is none.
std::string_view first_value(std::string_view text);

// Converts a word of the line last read from `file`, which a failure then names.
ReadResult convert_word(const File& file, std::string_view word, int& value);
ReadResult convert_word(const File& file, std::string_view word, double& value);

// One write. Each record opens with a blank, and an item that would pass column 80 starts the next.
class FreeWriter {
 public:
  FreeWriter& operator<<(int value);
  FreeWriter& operator<<(double value);
  FreeWriter& operator<<(std::string_view text);

  template <class Number>
  FreeWriter& operator<<(std::span<Number> values) {
    for (const auto value : values) *this << value;
    return *this;
  }

  FreeWriter& clear();

  // The records, with '\n' between them.
  std::string_view text() const { return records_.text(); }

 private:
  // Makes room for an item, and tells whether it is the first of its record.
  bool start_item(std::size_t width);

  Record records_;
  std::size_t record_start_ = 0;
};

template <class... Items>
std::string free_format(const Items&... items) {
  FreeWriter writer;
  (void)(writer << ... << items);
  return std::string(writer.text());
}

template <class... Items>
void write_free(File& file, const Items&... items) {
  file.write_record(free_format(items...));
}

}  // namespace moravel
