// The period a database covers, as written into "fltdate.dat": first and
// last month and the two-digit year of the last month (the launcher checks
// the age of a database against its last month in that year).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/dbdate.h"
#include "platform/clock.h"

namespace tq::tools {

// Today comes from the platform clock (TQ_TODAY when set).
// The current month and the two after it, with the year of the last one.
data::DatabasePeriod DefaultPeriod(const dates::Date& today);
// "MM-MM" and "YY", both given or both empty (then fallback); the error text
// is set when they are malformed or only one is given.
std::optional<data::DatabasePeriod> ParsePeriod(std::string_view months, std::string_view year,
                                                const data::DatabasePeriod& fallback, std::string& error);
// "MM-MM YY" for messages.
std::string PeriodText(const data::DatabasePeriod& period);

}  // namespace tq::tools
