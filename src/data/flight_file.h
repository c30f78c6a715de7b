// Flight files: one per city, holding every flight that arrives there. The
// name derived from the city's table name, the four-digit count header, the
// 11-symbol flight record and the deleted-record rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tq::data {

inline constexpr int kFlightHeaderSize = 4;
inline constexpr int kFlightRecordSize = 11;
inline constexpr int kMaxFlightRecords = 9999;  // what four decimal digits hold
inline constexpr std::string_view kFlightExtension = ".flt";

// A flight record as numbers: city, frequency, airline, equipment and meal as
// symbol values (table positions), times and flight-number parts as counts.
struct FlightRecord {
  int origin = 1;
  int frequency = 1;
  int departHour = 0;
  int departMinute = 0;
  int arriveHour = 0;
  int arriveMinute = 0;
  int airline = 1;
  int numberHundreds = 99;  // 99 for a flight number below 100
  int numberUnits = 0;
  int equipment = 1;
  int meal = 1;  // 1 none, 2 "B", 3 "L", 4 "D", 5 "S"
  friend bool operator==(const FlightRecord&, const FlightRecord&) = default;
};

// A whole flight file: the header's count and the records it could read.
struct FlightFile {
  int headerCount = 0;
  std::vector<FlightRecord> records;  // at most headerCount, only complete ones
  bool complete = true;               // the file holds every record the header counts
};

// File name of a city from its 16-character table name, with "\A\" or "\B\"
// in front when the data are on drive B:.
std::string FlightFileName(std::string_view cityName16, std::string_view extension = kFlightExtension,
                           bool onDriveB = false);
// Flight file name of a city index ("" outside the table).
std::string FlightFileNameOf(int city, bool onDriveB = false);
// Record count of the four header symbols (digit = symbol count).
int HeaderCount(std::string_view file);
// Header bytes of a count 0 to 9999.
std::string EncodeHeader(int count);
// Byte offset of record k (1-based).
std::size_t RecordOffset(int k);
// The record of 11 bytes at the start of bytes; missing bytes read as value 1.
FlightRecord DecodeRecord(std::string_view bytes);
// The 11 coded bytes of a record.
std::string EncodeRecord(const FlightRecord& record);
// Record k of a whole file's bytes (missing bytes read as value 1).
FlightRecord RecordAt(std::string_view file, int k);
// Header and complete records of a whole file's bytes.
FlightFile ParseFlightFile(std::string_view bytes);
// True when all four time counts are 0.
bool IsDeleted(const FlightRecord& record);
// The record with its four times set to count 0, as flight maintenance marks it.
FlightRecord Deleted(FlightRecord record);
// Flight number of the two parts (hundreds 99 means below 100).
int FlightNumber(const FlightRecord& record);
// Hundreds and units counts of a flight number 1 to 8999.
std::pair<int, int> FlightNumberParts(int number);
// Departure and arrival as HHMM numbers.
int DepartureHhmm(const FlightRecord& record);
int ArrivalHhmm(const FlightRecord& record);

}  // namespace tq::data
