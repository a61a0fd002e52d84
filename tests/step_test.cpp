/*
 * Tests the Runge-Kutta step and the particle move against flows whose paths can be worked out by
 * hand. The first tests pass bare velocity functions to the step, to check its order and how the
 * adaptive form shortens it. The Move tests run a Stepper on a small aquifer and check the step
 * taken, the cell and the reason for a stop. MOVE changes the particle in place, so a second call
 * goes on from where the first ended.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "flow/stepper.h"
#include "test_aquifer.h"
#include "with_units.h"

namespace moravel {
namespace {

// The exact path from (1, 0) is the unit circle at speed 1, so after a time h the particle is at
// the angle h.
std::optional<Vec2> rotation(Vec2 p) { return Vec2{-p.y, p.x}; }

double error_on_circle(Vec2 end, double angle) {
  return distance(end, {std::cos(angle), std::sin(angle)});
}

TEST(RungeKutta, ConvergesAtFourthOrderAndFifthWhenImproved) {
  const auto plain = [](double h) {
    return error_on_circle(RK4_STEP(rotation, {1, 0}, {0, 1}, h).value(), h);
  };
  const auto improved = [](double h) {
    return error_on_circle(try_step(rotation, {1, 0}, {0, 1}, h).value().improved_end(), h);
  };
  // The error of a single step is one order higher than that of the method.
  EXPECT_NEAR(std::log2(plain(0.1) / plain(0.05)), 5, 0.05);
  EXPECT_NEAR(std::log2(improved(0.1) / improved(0.05)), 6, 0.05);
}

TEST(RungeKutta, ShortensAStepForItsErrorAndForItsLength) {
  const auto accepted = [](double ACCURACY, double SAFETY, double longest_move) {
    const ErrorControl control({-2, 2}, ACCURACY, SAFETY, {longest_move, longest_move});
    return RK4_ADAPTIVE_STEP(rotation, control, {1, 0}, {0, 1}, 1.0).value();
  };
  const Trial precise = accepted(1e-9, 0.9, 9);
  // The error grows as h^5, so a step of 0.9 times the one that just meets 2e-9 has 0.9^5 = 0.59
  // of that error.
  EXPECT_NEAR(length(precise.error), 2e-9 * std::pow(0.9, 5), 2e-10);
  EXPECT_EQ(accepted(1e-9, 1.5, 9).h, precise.h);
  // At speed 1 a step of h moves about h: 1 and 0.5 are too long for 0.3, and the next half, 0.25,
  // is not.
  EXPECT_EQ(accepted(1, 0.9, 0.3).h, 0.25);
}

TEST(RungeKutta, EndsWhateverTheTolerances) {
  // The velocity jumps at the start, so the error falls only as fast as the step.
  const auto kink = [](Vec2 p) { return std::optional(Vec2{p.x > 0 ? 2.0 : 1.0, 0}); };
  for (const double SAFETY : {1 - 1e-16, -1.0, 0.0, std::nan("")}) {
    // 5e-324 is the smallest positive double, so a tenth of it rounds to zero.
    for (const double ACCURACY : {1e-3, 1e-30, 5e-324}) {
      const ErrorControl control({0.1, 1}, ACCURACY, SAFETY, {9, 9});
      EXPECT_LT(std::abs(RK4_ADAPTIVE_STEP(kink, control, {0, 0}, {1, 0}, 1.0).value().h), 0.01);
    }
  }
}

// The water moves along +x at 2.
class Move : public testing::Test {
 protected:
  Stepper stepper() { return {aquifer.field(), random}; }

  TestAquifer aquifer{[](Vec2 p) { return -0.05 * p.x; }, {21, 21, 0, 0, 5, 8}};
  RANLUX_STATE random;
  Particle particle{{21, 20}, 9};
};

TEST_F(Move, CapsAStepOfMoreThanACell) {
  // At speed 2 the first step moves 4.5, less than the cell width of 5, and ends at x = 25.5 and t
  // = 11.25. The second would move 20 and is cut to MAXSTEPFRAC of a cell, 2.5, which takes 1.25
  // and ends at x = 28 and t = 12.5.
  EXPECT_EQ(stepper().MOVE(particle, 2.25).DT, 2.25);
  const Step capped = stepper().MOVE(particle, 10);
  EXPECT_EQ(capped.status, STATUS_MOVING);
  EXPECT_DOUBLE_EQ(capped.DT, 1.25);
  EXPECT_DOUBLE_EQ(particle.t, 12.5);
  EXPECT_DOUBLE_EQ(particle.position.x, 28);
  EXPECT_EQ(particle.cell, (Cell{6, 3}));
  EXPECT_TRUE(random.NOTYET);
}

TEST_F(Move, DoesNotCapAStepOfExactlyOneCell) {
  aquifer = TestAquifer([](Vec2 p) { return 100 - p.x / 40; });
  // The speed is 10 / 0.3 / 40 = 0.833, so a step of 12 moves one cell width of 10, give or take
  // rounding.
  aquifer.control.POROSITY = 0.3;
  particle.position = {50, 50};
  EXPECT_EQ(stepper().MOVE(particle, 12).DT, 12);
}

TEST_F(Move, ProposesFourTimesTheStepWithinBothLimits) {
  Stepper uniform = stepper();
  const Step step = uniform.MOVE(particle, 1);
  // Four times the step of 1 fits before both limits; after that only 12 - 10 = 2 and 11 - 10 = 1
  // are left.
  EXPECT_EQ(uniform.next_time_step(step, 10, 20, 100), 4);
  EXPECT_EQ(uniform.next_time_step(step, 10, 12, 100), 2);
  EXPECT_EQ(uniform.next_time_step(step, 10, 12, 11), 1);
}

TEST_F(Move, LeavesAStoppedParticleWhereItWas) {
  const auto expect_stop = [&](Vec2 start, double DT, STOP_STATUS status, Cell cell) {
    // No cell of the grid is {-3, -3}, so the check shows whether MOVE had set the cell before it
    // stopped. Position and time must stay as they were in either case.
    particle = {start, 9, {-3, -3}};
    EXPECT_EQ(stepper().MOVE(particle, DT).status, status);
    EXPECT_THAT(particle, testing::FieldsAre(start, 9, cell));
  };
  expect_stop({1, 20}, 1, STATUS_BOUNDARY, {-3, -3});
  expect_stop({94, 20}, 2, STATUS_BOUNDARY, {20, 3});  // a stage leaves the field
  expect_stop({21, 20}, 1e-9, STATUS_STAG_STEPSIZE, {5, 3});
  aquifer.period.HEAD.fill(7);
  expect_stop({21, 20}, 1, STATUS_STAG_GRADIENT, {5, 3});
  expect_stop({21, 20}, 0, STATUS_STAG_STEPSIZE, {5, 3});

  aquifer.control.NLAY = 2;
  EXPECT_EQ(failure_of([&] { stepper().MOVE(particle, 1); }),
            "1||RK4 not coded for multi-layer (MOVE)");
}

// From x = 25 on the water is a thousand times as fast, so a stage there throws the next far off.
TEST_F(Move, HalvesATrialThatFliesOffTheGrid) {
  aquifer.conductivity.KGRID = Grid<double>(21, 21);
  // The values run along rows of 21, so the first five columns, x = 0 to 20, keep 10. From 24.5
  // half a step at speed 2 leads to 25.5, where the speed of 2000 throws the next stage past x =
  // 1000 on a grid 100 wide.
  for (int n = 0; double& k : aquifer.conductivity.KGRID.values()) k = n++ % 21 < 5 ? 10 : 1e4;
  particle.position = {24.5, 20};
  EXPECT_EQ(stepper().MOVE(particle, 1).status, STATUS_MOVING);
  EXPECT_GT(particle.position.x, 24.5);
  EXPECT_LT(particle.position.x, 29.5);
}

TEST_F(Move, StopsAfterAStepWhoseSuccessorWouldVanish) {
  aquifer = TestAquifer([](Vec2 p) { return p.x * p.y; });
  aquifer.control.ACCURACY = 1e-14;
  aquifer.control.EPS = 5e-4;
  EXPECT_EQ(stepper().MOVE(particle, 1).status, STATUS_STAG_STEPSIZE);
  // The time has moved on, so the step itself was kept, unlike in the stops above.
  EXPECT_GT(particle.t, 9);
}

}  // namespace
}  // namespace moravel
