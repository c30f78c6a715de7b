// The date rule, weekdays and day arithmetic, and the parsers of the date
// and day fields. Dates are turned into day numbers (days since 1 January
// 1970, proleptic Gregorian) for arithmetic, so adding many days costs the
// same as adding one and no clock is ever read or set.
#include "dates/dates.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace tq::dates {
namespace {

constexpr std::array<std::string_view, 7> kWeekdayNames = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                           "THURSDAY", "FRIDAY", "SATURDAY"};

constexpr std::array<std::string_view, 12> kMonthWords = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Weekdays by their first two letters, Sunday first; "TO" is told apart by
// its third.
constexpr std::array<std::string_view, 7> kDayCodes = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

constexpr Date kFirstDate{1, 1, 1980};
constexpr Date kLastDate{12, 31, 2099};
// The last date a two-digit year can name.
constexpr Date kLastTwoDigitDate{12, 31, 2079};

constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kDayWidth = 9;
// The leading count of a day text is at most nine digits in the field.
constexpr int kCountLimit = 999'999'999;
constexpr long long kDaysLimit = 1'000'000'000;

bool IsSeparator(char c) { return c == '/' || c == '-' || c == ':' || c == '.'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Head(std::string_view text, std::size_t n) {
  return text.substr(0, std::min(n, text.size()));
}

bool AllBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

long long CountSeparators(std::string_view text) {
  return std::count_if(text.begin(), text.end(), IsSeparator);
}

long long FloorDiv(long long a, long long b) { return (a >= 0 ? a : a - b + 1) / b; }

// Days since 1 January 1970 (the civil-from-days method of H. Hinnant).
long long DayNumber(const Date& d) {
  const long long y = static_cast<long long>(d.year) - (d.month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (d.month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date FromDayNumber(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return Date{month, day, year};
}

// 1 January 1970 was a Thursday.
int WeekdayOf(const Date& d) {
  const long long n = DayNumber(d) + 4;
  return static_cast<int>(n - 7LL * FloorDiv(n, 7));
}

bool Exists(const Date& d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.month, IsLeapYear(d.year));
}

std::string TwoDigits(int value) {
  const int v = ((value % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

int TwoDigitYear(int year) { return ((year % 100) + 100) % 100; }

int NextTwoDigitYear(int yy) { return (yy + 1) % 100; }

int PartValue(const std::string& part) { return part.empty() ? 0 : std::stoi(part); }

DateFieldResult Bad() { return DateFieldResult{}; }

// Month and year from today for a date typed as a day alone: this month
// when the day is still to come (or is today), otherwise next month; and
// when that month lacks the day, the next month that has it ("31" on 30
// April is 31 May, "30" on 29 February is 30 March).
void CompleteDayAlone(int day, const Date& today, int& month, int& yy) {
  const int todayYy = TwoDigitYear(today.year);
  if (day >= today.day) {
    month = today.month;
    yy = todayYy;
  } else if (today.month + 1 > 12) {
    month = 1;
    yy = NextTwoDigitYear(todayYy);
  } else {
    month = today.month + 1;
    yy = todayYy;
  }
  if (day < 1 || day > 31) {
    return;  // no month has it: refused later
  }
  while (day > DaysInMonth(month, IsLeapYear(FullYear(yy)))) {
    if (++month > 12) {
      month = 1;
      yy = NextTwoDigitYear(yy);
    }
  }
}

// The year from today for a month and day typed without one: this year when
// the date is still to come (or is today), otherwise next year.
int CompleteYear(int month, int day, const Date& today) {
  const int todayYy = TwoDigitYear(today.year);
  return month * 100 + day >= today.month * 100 + today.day ? todayYy : NextTwoDigitYear(todayYy);
}

DayFieldResult DayBad() { return DayFieldResult{}; }

DayFieldResult DayOk(const Date& date, int weekday, std::string_view separator) {
  DayFieldResult r;
  r.result = ParseResult::kOk;
  r.day = std::string(WeekdayName(weekday));
  r.date = DateText(date, separator);
  r.weekday = Weekday{weekday, WeekdayName(weekday)};
  return r;
}

// The month part of a day text: the three letters after the first date
// separator from the day word on.
void ParseMonthWord(std::string_view text, std::size_t from, DayWord& w) {
  const auto it = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), IsSeparator);
  if (it == text.end()) {
    return;  // no month
  }
  const std::size_t sep = static_cast<std::size_t>(it - text.begin());
  w.month = MonthKind::kBad;
  if (text.size() - sep - 1 < 3) {
    return;
  }
  const std::string_view three = text.substr(sep + 1, 3);
  const auto m = std::find(kMonthWords.begin(), kMonthWords.end(), three);
  if (m == kMonthWords.end()) {
    return;
  }
  w.month = MonthKind::kNamed;
  w.monthNumber = static_cast<int>(m - kMonthWords.begin()) + 1;
}

// The day word at pos: a weekday by two letters, TOMORROW or TODAY by three.
bool ParseDayCode(std::string_view text, std::size_t pos, DayWord& w) {
  const std::string_view two = text.substr(pos, 2);
  if (two == "TO") {
    const std::string_view three = text.substr(pos, 3);
    if (three == "TOM") {
      w.day = DayKind::kTomorrow;
    }
    if (three == "TOD") {
      w.day = DayKind::kToday;
    }
    return w.day != DayKind::kBad;
  }
  const auto code = std::find(kDayCodes.begin(), kDayCodes.end(), two);
  if (code == kDayCodes.end()) {
    return false;
  }
  w.day = DayKind::kWeekday;
  w.dayIndex = static_cast<int>(code - kDayCodes.begin());
  return true;
}

}  // namespace

std::string_view ResultWord(ParseResult result) {
  switch (result) {
    case ParseResult::kOk:
      return "ok";
    case ParseResult::kBlank:
      return "blank";
    case ParseResult::kBad:
      break;
  }
  return "bad";
}

std::string_view WeekdayName(int weekday) {
  if (weekday < 0 || weekday > 6) {
    return "";
  }
  return kWeekdayNames[static_cast<std::size_t>(weekday)];
}

std::string_view MonthWord(int month) {
  if (month < 1 || month > 12) {
    return "";
  }
  return kMonthWords[static_cast<std::size_t>(month - 1)];
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, bool leap) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

int FullYear(int twoDigitYear) {
  const int yy = TwoDigitYear(twoDigitYear);
  return yy >= 80 ? 1900 + yy : 2000 + yy;
}

std::optional<Weekday> CheckDate(const Date& date) {
  if (!Exists(date)) {
    return std::nullopt;
  }
  const long long n = DayNumber(date);
  if (n < DayNumber(kFirstDate) || n > DayNumber(kLastDate)) {
    return std::nullopt;
  }
  const int w = WeekdayOf(date);
  return Weekday{w, WeekdayName(w)};
}

Date AddDays(const Date& date, long long n) {
  return FromDayNumber(DayNumber(date) + std::clamp(n, -kDaysLimit, kDaysLimit));
}

Date MonthEndBefore(int targetMonth, const Date& base) {
  if (targetMonth < 1 || targetMonth > 12) {
    return base;
  }
  int year = base.year + (base.month > targetMonth ? 1 : 0);
  int month = targetMonth - 1;
  if (month == 0) {
    month = 12;
    --year;
  }
  return Date{month, DaysInMonth(month, IsLeapYear(year)), year};
}

std::string DateText(const Date& date, std::string_view separator) {
  std::string text = TwoDigits(date.month);
  text += separator;
  text += TwoDigits(date.day);
  text += separator;
  text += TwoDigits(TwoDigitYear(date.year));
  return text;
}

DateFieldResult ParseDate(std::string_view date, const Date& today, std::string_view separator) {
  const std::string_view field = Head(date, kDateWidth);
  if (AllBlank(field)) {
    return DateFieldResult{ParseResult::kBlank, {}, {}};
  }
  const long long separators = CountSeparators(field);
  if (separators > 2) {
    return Bad();
  }

  // Month, day, year; without a separator the digits are the day alone.
  std::array<std::string, 3> parts;
  std::size_t current = separators == 0 ? 1 : 0;
  for (const char c : field) {
    if (IsSeparator(c)) {
      ++current;
    } else if (IsDigit(c)) {
      parts[current] += c;
    }
  }
  if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.size() > 2; })) {
    return Bad();
  }
  const bool noMonth = parts[0].empty();
  const bool noYear = parts[2].empty();
  if (noMonth && parts[1].empty()) {
    return Bad();
  }

  int month = PartValue(parts[0]);
  const int day = PartValue(parts[1]);
  int yy = PartValue(parts[2]);
  if (noMonth && noYear) {
    CompleteDayAlone(day, today, month, yy);
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    return Bad();
  }
  if (!noMonth && noYear) {
    yy = CompleteYear(month, day, today);
  }

  const Date full{month, day, FullYear(yy)};
  const std::optional<Weekday> weekday = CheckDate(full);
  if (!weekday) {
    return Bad();
  }
  return DateFieldResult{ParseResult::kOk, DateText(full, separator), *weekday};
}

DayWord ParseDayWord(std::string_view text) {
  DayWord w;
  long long count = 0;
  for (std::size_t i = 0; i < text.size() && IsDigit(text[i]); ++i) {
    count = std::min<long long>(count * 10 + (text[i] - '0'), kCountLimit);
  }
  w.count = count == 0 ? 1 : static_cast<int>(count);

  const std::size_t pos = text.find_first_of("SMTWF");
  if (pos == std::string_view::npos || !ParseDayCode(text, pos, w)) {
    return w;
  }
  ParseMonthWord(text, pos, w);
  return w;
}

DayFieldResult ParseDayField(std::string_view day, const Date& today, std::string_view separator) {
  const std::string_view field = Head(day, kDayWidth);
  if (AllBlank(field)) {
    DayFieldResult blank;
    blank.result = ParseResult::kBlank;
    return blank;
  }
  if (CountSeparators(Head(field, kDateWidth)) > 2) {
    return DayBad();
  }
  const std::optional<Weekday> todayWeekday = CheckDate(today);
  if (!todayWeekday) {
    return DayBad();
  }

  std::string compact;
  std::copy_if(field.begin(), field.end(), std::back_inserter(compact), [](char c) { return c != ' '; });
  const DayWord w = ParseDayWord(compact);
  if (w.day == DayKind::kBad || w.month == MonthKind::kBad) {
    return DayBad();
  }
  if (w.day == DayKind::kToday) {
    return DayOk(today, todayWeekday->number, separator);
  }

  // The (count)-th day of the target weekday strictly after the base date:
  // today, or the end of the month before the named month.
  const Date base = w.month == MonthKind::kNone ? today : MonthEndBefore(w.monthNumber, today);
  const int bw = WeekdayOf(base);
  const int t = w.day == DayKind::kTomorrow ? (todayWeekday->number + 1) % 7 : w.dayIndex;
  const long long k = w.count - 1;
  const long long d = 7 * k + t - bw + (t <= bw ? 7 : 0);
  // A count of weeks beyond the last two-digit year is refused before adding.
  if (DayNumber(base) + d > DayNumber(kLastTwoDigitDate)) {
    return DayBad();
  }
  const Date target = AddDays(base, d);
  if (!CheckDate(target)) {
    return DayBad();
  }
  return DayOk(target, t, separator);
}

}  // namespace tq::dates
