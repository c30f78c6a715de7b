// The time field parser and the 12-hour to hhmm conversion. Both read text
// only; the query form shows the parsed hour and the searches compare the
// hhmm values.
#include "dates/times.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tq::dates {
namespace {

constexpr long long kValueLimit = 10'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsTimeLetter(char c) { return c == 'A' || c == 'M' || c == 'N' || c == 'P'; }

TimeFieldResult Bad() { return TimeFieldResult{}; }
TimeFieldResult Ok(std::string time) { return TimeFieldResult{ParseResult::kOk, std::move(time)}; }

// Blanks and leading zeros go (a zero stays only right after a 1, as in 10);
// so do characters that are neither digits nor time letters, which the
// field cannot hold and which would only make the text longer than it.
std::string Compact(std::string_view field) {
  std::string compact;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    const bool keptZero = c == '0' && i > 0 && field[i - 1] == '1';
    if ((IsDigit(c) && c != '0') || keptZero || IsTimeLetter(c)) {
      compact += c;
    }
  }
  return compact;
}

// The hour for a time typed without a letter: the working day runs from
// 8 in the morning to 7 in the evening.
std::string WithDayHalf(int hour, const std::string& compact) {
  if (hour == 12) {
    return "12P";
  }
  return compact + (hour >= 8 ? "A" : "P");
}

}  // namespace

TimeFieldResult ParseTime(std::string_view time, int length) {
  const std::string compact =
      Compact(time.substr(0, std::min<std::size_t>(time.size(), std::max(length, 0))));
  int digits = 0;
  int letters = 0;
  int hour = 0;
  char letter = 0;
  for (const char c : compact) {
    if (IsDigit(c)) {
      if (letters > 0) {
        return Bad();
      }
      ++digits;
      hour = hour * 10 + (c - '0');
    } else {
      ++letters;
      letter = c;
    }
    if (digits > 2) {
      return Bad();
    }
  }
  if (digits == 0 && letters == 0) {
    return Bad();
  }
  if (letters > 1) {
    return Bad();
  }
  if (letter == 'M') {
    return Ok("12A");
  }
  if (letter == 'N') {
    return Ok("12P");
  }
  if (digits == 0) {
    return Bad();
  }
  if (hour > 12) {
    return Bad();
  }
  if (letters == 0) {
    return Ok(WithDayHalf(hour, compact));
  }
  return Ok(compact);
}

std::optional<int> TimeToHhmm(std::string_view timeText, std::string_view timeMode) {
  const std::size_t a = timeText.find('A');
  const std::size_t p = timeText.find('P');
  if ((a == std::string_view::npos) == (p == std::string_view::npos)) {
    return std::nullopt;
  }
  const bool pm = p != std::string_view::npos;
  std::string text(timeText);
  text[pm ? p : a] = ' ';
  if (text.find_first_of("AP") != std::string::npos) {
    return std::nullopt;
  }

  std::size_t i = text.find_first_not_of(' ');
  long long v = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    v = std::min(v * 10 + (text[i] - '0'), kValueLimit);
  }
  if (timeMode == "S" || timeMode == "s") {
    v *= 100;
  }
  if (v < 100 || v > 1259 || v % 100 > 59) {
    return std::nullopt;
  }

  const bool twelve = v >= 1200;
  if (pm) {
    return static_cast<int>(twelve ? v : v + 1200);
  }
  return static_cast<int>(twelve ? v - 1200 : v);
}

}  // namespace tq::dates
