// The date rule, weekdays, the two-digit year window and day arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/dates.h"

namespace tq::dates {
namespace {

// Writes month, day and full year without padding. The four-digit year lets texts be compared
// without mixing up centuries.
std::string Show(const Date& d) {
  return std::to_string(d.month) + "-" + std::to_string(d.day) + "-" + std::to_string(d.year);
}

struct CheckCase {
  Date date;
  std::string_view weekday;  // "" when the rule refuses the date
};

// The rule accepts 1 January 1980 to 31 December 2099, and the cases sit on both sides of each
// limit. 29 February passes in 1988 and 2000 but not in 1989.
TEST(CheckDate, RangeLeapYearsAndWeekdays) {
  const std::vector<CheckCase> cases = {
      {{1, 1, 1980}, "TUESDAY"},    {{12, 31, 1979}, ""},
      {{12, 31, 2099}, "THURSDAY"}, {{1, 1, 2100}, ""},
      {{2, 29, 1988}, "MONDAY"},    {{2, 29, 1989}, ""},
      {{2, 29, 2000}, "TUESDAY"},   {{2, 28, 2099}, "SATURDAY"},
      {{4, 31, 1990}, ""},          {{12, 20, 1989}, "WEDNESDAY"},
      {{12, 22, 2026}, "TUESDAY"},  {{13, 1, 1990}, ""},
      {{0, 1, 1990}, ""},           {{1, 0, 1990}, ""},
      {{6, 31, 2026}, ""},
  };
  for (const CheckCase& c : cases) {
    const std::optional<Weekday> w = CheckDate(c.date);
    if (c.weekday.empty()) {
      EXPECT_FALSE(w) << Show(c.date);
    } else {
      // The ASSERT stops the test before an empty optional is dereferenced below.
      ASSERT_TRUE(w) << Show(c.date);
      EXPECT_EQ(w->name, c.weekday) << Show(c.date);
      // The number and the name in the result must describe the same weekday.
      EXPECT_EQ(WeekdayName(w->number), c.weekday) << Show(c.date);
    }
  }
}

// Two-digit years from 80 up belong to the 1900s and the rest to the 2000s, so 79 is the last year
// of the window, 2079.
TEST(FullYear, WindowOf1980To2079) {
  EXPECT_EQ(FullYear(80), 1980);
  EXPECT_EQ(FullYear(99), 1999);
  EXPECT_EQ(FullYear(0), 2000);
  EXPECT_EQ(FullYear(5), 2005);
  EXPECT_EQ(FullYear(79), 2079);
}

TEST(DaysInMonth, ByMonthAndLeapFlag) {
  EXPECT_EQ(DaysInMonth(1, false), 31);
  EXPECT_EQ(DaysInMonth(2, false), 28);
  EXPECT_EQ(DaysInMonth(2, true), 29);
  EXPECT_EQ(DaysInMonth(4, true), 30);
  EXPECT_EQ(DaysInMonth(12, false), 31);
  // A month that does not exist has 0 days, so no day number can fit in it.
  EXPECT_EQ(DaysInMonth(13, false), 0);
  EXPECT_TRUE(IsLeapYear(2000));
  // 2100 is divisible by 100 but not by 400, so it is no leap year, while 2000 is.
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_TRUE(IsLeapYear(1988));
}

// Adding one day at a time under the date rule: the last day of December
// goes to 1 January, any other refused day to the 1st of the next month.
Date StepByStep(Date d, int n) {
  for (int i = 0; i < n; ++i) {
    // The year end has to be handled first. Otherwise 32 December would be refused and the month
    // would become 13.
    if (d.month == 12 && d.day == 31) {
      d = Date{1, 1, d.year + 1};
      continue;
    }
    ++d.day;
    // CheckDate decides where a month ends, so leap years need no case of their own: 29 February
    // 1988 is accepted, and 30 February turns into 1 March.
    if (!CheckDate(d)) {
      d.day = 1;
      ++d.month;
    }
  }
  return d;
}

TEST(AddDays, AgreesWithDayByDayCounting) {
  // The starts lie near year ends and leap days. From 30 November 2098 the last day compared is n
  // = 396, which is exactly 31 December 2099; the next step, 399, is refused and ends the loop.
  for (const Date start : {Date{12, 20, 1989}, Date{2, 27, 1988}, Date{1, 1, 1980}, Date{12, 22, 2026},
                           Date{2, 28, 2000}, Date{11, 30, 2098}}) {
    // Day-by-day counting only holds inside the date rule (it runs off
    // the calendar after 2099), so the comparison stops there.
    for (int n = 0; n <= 800 && CheckDate(AddDays(start, n)); n += 3) {
      EXPECT_EQ(Show(AddDays(start, n)), Show(StepByStep(start, n))) << Show(start) << " + " << n;
    }
  }
  EXPECT_EQ(AddDays(Date{12, 31, 1989}, 1), (Date{1, 1, 1990}));
  EXPECT_EQ(AddDays(Date{1, 1, 1990}, -1), (Date{12, 31, 1989}));
  // The 120 years from 1980 to 2099 hold 120 * 365 + 30 leap days = 43830 days, so the last one is
  // 43829 days after the first.
  EXPECT_EQ(AddDays(Date{1, 1, 1980}, 43829), (Date{12, 31, 2099}));
}

// The result is the last day before the target month next begins, and the date's own month counts
// as that occurrence. From 20 December 1989, month 1 gives 31 December 1989, but month 12 gives 30
// November, which is earlier than the date itself.
TEST(MonthEndBefore, NextOccurrenceOfTheTargetMonth) {
  const Date dec1989{12, 20, 1989};
  EXPECT_EQ(MonthEndBefore(1, dec1989), (Date{12, 31, 1989}));
  EXPECT_EQ(MonthEndBefore(12, dec1989), (Date{11, 30, 1989}));
  EXPECT_EQ(MonthEndBefore(3, dec1989), (Date{2, 28, 1990}));
  EXPECT_EQ(MonthEndBefore(3, Date{12, 20, 1991}), (Date{2, 29, 1992}));
  EXPECT_EQ(MonthEndBefore(1, Date{1, 5, 1990}), (Date{12, 31, 1989}));
  EXPECT_EQ(MonthEndBefore(6, Date{3, 1, 1990}), (Date{5, 31, 1990}));
  // The month-end calculation also works in 2100, a year CheckDate refuses, and gives February its
  // 28 days.
  EXPECT_EQ(MonthEndBefore(3, Date{3, 1, 2100}), (Date{2, 28, 2100}));
  // Month 0 names no month, and the date comes back unchanged.
  EXPECT_EQ(MonthEndBefore(0, dec1989), dec1989);
}

TEST(DateText, TwoDigitsEach) {
  // The year is cut to its last two digits and padded like the others, so 2005 shows as 05 and
  // 2000 as 00.
  EXPECT_EQ(DateText(Date{1, 5, 2005}, "-"), "01-05-05");
  EXPECT_EQ(DateText(Date{12, 31, 1999}, "/"), "12/31/99");
  EXPECT_EQ(DateText(Date{3, 15, 2000}, "-"), "03-15-00");
}

TEST(ResultWord, Words) {
  EXPECT_EQ(ResultWord(ParseResult::kOk), "ok");
  EXPECT_EQ(ResultWord(ParseResult::kBad), "bad");
  EXPECT_EQ(ResultWord(ParseResult::kBlank), "blank");
}

}  // namespace
}  // namespace tq::dates
