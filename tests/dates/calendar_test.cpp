// The calendar's month grid: the name line, the weeks with the neighbouring
// months' days, leap Februaries, and today's place only in today's month.
#include "dates/calendar.h"

#include <gtest/gtest.h>

namespace tq::dates {
namespace {

const Date kToday{2, 17, 1988};

TEST(MonthLines, LeapFebruaryStartingOnAMonday) {
  const MonthGrid g = MonthLines(1988, 2, kToday);
  EXPECT_EQ(g.lines[0], "     FEBRUARY     1988      ");
  EXPECT_EQ(g.lines[1], "  S   M   T   W   T   F   S ");
  EXPECT_EQ(g.lines[2], " 31   1   2   3   4   5   6 ");
  EXPECT_EQ(g.lines[6], " 28  29   1   2   3   4   5 ");
  EXPECT_EQ(g.lines[7], "  6   7   8   9  10  11  12 ");
  for (const auto& line : g.lines) {
    EXPECT_EQ(line.size(), 28u);
  }
  EXPECT_EQ(g.todayLine, 5);  // the 17th: third week, Wednesday
  EXPECT_EQ(g.todayColumn, 4);
}

struct GridCase {
  int year, month;
  std::string line3, line8;
};

TEST(MonthLines, FirstAndLastWeeks) {
  const GridCase cases[] = {
      {1989, 1, "  1   2   3   4   5   6   7 ", "  5   6   7   8   9  10  11 "},  // starts on a Sunday
      {1983, 1, " 26  27  28  29  30  31   1 ", " 30  31   1   2   3   4   5 "},  // 31 days from a Saturday
      {1989, 2, " 29  30  31   1   2   3   4 ", "  5   6   7   8   9  10  11 "},  // February of a common year
      {2000, 2, " 30  31   1   2   3   4   5 ", "  5   6   7   8   9  10  11 "},  // 2000 is a leap year
      {1980, 1, " 30  31   1   2   3   4   5 ", "  3   4   5   6   7   8   9 "},
      {2099, 12, " 29  30   1   2   3   4   5 ", "  3   4   5   6   7   8   9 "},
  };
  for (const auto& c : cases) {
    const MonthGrid g = MonthLines(c.year, c.month, kToday);
    EXPECT_EQ(g.lines[2], c.line3) << c.year << "-" << c.month;
    EXPECT_EQ(g.lines[7], c.line8) << c.year << "-" << c.month;
    EXPECT_EQ(g.todayLine, 0);
  }
  EXPECT_NE(MonthLines(2000, 2, kToday).lines[6].find(" 29 "), std::string::npos);
}

TEST(MonthLines, TodayIsFoundOnlyAsADayOfTheShownMonth) {
  // 1 March 1989 is a Wednesday: 26 to 28 February stand before it, and
  // the last line holds 1 to 8 April, which must not match the 1st or 8th.
  const struct {
    int day, line, column;
  } cases[] = {{1, 3, 4}, {4, 3, 7}, {5, 4, 1}, {8, 4, 4}, {28, 7, 3}, {31, 7, 6}};
  for (const auto& c : cases) {
    const MonthGrid g = MonthLines(1989, 3, {3, c.day, 1989});
    EXPECT_EQ(g.todayLine, c.line) << c.day;
    EXPECT_EQ(g.todayColumn, c.column) << c.day;
  }
  EXPECT_EQ(MonthLines(1989, 4, {3, 31, 1989}).todayLine, 0);
  EXPECT_EQ(MonthLines(1990, 3, {3, 1, 1989}).todayLine, 0);
}

TEST(DaysInMonthTable, ByMonthAndLeapFlag) {
  const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(DaysInMonth(m, false), days[m - 1]) << m;
    EXPECT_EQ(DaysInMonth(m, true), m == 2 ? 29 : days[m - 1]) << m;
  }
}

}  // namespace
}  // namespace tq::dates
