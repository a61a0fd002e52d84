#include "utility/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>
#include <utility>

#include "runtime/blanks.h"
#include "runtime/failure.h"

namespace moravel {

ClockReading local_time() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto whole_second = floor<seconds>(now);
  const std::time_t time = system_clock::to_time_t(whole_second);
  std::tm local{};
  // std::localtime would overwrite a result that the host may be holding.
#ifdef _WIN32
  localtime_s(&local, &time);
#else
  localtime_r(&time, &local);
#endif
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .millisecond = static_cast<int>((now - whole_second) / milliseconds(1))};
}

std::string UTL_WINDATE(std::size_t length, int OPTION, const Clock& clock) {
  if (OPTION >= 0) throw Stop("this option not currently active in UTL_WINDATE routine");
  using std::to_string;
  const ClockReading now = clock();
  const int hour = now.hour > 12 ? now.hour - 12 : now.hour;

  // Group by group, so that a short field loses a blank that falls on its last position.
  std::string TEXT;
  for (const std::string& group :
       {to_string(now.month) + "/", to_string(now.day) + "/", to_string(now.year),
        std::string(" ").append(to_string(hour)) + ":", to_string(now.minute) + ":",
        to_string(now.second), std::string(now.hour >= 12 ? " PM" : " AM")}) {
    TEXT = fitted(std::string(trim_right(TEXT)).append(group), length);
  }
  return TEXT;
}

int UTL_CLOCK(const Clock& clock) {
  const ClockReading now = clock();
  return now.hour * 360'000 + now.minute * 6'000 + now.second * 100 + now.millisecond / 10;
}

// The time is added up from reading to reading, so that any number of midnights may pass. A small
// step back is no midnight, but a clock that has been set.
void UTL_WAIT(int N, const Clock& clock) {
  constexpr int day = 8'640'000;
  std::int64_t waited = 0;
  for (int last = UTL_CLOCK(clock);;) {
    const int now = UTL_CLOCK(clock);
    const int step = now - std::exchange(last, now);
    waited += step < -day / 2 ? step + day : std::max(step, 0);
    if (waited >= N) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace moravel
