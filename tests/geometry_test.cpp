/*
 * Checks distances, projections, rotations, gradients and interpolation fractions, and the search
 * for cells and layers in a layered grid. The plain routines are called with small numbers whose
 * results can be worked by hand. The layered tests share a fixture of three columns, four rows and
 * four flat surfaces that bound three layers. Many cases sit exactly on a limit, because the side
 * to which a limit belongs is part of what callers rely on.
 */
#include "utility/geometry.h"

#include <array>
#include <cmath>
#include <numbers>

#include "utility/layered_grid.h"
#include "with_units.h"

namespace moravel {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::StartsWith;

const double root2 = std::numbers::sqrt2;

TEST(Geometry, MeasuresAndProjects) {
  EXPECT_EQ(UTL_DIST2D({1, 1}, {4, 5}), 5);
  // The vertical distance is divided by the last argument: 20 / 10 = 2, and the root of 1 + 4 + 4
  // is 3.
  EXPECT_EQ(UTL_DIST3D({0, 0, 0}, {1, 2, 20}, 10), 3);
  // On a line the foot may lie before the start, here at -0.5 of the length. On a segment it is
  // held between 0 and 1, and a segment of no length gives its own point and 0 instead of dividing
  // by zero.
  EXPECT_THAT(UTL_PROJLINE({}, {2, 0, 0}, {-1, 1, 0}), FieldsAre(Vec3{-1, 0, 0}, 1, -0.5));
  EXPECT_THAT(UTL_PROJSEGMENT({}, {2, 0, 0}, {-1, 1, 0}), FieldsAre(Vec3{}, root2, 0));
  EXPECT_THAT(UTL_PROJSEGMENT({}, {2, 0, 0}, {3, -1, 0}), FieldsAre(Vec3{2, 0, 0}, root2, 1));
  EXPECT_THAT(UTL_PROJSEGMENT({}, {0, 0, 4}, {0, 3, 1}), FieldsAre(Vec3{0, 0, 1}, 3, 0.25));
  EXPECT_THAT(UTL_PROJSEGMENT({1, 1, 0}, {1, 1, 0}, {}), FieldsAre(Vec3{1, 1, 0}, root2, 0));
}

TEST(Geometry, TurnsFrames) {
  const Vec2 origin{10, 20};
  const double quarter = std::numbers::pi / 2;
  EXPECT_DOUBLE_EQ(UTL_ROTX({1, 2}, origin, quarter), 8);
  EXPECT_DOUBLE_EQ(UTL_ROTY({1, 2}, origin, quarter), 21);
  EXPECT_DOUBLE_EQ(UTL_UNROTX({8, 21}, origin, quarter), 1);
  EXPECT_DOUBLE_EQ(UTL_UNROTY({8, 21}, origin, quarter), 2);
}

TEST(Geometry, KeepsTheNearestPoints) {
  const Vec2 points[] = {{5, 0}, {0, 5}, {3, 4}, {1, 0}};
  // Three points tie at distance 5. The result fits a list that starts with the first two points
  // and lets (1, 0) take the place of (5, 0), so it is not sorted by distance in general.
  EXPECT_THAT(UTL_NEARESTN({}, points, 2), ElementsAre(Vec2{1, 0}, Vec2{0, 5}));
  EXPECT_THAT(UTL_NEARESTN({}, points, 9), testing::ElementsAreArray(points));
  EXPECT_THAT(UTL_NEARESTN({}, points, 0), IsEmpty());
}

TEST(Geometry, GivesTheAzimuthOfAGradient) {
  const Vec2 points[] = {{0, 0}, {2, 0}, {0, 1}};
  const std::pair<Vec2, double> cases[] = {{{1, 1}, 45},    {{1, -1}, 135}, {{-1, 1}, 315},
                                           {{-1, -1}, 225}, {{1, 0}, 90},   {{-1, 0}, 270},
                                           {{0, 1}, 0},     {{0, -1}, 180}, {{0, 0}, 0}};
  for (const auto& [gradient, azimuth] : cases) {
    // The second point is 2 away in x and the third 1 away in y, so these heads have exactly the
    // wanted gradient. The azimuth runs clockwise from north: (1, 0) gives 90.
    const double H[] = {7, 7 + 2 * gradient.x, 7 + gradient.y};
    EXPECT_THAT(UTL_GRADIENT({1, 2, 3}, points, H, "hydraulic"),
                FieldsAre(gradient.x, gradient.y, azimuth, length(gradient)));
    // Only the upper case word turns the angle by 180 degrees. The sum is not brought back below
    // 360, so 315 becomes 495. The order of the three points does not matter.
    EXPECT_EQ(UTL_GRADIENT({3, 2, 1}, points, H, "HYDRAULIC ").ANGLE, azimuth + 180);
  }
  EXPECT_THAT(failure_of([&] { UTL_GRADIENT({1, 2, 4}, points, {}, ""); }), StartsWith("2||"));
}

TEST(Geometry, GivesFractionsOfAnInterval) {
  const double T[] = {1, 3, 3};
  // (2.5 - 1) / (3 - 1) = 0.75. Values beyond the interval are not held back, an interval of no
  // length gives 0, and interval 3 fails because it would need a fourth time.
  EXPECT_EQ(UTL_FRACTION(2.5, T, 1), 0.75);
  EXPECT_EQ(UTL_FRACTION(5, T, 1), 2);
  EXPECT_EQ(UTL_FRACTION(3, T, 2), 0);
  EXPECT_THAT(failure_of([&] { UTL_FRACTION(4, T, 3); }), StartsWith("2||"));
}

class LayeredGrid : public WithUnits {
 protected:
  LayeredGrid() {
    for (const double elevation : {100, 80, 60, 40}) surfaces.emplace_back(3, 4).fill(elevation);
  }

  const std::array<double, 3> DELR{1, 2, 3};
  const std::array<double, 4> DELC{4, 5, 6, 7};
  std::vector<Grid<double>> surfaces;
};

TEST_F(LayeredGrid, LocatesAPointBetweenCellCentres) {
  // Rows count from the top, so y falls as the row rises: the heights sum to 22, and the first
  // centre is 22 - 4 / 2 = 20.
  EXPECT_THAT(UTL_CELLCENTERS(DELR, DELC),
              FieldsAre(ElementsAre(0.5, 2, 4.5), ElementsAre(20, 15.5, 10, 3.5)));
  const auto locate = [&](Vec3 p) {
    return UTL_LOCATEPOINT(units.output(), p, DELR, DELC, surfaces);
  };
  // The layer limit at 80 belongs to the layer below it, and a point above the top counts as layer
  // 1.
  EXPECT_THAT(locate({2, 3.5, 80}), FieldsAre(Cell{2, 3}, 2));
  EXPECT_THAT(locate({0.5, 19, 200}), FieldsAre(Cell{1, 1}, 1));
  EXPECT_EQ(standard_output(), "");
  // A point at or below the bottom is only reported and gets the last layer, while a column or row
  // that cannot be found ends the job.
  EXPECT_EQ(locate({1, 5, 40}).K, 3);
  EXPECT_EQ(standard_output(), " POINT NOT FOUND IN: Z    4     40.00    \n");
  EXPECT_EQ(failure_of([&] {
              locate({4.5, 5, 90});
            }),
            "1| POINT NOT FOUND IN: X    3     4.500    |");
  EXPECT_EQ(failure_of([&] {
              locate({1, 2e4, 90});
            }),
            "1| POINT NOT FOUND IN: Y    4    2.0000E+04|");
}

TEST_F(LayeredGrid, GoesByTheMiddlesOfLayers) {
  const Cell cell{1, 1};
  // The middles lie at 90, 70 and 50. The result is the first layer whose middle is below the
  // point, so 70 gives layer 3, and 50 gives 4 with false.
  EXPECT_THAT(UTL_FINDLAYERMID(units.output(), surfaces, 95, cell), FieldsAre(1, true));
  EXPECT_THAT(UTL_FINDLAYERMID(units.output(), surfaces, 70, cell), FieldsAre(3, true));
  EXPECT_THAT(UTL_FINDLAYERMID(units.output(), surfaces, 50, cell), FieldsAre(4, false));
  EXPECT_EQ(standard_output(), " POINT NOT FOUND IN: Z    4     50.00    \n");

  // Layer 2 is paired with the one above it. At 85 the upper weight is (85 - 70) / (90 - 70) =
  // 0.75; beyond either middle the weights stay at 1 and 0.
  for (const auto& [Z, W1] : {std::pair{95.0, 1.0}, {85, 0.75}, {70, 0}, {60, 0}}) {
    EXPECT_THAT(UTL_VERTWEIGHTS(surfaces, Z, cell, 2), FieldsAre(W1, 1 - W1));
  }
  EXPECT_EQ(failure_of([&] { UTL_VERTWEIGHTS(surfaces, std::nan(""), cell, 2); }),
            "1| PROBLEM INTERPOLATING: Z    2           NaN    90.00        70.00    |");
  EXPECT_THAT(failure_of([&] { UTL_VERTWEIGHTS(surfaces, 0, cell, 1); }), StartsWith("2||"));
  EXPECT_THAT(failure_of([&] { UTL_VERTWEIGHTS(surfaces, 0, {4, 1}, 2); }), StartsWith("2||"));
}

}  // namespace
}  // namespace moravel
