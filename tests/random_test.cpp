/*
 * Checks the RANLUX generator and the normal deviates and dispersion steps built on it. Known
 * numbers and the standard library's engine fix the sequence, and later tests compare generators
 * that start from equal states. Drawing advances the state passed in, so the order of draws
 * matters throughout.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "flow/dispersion.h"
#include "with_units.h"

namespace moravel {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::FieldsAre;
using Random = WithUnits;

std::vector<double> draw(RANLUX_STATE& state, int count) {
  std::vector<double> numbers(count);
  for (double& number : numbers) number = RANLUX(state);
  return numbers;
}

TEST_F(Random, GivesThePublishedSequence) {
  RANLUX_STATE state;
  EXPECT_THAT(draw(state, 5),
              ElementsAre(0.5398181676864624, 0.7615504264831543, 0.06029939651489258,
                          0.7960026264190674, 0.3063122034072876));
  draw(state, 19);
  // After 5 + 19 = 24 numbers the count is already 223, because the 199 numbers skipped at level 3
  // are included.
  EXPECT_EQ(RLUXAT(state), (RanluxPosition{3, 314159265, 223, 0}));
}

// The C++ standard defines the same recurrence, and the same way of discarding.
TEST_F(Random, AgreesWithTheStandardEngine) {
  RANLUX_STATE state;
  const SavedRanlux start = RLUXUT(state);
  // Passes as a seed sequence to hand the engine its 24 starting words directly, in the reverse of
  // the saved order.
  struct Seeds {
    using result_type = std::uint32_t;
    void generate(result_type* first, result_type*) const {
      std::reverse_copy(seeds, seeds + 24, first);
    }
    const int* seeds;
  } seeds{start.data()};
  std::discard_block_engine<std::ranlux24_base, 223, 24> engine(seeds);

  int padded = 0;
  for (const double number : draw(state, 50'000)) {
    const double scaled = std::ldexp(number, 24);
    ASSERT_EQ(std::floor(scaled), engine());
    // A fraction left after scaling by 2^24 marks a number with extra low bits, which is allowed
    // below 2^-12 only.
    if (scaled == std::floor(scaled)) continue;
    EXPECT_LT(number, 0x1p-12);
    ++padded;
  }
  // About 50000 / 4096 = 12 draws fall that low, so the branch above is really exercised.
  EXPECT_GT(padded, 0);
}

TEST_F(Random, ResumesFromASavedStateOrAPosition) {
  RANLUX_STATE state;
  draw(state, 77);
  RANLUX_STATE restored;
  RLUXIN(restored, RLUXUT(state));
  EXPECT_EQ(RLUXAT(restored).INOUT, -1);
  RANLUX_STATE restarted;
  RLUXGO(restarted, units, 3, RLUXAT(state).K1, RLUXAT(state).K2);

  // Both copies have to be set up before this draw moves the original on.
  const std::vector<double> expected = draw(state, 60);
  EXPECT_EQ(draw(restored, 60), expected);
  EXPECT_EQ(draw(restarted, 60), expected);
}

TEST_F(Random, AStateThatWouldNeverChangeRestoresAnUnusedGenerator) {
  SavedRanlux all_ones;
  all_ones.fill(-1);
  for (const SavedRanlux& saved : {SavedRanlux{}, all_ones}) {
    RANLUX_STATE state;
    // Moves the state on, so that a restore that did nothing would fail.
    RANLUX(state);
    RLUXIN(state, saved);
    EXPECT_EQ(RANLUX(state), 0.5398181676864624);
  }
}

TEST_F(Random, ChoosesTheLuxuryLevel) {
  RANLUX_STATE state;
  // A request may also name the whole block length: 97 is 24 + 73 and maps to level 2, while 100
  // matches no level, stays 100 and skips 76.
  for (const auto& [LUX, level, skip] : {std::tuple{-1, 3, 199},
                                         {0, 0, 0},
                                         {7, 4, 365},
                                         {97, 2, 73},
                                         {100, 100, 76},
                                         {2001, 4, 365}}) {
    RLUXGO(state, units, LUX, 0, 0);
    EXPECT_EQ(state.LUXLEV, level);
    EXPECT_EQ(state.NSKIP, skip);
  }
  File& messages = units.open(13, "messages", OpenMode::ReplaceText);
  // At level 3 the count jumps to 223 with the 24th number, so 30 falls among the skipped ones.
  RLUXGO(state, units, 3, 30, 0);
  messages.close_or_fail();
  EXPECT_EQ(state.IN24, 0);
  EXPECT_EQ(read_file("messages"),
            "  Error in RESTARTING with RLUXGO:\n"
            "  The values          0         30          0 cannot occur at luxury level    3\n");
}

TEST_F(Random, DeviatesComeInPairs) {
  RANLUX_STATE state;
  const double s1 = 2 * 0.5398181676864624 - 1;
  const double s2 = 2 * 0.7615504264831543 - 1;
  const double r = s1 * s1 + s2 * s2;
  // One pair of uniform numbers yields two deviates; the one from s2 is returned first and the
  // other on the next call.
  EXPECT_DOUBLE_EQ(NORMAL_DEVIATE(state), s2 * std::sqrt(-2 * std::log(r) / r));
  EXPECT_DOUBLE_EQ(NORMAL_DEVIATE(state), s1 * std::sqrt(-2 * std::log(r) / r));
  EXPECT_EQ(RLUXAT(state).K1, 2);
}

TEST_F(Random, EachSchemeUsesFourDeviates) {
  RANLUX_STATE twin;
  std::array<double, 12> Z{};
  for (double& deviate : Z) deviate = NORMAL_DEVIATE(twin);

  RANLUX_STATE state;
  CONTROL_BLOCK control;
  control.AL = 2;
  control.AT = 0.5;
  // The factors are sqrt(2 * 2 * 4) = 4 with the step's sign, sqrt(2 * 0.5 * 9) = 3, sqrt(2 * 2 *
  // 9) = 6 and sqrt(2 * 0.5 * 4) = 2.
  EXPECT_THAT(DISPERSE_STEP(control, state, {-4, 9}),
              FieldsAre(DoubleEq(-4 * Z[0] + 3 * Z[1]), DoubleEq(6 * Z[2] + 2 * Z[3])));
  control.DISPSCHEME = -1;
  // A zero step still uses up Z[4] to Z[7], so the next one starts at Z[8].
  EXPECT_EQ(DISPERSE_STEP(control, state, {0, 0}), Vec2{});
  // The step is 25 long in direction (0.6, 0.8). The spreads 10 along and 5 across it split into 6
  // and 4 for x, 8 and -3 for y.
  EXPECT_THAT(DISPERSE_STEP(control, state, {15, 20}),
              FieldsAre(DoubleEq(6 * Z[8] + 4 * Z[9]), DoubleEq(8 * Z[10] - 3 * Z[11])));
}

}  // namespace
}  // namespace moravel
