/*
 * Reads arrays in two stages. UTL_READCTRL takes the control record and returns an ArraySource,
 * which one of the array readers then uses. A null file there means that the array is filled with
 * the constant and no line is consumed. Otherwise the values are read from the same file at its
 * current position, so the array must be read directly after its control record, and the constant
 * is applied once all values are in.
 */
#include "utility/array_input.h"

#include <algorithm>

#include "runtime/blanks.h"
#include "runtime/failure.h"
#include "runtime/formatted.h"
#include "runtime/free_format.h"
#include "runtime/layout.h"
#include "utility/conversion.h"
#include "utility/status_messages.h"
#include "utility/text.h"

namespace moravel {
namespace {

constexpr std::string_view free_layout = "*";

// UTL_READCTRL pads "*" with blanks to the format length, so trailing blanks must not count.
bool is_free(std::string_view layout) { return trim_right(layout) == free_layout; }

void stop_unless(const ReadResult& read, std::string_view name, std::string_view suffix = {}) {
  if (read) return;
  FreeWriter message;
  message << read_failure_text(read.status) << name;
  if (!suffix.empty()) message << suffix;
  throw Stop::on_output(std::string(message.text()));
}

// Gives the array its constant, or has `read` fill it and multiplies it by the constant.
template <class Read>
void fill_reals(std::span<double> values, const ArraySource& source, Read read) {
  if (source.file == nullptr) {
    std::ranges::fill(values, source.CNSTNT);
    return;
  }
  read(*source.file);
  for (double& value : values) value *= source.CNSTNT;
}

void read_integer_row(File& file, std::string_view layout, std::span<int> row,
                      std::string_view name) {
  // Only a status of Error can lead to the second attempt, and only if the layout is "*" or can be
  // parsed. Success and every other outcome are settled by stop_unless.
  const ReadResult first_attempt = read_formatted(file, layout, row);
  // Good data under a bad layout would pass the second attempt, with the wrong values.
  if (first_attempt.status != ReadStatus::Error || !(is_free(layout) || parse_layout(layout))) {
    stop_unless(first_attempt, name);
    return;
  }
  // The failed attempt has consumed its line; without this step the second attempt would start one
  // line too late.
  file.unread_line();
  for (int& value : row) stop_unless(read_free(file, value), name);
}

}  // namespace

ArraySource UTL_READCTRL(File& file, std::string_view NAME, std::size_t format_length) {
  std::string_view line;
  stop_unless(file.read_line(line), NAME);
  // At a fixed length of 50 the substr calls below stay in range, even for a short line.
  std::string record = fitted(line, 50);
  UTL_TAB2BLANK(record);

  // Only zero or not zero matters: whatever the other number, the values come from this same file.
  const int LOCAT = UTL_STR2INT(record.substr(0, 10));
  const double CNSTNT = UTL_STR2DBLE(record.substr(10, 10));
  std::string FMTIN = read_text_field(record.substr(20, 20), format_length);
  // Converted for the check alone: text that gives no integer here stops the job.
  UTL_STR2INT(record.substr(40, 10));  // IPRN

  // A blank format, or one with "free" in it in any case, such as "(FREE)", becomes "*".
  if (trim(FMTIN).empty() || UTL_LOWER(FMTIN).find("free") != std::string::npos) {
    FMTIN = fitted(free_layout, format_length);
  }
  return {LOCAT == 0 ? nullptr : &file, FMTIN, CNSTNT};
}

void UTL_READ2DREAL(Grid<double>& A, const ArraySource& source, std::string_view NAME) {
  fill_reals(A.values(), source, [&](File& file) {
    for (int j = 0; j < A.rows(); ++j) {
      const std::span<double> row = A.row(j + 1);
      stop_unless(
          is_free(source.FMTIN) ? read_free(file, row) : read_formatted(file, source.FMTIN, row),
          NAME, " array");
    }
  });
}

void UTL_READ2DINT(Grid<int>& IA, const ArraySource& source, std::string_view NAME) {
  if (source.file == nullptr) {
    IA.fill(truncated(source.CNSTNT));
    return;
  }
  for (int j = 0; j < IA.rows(); ++j) {
    read_integer_row(*source.file, source.FMTIN, IA.row(j + 1), NAME);
  }
  // The product is formed as a real and truncated afterwards: 3 with a constant of 0.5 gives 1.5
  // and is stored as 1.
  for (int& value : IA.values()) value = truncated(value * source.CNSTNT);
}

void UTL_READ1DREAL(std::span<double> A, const ArraySource& source, std::string_view NAME) {
  fill_reals(A, source, [&](File& file) {
    // The whole array is one read, whereas the grids take one read per row.
    stop_unless(read_formatted(file, source.FMTIN, A), NAME, " array");
  });
}

}  // namespace moravel
