/*
 * Moves typed values to and from a file under a layout given as text. One loop, follow, walks the
 * layout and calls a device for its fields, texts and record changes: Reader cuts columns out of
 * the current line and parses them, Writer builds up a line and hands it to the file. Column and
 * scale factor travel along in a Place. Reader leaves a failure in its ReadResult, whereas Writer
 * throws.
 */
#include "runtime/formatted.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "runtime/blanks.h"
#include "runtime/failure.h"
#include "runtime/layout.h"
#include "runtime/numbers.h"
#include "runtime/record.h"

namespace moravel {
namespace {

using Kind = Edit::Kind;

// Where a read or a write stands.
struct Place {
  std::size_t column = 0;
  // Holds from one kP to the next, across records too, until the layout starts over.
  int scale_factor = 0;

  // Carries out kP, nX or Tn.
  void apply(const Edit& edit) {
    if (edit.kind == Kind::ScaleFactor) scale_factor = edit.size;
    if (edit.kind == Kind::Skip) column += edit.size;
    // Tn counts from 1 and column from 0. The parser refuses T0, so this does not go below zero.
    if (edit.kind == Kind::Tab) column = edit.size - 1;
  }
};

bool is_real_field(const Edit& edit) {
  return edit.is_field() && edit.kind != Kind::I && edit.kind != Kind::A;
}

// Follows the layout until `count` values have had their field. The device does the transfers:
// field(edit, place, n) for value n, text(edit, place) and next_record(); each tells its success.
template <class Device>
bool follow(std::string_view layout_text, std::size_t count, Device& device) {
  const std::optional<Layout> layout = parse_layout(layout_text);
  // Values with no field to take them would send the loop round the layout without end. When there
  // are no values, a layout of controls alone is accepted.
  if (!layout || (count > 0 && std::ranges::none_of(*layout, &Edit::is_field))) {
    return device.fail(std::string(trim(layout_text)) + " is not a layout for these values");
  }
  LayoutCursor cursor(*layout);
  Place place;
  for (std::size_t done = 0;;) {
    const Edit* edit = cursor.next();
    // Tested before the edit is carried out: after the last value, texts and controls still run,
    // up to the next field or the end. With one value, (I5,'a',I5) yields the field and the a.
    if (done == count && (edit == nullptr || edit->is_field())) return true;
    if (edit == nullptr || edit->kind == Kind::NewRecord) {
      if (!device.next_record()) return false;
      // A slash goes back to column 0 and keeps the scale factor; a restart of the layout also
      // resets the factor to 0.
      place = {.scale_factor = edit == nullptr ? 0 : place.scale_factor};
    } else if (edit->is_field()) {
      if (!device.field(*edit, place, done++)) return false;
    } else if (edit->kind == Kind::Text) {
      device.text(*edit, place);
    } else {
      place.apply(*edit);
    }
  }
}

// A blank field gives 0. On failure the value is left as it was.
bool parse_field(std::string_view text, const Edit& edit, int /*scale_factor*/, int& value) {
  const std::optional<int> parsed = parse_integer_field(text);
  if (edit.kind != Kind::I || !parsed) return false;
  value = *parsed;
  return true;
}

bool parse_field(std::string_view text, const Edit& edit, int scale_factor, double& value) {
  const std::optional<double> parsed = parse_real_field(text, {edit.decimals, scale_factor});
  if (!is_real_field(edit) || !parsed) return false;
  value = *parsed;
  return true;
}

template <class Number>
class Reader {
 public:
  Reader(File& file, std::span<Number> values) : file_(file), values_(values) {}

  ReadResult read(std::string_view layout) && {
    // The answer of follow can be dropped, because whatever stopped it is already in result_. A
    // slash after the last value reads one more line, so a file that ends there fails the read.
    if (next_record()) follow(layout, values_.size(), *this);
    return std::move(result_);
  }

  bool next_record() { return static_cast<bool>(result_ = file_.read_line(line_)); }

  bool field(const Edit& edit, Place& place, std::size_t n) {
    // The column moves on even past the end of the line, and the clamp keeps substr from throwing.
    // With (2I5), a line of five characters gives one number and then an empty text, which reads
    // as 0.
    const std::size_t first = std::exchange(place.column, place.column + edit.size);
    const std::string_view text = line_.substr(std::min(first, line_.size()), edit.size);
    return parse_field(text, edit, place.scale_factor, values_[n]) ||
           fail("the field at column " + std::to_string(first + 1) + " does not suit its value");
  }

  // Steps over the columns of the text without comparing them with the line.
  static void text(const Edit& edit, Place& place) { place.column += edit.text.size(); }

  bool fail(const std::string& problem) {
    result_ = file_.bad_line(problem);
    return false;
  }

 private:
  File& file_;
  std::span<Number> values_;
  std::string_view line_;
  ReadResult result_;
};

void format_real(Record& record, const Edit& edit, int scale_factor, double value) {
  const ExponentForm form{scale_factor, edit.exponent_digits, edit.kind == Kind::D ? 'D' : 'E'};
  switch (edit.kind) {
    case Kind::F:
      // Under 2P, 0.1234 is written as 12.34, and parse_field undoes this when the same layout
      // reads it back.
      record.F(edit.size, edit.decimals, value * std::pow(10.0, scale_factor));
      break;
    case Kind::ES:
      record.ES(edit.size, edit.decimals, value, edit.exponent_digits);
      break;
    case Kind::G:
      record.G(edit.size, edit.decimals, value, form);
      break;
    default:
      record.E(edit.size, edit.decimals, value, form);
  }
}

class Writer {
 public:
  Writer(File& file, std::span<const OutputItem> items) : file_(file), items_(items) {}

  bool next_record() {
    file_.write_record(line_);
    line_.clear();
    return true;
  }

  bool field(const Edit& edit, Place& place, std::size_t n) {
    const OutputItem* item = &items_[n];
    field_.clear();
    if (const auto* whole = std::get_if<int>(item); whole && edit.kind == Kind::I) {
      field_.I(edit.size, *whole);
    } else if (const auto* real = std::get_if<double>(item); real && is_real_field(edit)) {
      format_real(field_, edit, place.scale_factor, *real);
    } else if (const auto* text = std::get_if<std::string_view>(item);
               text && edit.kind == Kind::A) {
      field_.A(edit.size > 0 ? edit.size : static_cast<int>(text->size()), *text);
    } else {
      fail("value " + std::to_string(n + 1) + " does not suit its field");
    }
    put(field_.text(), place);
    return true;
  }

  void text(const Edit& edit, Place& place) { put(edit.text, place); }

  // Throws in every case. Records finished before the fault have already gone to the file; the
  // current one has not.
  [[noreturn]] bool fail(const std::string& problem) const {
    throw RuntimeError(file_.name() + ": " + problem);
  }

 private:
  // Columns that were skipped become blanks only when something follows them.
  void put(std::string_view text, Place& place) {
    if (line_.size() < place.column) line_.resize(place.column, ' ');
    // After a Tab to the left this overwrites: on ABCDE, T3 followed by 'xy' gives ABxyE.
    line_.replace(place.column, text.size(), text);
    place.column += text.size();
  }

  File& file_;
  std::span<const OutputItem> items_;
  std::string line_;
  Record field_;
};

}  // namespace

ReadResult read_formatted(File& file, std::string_view layout, std::span<int> values) {
  return Reader(file, values).read(layout);
}

ReadResult read_formatted(File& file, std::string_view layout, std::span<double> values) {
  return Reader(file, values).read(layout);
}

void write_formatted(File& file, std::string_view layout, std::span<const OutputItem> items) {
  Writer writer(file, items);
  follow(layout, items.size(), writer);
  // The last record is still in the writer. It is written even when empty, so (I5/) with one value
  // gives two records, the second one empty.
  writer.next_record();
}

}  // namespace moravel
