/*
 * Checks reading and writing of grids as keyed text, Surfer text and Surfer binary, and the layout
 * of the result files. One small grid of 2 by 3 nodes serves the reading tests in all three forms
 * and is also the expected output of the binary writer. Keyed files list rows from the top and
 * Surfer files from the bottom, while a Grid in memory starts with the bottom row. Exported grids
 * are read back, which ties the writer to the reader.
 */
#include <limits>

#include "runtime/blanks.h"
#include "tracking/result_grids.h"
#include "utility/grid_export.h"
#include "utility/keyed_grid.h"
#include "utility/surfer_grid.h"
#include "with_units.h"

namespace moravel {
namespace {

using namespace std::string_literals;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FieldsAre;
using testing::Pointwise;
using testing::StartsWith;
using GridFiles = WithUnits;

const std::string keyed_header =
    "ncols 2\nNROWS,3\nxllcenter 7\nyllcenter 8\ndx 50\ndy 10\nnodata_value -1\n";

std::vector<double> values_of(const Grid<double>& grid) {
  return {grid.values().begin(), grid.values().end()};
}

// A double whose low six bytes are zero, by its high two.
std::string little_endian(char low, char high) { return std::string(6, '\0') + low + high; }

// 2 by 3 nodes from (0, 0) to (50, 20), with the values 1 to 6.
std::string binary_grid() {
  // The suffix s keeps the zero bytes, at which a plain literal would end. Two sizes come first,
  // then the ranges of x, y and the values, then the nodes: 4 + 8 + 6 * 8 + 6 * 8 = 108 bytes.
  std::string bytes = "DSBB\2\0\0\0\3\0\0\0"s + little_endian(0, 0) + little_endian(0x49, 0x40) +
                      little_endian(0, 0) + little_endian(0x34, 0x40);
  const std::string one = little_endian('\xf0', 0x3f);
  bytes += one + little_endian(0x18, 0x40) + one;
  for (const char value : {0x00, 0x08, 0x10, 0x14, 0x18}) bytes += little_endian(value, 0x40);
  return bytes;
}

TEST_F(GridFiles, AllThreeKindsReadAlike) {
  for (const std::string& text :
       {keyed_header + "5 6 99\n3\n4\n1, 2\nNOTES\n",
        "DSAAx\n2 3\n0 50\n0 20\n1 6\n1 2 99\n3\n4\n5 6"s, binary_grid()}) {
    Grid<double> Z(2, 3);
    // A Surfer file gives only the extent, so the spacings are 50 / (2 - 1) and 20 / (3 - 1). A
    // row may run over several lines, and surplus numbers on its last line, such as 99, are
    // dropped.
    EXPECT_THAT(UTL_READSRFGRD(input(text), Z), FieldsAre(50, 10, text[0] == 'D' ? 0 : -1));
    EXPECT_THAT(values_of(Z), ElementsAre(1, 2, 3, 4, 5, 6));
  }
}

// The file is sparse, and longer than any line may be.
TEST_F(GridFiles, ABinaryGridNeedsNoLineEnd) {
  File& file = input(binary_grid());
  // The file is lengthened while it is open. Reading it as lines would meet no line end.
  std::filesystem::resize_file(file.name(), (1 << 30) + 1);
  Grid<double> Z(2, 3);
  UTL_READSRFGRD(file, Z);
  EXPECT_THAT(values_of(Z), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(GridFiles, BadConductivityGridsEndTheJob) {
  // The kind is matched in upper case only, so "dsaa" is taken for a keyed file and fails for want
  // of NCOLS. The binary grid cut to 107 bytes lacks just the last byte of its last value.
  const std::pair<std::string, const char*> cases[] = {
      {"DSAA\n3 3\n", "1||Dimension error (UTL_READSRFGRD)"},
      {"DSBB\2\0\0\0\4\0\0\0"s, "1||Dimension error (UTL_READSRFGRD)"},
      {"ncols 2\nnrows 4\n", "1||File Type Error (UTL_READSRFGRD)"},
      {keyed_header + "5 6\n", "1||File Type Error (UTL_READSRFGRD)"},
      {"dsaa\n2 3\n", "1|\n\n STOPPING:ERROR - must list NCOLS (UTL_READCHUNK)|"},
      {binary_grid().substr(0, 107), "2||moravel: input.txt: the file is cut short"},
      {"", "2||moravel: input.txt, line 1: unexpected end of the file"}};
  Grid<double> Z(2, 3);
  for (const auto& c : cases) {
    EXPECT_EQ(failure_of([&] { UTL_READSRFGRD(input(c.first), Z); }), c.second);
  }
  EXPECT_EQ(failure_of([&] { UTL_READSRFGRD_TYPED(input(""), "dsbb", Z); }),
            "1||File Type Error (UTL_READSRFGRD)");
}

TEST_F(GridFiles, AShortKeyedGridKeepsWhatWasRead) {
  Grid<double> Z(2, 3);
  GridHeader header;
  EXPECT_FALSE(UTL_READASCGRD(input(keyed_header + "5 6\n3 4\n"), Z, header));
  EXPECT_EQ(header.NODATA, -1);
  // Rows arrive from the top, so the missing one is the bottom row, which keeps its zeros.
  EXPECT_THAT(values_of(Z), ElementsAre(0, 0, 3, 4, 5, 6));
}

TEST_F(GridFiles, WritesSurferGrids) {
  double values[] = {1, 2, 3, 4, 5, 6};
  const Grid<double> Z(values, 2, 3);
  const auto write = [&](const char* kind) {
    return written([&](File& file) { UTL_WRITESRFGRD(file, kind, Z, {{0, 0}, {50, 20}}); });
  };
  EXPECT_EQ(write("DSBB"), binary_grid());
  EXPECT_EQ(failure_of([&] { write("dsbb"); }), "1||File Type Error (UTL_WRITESRFGRD)");

  const std::string text = write("DSAA");
  EXPECT_THAT(text, StartsWith("DSAA\n           2           3\n"));
  Grid<double> back(2, 3);
  EXPECT_THAT(UTL_READSRFGRD_TYPED(input(text), "DSAA", back), FieldsAre(50, 10, 0));
  EXPECT_THAT(values_of(back), ElementsAreArray(values));
}

TEST_F(GridFiles, AnExportedGridReadsBackWithItsNoDataCells) {
  // The extremes need three-digit exponents or more digits than are written, so the marker read
  // back may differ slightly from the one given.
  for (const double nodata : {-9999.0, std::numeric_limits<double>::lowest(),
                              double{std::numeric_limits<float>::lowest()}, 1e-300}) {
    std::vector<double> values(100'000, 1.0 / 3);
    values[1] = nodata;
    ASSERT_EQ(
        write_grid_slice(units, {values.data(), 1, 1, 100'000, 1, {}, {1e-120, 2}, nodata}, "grid"),
        std::nullopt);
    Grid<double> back(100'000, 1);
    GridHeader header;
    ASSERT_TRUE(UTL_READASCGRD(units.open(1, "grid", OpenMode::Read), back, header));
    EXPECT_EQ(header.DX, 1e-120);
    EXPECT_NEAR(header.NODATA / nodata, 1, 1e-7);
    // The marker must be replaced first: near 1e308 even a tiny relative difference would exceed
    // the tolerance of 5e-9.
    values[1] = header.NODATA;
    // The header and the cell must give the very same number, or a reader comparing them would
    // miss the cell. At 1e-300 the tolerance below could not tell.
    EXPECT_EQ(back.values()[1], header.NODATA);
    EXPECT_THAT(values_of(back), Pointwise(DoubleNear(5e-9), values));
  }
}

TEST_F(GridFiles, BuildsRowLayouts) {
  // The layout always fills 20 characters. Integers take no decimals, so the 3 is dropped.
  EXPECT_EQ(UTL_BLDFMT('e', 100, 20, 8), fitted("(100E20.8)", 20));
  EXPECT_EQ(UTL_BLDFMT('I', -5, 10, 3), fitted("(-5I10)", 20));
  EXPECT_EQ(UTL_BLDFMT('F', 1, 8, 8), fitted("(1F8.8)", 20));
  // Eight decimals in a width of 8 pass for F, but leave E and G no room for an exponent. X is not
  // a known letter.
  for (const char letter : {'E', 'g', 'X'}) {
    EXPECT_EQ(failure_of([&] { UTL_BLDFMT(letter, 1, 8, 8); }),
              "1||Error in format statement (UTL_BLDFMT)");
  }
}

TEST_F(GridFiles, ResultGridsKeepABlankBeforeEveryNumber) {
  Grid<int> codes(10'000, 2);
  codes[{1, 2}] = -1;
  WRITE_CAPTURE_ASC(units, codes, {-1e15, 2.5}, 10);
  std::vector<std::string> lines = read_lines("capture.asc");
  // Seven header lines, then 10,000 values at six to a line: 1667 lines for each row, as a row
  // starts on a new line.
  EXPECT_EQ(lines.size(), 7 + 2 * 1667);
  lines.resize(8);
  EXPECT_THAT(
      lines,
      ElementsAre("ncols 10000", "nrows    2", "xllcenter -1000000000000000.0000",
                  "yllcenter              2.5000", "DX              10.0000",
                  "DY              10.0000", "nodata_value              0",
                  "          -1           0           0           0           0           0"));

  Grid<double> times(11, 1);
  times.fill(-1);
  times[{11, 1}] = 1.5e100;
  WRITE_TRAVELTIME_ASC(units, times, {0, 0}, 10);
  lines = read_lines("traveltime.asc");
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[6], "nodata_value           -1.0");
  // Ten values of 20 characters fill a line, so column 180 starts the tenth. The eleventh stands
  // alone, and its three-digit exponent still leaves blanks before it.
  EXPECT_EQ(lines[7].substr(180), "       -1.000000E+00");
  EXPECT_EQ(lines[8], "       1.500000E+100");
}

}  // namespace
}  // namespace moravel
