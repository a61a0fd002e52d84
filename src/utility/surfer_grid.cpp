/*
 * Reads and writes grids of doubles as text or as raw bytes. read_records and write_records fix
 * the order of the records once, and the caller passes a lambda that transfers one span in the
 * form of its kind. A read without a named kind first looks at the identifier, rewinds, and then
 * lets the typed reader consume the identifier again; what is neither kind is offered to
 * UTL_READASCGRD.
 */
#include "utility/surfer_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>
#include <string>

#include "runtime/failure.h"
#include "runtime/free_format.h"

namespace moravel {
namespace {

static_assert(std::endian::native == std::endian::little && sizeof(int) == 4 &&
                  std::numeric_limits<double>::is_iec559,
              "binary grids are transferred as they lie in memory");

constexpr std::string_view text_kind = "DSAA";
constexpr std::string_view binary_kind = "DSBB";
constexpr const char* type_error = "File Type Error (UTL_READSRFGRD)";

// Both kinds hold the same records in the same order: the counts, the ranges of x, y and z, and the
// rows.
using Counts = std::array<int, 2>;
using Range = std::array<double, 2>;

std::string read_identifier(File& file) {
  std::string identifier;
  read_free(file, TextItem{identifier, text_kind.size()}).require();
  return identifier;
}

// A binary grid may hold no line end at all, so it is told by its first bytes and not by a line.
std::string kind_of(File& file) {
  std::string kind(binary_kind.size(), ' ');
  // A file shorter than four bytes comes here too. The rewind takes back the bytes tried, so that
  // the text read begins at the start.
  if (!file.read_bytes(std::as_writable_bytes(std::span(kind))) || kind != binary_kind) {
    file.rewind();
    kind = read_identifier(file);
  }
  file.rewind();
  return kind;
}

// The range runs from node to node, so 11 nodes from 0 to 100 lie 10 apart. One node would mean a
// division by 0.
double spacing(Range range, int nodes) {
  return nodes > 1 ? (range[1] - range[0]) / (nodes - 1) : 0;
}

template <class ReadRecord>
GridHeader read_records(Grid<double>& Z, ReadRecord read) {
  Counts counts{};
  read(std::span<int>(counts));
  // This must come before the rows: their spans have Z's size, so with other counts the values
  // would land in the wrong nodes.
  if (counts != Counts{Z.columns(), Z.rows()}) throw Stop("Dimension error (UTL_READSRFGRD)");
  std::array<Range, 3> ranges{};
  for (Range& range : ranges) read(std::span<double>(range));
  for (int row = 0; row < Z.rows(); ++row) read(Z.row(row + 1));
  // The range of z is read only to get past it to the rows.
  return {spacing(ranges[0], Z.columns()), spacing(ranges[1], Z.rows())};
}

template <class WriteRecord>
void write_records(const Grid<double>& Z, const Box& extent, WriteRecord write) {
  // The bounds start inverted, so the first ordinary value replaces both. A NaN loses both
  // comparisons and leaves them as they are.
  Range z{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
  for (const double value : Z.values()) z = {std::min(z[0], value), std::max(z[1], value)};

  write(std::span<const int>(Counts{Z.columns(), Z.rows()}));
  for (const Range& range : {{extent.low.x, extent.high.x}, {extent.low.y, extent.high.y}, z}) {
    write(std::span<const double>(range));
  }
  for (int row = 0; row < Z.rows(); ++row) write(Z.row(row + 1));
}

}  // namespace

GridHeader UTL_READSRFGRD(File& file, Grid<double>& Z) {
  const std::string kind = kind_of(file);
  if (kind == text_kind || kind == binary_kind) return UTL_READSRFGRD_TYPED(file, kind, Z);
  GridHeader header;
  if (!UTL_READASCGRD(file, Z, header)) throw Stop(type_error);
  return header;
}

GridHeader UTL_READSRFGRD_TYPED(File& file, std::string_view kind, Grid<double>& Z) {
  if (kind == text_kind) {
    read_identifier(file);
    return read_records(Z, [&](auto values) { read_free(file, values).require(); });
  }
  if (kind != binary_kind) throw Stop(type_error);
  std::array<std::byte, binary_kind.size()> identifier{};
  file.read_bytes(identifier).require();
  return read_records(
      Z, [&](auto values) { file.read_bytes(std::as_writable_bytes(values)).require(); });
}

void UTL_WRITESRFGRD(File& file, std::string_view kind, const Grid<double>& Z, const Box& extent) {
  if (kind == text_kind) {
    file.write_record(kind);
    write_records(Z, extent, [&](auto values) { write_free(file, values); });
  } else if (kind == binary_kind) {
    file.write_bytes(std::as_bytes(std::span(kind)));
    write_records(Z, extent, [&](auto values) { file.write_bytes(std::as_bytes(values)); });
  } else {
    throw Stop("File Type Error (UTL_WRITESRFGRD)");
  }
}

}  // namespace moravel
