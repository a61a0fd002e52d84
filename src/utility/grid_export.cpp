/*
 * Checks the shape of a slice, then writes it to unit 22 as text: seven keyed header lines, the
 * rows and two closing lines. The rows use the layout that UTL_BLDFMT builds, and the header's
 * no-data value is given the digits that the rows show. A bad shape or a failed open comes back as
 * a message; the caller gets an empty optional once the file has been closed.
 */
#include "utility/grid_export.h"

#include <cstddef>
#include <vector>

#include "runtime/ascii.h"
#include "runtime/blanks.h"
#include "runtime/failure.h"
#include "runtime/formatted.h"
#include "runtime/record.h"

namespace moravel {
namespace {

constexpr int export_unit = 22;
constexpr int row_digits = 8;

std::optional<std::string> shape_error(const GridSlice& slice) {
  using std::to_string;
  if (slice.ASC_NROWS < 1) return std::nullopt;  // the array is not read
  if (slice.ASC_NCOLS < 1) return "Error: ASC_NCOLS is " + to_string(slice.ASC_NCOLS) + ", below 1";
  if (slice.ASC_SLICE >= 1 && slice.ASC_SLICE <= slice.ASC_N1) return std::nullopt;
  return "Error: ASC_SLICE is " + to_string(slice.ASC_SLICE) + ", outside 1 to ASC_N1 (" +
         to_string(slice.ASC_N1) + ")";
}

// A reader finds the cells without data by comparing them with the header's value, so the header
// shows the last digit of the rows unless that is 0.
int nodata_decimals(double nodata) {
  // E20.8 in the rows and ES with seven decimals both show eight significant digits. For -9999 the
  // trial is -9.9990000E+03, whose last digit is 0, so six decimals lose nothing.
  const bool needs_last_digit =
      Record().ES(natural_width, row_digits - 1, nodata).text().find("0E") == std::string::npos;
  return needs_last_digit ? row_digits - 1 : row_digits - 2;
}

void write_header(File& file, const GridSlice& slice) {
  const auto write_count = [&](std::string_view key, int count) {
    // I5 holds -9999 to 99999. A count outside that would come out as asterisks, so it takes its
    // natural width.
    const bool fits = count > -10'000 && count < 100'000;
    file.write_record(Record().A(key).I(fits ? 5 : natural_width, count).text());
  };
  const auto write_real = [&](std::string_view key, int width, int decimals, double value) {
    file.write_record(Record().A(key).ES(width, decimals, value).text());
  };
  write_count("NCOLS ", slice.ASC_NCOLS);
  write_count("NROWS ", slice.ASC_NROWS);
  write_real("XLLCENTER ", 20, 9, slice.lower_left.x);
  write_real("YLLCENTER ", 20, 9, slice.lower_left.y);
  write_real("DX ", 20, 9, slice.spacing.x);
  write_real("DY ", 20, 9, slice.spacing.y);
  write_real("NODATA_VALUE ", 18, nodata_decimals(slice.ASC_NODATA), slice.ASC_NODATA);
}

void write_rows(File& file, const GridSlice& slice) {
  if (slice.ASC_NROWS < 1) return;
  const std::string layout = UTL_BLDFMT('E', slice.ASC_NCOLS, 20, row_digits);
  const std::size_t rows = slice.ASC_NROWS;
  std::vector<OutputItem> values(slice.ASC_NCOLS);
  // The array's last row goes out first.
  for (std::size_t row = rows; row-- > 0;) {
    for (std::size_t column = 0; column < values.size(); ++column) {
      // Row and column count from 0 here, ASC_SLICE from 1. With ASC_N1 2, three rows and slice 2,
      // row 2 of column 1 is element (1 * 3 + 2) * 2 + 2 - 1 = 11.
      values[column] = slice.ASC_ARRAY[(column * rows + row) * slice.ASC_N1 + slice.ASC_SLICE - 1];
    }
    write_formatted(file, layout, values);
  }
}

}  // namespace

std::optional<std::string> write_grid_slice(UnitTable& units, const GridSlice& slice,
                                            std::string_view ASC_FNAME) {
  // Checked before the open, which replaces the file, so a bad shape leaves an existing one as it
  // was.
  if (std::optional<std::string> error = shape_error(slice)) return error;
  File& file = units[export_unit];
  if (!file.open(trim(ASC_FNAME), OpenMode::ReplaceText)) {
    return "Error opening " + std::string(ASC_FNAME);
  }
  write_header(file, slice);
  write_rows(file, slice);
  file.write_record("PROJECTION");
  file.write_record("NOTES");
  file.close_or_fail();
  return std::nullopt;
}

std::string UTL_BLDFMT(char EDIT, int NREP, int NWIDTH, int NDEC) {
  constexpr std::size_t layout_length = 20;
  const char letter = to_upper(EDIT);
  // An E or G whose NDEC is not below NWIDTH stops below like an unknown letter; F is not held to
  // this.
  const bool has_decimals = letter == 'F' || ((letter == 'E' || letter == 'G') && NDEC < NWIDTH);
  if (!has_decimals && letter != 'A' && letter != 'I') {
    throw Stop("Error in format statement (UTL_BLDFMT)");
  }
  Record FMT;
  FMT.A("(").I(natural_width, NREP).A({&letter, 1}).I(natural_width, NWIDTH);
  if (has_decimals) FMT.A(".").I(natural_width, NDEC);
  return fitted(FMT.A(")").text(), layout_length);
}

}  // namespace moravel
