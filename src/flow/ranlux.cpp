/*
 * Delivers uniform and normal numbers from a ring of 24 seeds, and saves, restores and repositions
 * the sequence. RANLUX takes its numbers from next_number and, once 24 are delivered, has discard
 * run past as many as the level asks; NORMAL_DEVIATE draws its pairs from RANLUX. All of it works
 * on the RANLUX_STATE passed in, whose seeds, lags and borrow must change together. RLUXGO finds a
 * point by counting from the default seed, whereas RLUXUT and RLUXIN carry the seeds themselves.
 */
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

// Positions run downwards and wrap from 1 to 24.
constexpr int NEXT(int index) { return index == 1 ? lag : index - 1; }

// Replaces the older of the two lagged numbers by the new one.
template <int bits, class Integer>
Integer subtract_with_borrow(Integer& older, Integer newer, Integer& carry) {
  const Integer difference = newer - older - carry;
  // A negative difference owes a borrow to the next number, and the mask below adds 2^bits to it:
  // with 24 bits, 3 - 5 - 0 = -2 is stored as 16777214.
  carry = difference < 0 ? 1 : 0;
  return older = difference & ((Integer{1} << bits) - 1);
}

std::int32_t next_number(RANLUX_STATE& state) {
  const int i = std::exchange(state.I24, NEXT(state.I24));
  const int j = std::exchange(state.J24, NEXT(state.J24));
  return subtract_with_borrow<24>(state.SEEDS[i - 1], state.SEEDS[j - 1], state.CARRY);
}

// Renews all 24 numbers so many times, which leaves the lags where they are. Both lags are even, so
// two numbers in a row can be taken as the digits of one of 48 bits, with lags 12 and 5.
void make_turns(RANLUX_STATE& state, std::int64_t turns) {
  std::array<std::int64_t, lag / 2> pairs{};  // the oldest first
  for (int i = state.I24; auto& pair : pairs) {
    // The older number is the low digit, because the borrow passes from it to the newer one.
    pair = state.SEEDS[i - 1] | std::int64_t{state.SEEDS[NEXT(i) - 1]} << 24;
    i = NEXT(NEXT(i));
  }
  std::int64_t carry = state.CARRY;
  for (; turns > 0; --turns) {
    for (int n = 0; n < 12; ++n) {
      // The second operand was made five pairs earlier: for n = 0 it is pair 7 of the turn before,
      // for n = 5 it is pair 0, already renewed in this turn.
      subtract_with_borrow<48>(pairs[n], pairs[(n + 12 - 5) % 12], carry);
    }
  }
  state.CARRY = static_cast<std::int32_t>(carry);
  for (int i = state.I24; const std::int64_t pair : pairs) {
    state.SEEDS[i - 1] = static_cast<std::int32_t>(pair & seed_mask);
    state.SEEDS[NEXT(i) - 1] = static_cast<std::int32_t>(pair >> 24);
    i = NEXT(NEXT(i));
  }
}

// Nine numbers in ten end here.
void discard(RANLUX_STATE& state, std::int64_t count) {
  make_turns(state, count / lag);
  for (count %= lag; count > 0; --count) next_number(state);
}

void set_level(RANLUX_STATE& state, int level) {
  // Levels 5 to 23 count as 4. From 24 up, 100 means 24 delivered and 76 discarded.
  state.LUXLEV = level < lag ? std::min(level, highest_level) : level;
  state.NSKIP = level < lag ? discarded_at_level[state.LUXLEV] : level - lag;
}

int level_for(int LUX) {
  if (LUX < 0) return default_level;
  if (LUX > 2000) return highest_level;
  for (int level = 0; level <= highest_level; ++level) {
    // A block as long as a standard level's becomes that level: 223 = 24 + 199 gives 3.
    if (LUX == lag + discarded_at_level[level]) return level;
  }
  return LUX;
}

// The seeds come from a multiplicative congruential generator.
void start(RANLUX_STATE& state, int level) {
  // Fields not named here return to their defaults, lags and counters included; a normal deviate
  // still waiting survives the restart.
  state = {.NOTYET = false,
           .INSEED = default_seed,
           .NORMAL_SAVED = state.NORMAL_SAVED,
           .NORMAL_READY = state.NORMAL_READY};
  set_level(state, level);
  std::int64_t source = default_seed;
  for (std::int32_t& seed : state.SEEDS) {
    // The product needs 64 bits, as it can reach about 8.6e13.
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
    // The second number is only looked at, so the sequence does not advance. If both are 0, the
    // result is 2^-48 and never 0.
    uniform = std::max(uniform + state.SEEDS[state.J24 - 1] * TWOM24 * TWOM24, TWOM24 * TWOM24);
  }

  if (++state.IN24 >= lag) {
    state.IN24 = 0;
    // Discarded numbers count too, so that RLUXGO can find the point from the count alone.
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
    // Outside the unit circle the pair is not uniform in direction, and at its centre the
    // logarithm has no finite value.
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
  // The place within the block: at level 3, K1 = 450 and K2 = 0 give 450 % 223 = 4 delivered,
  // while K1 = 250 gives 27, among the discarded.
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
  // The sign can hold the borrow because I24 is at least 1, so packed is never 0. A fresh start at
  // level 3 packs to 3001024.
  ISDEXT.back() = static_cast<int>(state.CARRY > 0 ? -packed : packed);
  return ISDEXT;
}

void RLUXIN(RANLUX_STATE& state, const SavedRanlux& ISDEXT) {
  for (int n = 0; n < lag; ++n) state.SEEDS[n] = ISDEXT[n] & seed_mask;
  state.CARRY = ISDEXT.back() < 0 ? 1 : 0;
  // Widened before abs, since the lowest int has no positive counterpart in 32 bits.
  const auto digits = [packed = std::abs(std::int64_t{ISDEXT.back()})](int place, int range) {
    return static_cast<int>(packed / place % range);
  };
  // Clamped because I24 indexes SEEDS; J24 follows from it, as 24 gives 33 % 24 + 1 = 10.
  state.I24 = std::clamp(digits(1, 100), 1, lag);
  state.J24 = (state.I24 + 9) % lag + 1;  // as in every state that was saved
  state.IN24 = digits(10'000, 100);
  set_level(state, digits(1'000'000, 10'000));
  state.INSEED = -1;
  // All bits clear, or all set, the borrow included: the same number would come for ever.
  state.NOTYET = std::ranges::count(state.SEEDS, state.CARRY * seed_mask) == lag;
}

}  // namespace moravel
