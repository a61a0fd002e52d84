// The local date and time of day.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace moravel {

struct ClockReading {
  int year;
  int month;  // from 1
  int day;
  int hour;  // 0 to 23
  int minute;
  int second;
  int millisecond;
};

using Clock = std::function<ClockReading()>;

ClockReading local_time();

// Such as "5/26/2031 3:7:9 PM", in a field of `length` characters; 22 hold any date.
// Stops unless OPTION is negative.
std::string UTL_WINDATE(std::size_t length, int OPTION, const Clock& clock = local_time);

// Hundredths of a second since midnight.
int UTL_CLOCK(const Clock& clock = local_time);

// Returns once N hundredths of a second have passed.
void UTL_WAIT(int N, const Clock& clock = local_time);

}  // namespace moravel
