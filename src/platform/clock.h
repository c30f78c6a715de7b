// Today's date and short pauses. Today is the system date, or TQ_TODAY
// (MM-DD-YYYY) when it is set; the system clock is never changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dates/dates.h"

namespace tq::platform {

// "MM-DD-YYYY" to a date; nullopt when malformed or when it names no real
// day of the Gregorian calendar ("02-30-2026", "13-01-2026").
std::optional<dates::Date> ParseTodayText(std::string_view text);

// What is wrong with a TQ_TODAY setting (nullptr: unset), in words for
// standard error; nullopt when it is unset, empty or a date.
std::optional<std::string> TodaySettingProblem(const char* setting);

class Clock {
 public:
  // fixedToday: the date to answer instead of the system's. virtualTime: pauses
  // do not sleep, they only advance the clock (tests).
  explicit Clock(std::optional<dates::Date> fixedToday = std::nullopt, bool virtualTime = false)
      : fixed_(fixedToday), virtual_(virtualTime) {}
  // From the environment: TQ_TODAY when set and well formed.
  static Clock FromEnvironment();

  dates::Date Today() const;
  // "mm-dd-yyyy", as DOS function 2Ah gives it as text.
  std::string TodayText() const;
  // Sleeps ms milliseconds (or advances virtual time).
  void Pause(int ms);
  // Milliseconds since an arbitrary start (virtual time in tests).
  std::int64_t Millis() const;

 private:
  std::optional<dates::Date> fixed_;
  bool virtual_;
  std::int64_t virtualMillis_ = 0;
};

}  // namespace tq::platform
