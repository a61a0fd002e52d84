/*
 * Writes a grid as text: seven header lines, each a key and a number, and then the rows. One
 * template opens the file, writes the header and sets the order of the rows. Its two callers
 * supply the nodata mark and a function that lays out one row.
 */
#include "tracking/result_grids.h"

#include <algorithm>
#include <string_view>

#include "runtime/free_format.h"
#include "runtime/record.h"
#include "tracking/job_units.h"
#include "utility/open_close.h"

namespace moravel {
namespace {

// Readers split at blanks, so a number that would fill its field is written whole, after one.
void write_keyed(File& file, std::string_view key, int width, const Record& number) {
  const int length = static_cast<int>(number.text().size());
  // Blanks pad the number to the right edge of its field: 120 in a width of 5 gets two. For
  // 1234567 the difference is -2, and the maximum makes that one blank.
  file.write_record(Record().A(key).X(std::max(width - length, 1)).A(number.text()).text());
}

template <class T, class WriteRow>
void write_grid(UnitTable& units, std::string_view name, const Grid<T>& grid, Vec2 origin,
                double spacing, const Record& nodata, WriteRow write_row) {
  ReportedFile output = ReportedFile::output(units, result_grid_unit, name);
  File& file = output.file();
  write_keyed(file, "ncols", 5, Record().I(natural_width, grid.columns()));
  write_keyed(file, "nrows", 5, Record().I(natural_width, grid.rows()));
  write_keyed(file, "xllcenter", 20, Record().F(natural_width, 4, origin.x));
  write_keyed(file, "yllcenter", 20, Record().F(natural_width, 4, origin.y));
  write_keyed(file, "DX", 21, Record().F(natural_width, 4, spacing));
  write_keyed(file, "DY", 21, Record().F(natural_width, 4, spacing));
  write_keyed(file, "nodata_value", 15, nodata);
  // Row 1 lies at the origin, the lower-left node, so the rows go out last to first and the text
  // has the top of the grid on top.
  for (int row = grid.rows(); row >= 1; --row) write_row(file, grid.row(row));
  output.close();
}

}  // namespace

void WRITE_CAPTURE_ASC(UnitTable& units, const Grid<int>& CAPGRID, Vec2 origin, double spacing) {
  FreeWriter writer;
  write_grid(units, "capture.asc", CAPGRID, origin, spacing, Record().I(natural_width, 0),
             [&](File& file, std::span<const int> row) {
               // One writer serves all rows, so it is cleared first; otherwise a row would repeat
               // those before it.
               file.write_record((writer.clear() << row).text());
             });
}

void WRITE_TRAVELTIME_ASC(UnitTable& units, const Grid<double>& TTGRID, Vec2 origin,
                          double spacing) {
  constexpr std::size_t values_per_line = 10;
  Record record;
  write_grid(units, "traveltime.asc", TTGRID, origin, spacing, Record().F(natural_width, 1, -1.0),
             [&](File& file, std::span<const double> row) {
               record.clear();
               for (std::size_t n = 0; n < row.size(); ++n) {
                 // The break goes in before values 11, 21 and so on, inside a single record: 25
                 // columns give lines of 10, 10 and 5 values. Testing n > 0 keeps an empty line
                 // from the front.
                 if (n > 0 && n % values_per_line == 0) record.A("\n");
                 record.ES(20, 6, row[n]);
               }
               file.write_record(record.text());
             });
}

}  // namespace moravel
