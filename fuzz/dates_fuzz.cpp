// Arbitrary field texts into the date, day and time parsers, with today
// taken from the first bytes (any day of 1980 to 2079). Besides not
// crashing, every answer must be "ok", "bad" or "blank", and every completed
// text must read back to itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dates/dates.h"
#include "dates/times.h"

namespace {

using tq::dates::Date;
using tq::dates::ParseResult;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void RequireWord(ParseResult result) {
  const std::string_view word = tq::dates::ResultWord(result);
  Require(word == "ok" || word == "bad" || word == "blank");
}

bool AllBlank(std::string_view text, std::size_t width) {
  return text.substr(0, std::min(width, text.size())).find_first_not_of(' ') == std::string_view::npos;
}

void CheckDateField(std::string_view text, const Date& today) {
  const tq::dates::DateFieldResult r = tq::dates::ParseDate(text, today, "-");
  RequireWord(r.result);
  Require((r.result == ParseResult::kBlank) == AllBlank(text, 8));
  if (r.result != ParseResult::kOk) return;
  Require(r.date.size() == 8);
  Require(r.weekday.name == tq::dates::WeekdayName(r.weekday.number) && !r.weekday.name.empty());
  const tq::dates::DateFieldResult again = tq::dates::ParseDate(r.date, today, "-");
  Require(again.result == ParseResult::kOk && again.date == r.date &&
          again.weekday.number == r.weekday.number);
}

void CheckDayField(std::string_view text, const Date& today) {
  const tq::dates::DayFieldResult r = tq::dates::ParseDayField(text, today, "-");
  RequireWord(r.result);
  Require((r.result == ParseResult::kBlank) == AllBlank(text, 9));
  if (r.result != ParseResult::kOk) return;
  Require(r.day == tq::dates::WeekdayName(r.weekday.number) && r.day.size() <= 9);
  const tq::dates::DateFieldResult date = tq::dates::ParseDate(r.date, today, "-");
  Require(date.result == ParseResult::kOk && date.date == r.date && date.weekday.number == r.weekday.number);
}

void CheckTimeField(std::string_view text, int length) {
  const tq::dates::TimeFieldResult r = tq::dates::ParseTime(text, length);
  RequireWord(r.result);
  Require(r.result != ParseResult::kBlank);
  if (r.result != ParseResult::kOk) return;
  Require(!r.time.empty() && r.time.size() <= 3);
  const tq::dates::TimeFieldResult again = tq::dates::ParseTime(r.time, 3);
  Require(again.result == ParseResult::kOk && again.time == r.time);
  std::string field = r.time;
  field.resize(3, ' ');
  const std::optional<int> hhmm = tq::dates::TimeToHhmm(field, "S");
  Require(hhmm && *hhmm >= 0 && *hhmm <= 2300 && *hhmm % 100 == 0);
}

void CheckHhmm(std::string_view text, std::string_view mode) {
  const std::optional<int> v = tq::dates::TimeToHhmm(text, mode);
  if (v) Require(*v >= 0 && *v <= 2359 && *v % 100 <= 59);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // 1 January 1980 to 31 December 2079 are 36525 days.
  const int offset = (data[0] | (data[1] << 8)) % 36525;
  const Date today = tq::dates::AddDays(Date{1, 1, 1980}, offset);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  CheckDateField(text, today);
  CheckDayField(text, today);
  CheckTimeField(text, 3);
  CheckTimeField(text, static_cast<int>(text.size()));
  CheckHhmm(text, " ");
  CheckHhmm(text, "S");
  Require(tq::dates::ParseDayWord(text).count >= 1);
  return 0;
}
