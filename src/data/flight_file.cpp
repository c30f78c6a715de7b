// Flight files: the name rules (blanks and the first "." and "/" to "!", the
// "-" rule, ten fixed bases, the two directories on drive B:), the count
// header, and records decoded and encoded field by field.
#include "data/flight_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/symbols.h"
#include "data/tables.h"

namespace tq::data {
namespace {

struct FixedBase {
  // Padded with blanks to the full table width, because FlightFileName compares whole padded
  // names.
  std::string_view name;
  std::string_view base;
};

// Cities whose derived names would collide or read badly.
constexpr std::array<FixedBase, 10> kFixedBases = {{
    {"CHARLESTON SC   ", "CHARLEST"},
    {"CHARLESTON WV   ", "CHARLESW"},
    {"PORTLAND ME     ", "PORTLANM"},
    {"PORTLAND OR     ", "PORTLANO"},
    {"SPRINGFIELD IL  ", "SPRINGFI"},
    {"SPRINGFIELD MO  ", "SPRINGFM"},
    {"ST. LOUIS       ", "SAINT!LO"},
    {"ST. THOMAS VI   ", "SAINT!TH"},
    {"FT. LAUDERDALE  ", "FORT!LAU"},
    {"FT. WAYNE       ", "FORT!WAY"},
}};

void ReplaceFirst(std::string& s, char from, char to) {
  const auto at = s.find(from);
  if (at != std::string::npos) {
    s[at] = to;
  }
}

// Builds a base of at most eight characters. Trailing padding counts too, so a short name such as
// "RENO" becomes "RENO!!!!".
std::string DerivedBase(std::string name) {
  std::replace(name.begin(), name.end(), ' ', '!');
  ReplaceFirst(name, '.', '!');
  ReplaceFirst(name, '/', '!');
  const auto dash = name.find('-');
  if (dash != std::string::npos) {
    // Five characters from the front plus the dash and the two after it: "WINSTON-SALEM NC" gives
    // "WINST-SA".
    return name.substr(0, 5) + name.substr(dash, 3);
  }
  return name.substr(0, 8);
}

}  // namespace

std::string FlightFileName(std::string_view cityName16, std::string_view extension, bool onDriveB) {
  std::string name(cityName16.substr(0, kCityNameWidth));
  // Brings a short name to the width of the fixed names; without the padding neither the
  // comparison below nor the "!" filling would work.
  name.resize(kCityNameWidth, ' ');
  std::string base;
  for (const FixedBase& fixed : kFixedBases) {
    if (fixed.name == name) {
      base = fixed.base;
    }
  }
  if (base.empty()) {
    base = DerivedBase(name);
  }
  std::string result = base + std::string(extension);
  if (onDriveB) {
    // The directory follows the first character of the finished base: "A" to "L" go to \A\, "M"
    // and above to \B\. The unsigned cast keeps bytes above 127 from comparing as negative.
    result = (static_cast<unsigned char>(result[0]) < 'M' ? "\\A\\" : "\\B\\") + result;
  }
  return result;
}

std::string FlightFileNameOf(int city, bool onDriveB) {
  if (city < 1 || city > kCityCount) {
    return {};
  }
  // Each city's two names, made when first asked for (readers and checks
  // ask per file they open; a search opens few). The programs run one
  // thread.
  static std::array<std::string, 2 * (static_cast<std::size_t>(kCityCount) + 1)> names;
  static std::array<bool, static_cast<std::size_t>(kCityCount) + 1> made{};
  const auto at = static_cast<std::size_t>(city);
  if (!made[at]) {
    made[at] = true;
    const std::string_view name = CityName(city);
    if (!name.empty()) {
      names[2 * at] = FlightFileName(name, kFlightExtension, false);
      names[2 * at + 1] = FlightFileName(name, kFlightExtension, true);
    }
  }
  return names[2 * at + (onDriveB ? 1 : 0)];
}

// Reads the most significant digit first: digits 0, 1, 2, 7 build up as 0, 1, 12, 127.
int HeaderCount(std::string_view file) {
  int count = 0;
  for (std::size_t i = 0; i < kFlightHeaderSize; ++i) {
    count = 10 * count + CountAt(file, i);
  }
  return count;
}

std::string EncodeHeader(int count) {
  // A count above 9999 would need a fifth digit, so it is written as 9999, and a negative one as
  // 0.
  count = std::clamp(count, 0, kMaxFlightRecords);
  return {EncodeCount(count / 1000), EncodeCount(count / 100 % 10), EncodeCount(count / 10 % 10),
          EncodeCount(count % 10)};
}

// Record 1 starts at byte 4 and record 3 at 4 + 11 * 2 = 26; a k below 1 is treated as 1.
std::size_t RecordOffset(int k) {
  return kFlightHeaderSize + kFlightRecordSize * static_cast<std::size_t>(std::max(k, 1) - 1);
}

// The byte positions must match the order in EncodeRecord, and each field must use the same kind,
// value or count, on both sides.
FlightRecord DecodeRecord(std::string_view bytes) {
  FlightRecord r;
  r.origin = ValueAt(bytes, 0);
  r.frequency = ValueAt(bytes, 1);
  r.departHour = CountAt(bytes, 2);
  r.departMinute = CountAt(bytes, 3);
  r.arriveHour = CountAt(bytes, 4);
  r.arriveMinute = CountAt(bytes, 5);
  r.airline = ValueAt(bytes, 6);
  r.numberHundreds = CountAt(bytes, 7);
  r.numberUnits = CountAt(bytes, 8);
  r.equipment = ValueAt(bytes, 9);
  r.meal = ValueAt(bytes, 10);
  return r;
}

std::string EncodeRecord(const FlightRecord& r) {
  return {EncodeSymbol(r.origin),      EncodeSymbol(r.frequency),     EncodeCount(r.departHour),
          EncodeCount(r.departMinute), EncodeCount(r.arriveHour),     EncodeCount(r.arriveMinute),
          EncodeSymbol(r.airline),     EncodeCount(r.numberHundreds), EncodeCount(r.numberUnits),
          EncodeSymbol(r.equipment),   EncodeSymbol(r.meal)};
}

FlightRecord RecordAt(std::string_view file, int k) {
  const std::size_t offset = RecordOffset(k);
  // substr throws when the offset lies past the end, so a record wholly outside the file is
  // decoded from an empty view instead.
  return DecodeRecord(offset < file.size() ? file.substr(offset, kFlightRecordSize) : std::string_view{});
}

FlightFile ParseFlightFile(std::string_view bytes) {
  FlightFile parsed;
  parsed.headerCount = HeaderCount(bytes);
  // The size check keeps the unsigned subtraction from wrapping on a file shorter than its header;
  // the division drops a partial last record.
  const std::size_t available =
      bytes.size() > kFlightHeaderSize ? (bytes.size() - kFlightHeaderSize) / kFlightRecordSize : 0;
  // The smaller of the two counts wins. With a header of 10 and 86 bytes, (86 - 4) / 11 gives 7
  // records and complete is false; records beyond the header's count are ignored.
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(parsed.headerCount, 0)), available);
  parsed.complete = n == static_cast<std::size_t>(std::max(parsed.headerCount, 0));
  parsed.records.reserve(n);
  for (std::size_t k = 1; k <= n; ++k) {
    parsed.records.push_back(RecordAt(bytes, static_cast<int>(k)));
  }
  return parsed;
}

bool IsDeleted(const FlightRecord& r) {
  // One nonzero part is enough to keep a record live.
  return r.departHour == 0 && r.departMinute == 0 && r.arriveHour == 0 && r.arriveMinute == 0;
}

// Works on a copy and keeps the other fields, so origin, airline and flight number remain
// readable.
FlightRecord Deleted(FlightRecord record) {
  record.departHour = record.departMinute = record.arriveHour = record.arriveMinute = 0;
  return record;
}

int FlightNumber(const FlightRecord& r) {
  // Parts 12 and 34 give 1234, while 99 and 42 give 42.
  return r.numberHundreds == 99 ? r.numberUnits : 100 * r.numberHundreds + r.numberUnits;
}

// The inverse of FlightNumber for numbers below 9900; from 9900 on the hundreds would be 99 as
// well and read back as a number below 100.
std::pair<int, int> FlightNumberParts(int number) {
  if (number < 100) {
    return {99, number};
  }
  return {number / 100, number % 100};
}

// 7:05 becomes 705. These numbers order times within a day, but their differences are not minutes:
// 800 - 755 is 45, not 5.
int DepartureHhmm(const FlightRecord& r) { return 100 * r.departHour + r.departMinute; }

int ArrivalHhmm(const FlightRecord& r) { return 100 * r.arriveHour + r.arriveMinute; }

}  // namespace tq::data
