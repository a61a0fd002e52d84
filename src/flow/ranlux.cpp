#include "flow/ranlux.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "runtime/record.h"

namespace moravel {
namespace {

constexpr int lag = 24;
constexpr std::int32_t seed_mask = (1 << 24) - 1;
constexpr double TWOM24 = 0x1p-24;
constexpr std::int64_t billion = 1'000'000'000;

constexpr int default_seed = 314159265;
constexpr int default_level = 3;
constexpr int highest_level = 4;
constexpr std::array<int, highest_level + 1> discarded_at_level = {0, 24, 73, 199, 365};

// Replaces the older of the two lagged numbers by the new one.
std::int32_t subtract_with_borrow(std::int32_t& older, std::int32_t newer, std::int32_t& carry) {
  const std::int32_t difference = newer - older - carry;
  carry = difference < 0 ? 1 : 0;
  return older = difference & seed_mask;
}

// Both lags count down through SEEDS, and wrap around.
void move_lags(RANLUX_STATE& state, int steps) {
  state.I24 = state.I24 == steps ? lag : state.I24 - steps;
  state.J24 = state.J24 == steps ? lag : state.J24 - steps;
}

std::int32_t next_number(RANLUX_STATE& state) {
  const std::int32_t number =
      subtract_with_borrow(state.SEEDS[state.I24 - 1], state.SEEDS[state.J24 - 1], state.CARRY);
  move_lags(state, 1);
  return number;
}

// Nine numbers in ten are discarded, so this works in runs within which neither lag wraps.
void discard(RANLUX_STATE& state, std::int64_t count) {
  std::int32_t carry = state.CARRY;
  while (count > 0) {
    const int i = state.I24;
    const int j = state.J24;
    const int run = static_cast<int>(std::min<std::int64_t>(std::min(i, j), count));
    for (int n = 1; n <= run; ++n)
      subtract_with_borrow(state.SEEDS[i - n], state.SEEDS[j - n], carry);
    move_lags(state, run);
    count -= run;
  }
  state.CARRY = carry;
}

void set_level(RANLUX_STATE& state, int level) {
  state.LUXLEV = level < lag ? std::min(level, highest_level) : level;
  state.NSKIP = level < lag ? discarded_at_level[state.LUXLEV] : level - lag;
}

int level_for(int LUX) {
  if (LUX < 0) return default_level;
  if (LUX > 2000) return highest_level;
  for (int level = 0; level <= highest_level; ++level) {
    if (LUX == lag + discarded_at_level[level]) return level;
  }
  return LUX;
}

// The seeds come from a multiplicative congruential generator.
void start(RANLUX_STATE& state, int level) {
  state = {.NOTYET = false,
           .INSEED = default_seed,
           .NORMAL_SAVED = state.NORMAL_SAVED,
           .NORMAL_READY = state.NORMAL_READY};
  set_level(state, level);
  std::int64_t source = default_seed;
  for (std::int32_t& seed : state.SEEDS) {
    source = source * 40014 % 2147483563;
    seed = static_cast<std::int32_t>(source & seed_mask);
  }
  state.CARRY = state.SEEDS.back() == 0 ? 1 : 0;
}

}  // namespace

double RANLUX(RANLUX_STATE& state) {
  if (state.NOTYET) start(state, default_level);
  const std::int32_t number = next_number(state);
  double uniform = number * TWOM24;
  if (number < 1 << 12) {  // too few digits: a second number fills them up
    uniform = std::max(uniform + state.SEEDS[state.J24 - 1] * TWOM24 * TWOM24, TWOM24 * TWOM24);
  }

  if (++state.IN24 >= lag) {
    state.IN24 = 0;
    state.KOUNT += state.NSKIP;
    discard(state, state.NSKIP);
  }
  if (++state.KOUNT >= billion) {
    state.KOUNT -= billion;
    ++state.MKOUNT;
  }
  return uniform;
}

double NORMAL_DEVIATE(RANLUX_STATE& state) {
  if (std::exchange(state.NORMAL_READY, false)) return state.NORMAL_SAVED;
  while (true) {
    const double s1 = 2 * RANLUX(state) - 1;
    const double s2 = 2 * RANLUX(state) - 1;
    const double r = s1 * s1 + s2 * s2;
    if (r >= 1 || r == 0) continue;
    const double factor = std::sqrt(-2 * std::log(r) / r);
    state.NORMAL_SAVED = s1 * factor;
    state.NORMAL_READY = true;
    return s2 * factor;
  }
}

void RLUXGO(RANLUX_STATE& state, UnitTable& units, int LUX, int K1, int K2) {
  start(state, level_for(LUX));
  state.KOUNT = K1;
  state.MKOUNT = K2;
  if (state.KOUNT + state.MKOUNT == 0) return;

  if (K2 >= 0) discard(state, K2 * billion + std::max(K1, 0));
  const int block = lag + state.NSKIP;
  state.IN24 = static_cast<int>((std::max(K2, 0) * (billion % block) + K1 % block) % block);
  if (state.IN24 < lag) return;

  state.IN24 = 0;
  constexpr int message_unit = 13;
  Record text;
  text.A("  Error in RESTARTING with RLUXGO:\n  The values").I(11, 0).I(11, K1).I(11, K2);
  text.A(" cannot occur at luxury level").I(5, state.LUXLEV);
  units[message_unit].write_record(text.text());
}

RanluxPosition RLUXAT(const RANLUX_STATE& state) {
  return {state.LUXLEV, state.INSEED, static_cast<int>(state.KOUNT),
          static_cast<int>(state.MKOUNT)};
}

SavedRanlux RLUXUT(RANLUX_STATE& state) {
  if (state.NOTYET) start(state, default_level);
  SavedRanlux ISDEXT{};
  std::ranges::copy(state.SEEDS, ISDEXT.begin());
  const std::int64_t packed =
      state.I24 + 100 * state.J24 + 10'000 * state.IN24 + std::int64_t{1'000'000} * state.LUXLEV;
  ISDEXT.back() = static_cast<int>(state.CARRY > 0 ? -packed : packed);
  return ISDEXT;
}

void RLUXIN(RANLUX_STATE& state, const SavedRanlux& ISDEXT) {
  for (int n = 0; n < lag; ++n) state.SEEDS[n] = ISDEXT[n] & seed_mask;
  state.CARRY = ISDEXT.back() < 0 ? 1 : 0;
  const auto digits = [packed = std::abs(std::int64_t{ISDEXT.back()})](int place, int range) {
    return static_cast<int>(packed / place % range);
  };
  state.I24 = std::clamp(digits(1, 100), 1, lag);
  state.J24 = std::clamp(digits(100, 100), 1, lag);
  state.IN24 = digits(10'000, 100);
  set_level(state, digits(1'000'000, 10'000));
  state.INSEED = -1;
  state.NOTYET = false;
}

}  // namespace moravel
