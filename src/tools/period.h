// The period a database covers, as written into "fltdate.dat": first and
// last month and the two-digit year of the last month (the launcher checks
// the age of a database against its last month in that year).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/dbdate.h"

namespace tq::tools {

struct CalendarDate {
  int year = 1980;
  int month = 1;
  int day = 1;
};

// "MM-DD-YYYY" (as TQ_TODAY gives it); nullopt when malformed.
std::optional<CalendarDate> ParseDateText(std::string_view text);
// Today: the TQ_TODAY text when given and well formed, else the system date.
CalendarDate Today(const char* todayText);
// The current month and the two after it, with the year of the last one.
data::DatabasePeriod DefaultPeriod(const CalendarDate& today);
// "MM-MM" and "YY", both given or both empty (then fallback); the error text
// is set when they are malformed or only one is given.
std::optional<data::DatabasePeriod> ParsePeriod(std::string_view months, std::string_view year,
                                                const data::DatabasePeriod& fallback, std::string& error);
// "MM-MM YY" for messages.
std::string PeriodText(const data::DatabasePeriod& period);

}  // namespace tq::tools
