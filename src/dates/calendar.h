// The calendar's month: the eight 28-character lines of a month grid (name
// and year, weekday heading, six weeks from Sunday) and where today stands
// in it. Pure.
#pragma once

#include <array>
#include <string>

#include "dates/dates.h"

namespace tq::dates {

inline constexpr int kCalendarLines = 8;
inline constexpr int kCalendarWidth = 28;

struct MonthGrid {
  std::array<std::string, kCalendarLines> lines;
  int todayLine = 0;    // 3 to 8 when today is shown, else 0
  int todayColumn = 0;  // 1 to 7 (Sunday to Saturday) when today is shown, else 0
};

// The lines of month (1 to 12) of year (1980 to 2099), with today's place
// when today lies in that month.
MonthGrid MonthLines(int year, int month, const Date& today);

}  // namespace tq::dates
