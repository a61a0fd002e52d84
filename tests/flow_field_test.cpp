/*
 * Checks how a point is located on the grid, how velocity follows from the heads, and how heads
 * are kriged near wells. Away from wells the velocity is the bilinear gradient of one cell; in a
 * well's zone it is a difference of kriged heads; where the block of nodes for kriging is
 * incomplete, it falls back to the plain gradient. The solver and the well term are tested alone,
 * then within HEAD_AT_POINT, which in turn supplies the expected values for the field. Control
 * settings and heads are set before the field is made from the aquifer.
 */
#include "flow/flow_field.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "flow/heads.h"
#include "test_aquifer.h"

namespace moravel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

const double nan = std::nan("");

double ramp(Vec2 p) { return p.x; }
double hills(Vec2 p) { return 50 + std::sin(p.x / 17) * std::cos(p.y / 23); }

TEST(GridGeometry, EveryDoubleHasACell) {
  const GridGeometry grid{21, 21, 100, 200, 10, 20};
  EXPECT_THAT(GRID_LOCATE(grid, {120, 205}), FieldsAre(Cell{3, 1}, 0, 0.25));
  // Indices are cut towards zero before 1 is added: (85 - 100) / 10 = -1.5 becomes -1 and gives
  // column 0, where rounding down would give -1.
  EXPECT_EQ(GRID_LOCATE(grid, {85, 150}).cell, (Cell{0, -1}));
  using Limits = std::numeric_limits<int>;
  // Converting such values to int directly is undefined in C++, so they must be caught and set to
  // the ends of the range.
  EXPECT_EQ(GRID_LOCATE(grid, {1e300, nan}).cell, (Cell{Limits::max(), Limits::min()}));

  // The usable area ends half a cell inside the outer nodes, and the limit itself is outside. For
  // x the nodes run from 100 to 300, which leaves 105 to 295.
  for (const Vec2 outside : {Vec2{105, 300}, {295, 300}, {200, 210}, {200, 590}, {nan, 300}}) {
    EXPECT_TRUE(OUTSIDE_GRID(grid, outside));
  }
  EXPECT_FALSE(OUTSIDE_GRID(grid, {105.000001, 589.99999}));
  EXPECT_TRUE(OUTSIDE_GRID({21, 21, 0, 0, -10, -10}, {-50, -50}));
}

TEST(GridGeometry, TheSizeStandsInForACoordinateOfZero) {
  // The far end in x is -601.2 + 60 * 10.02 = 0, up to rounding, so the width 601.2 is used. In y
  // it is -300 + 10 * 10 = -200, which is used as it is.
  EXPECT_THAT((GridGeometry{61, 11, -601.2, -300, 10.02, 10}.coordinate_scale()),
              FieldsAre(testing::DoubleEq(601.2), -200));
}

TEST(FlowField, OnlyDirectionMinusOneGoesDownhill) {
  TestAquifer aquifer(ramp);
  for (const int IDIR : {-1, 1, 0, -2}) {
    aquifer.control.IDIR = IDIR;
    FlowField field = aquifer.field();
    EXPECT_EQ(VELOCITY_AT(field, {50, 50}), (Vec2{IDIR == -1 ? -40.0 : 40.0, 0}));
  }
}

TEST(FlowField, FailsOutsideAndAtAnyCornerWithoutData) {
  // With NaN as the marker a comparison for equality finds nothing, so NaN and infinite heads must
  // be refused in their own right.
  for (const double nodata : {-9999.0, 1e30, nan}) {
    TestAquifer aquifer(ramp);
    aquifer.period.NODATA = aquifer.period.HEAD[{6, 6}] = nodata;
    aquifer.period.HEAD[{16, 16}] = std::numeric_limits<double>::infinity();
    FlowField field = aquifer.field();
    EXPECT_FALSE(VELOCITY_AT(field, {5, 50}));
    // INGRID tells the two failures apart: 0 when the point is off the usable area, 1 after the
    // loop, where a head was missing or a coordinate was NaN.
    EXPECT_EQ(aquifer.control.INGRID, 0);
    // The first four points lie in the four cells that share node (6, 6) at (50, 50). The fifth
    // has the infinite head at its far corner.
    for (const Vec2 p : {Vec2{45, 45}, {55, 45}, {45, 55}, {55, 55}, {145, 145}, {nan, 50}}) {
      EXPECT_FALSE(VELOCITY_AT(field, p));
    }
    EXPECT_EQ(aquifer.control.INGRID, 1);
    EXPECT_TRUE(VELOCITY_AT(field, {60, 55}));
  }
}

// The patches that the field keeps must never show: neither in the cell nor in the value.
TEST(FlowField, IsTheBilinearGradientOfTheCellThatHoldsThePoint) {
  const GridGeometry grid{6, 6, 512000.3, -0.7, 0.1, 0.3};
  TestAquifer aquifer([](Vec2 p) { return hills(100 * p); }, grid);
  aquifer.conductivity.KGRID = Grid<double>(6, 6);
  // A different conductivity in each cell makes a value taken from the wrong cell show up.
  for (double k = 1; double& value : aquifer.conductivity.KGRID.values()) value = k++;
  FlowField field = aquifer.field();

  std::mt19937 random(1);
  const auto near_a_node_line = [&](double origin, double spacing) {
    // Gives 1 to 4 spacings from the origin in steps of one half, then moves up to two
    // representable numbers aside. Points thus fall on node lines, beside them and in mid-cell,
    // where a cell chosen by rounding could differ from GRID_LOCATE.
    double value = origin + static_cast<double>(2 + random() % 7) / 2 * spacing;
    for (auto n = random() % 3; n > 0; --n) {
      value = std::nextafter(value, random() % 2 ? 1e9 : -1e9);
    }
    return value;
  };
  for (int n = 0; n < 20'000; ++n) {
    const Vec2 p{near_a_node_line(grid.XORIG, grid.DX), near_a_node_line(grid.YORIG, grid.DY)};
    const auto [cell, FX, FY] = GRID_LOCATE(grid, p);
    const auto h = [&, corner = cell](int i, int j) {
      return aquifer.period.HEAD[corner + Cell{i, j}];
    };
    const Vec2 gradient{((1 - FY) * (h(1, 0) - h(0, 0)) + FY * (h(1, 1) - h(0, 1))) / grid.DX,
                        ((1 - FX) * (h(0, 1) - h(0, 0)) + FX * (h(1, 1) - h(1, 0))) / grid.DY};
    const Vec2 expected = -4 * aquifer.conductivity.KGRID[cell] * gradient;
    ASSERT_LT(distance(VELOCITY_AT(field, p).value(), expected), 1e-7 * length(expected));
    ASSERT_EQ(field.last_cell(), cell);
  }
}

TEST(Kriging, FactorisesAndDropsAZeroPivot) {
  PackedMatrix A(3);
  A(0, 0) = 4, A(0, 1) = 2, A(1, 1) = 3;
  LDL_FACTOR(A);
  // The diagonal holds inverted pivots and the rest stays unscaled: 1 / 4 = 0.25, then 3 - 2 * 2 /
  // 4 = 2 gives 0.5. The third pivot is zero and stays 0, which makes its unknown 0 whatever the
  // right side says.
  EXPECT_THAT((std::array{A(0, 0), A(0, 1), A(1, 1), A(2, 2)}), ElementsAre(0.25, 2, 0.5, 0));
  EXPECT_THAT(LDL_SOLVE(A, std::array{2.0, 1.0, 9.0}), ElementsAre(0.5, 0, 0));
}

TEST(Kriging, TheWellTermHasItsLimits) {
  const auto term = [](double rate1, double rate2) {
    return WellTerm(std::array{well_at({0, 0}, rate1), well_at({100, 0}, rate2)}, 1e-3);
  };
  // The distance at the well counts as 1e-7, so log(1e-7) + 3 * log(100) is about -2.3, and the
  // lower limit 1e-3 takes its place.
  EXPECT_DOUBLE_EQ(term(1, 3).at_data({0, 0}), 1e-3);  // the sum is negative
  EXPECT_DOUBLE_EQ(term(1, 9).at_data({0, 0}), (std::log(1e-7) + 9 * std::log(100)) / 10);
  // At a target the distance is held at 1e-3 or more, not 1e-7.
  EXPECT_DOUBLE_EQ(term(1, 9).at_target({0, 0}), (std::log(1e-3) + 9 * std::log(100)) / 10);
  // The rates cancel but for a rounding error, so the divisor is the sum of their magnitudes, 0.6.
  // The result is negative, so the lower limit does not hold at targets.
  EXPECT_NEAR(term(0.1 + 0.2, -0.3).at_target({20, 0}), std::log(20.0 / 80) / 2, 1e-14);
  EXPECT_EQ(term(0, 0).at_target({20, 0}), 0);
}

TEST(Kriging, ReproducesHeadsThatFollowTheDrift) {
  const Vec2 well{103, 96};
  const auto head = [&](Vec2 p) {
    return 3 + 0.01 * p.x - 0.02 * p.y + std::log(distance(p, well));
  };
  TestAquifer aquifer(head);
  aquifer.set_wells({well_at(well, 7)});
  const auto at = [&](Cell cell, const char* method) {
    return HEAD_AT_POINT(aquifer.control, aquifer.period, {105, 93}, cell, method);
  };
  // The method name may carry trailing blanks but must be in upper case. Otherwise the head of the
  // given node is returned, here the one at (100, 90).
  EXPECT_NEAR(at({11, 10}, "KRIG "), head({105, 93}), 1e-9);
  EXPECT_EQ(at({11, 10}, "krig"), head({100, 90}));
  EXPECT_EQ(at({1, 10}, "KRIG"), head({0, 90}));  // the block leaves the grid
}

// Without wells, and where all distances are below 1, the well term is at its lower limit.
TEST(Kriging, AWellTermThatIsConstantOverTheDataDropsOut) {
  const auto head = [](Vec2 p) { return 50 - 0.01 * p.x; };
  const std::pair<double, std::vector<WELL_RECORD>> cases[] = {
      {1, {}}, {0.025, {well_at({0.21, 0.38}, 1), well_at({0.513, 0.387}, -0.5, "I")}}};
  for (const auto& [spacing, wells] : cases) {
    TestAquifer aquifer(head, {31, 31, 0, 0, spacing, spacing});
    aquifer.set_wells(wells);
    // These cells keep the whole block on the grid. A fallback to the node's head would be off by
    // 0.01 * 0.3 * spacing, at least 7.5e-5, and so would fail the tolerance.
    for (int row = 2; row < 30; ++row) {
      for (int column = 2; column < 30; ++column) {
        const Vec2 p = aquifer.control.position({column, row}) + spacing * Vec2{0.3, 0.6};
        ASSERT_NEAR(HEAD_AT_POINT(aquifer.control, aquifer.period, p, {column, row}, "KRIG"),
                    head(p), 1e-6);
      }
    }
  }
}

// The field's dual form and power series against the plain system, solved for every probe.
TEST(FlowField, InAWellZoneIsTheDifferenceOfKrigedHeads) {
  std::vector<WELL_RECORD> many{well_at({103, 96}, 40)};
  for (int n = 0; n < 60; ++n) {
    const Vec2 offset = (30 + 3.0 * n) * Vec2{std::cos(n), std::sin(n)};
    many.push_back(well_at(Vec2{100, 100} + offset, n % 7 - 2, "I"));
  }
  const std::vector<WELL_RECORD> layouts[] = {
      many,
      {well_at({103, 96}, 5), well_at({20, 180}, -5, "I")},  // balanced
      {well_at({103, 96}, 0)},                               // idle
      {well_at({103, 96}, -5), well_at({160, 20}, 4, "I")}};
  for (const std::vector<WELL_RECORD>& wells : layouts) {
    TestAquifer aquifer(hills);
    aquifer.set_wells(wells);
    FlowField field = aquifer.field();
    // The zone spans x 90 to 120 and y 80 to 110; a probe that would leave it stays at the point.
    const Box zone{{90, 80}, {120, 110}};
    for (const Vec2 p : {Vec2{104, 93}, {99.5, 100.5}, {119.5, 95}, {90.5, 80.2}, {95, 109.7}}) {
      const auto slope = [&](Vec2 offset) {
        const Vec2 ahead = zone.contains(p + offset) ? p + offset : p;
        const Vec2 behind = zone.contains(p - offset) ? p - offset : p;
        // Both probes use the cell of the point itself, so that they are kriged from the same
        // block of nodes.
        const Cell cell = GRID_LOCATE(aquifer.control, p).cell;
        return (HEAD_AT_POINT(aquifer.control, aquifer.period, ahead, cell, "KRIG") -
                HEAD_AT_POINT(aquifer.control, aquifer.period, behind, cell, "KRIG")) /
               distance(ahead, behind);
      };
      const Vec2 expected = -40 * Vec2{slope({1, 0}), slope({0, 1})};
      EXPECT_LT(distance(VELOCITY_AT(field, p).value(), expected), 1e-8) << p.x << ", " << p.y;
    }
  }
}

TEST(FlowField, AnIncompleteNodeBlockGivesTheNodeGradient) {
  TestAquifer aquifer(hills);
  // Node (13, 12) is the outermost corner of the block around the second point's cell (11, 10),
  // but no corner of the cell itself. The plain gradient there still exists.
  aquifer.period.HEAD[{13, 12}] = aquifer.period.NODATA;
  const Vec2 points[] = {{7, 55}, {104, 93}};
  FlowField without_wells = aquifer.field();
  const auto at_edge = VELOCITY_AT(without_wells, points[0]).value();
  const auto near_hole = VELOCITY_AT(without_wells, points[1]).value();

  aquifer.set_wells({well_at({12, 53}), well_at({103, 96})});
  FlowField field = aquifer.field();
  // Exact equality is wanted: both points now lie in well zones, yet must take the same path as
  // without wells.
  EXPECT_EQ(VELOCITY_AT(field, points[0]), at_edge);
  EXPECT_EQ(VELOCITY_AT(field, points[1]), near_hole);
}

}  // namespace
}  // namespace moravel
