/*
 * Reads a keyed grid in one forward pass: each UTL_READCHUNK takes one header line, so the calls
 * must keep the file's order. Z already has its size, and the counts are only compared with it.
 */
#include "utility/keyed_grid.h"

#include <string>

#include "runtime/free_format.h"
#include "utility/keyed_records.h"

namespace moravel {

ReadResult UTL_READASCGRD(File& file, Grid<double>& Z, GridHeader& header) {
  const int columns = UTL_READCHUNK(file, "NCOLS", 'I').IVAL;
  const int rows = UTL_READCHUNK(file, "NROWS", 'I').IVAL;
  if (columns != Z.columns() || rows != Z.rows()) {
    using std::to_string;
    return file.bad_line("NCOLS by NROWS is " + to_string(columns) + " by " + to_string(rows) +
                         ", not " + to_string(Z.columns()) + " by " + to_string(Z.rows()));
  }
  // The values are dropped, but the calls must stay: they move past two lines and check their
  // keys.
  UTL_READCHUNK(file, "XLLCENTER", 'R');
  UTL_READCHUNK(file, "YLLCENTER", 'R');
  header.DX = UTL_READCHUNK(file, "DX", 'R').RVAL;
  header.DY = UTL_READCHUNK(file, "DY", 'R').RVAL;
  header.NODATA = UTL_READCHUNK(file, "NODATA_VALUE", 'R').RVAL;

  // The first row in the file has the highest y, which is the last row of Z.
  for (int row = rows; row >= 1; --row) {
    if (ReadResult read = read_free(file, Z.row(row)); !read) return read;
  }
  return {};
}

}  // namespace moravel
