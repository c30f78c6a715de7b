// The database date file "fltdate.dat" (first month, last month, two-digit
// year, each a symbol value) and the display-mode file "MONO.INF".
#pragma once

#include <string>
#include <string_view>

namespace tq::data {

inline constexpr std::string_view kFltDateFileName = "fltdate.dat";
inline constexpr std::string_view kMonoFileName = "MONO.INF";

struct DatabasePeriod {
  int firstMonth = 1;
  int lastMonth = 1;
  int year = 1;  // last two digits of the year
  friend bool operator==(const DatabasePeriod&, const DatabasePeriod&) = default;
};

// The three values; a missing byte reads as 1, a byte outside the alphabet as 0.
DatabasePeriod DecodeFltDate(std::string_view bytes);
// The three bytes of a period (year 0 gets a byte outside the alphabet,
// which reads back as 0).
std::string EncodeFltDate(const DatabasePeriod& period);
// True when the file holds a first byte: the data lie in this directory.
bool FltDateMarksDataHere(std::string_view bytes);
// True when the first byte of "MONO.INF" is "1" (monochrome display).
bool MonoFromFile(std::string_view bytes);

}  // namespace tq::data
