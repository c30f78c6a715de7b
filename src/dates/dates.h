// Dates as the guide reads and writes them: the date rule (real dates of
// 1 January 1980 to 31 December 2099), weekdays, day arithmetic, and the
// parsers of the query form's date and day fields.
//
// Pure: no clock, no screen. Today is passed in as a value; the caller takes
// it from platform::Clock::Today(), which honours TQ_TODAY. The parsers write nothing; what the caller must
// put on the screen is stated at each parser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq::dates {

// A calendar date with the full year (1989, 2026).
struct Date {
  int month = 1;
  int day = 1;
  int year = 1980;
  friend bool operator==(const Date&, const Date&) = default;
};

// The three answers of a field parser. ResultWord gives the words "ok",
// "bad" and "blank" for callers that keep the word.
enum class ParseResult { kOk, kBad, kBlank };
std::string_view ResultWord(ParseResult result);

// Weekday: 0 = Sunday ... 6 = Saturday, with its name ("SUNDAY" ...).
struct Weekday {
  int number = 0;
  std::string_view name;
};

// The name of weekday 0 to 6 ("SUNDAY" ... "SATURDAY"); "" outside.
std::string_view WeekdayName(int weekday);

// The month word of month 1 to 12 ("JAN" ... "DEC"); "" outside.
std::string_view MonthWord(int month);

// Gregorian leap year.
bool IsLeapYear(int year);

// Days of month 1 to 12 (29 for February when leap is set); 0 outside.
int DaysInMonth(int month, bool leap);

// Two-digit year to full year: 80 to 99 are 1980 to 1999, 00 to 79 are 2000
// to 2079. Values outside 0 to 99 are taken mod 100.
int FullYear(int twoDigitYear);

// The date rule: the weekday when the date exists and lies between 1 January
// 1980 and 31 December 2099, nullopt otherwise. Never touches a clock.
std::optional<Weekday> CheckDate(const Date& date);

// The date n days later (earlier for negative n), by the Gregorian calendar;
// n is limited to plus or minus 10^9 days. The result may lie outside the
// date rule; check it with CheckDate.
Date AddDays(const Date& date, long long n);

// The last day of the month before targetMonth (1 to 12), counted from base:
// when base's month is later than the target, the target month is the one of
// the next year, so MonthEndBefore(1, 20 December 1989) is 31 December 1989
// and MonthEndBefore(12, 20 December 1989) is 30 November 1989. A target
// outside 1 to 12 gives base unchanged.
Date MonthEndBefore(int targetMonth, const Date& base);

// "mm" + separator + "dd" + separator + "yy", each two digits with a
// leading zero; yy is the last two digits of the year.
std::string DateText(const Date& date, std::string_view separator);

// ---------------------------------------------------------------- date field

struct DateFieldResult {
  ParseResult result = ParseResult::kBad;
  std::string date;  // on ok: the completed date, e.g. "12-25-89"
  Weekday weekday;   // on ok: the date's weekday
};

// Parses a typed date (the first 8 characters count; all blank: blank).
// One or two separators ("/", "-", ":", ".") split month, day and year; with
// none, the digits are the day alone. A missing month and year, or a
// missing year, are taken from today so that the date is today or later; a
// day alone that its month lacks is in the next month that has it.
// On ok the caller writes `date` at the field (row 5, column 39 on the query
// form) in colour 15 on 0; the query form then blanks the day field (row 6,
// column 39, 9 cells) and writes weekday.name there. On bad or blank the
// caller leaves its text as it is.
DateFieldResult ParseDate(std::string_view date, const Date& today, std::string_view separator = "-");

// ----------------------------------------------------------------- day field

// What the day word of a day text names.
enum class DayKind { kBad, kWeekday, kTomorrow, kToday };
// The month part after a separator: none, a month word, or letters of no month.
enum class MonthKind { kNone, kNamed, kBad };

// The pieces of a day text such as "2FR/JAN", "TOM" or "MO".
struct DayWord {
  int count = 1;  // the leading number, 1 when none or 0
  DayKind day = DayKind::kBad;
  int dayIndex = -1;  // 0 to 6 for a weekday word, -1 otherwise
  MonthKind month = MonthKind::kNone;
  int monthNumber = 0;  // 1 to 12 with a month word
};

// Splits a day text (blanks already removed) into count, day word and month.
DayWord ParseDayWord(std::string_view text);

struct DayFieldResult {
  ParseResult result = ParseResult::kBad;
  std::string day;   // on ok: the full weekday name, e.g. "FRIDAY"
  std::string date;  // on ok: the date it stands for, e.g. "12-22-89"
  Weekday weekday;   // on ok: that date's weekday
};

// Parses the day field (the first 9 characters count; all blank: blank):
// "FR" the next Friday after today, "2FR" the second, "FR/JAN" the first
// Friday of January, "TOM" tomorrow, "TOD" or "TODAY" today. A weekday equal
// to today's means a week on. The parser writes nothing: on ok the caller
// shows `day` at the day field (row 6, column 39, padded with blanks to 9)
// and `date` at the date field (row 5, column 39). A result the two-digit
// year cannot show (after 2079) or beyond the date rule is bad.
DayFieldResult ParseDayField(std::string_view day, const Date& today, std::string_view separator = "-");

}  // namespace tq::dates
