// The clock: today's date from the system or from TQ_TODAY, short pauses,
// and a millisecond counter. With virtual time (tests) pauses only move the
// counter, so a test never sleeps.
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace tq::platform {

namespace {

// Digits of text from first, count of them exactly; -1 when not digits.
int Digits(std::string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return -1;
    }
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

dates::Date SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return dates::Date{.month = local.tm_mon + 1, .day = local.tm_mday, .year = local.tm_year + 1900};
}

}  // namespace

std::optional<dates::Date> ParseTodayText(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') {
    return std::nullopt;
  }
  const int month = Digits(text, 0, 2);
  const int day = Digits(text, 3, 2);
  const int year = Digits(text, 6, 4);
  // A today that names no real day would make every date typed after it bad.
  if (month < 1 || month > 12 || year < 0 || day < 1 ||
      day > dates::DaysInMonth(month, dates::IsLeapYear(year))) {
    return std::nullopt;
  }
  return dates::Date{.month = month, .day = day, .year = year};
}

std::optional<std::string> TodaySettingProblem(const char* setting) {
  if (setting == nullptr || *setting == '\0' || ParseTodayText(setting)) {
    return std::nullopt;
  }
  return "TQ_TODAY is \"" + std::string(setting) +
         "\", which is not a date: write it MM-DD-YYYY (12-25-2026), or unset it for the system date";
}

Clock Clock::FromEnvironment() {
  const char* today = std::getenv("TQ_TODAY");
  if (today == nullptr) {
    return Clock();
  }
  return Clock(ParseTodayText(today));
}

dates::Date Clock::Today() const { return fixed_ ? *fixed_ : SystemToday(); }

std::string Clock::TodayText() const {
  const dates::Date d = Today();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return text;
}

void Clock::Pause(int ms) {
  if (ms <= 0) {
    return;
  }
  if (virtual_) {
    virtualMillis_ += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t Clock::Millis() const {
  if (virtual_) {
    return virtualMillis_;
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tq::platform
