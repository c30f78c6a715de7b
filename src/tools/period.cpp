// Database period: parsing the command-line forms and the default of the
// current month and the two after it. The year written is that of the last
// month, because the launcher compares today with (year, last month): a
// period of December to February made in December 2026 carries year 27.
#include "tools/period.h"

#include <charconv>
#include <cstdio>

namespace tq::tools {
namespace {

std::optional<int> Digits(std::string_view s, std::size_t n) {
  // Digits only: from_chars would take a sign ("-1" for two digits).
  if (s.size() != n || s.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) {
    return std::nullopt;
  }
  return v;
}

}  // namespace

data::DatabasePeriod DefaultPeriod(const dates::Date& today) {
  const int last = today.month + 2;
  const int lastYear = today.year + (last > 12 ? 1 : 0);
  return {today.month, (last - 1) % 12 + 1, lastYear % 100};
}

std::optional<data::DatabasePeriod> ParsePeriod(std::string_view months, std::string_view year,
                                                const data::DatabasePeriod& fallback, std::string& error) {
  data::DatabasePeriod p = fallback;
  if (months.empty() != year.empty()) {
    error = "give --period and --year together";
    return std::nullopt;
  }
  if (!months.empty()) {
    const auto m1 = months.size() == 5 && months[2] == '-' ? Digits(months.substr(0, 2), 2) : std::nullopt;
    const auto m2 = months.size() == 5 && months[2] == '-' ? Digits(months.substr(3, 2), 2) : std::nullopt;
    if (!m1 || !m2 || *m1 < 1 || *m1 > 12 || *m2 < 1 || *m2 > 12) {
      error = "--period wants MM-MM with months 01 to 12, e.g. 12-02";
      return std::nullopt;
    }
    p.firstMonth = *m1;
    p.lastMonth = *m2;
  }
  if (!year.empty()) {
    const auto y = Digits(year, 2);
    if (!y) {
      error = "--year wants the two last digits of the year of the last month, e.g. 27";
      return std::nullopt;
    }
    p.year = *y;
  }
  return p;
}

std::string PeriodText(const data::DatabasePeriod& p) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d %02d", p.firstMonth, p.lastMonth, p.year);
  return text;
}

}  // namespace tq::tools
