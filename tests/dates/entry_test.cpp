// The date, day and time fields as the query form feeds them (each text
// padded to its field width), for two todays: 20 December 1989, a
// Wednesday, and 22 December 2026, a Tuesday.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dates/dates.h"
#include "dates/times.h"

namespace tq::dates {
namespace {

// Each typed text goes through ParseDate, ParseDayField or ParseTime, and the result is compared
// as one line of text. Answer pads the text, calls the parser that Field selects and flattens what
// comes back, so a table row needs only strings. EntryTable runs each of its rows under two
// todays, while Check takes the today from the row itself. The remaining tests call the parsers
// directly for what a row cannot show, such as another separator, the weekday number or the pieces
// of a DayWord. The tests share only constants, so they can run in any order.
enum class Field { kDate, kDay, kTime };

// Only lengthens: "TOM" at width 9 gains six blanks, but a text already at or over the width comes
// back uncut. A row typed longer than its field would therefore reach the parser whole.
std::string Padded(std::string_view text, std::size_t width) {
  std::string s(text);
  // Without this test, resize would cut a longer text down to the width and hide the extra
  // characters from the parser.
  if (s.size() < width) {
    s.resize(width, ' ');
  }
  return s;
}

// One line per answer: "bad", "blank", "ok 12-25-89 MONDAY" (date: date
// and weekday), "ok FRIDAY 12-22-89" (day: day and date), "ok 7P" (time).
std::string Answer(Field field, std::string_view typed, const Date& today) {
  // Each case returns on its own, so nothing falls through from one field to the next.
  switch (field) {
    case Field::kDate: {
      // The "-" is the separator of the returned date, not of the typed one: "3/15" is answered as
      // 03-15-90.
      const DateFieldResult r = ParseDate(Padded(typed, 8), today, "-");
      if (r.result != ParseResult::kOk) {
        // The "bad" and "blank" of the tables come from ResultWord. The other members of a refused
        // result are dropped, so no row checks what they hold.
        return std::string(ResultWord(r.result));
      }
      return "ok " + r.date + " " + std::string(r.weekday.name);
    }
    case Field::kDay: {
      // Nine is the length of WEDNESDAY, the longest weekday name.
      const DayFieldResult r = ParseDayField(Padded(typed, 9), today, "-");
      if (r.result != ParseResult::kOk) {
        return std::string(ResultWord(r.result));
      }
      // The typed part comes first, so the order is the reverse of the date field's answer: day,
      // then date.
      return "ok " + r.day + " " + r.date;
    }
    case Field::kTime: {
      // The parser gets the width as well as the text but no today, which is why the time rows
      // expect the same answer under both dates.
      const TimeFieldResult r = ParseTime(Padded(typed, 3), 3);
      if (r.result != ParseResult::kOk) {
        return std::string(ResultWord(r.result));
      }
      return "ok " + r.time;
    }
  }
  // Reached only if the field holds a value outside the three enumerators.
  return "?";
}

// Both todays stand late in December, so one table covers both sides of the year's end: "25" is
// still ahead and stays in December, while "15" has passed and becomes 15 January of the next
// year.
constexpr Date k1989{12, 20, 1989};
constexpr Date k2026{12, 22, 2026};

// The views point at string literals, which live as long as the program, so the table owns no
// text.
struct EntryCase {
  Field field;
  std::string_view typed;
  std::string_view in1989;
  std::string_view in2026;
};

// A weekday word means a day after today: "WE" on Wednesday the 20th gives the 27th. A count steps
// on by weeks, so "2FR" from 22 December 2026 passes the 25th and lands on 1 January 2027. In the
// time rows "20" loses its zero and becomes 2P, while the zero of "10P" follows a 1 and stays.
const std::vector<EntryCase> kEntryCases = {
    {Field::kDate, "25", "ok 12-25-89 MONDAY", "ok 12-25-26 FRIDAY"},
    {Field::kDate, "15", "ok 01-15-90 MONDAY", "ok 01-15-27 FRIDAY"},
    {Field::kDate, "3/15", "ok 03-15-90 THURSDAY", "ok 03-15-27 MONDAY"},
    {Field::kDate, "12/31", "ok 12-31-89 SUNDAY", "ok 12-31-26 THURSDAY"},
    {Field::kDate, "2.29.88", "ok 02-29-88 MONDAY", "ok 02-29-88 MONDAY"},
    {Field::kDate, "2-30-89", "bad", "bad"},
    {Field::kDate, "1-2-3-4", "bad", "bad"},
    {Field::kDate, "12 25 89", "bad", "bad"},
    {Field::kDate, "1/1/5", "ok 01-01-05 SATURDAY", "ok 01-01-05 SATURDAY"},
    {Field::kDay, "WE", "ok WEDNESDAY 12-27-89", "ok WEDNESDAY 12-23-26"},
    {Field::kDay, "FR", "ok FRIDAY 12-22-89", "ok FRIDAY 12-25-26"},
    {Field::kDay, "2FR", "ok FRIDAY 12-29-89", "ok FRIDAY 01-01-27"},
    {Field::kDay, "TOM", "ok THURSDAY 12-21-89", "ok WEDNESDAY 12-23-26"},
    {Field::kDay, "TODAY", "ok WEDNESDAY 12-20-89", "ok TUESDAY 12-22-26"},
    {Field::kDay, "TOD", "ok WEDNESDAY 12-20-89", "ok TUESDAY 12-22-26"},
    {Field::kDay, "1MO/JAN", "ok MONDAY 01-01-90", "ok MONDAY 01-04-27"},
    {Field::kDay, "MO/JA", "bad", "bad"},
    {Field::kDay, "MO/XYZ", "bad", "bad"},
    {Field::kDay, "XYZ", "bad", "bad"},
    {Field::kDay, "TOX", "bad", "bad"},
    {Field::kTime, "7", "ok 7P", "ok 7P"},
    {Field::kTime, "9", "ok 9A", "ok 9A"},
    {Field::kTime, "12", "ok 12P", "ok 12P"},
    {Field::kTime, "M", "ok 12A", "ok 12A"},
    {Field::kTime, "N", "ok 12P", "ok 12P"},
    {Field::kTime, "07A", "ok 7A", "ok 7A"},
    {Field::kTime, "20", "ok 2P", "ok 2P"},
    {Field::kTime, "10P", "ok 10P", "ok 10P"},
    {Field::kTime, "13", "bad", "bad"},
    {Field::kTime, "A", "bad", "bad"},
    {Field::kTime, "P7", "bad", "bad"},
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the failing rows, each
// with its typed text and today.
TEST(EntryTable, BothTodays) {
  for (const EntryCase& c : kEntryCases) {
    EXPECT_EQ(Answer(c.field, c.typed, k1989), c.in1989) << "typed \"" << c.typed << "\" on 12-20-1989";
    EXPECT_EQ(Answer(c.field, c.typed, k2026), c.in2026) << "typed \"" << c.typed << "\" on 12-22-2026";
  }
}

// For answers that depend on one particular today, such as 29 February or the last day of a year.
struct DatedCase {
  Field field;
  std::string_view typed;
  Date today;
  std::string_view answer;
};

// A failure is reported at the EXPECT_EQ in here, not at the row, so the message has to carry the
// typed text and the date to find the row again.
void Check(const std::vector<DatedCase>& cases) {
  for (const DatedCase& c : cases) {
    EXPECT_EQ(Answer(c.field, c.typed, c.today), c.answer)
        << "typed \"" << c.typed << "\" on " << c.today.month << "-" << c.today.day << "-" << c.today.year;
  }
}

// Blank is kept apart from bad: an empty or all-blank field is no error. No month has a day 0 or
// 32, so for these the move to a later month must end in a refusal.
TEST(DateField, BlankAndMalformedParts) {
  Check({
      {Field::kDate, "", k1989, "blank"},
      {Field::kDate, "        ", k1989, "blank"},
      {Field::kDate, "20", k1989, "ok 12-20-89 WEDNESDAY"},  // today itself
      {Field::kDate, "/15", k1989, "ok 01-15-90 MONDAY"},    // a day with an empty month
      {Field::kDate, "3/", k1989, "bad"},                    // no day
      {Field::kDate, "//89", k1989, "bad"},
      {Field::kDate, "/15/89", k1989, "bad"},  // month 0
      {Field::kDate, "13/1", k1989, "bad"},
      {Field::kDate, "1/32", k1989, "bad"},
      {Field::kDate, "123/1", k1989, "bad"},  // three-digit month
      {Field::kDate, "1/1/123", k1989, "bad"},
      {Field::kDate, "32", k1989, "bad"},
      {Field::kDate, "0", k1989, "bad"},
      {Field::kDate, "1 2/ 3", k1989, "ok 12-03-90 MONDAY"},  // blanks are removed first
      {Field::kDate, "1:2:90", k1989, "ok 01-02-90 TUESDAY"},
  });
}

// Two things can push the month on: the day has passed, or the month lacks it. "30" on 31 January
// 1990 meets both: January's 30th is gone and February has 28 days, so the answer is 30 March.
TEST(DateField, DayAloneRollsIntoNextMonthAndYear) {
  Check({
      {Field::kDate, "15", Date{5, 20, 1989}, "ok 06-15-89 THURSDAY"},
      {Field::kDate, "25", Date{5, 20, 1989}, "ok 05-25-89 THURSDAY"},
      // A month that lacks the day gives way to the next month that has it.
      {Field::kDate, "31", Date{11, 20, 1989}, "ok 12-31-89 SUNDAY"},
      {Field::kDate, "31", Date{4, 30, 1990}, "ok 05-31-90 THURSDAY"},
      {Field::kDate, "30", Date{2, 29, 1992}, "ok 03-30-92 MONDAY"},
      {Field::kDate, "29", Date{2, 10, 1990}, "ok 03-29-90 THURSDAY"},
      {Field::kDate, "29", Date{2, 10, 1992}, "ok 02-29-92 SATURDAY"},  // a leap year has it
      {Field::kDate, "30", Date{1, 31, 1990}, "ok 03-30-90 FRIDAY"},    // next month is February
      {Field::kDate, "31", Date{12, 31, 1989}, "ok 12-31-89 SUNDAY"},
      {Field::kDate, "31", Date{6, 5, 2026}, "ok 07-31-26 FRIDAY"},
      {Field::kDate, "4/31", Date{4, 1, 1990}, "bad"},  // a month given keeps its rule
      {Field::kDate, "15", Date{12, 20, 1999}, "ok 01-15-00 SATURDAY"},
      {Field::kDate, "3/15", Date{12, 20, 1999}, "ok 03-15-00 WEDNESDAY"},
      {Field::kDate, "15", Date{12, 20, 2005}, "ok 01-15-06 SUNDAY"},
  });
}

// Years 80 to 99 belong to the 1900s and 00 to 79 to the 2000s. The answer prints two digits, so
// the weekday is what proves the century: 1 January 1979 was a Monday, and the expected SUNDAY
// fits 2079.
TEST(DateField, TwoDigitYearWindow) {
  Check({
      {Field::kDate, "1/1/80", k1989, "ok 01-01-80 TUESDAY"},
      {Field::kDate, "12/31/99", k1989, "ok 12-31-99 FRIDAY"},
      {Field::kDate, "2/29/00", k1989, "ok 02-29-00 TUESDAY"},
      {Field::kDate, "2/29/01", k1989, "bad"},
      {Field::kDate, "1/1/79", k1989, "ok 01-01-79 SUNDAY"},  // 2079
      {Field::kDate, "2/29/89", k1989, "bad"},
  });
}

TEST(DateField, SeparatorOfTheCaller) {
  const DateFieldResult r = ParseDate("25      ", k1989, "/");
  EXPECT_EQ(r.result, ParseResult::kOk);
  EXPECT_EQ(r.date, "12/25/89");
  // Monday is 1, the same numbering that gives Friday 5 in the DayWord test.
  EXPECT_EQ(r.weekday.number, 1);
}

// With a month, counting starts at its first day, not at today: "2TU/MAR" passes 6 March 1990 and
// gives the 13th, and "MO/DEC" gives 4 December although today is the 20th.
TEST(DayField, WeekdaysCountsAndMonths) {
  // Today's own weekday is skipped, so "SA" here must give the 30th.
  const Date saturday{12, 23, 1989};
  // From here the Fridays are the 22nd, the 29th and then 5 January 2080, whose "80" would read
  // back as 1980. That is why the third is refused.
  const Date lastDecember{12, 20, 2079};  // a Wednesday
  Check({
      {Field::kDay, "", k1989, "blank"},
      {Field::kDay, "         ", k1989, "blank"},
      {Field::kDay, "TOM", saturday, "ok SUNDAY 12-24-89"},
      {Field::kDay, "SA", saturday, "ok SATURDAY 12-30-89"},
      {Field::kDay, "3SU", k1989, "ok SUNDAY 01-07-90"},
      {Field::kDay, "0TH", k1989, "ok THURSDAY 12-21-89"},  // a count of 0 is 1
      {Field::kDay, "MONDAY", k1989, "ok MONDAY 12-25-89"},
      {Field::kDay, "2 FR", k1989, "ok FRIDAY 12-29-89"},  // blanks are removed first
      {Field::kDay, "FR/JAN", Date{1, 5, 1990}, "ok FRIDAY 01-05-90"},
      {Field::kDay, "2TU/MAR", k1989, "ok TUESDAY 03-13-90"},
      {Field::kDay, "MO/DEC", k1989, "ok MONDAY 12-04-89"},  // this December
      {Field::kDay, "SU/FEB", k2026, "ok SUNDAY 02-07-27"},
      {Field::kDay, "MO/-/JAN", k1989, "bad"},  // three separators
      {Field::kDay, "F", k1989, "bad"},
      {Field::kDay, "TO", k1989, "bad"},
      {Field::kDay, "12", k1989, "bad"},
      {Field::kDay, "FR", lastDecember, "ok FRIDAY 12-22-79"},
      {Field::kDay, "2FR", lastDecember, "ok FRIDAY 12-29-79"},
      {Field::kDay, "3FR", lastDecember, "bad"},  // 2080: no two-digit year shows it
      {Field::kDay, "9999999FR", k1989, "bad"},   // far beyond the calendar, answered at once
  });
}

TEST(DayWord, Pieces) {
  const DayWord a = ParseDayWord("2FR/JAN");
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.day, DayKind::kWeekday);
  EXPECT_EQ(a.dayIndex, 5);
  EXPECT_EQ(a.month, MonthKind::kNamed);
  EXPECT_EQ(a.monthNumber, 1);

  const DayWord b = ParseDayWord("TOM");
  EXPECT_EQ(b.count, 1);
  EXPECT_EQ(b.day, DayKind::kTomorrow);
  EXPECT_EQ(b.month, MonthKind::kNone);

  EXPECT_EQ(ParseDayWord("TODAY").day, DayKind::kToday);
  EXPECT_EQ(ParseDayWord("MO/JA").month, MonthKind::kBad);
  EXPECT_EQ(ParseDayWord("MO/XYZ").month, MonthKind::kBad);
  EXPECT_EQ(ParseDayWord("TOX").day, DayKind::kBad);
  EXPECT_EQ(ParseDayWord("XYZ").day, DayKind::kBad);
  EXPECT_EQ(ParseDayWord("").day, DayKind::kBad);
  EXPECT_EQ(ParseDayWord("99999999999999999999SU").count, 999'999'999);
}

// An empty time is "bad", unlike an empty date or day. The k1989 in the rows only fills the
// member, since Answer does not hand today to ParseTime.
TEST(TimeField, MoreHours) {
  Check({
      {Field::kTime, "1", k1989, "ok 1P"},
      {Field::kTime, "8", k1989, "ok 8A"},
      {Field::kTime, "10", k1989, "ok 10A"},
      {Field::kTime, "11", k1989, "ok 11A"},
      {Field::kTime, "100", k1989, "ok 10A"},  // the zero after a zero goes
      {Field::kTime, "12A", k1989, "ok 12A"},
      {Field::kTime, " 7P", k1989, "ok 7P"},
      {Field::kTime, "5M", k1989, "ok 12A"},  // midnight whatever the digits
      {Field::kTime, "1 0", k1989, "ok 1P"},  // the zero follows a blank, not a 1
      {Field::kTime, "", k1989, "bad"},
      {Field::kTime, "0", k1989, "bad"},
      {Field::kTime, "0A", k1989, "bad"},
      {Field::kTime, "M5", k1989, "bad"},
      {Field::kTime, "AP", k1989, "bad"},
      {Field::kTime, "123", k1989, "bad"},
      {Field::kTime, "13P", k1989, "bad"},
  });
  // Only the field's own characters count.
  EXPECT_EQ(ParseTime("7  9", 3).time, "7P");
  // Characters the field cannot hold never make the text longer than it.
  EXPECT_EQ(ParseTime("7??", 3).time, "7P");
}

}  // namespace
}  // namespace tq::dates
