// The RANLUX generator: subtract-with-borrow on 24-bit numbers with lags 24 and 10. After each 24
// numbers it discards as many as its luxury level asks.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/unit_table.h"

namespace moravel {

// No job seeds or resets it: the sequence runs on for as long as the library is loaded.
struct RANLUX_STATE {
  bool NOTYET = true;  // the first use starts the generator
  int LUXLEV = 3;      // 0 to 4; from 24 up, the length of a block of delivered and discarded
  int NSKIP = 0;       // discarded after each 24
  int IN24 = 0;        // delivered of the current 24
  int INSEED = 0;      // of the last start; -1 after RLUXIN

  std::array<std::int32_t, 24> SEEDS{};  // in units of 2^-24, as is CARRY
  std::int32_t CARRY = 0;
  int I24 = 24;  // the two lags, counted from 1
  int J24 = 10;

  // Generated since the last start: KOUNT + 10^9 MKOUNT.
  std::int64_t KOUNT = 0;
  std::int64_t MKOUNT = 0;

  double NORMAL_SAVED = 0;  // the second deviate of a pair
  bool NORMAL_READY = false;
};

// A uniform number strictly between 0 and 1.
double RANLUX(RANLUX_STATE& state);

// A standard normal deviate, by the polar method.
double NORMAL_DEVIATE(RANLUX_STATE& state);

// Restarts from the default seed at level LUX, K1 + 10^9 K2 numbers into the sequence. A point
// among the discarded numbers is reported on unit 13.
void RLUXGO(RANLUX_STATE& state, UnitTable& units, int LUX, int K1, int K2);

// What RLUXGO needs in order to return to the present point.
struct RanluxPosition {
  int LOUT;
  int INOUT;
  int K1;
  int K2;

  friend bool operator==(RanluxPosition, RanluxPosition) = default;
};

RanluxPosition RLUXAT(const RANLUX_STATE& state);

// The seeds, and the rest packed into the last number. RLUXUT starts a generator that has not been
// used. From a state that would never change, such as all zeros, RLUXIN restores an unused one.
using SavedRanlux = std::array<int, 25>;

SavedRanlux RLUXUT(RANLUX_STATE& state);
void RLUXIN(RANLUX_STATE& state, const SavedRanlux& ISDEXT);

}  // namespace moravel
