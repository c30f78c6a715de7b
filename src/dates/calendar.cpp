// The calendar's month grid. A week line shows seven day numbers of four
// characters; the days of the neighbouring months fill the first and last
// lines, and today is looked for only in the lines whose range of day
// numbers can hold it as a day of the shown month.
#include "dates/calendar.h"

#include <array>

namespace tq::dates {

namespace {

constexpr std::array<const char*, 12> kMonthNames = {"  JANUARY", " FEBRUARY", "    MARCH", "    APRIL",
                                                     "      MAY", "     JUNE", "     JULY", "   AUGUST",
                                                     "SEPTEMBER", "  OCTOBER", " NOVEMBER", " DECEMBER"};
constexpr const char* kWeekdayHeading = "  S   M   T   W   T   F   S ";
constexpr int kCells = 42;

// The day numbers each week line (3 to 8) may hold today's day in.
struct Range {
  int above, below;
};
constexpr std::array<Range, 6> kTodayRanges = {{{0, 8}, {1, 15}, {8, 22}, {15, 29}, {22, 32}, {29, 32}}};

// Leap years of 1980 to 2099: every fourth year from 1980.
bool Leap(int year) { return (year - 1980) % 4 == 0; }

std::string Cell(int day) {
  std::string text = " " + std::to_string(day) + " ";
  return text.size() < 4 ? " " + text : text;
}

}  // namespace

MonthGrid MonthLines(int year, int month, const Date& today) {
  MonthGrid grid;
  const std::string yearText = " " + std::to_string(year);
  grid.lines[0] = std::string(4, ' ') + kMonthNames[static_cast<std::size_t>(month - 1)] +
                  std::string(4, ' ') + yearText + std::string(6, ' ');
  grid.lines[0].resize(kCalendarWidth, ' ');
  grid.lines[1] = kWeekdayHeading;

  const auto first = CheckDate({month, 1, year});
  const int w1 = first ? first->number : 0;
  const int n = DaysInMonth(month, Leap(year));
  const int p = DaysInMonth(month == 1 ? 12 : month - 1, Leap(year));
  std::array<int, kCells> days{};
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell < w1) {
      days[static_cast<std::size_t>(cell)] = p - (w1 - 1 - cell);
    } else if (cell < w1 + n) {
      days[static_cast<std::size_t>(cell)] = cell - w1 + 1;
    } else {
      days[static_cast<std::size_t>(cell)] = cell - w1 - n + 1;
    }
  }
  const bool todayShown = today.year == year && today.month == month;
  for (int line = 0; line < 6; ++line) {
    const int lineIndex = line + 2;
    std::string& text = grid.lines[static_cast<std::size_t>(lineIndex)];
    const Range range = kTodayRanges[static_cast<std::size_t>(line)];
    const bool mayHold = todayShown && range.above < today.day && today.day < range.below;
    for (int column = 0; column < 7; ++column) {
      const int cell = line * 7 + column;
      const int day = days[static_cast<std::size_t>(cell)];
      text += Cell(day);
      if (mayHold && day == today.day) {
        grid.todayLine = line + 3;
        grid.todayColumn = column + 1;
      }
    }
  }
  return grid;
}

}  // namespace tq::dates
