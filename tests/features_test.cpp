/*
 * Checks the readers of well, line and pond files, the maps that strong sinks, wells and line
 * sinks leave on the grid, and the distance search over line sinks. A reader test writes a small
 * file, calls the reader through the shared units, then compares the records and the captured
 * messages. A grid test sets heads, thresholds or wells before anything else, because the maps are
 * derived from them. The distance search is held first against points worked by hand, then against
 * a plain loop over the segments of random polylines.
 */
#include <cmath>
#include <random>

#include "flow/feature_files.h"
#include "test_aquifer.h"
#include "utility/geometry.h"
#include "with_units.h"

namespace moravel {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;
using testing::StartsWith;
using Features = WithUnits;

double flat(Vec2) { return 5; }

TEST_F(Features, ReadsWellsAndPonds) {
  // Commas separate like blanks, and the second well runs over a line end. The type is put in
  // upper case and cut to two characters, so "r" gives "R" and "Rxy" gives "Rx". Reading stops
  // after the two wells announced, so the last line does no harm.
  write_file("w", "2\n1 2 -3 4 5 r 'north field'\n1.001,2\n6 0 0 Rxy b\nnot read");
  std::vector<WELL_RECORD> wells;
  ASSERT_TRUE(READ_WELLS(units, "w", wells));
  EXPECT_THAT(wells, ElementsAre(FieldsAre(1, 2, -3, 4, 5, "R", "north field"),
                                 FieldsAre(1.001, 2, 6, 0, 0, "Rx", "b")));
  EXPECT_EQ(standard_error(), "");

  write_file("p", "1\n1 2 3 4 5\n");
  POND_ARRAYS ponds;
  ASSERT_TRUE(READ_PONDS(units, "p", ponds));
  EXPECT_THAT(ponds, ElementsAre(FieldsAre(1, 2, 3, 4, 5)));
  EXPECT_EQ(standard_error(), "  Successfully opened file p\n  Successfully closed file p\n");
}

TEST_F(Features, ALineFileThatEndsEarlyLeavesNoPhantom) {
  write_file("l", "4\n0 9\n3 7\n1 2 3\n4 5 6\n7 8");
  std::vector<LINESINK_RECORD> lines;
  ASSERT_TRUE(READ_LINES(units, "l", lines));
  EXPECT_EQ(standard_output(), "");
  ASSERT_EQ(lines.size(), 4);
  EXPECT_THAT(lines[1],
              FieldsAre(7, ElementsAre(FieldsAre(Vec2{1, 2}, 3), FieldsAre(Vec2{4, 5}, 6))));
  // From (1, 0) the nearest kept vertex is (1, 2), at distance 2. A leftover vertex at (0, 0)
  // would give at most 1.
  EXPECT_EQ(LINESINK_ARRAYS(lines).LINE_DISTANCE({1, 0}).DIST, 2);
}

TEST_F(Features, ReadersSayWhatIsWrong) {
  std::vector<WELL_RECORD> wells;
  std::vector<LINESINK_RECORD> lines;
  POND_ARRAYS ponds;
  const std::function<bool()> read_wells = [&] { return READ_WELLS(units, "f", wells); };
  const std::function<bool()> read_lines = [&] { return READ_LINES(units, "f", lines); };
  const std::function<bool()> read_ponds = [&] { return READ_PONDS(units, "f", ponds); };
  const char* const bad_first_well =
      " Error reading well data (x,y,q etc.) for well:            1 in file: f\n";
  // Each count just above its limit is refused by the count alone, while 500 wells pass that check
  // and fail only at the missing second well. Infinite and NaN values count as read errors. Wells
  // 1 and 3 clash although they differ in rate and type, so position alone decides.
  const std::tuple<std::function<bool()>, const char*, const char*> cases[] = {
      {read_wells, "", " Error reading the number of wells in file: f\n"},
      {read_wells, "501",
       " Error: Number of wells in file f exceeds MAXWELL:          500\n"
       " Increase MAXWELL and recompile.\n"},
      {read_wells, "500\n1 2 3 4 5 R a",
       " Error reading well data (x,y,q etc.) for well:            2 in file: f\n"},
      {read_wells, "1\nInf 2 3 4 5 R a", bad_first_well},
      {read_wells, "1\n1 NaN 3 4 5 I a", bad_first_well},
      {read_wells, "1\n1 2 -Inf 4 5 R a", bad_first_well},
      {read_wells, "3\n1 2 3 4 5 R a\n0 0 0 0 0 R b\n1 2 0 0 0 I c",
       " Error: Well:            3 in file: f is colocated with well:            1\n"},
      {read_lines, "x", " Error reading the number of lines in file: f\n"},
      {read_lines, "501",
       " Error: Number of lines in file f exceeds MAXLINE:          500\n"
       " Increase MAXLINE and recompile.\n"},
      {read_lines, "1\n1001 1",
       " Error: Number of vertices in file f exceeds MAXVERT:         1000\n"
       " Increase MAXVERT and recompile.\n"},
      {read_lines, "1\n2 1\n0 0 0\n1 x 0",
       " Error reading vertex:            2 of line:            1 in file: f\n"},
      {read_ponds, "1001",
       " Error: Number of ponds in file f exceeds MAXPOND         1000\n"
       " Increase MAXPOND and recompile.\n"},
      {read_ponds, "1\n1 2 x", " Error reading podn data in file f.\n"}};
  for (const auto& [read, text, message] : cases) {
    write_file("f", text);
    EXPECT_FALSE(read());
    EXPECT_EQ(standard_output(), message);
  }
  // A vertex count of 2.5 is not an integer. This ends the job with a failure that names the line,
  // where the cases above return false.
  write_file("f", "1\n2.5 1");
  EXPECT_THAT(failure_of(read_lines), StartsWith("2||moravel: f, line 2"));
}

TEST_F(Features, FindsStrongSinksButNoneBesideMissingData) {
  TestAquifer aquifer(flat, {9, 5, 100, 200, 10, 20});
  aquifer.control.STRONGTHR = 0.5;
  PERIOD_ARRAYS& period = aquifer.period;
  period.NODATA = 999;
  // The three dips lie 0.5 below their neighbours, exactly the threshold, which is enough to be
  // strong. The one at (8, 4) touches the missing head at (9, 4) and must not be listed.
  period.HEAD[{2, 2}] = period.HEAD[{4, 2}] = period.HEAD[{8, 4}] = 4.5;
  period.HEAD[{6, 2}] = 4.75;  // a weak sink
  period.HEAD[{9, 4}] = 999;
  SETUP_FEATURES(units, aquifer.control, period, " w", "l ", true);

  EXPECT_THAT(period.strong_sinks,
              ElementsAre(FieldsAre(2, 2, 110, 220), FieldsAre(4, 2, 130, 220)));
  // Row 3 lies beside both sinks in row 2. Sink 1 marks columns 1 to 3 and sink 2 columns 3 to 5,
  // so the later one wins column 3. The weak sink in column 6 leaves no mark.
  EXPECT_THAT(period.STAGMAP.row(3), ElementsAre(1, 1, 2, 2, 2, 0, 0, 0, 0));
  // The count of 12 follows if a node stagnates when none of its four direct neighbours is lower:
  // 4 nodes in row 2, 3 in row 3 and 5 in row 4, without (8, 4).
  EXPECT_EQ(standard_output(),
            "\n     ** Moravel found  12 internal stagnation point(s) in the grid;\n"
            "        of which   2 are strong sinks.\n"
            "        Particles trapped by these STRONG point(s) are flagged in capture.out with "
            "negative numbers.\n\n"
            " WARNING: file w does not exist!\n Ignoring and moving on.\n"
            " WARNING: file l does not exist!\n Ignoring and moving on.\n");
}

TEST_F(Features, KeepsEveryStrongSink) {
  TestAquifer aquifer(flat, {112, 102, 0, 0, 1, 1});
  aquifer.control.STRONGTHR = 0;
  SETUP_FEATURES(units, aquifer.control, aquifer.period, "w", "l", false);
  // With level heads and a threshold of zero, each interior node is a strong sink: 110 times 100
  // of them. The two absent files bring no warning here, because the last argument is false.
  EXPECT_EQ(aquifer.period.NSTRONG(), 11'000);
  EXPECT_EQ(standard_output(), "");
}

TEST_F(Features, TheFirstWellClaimsANode) {
  TestAquifer aquifer(flat, {7, 4, 0, 0, 10, 10});
  // A well claims its own cell and the ring of cells around it. Well 4 lies in cell (3, 2) and
  // takes columns 2 to 4, except where well 2 came first. Well 1 has type "I" and claims nothing.
  // Well 5 lies off the grid, yet its ring reaches column 7.
  aquifer.set_wells({well_at({35, 5}, 9, "I"), well_at({5, 5}, 2), well_at({6, 6}, 3),
                     well_at({25, 15}), well_at({75, 15}), well_at({1e300, std::nan("")})});
  const PERIOD_ARRAYS& period = aquifer.period;
  EXPECT_THAT(period.WELLCELL.row(2), ElementsAre(2, 2, 4, 4, 0, 0, 5));
  EXPECT_THAT(period.WELLCELL.row(3), ElementsAre(0, 4, 4, 4, 0, 0, 5));
  EXPECT_THAT(period.WELLCELL.row(4), testing::Each(0));
  // Wells 2 and 3 share cell (1, 1), so their rates add up to 2 + 3 = 5. Wells off the grid and
  // the one of type "I" have no entry.
  EXPECT_THAT(period.QCELL, ElementsAre(Pair(Cell{1, 1}, 5), Pair(Cell{3, 2}, 1)));
  EXPECT_STREQ(period.RWELLMARK({1, 1}), "R ");
  EXPECT_STREQ(period.RWELLMARK({4, 1}), "NR");
}

TEST(LineSinks, DistancesReachBendsEndsAndLonePoints) {
  const LINESINK_ARRAYS sinks = lines_through({{}, {{0, 0}, {10, 0}, {10, 10}}, {{20, 5}}});
  // The second field is the number of the segment within its line, not of the line. At the bend
  // (10, 0) the tie goes to segment 1; a lone point also gives 1, and sinks without vertices give
  // 1e9 and 0.
  EXPECT_THAT(sinks.LINE_DISTANCE({12, -2}), FieldsAre(DoubleEq(std::sqrt(8)), 1));
  EXPECT_THAT(sinks.LINE_DISTANCE({13, 14}), FieldsAre(5, 2));
  EXPECT_THAT(sinks.LINE_DISTANCE({15, 5}), FieldsAre(5, 2));  // a tie with the third line
  EXPECT_THAT(sinks.LINE_DISTANCE({21, 5}), FieldsAre(1, 1));
  EXPECT_THAT(lines_through({{}}).LINE_DISTANCE({0, 0}), FieldsAre(1e9, 0));
}

TEST(LineSinks, SearchesAgreeWithMeasuringEverySegment) {
  std::mt19937 random(1);
  const auto anywhere = [&](double range) {
    std::uniform_real_distribution<double> coordinate(-range, range);
    return Vec2{coordinate(random), coordinate(random)};
  };
  std::vector<std::vector<Vec2>> polylines{{{-1e7, -2e7}, {1e7, 2e7}}, {{-300, 400}, {90, 400}}};
  for (int line = 0; line < 8; ++line) {
    // The reference holds only until the next emplace_back on polylines, which may move the
    // vectors, so it is taken anew in each round.
    std::vector<Vec2>& vertices = polylines.emplace_back(1, anywhere(700));
    while (vertices.size() < 12) vertices.push_back(vertices.back() + anywhere(60));
  }
  const LINESINK_ARRAYS sinks = lines_through(polylines);
  const GridGeometry grid{120, 60, -600, -600, 10, 20};
  const Grid<signed char> LINENODE = MARK_LINE_NODES(sinks, grid);

  for (int n = 0; n < grid.NCOL * grid.NROW; ++n) {
    const Cell node{n % grid.NCOL + 1, n / grid.NCOL + 1};
    const Vec2 p = grid.position(node);
    double nearest = 1e9;
    for (const std::vector<Vec2>& v : polylines) {
      for (std::size_t s = 1; s < v.size(); ++s) {
        const Projection foot =
            UTL_PROJSEGMENT({v[s - 1].x, v[s - 1].y}, {v[s].x, v[s].y}, {p.x, p.y});
        nearest = std::min(nearest, foot.DIST);
      }
    }
    // Coordinates up to 2e7 leave rounding errors in the projection, hence a tolerance instead of
    // equality.
    ASSERT_NEAR(sinks.LINE_DISTANCE(p).DIST, nearest, 1e-7);
    ASSERT_EQ(LINENODE[node], nearest < 80 ? -1 : 0) << p.x << ", " << p.y;
  }
}

TEST(LineSinks, IdentifiersHaveRanges) {
  // A range holds the first and last position, counted from 1, at which an identifier occurs: 3
  // stands at 1 and 4, with other lines between. Negative identifiers get no range.
  const LINESINK_ARRAYS sinks({{3}, {-1}, {2'000'000'000}, {3}});
  EXPECT_EQ(LINE_MAX_ID(sinks), 2'000'000'000);
  EXPECT_EQ(LINE_MAX_ID({}), -999);
  EXPECT_THAT(LINE_ID_RANGES(sinks),
              ElementsAre(Pair(3, LineRange{1, 4}), Pair(2'000'000'000, LineRange{3, 3})));
}

}  // namespace
}  // namespace moravel
