// Schedule exchange files: the airlines' fixed-width format of 200-character
// records (1 header, 2 carrier, 3 flight leg, 4 segment data, 5 trailer,
// records of zeros as padding). The reader checks each record's form and
// hands on its fields; what they mean for a database is the importer's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/source.h"

namespace tq::tools {

inline constexpr std::size_t kScheduleRecordSize = 200;
// Day numbers: 0 is 1 January 1970; an open-ended period ends on this one.
inline constexpr int kOpenEndedDay = 1 << 30;

// A carrier record: its airline and the validity of its schedule.
struct ScheduleCarrier {
  std::string airline;  // designator, blanks removed
  int validFrom = 0;    // day numbers
  int validTo = 0;      // kOpenEndedDay when open-ended
  bool utcTimes = false;
  int line = 0;
};

// A flight leg record, its fields in the file's own terms.
struct ScheduleLeg {
  std::string airline;  // designator, blanks removed
  int number = 0;       // 1 to 9999
  int variation = 0;    // itinerary variation (with its overflow digit)
  int legSequence = 0;
  char serviceType = ' ';
  int periodFrom = 0;              // day numbers
  int periodTo = 0;                // kOpenEndedDay when open-ended
  std::uint8_t days = 0;           // day d (1 = Monday) is bit 8 - d, as the frequency table
  int weeksApart = 1;              // frequency rate: 2 for every other week from the period's first
  std::string departure, arrival;  // station codes
  int departureMinutes = 0;        // passenger departure and arrival, 0 to 1440
  int arrivalMinutes = 0;
  int departureUtcVariation = 0;  // minutes from UTC
  int arrivalUtcVariation = 0;
  std::string aircraft;
  std::string meals;               // the meal service note, blanks kept
  char disclosure = ' ';           // operating airline disclosure
  int departureDateVariation = 0;  // days from the flight's date, -1 to 9
  int arrivalDateVariation = 0;
  bool utcTimes = false;  // the carrier's time mode
  int line = 0;
};

// A segment data record: the leg it belongs to and its data element.
struct ScheduleSegment {
  std::string airline;
  int number = 0;
  int variation = 0;
  int legSequence = 0;
  int element = 0;  // data element identifier
  std::string data;
  int line = 0;
};

// What the reader hands on, record by record.
struct ScheduleHandlers {
  std::function<void(const ScheduleCarrier&)> carrier;
  std::function<void(const ScheduleLeg&)> leg;
  std::function<void(const ScheduleSegment&)> segment;
};

// Reads one file's records as they arrive, in pieces of any size (CRLF or
// LF line ends, or 200-character records without line ends); the first
// record that is wrong ends it with file:line and what is wrong.
class ScheduleReader {
 public:
  ScheduleReader(std::string label, ScheduleHandlers handlers);
  // The next bytes of the file.
  std::optional<SourceError> Feed(std::string_view bytes);
  // The end of the file: a last record without a line end, an empty file.
  std::optional<SourceError> Finish();

 private:
  std::optional<SourceError> Line(std::string_view line);
  std::optional<SourceError> Record(std::string_view record);
  std::optional<SourceError> CarrierRecord(std::string_view record);
  std::optional<SourceError> LegRecord(std::string_view record);
  std::optional<SourceError> LegFlight(std::string_view record, ScheduleLeg& leg);
  std::optional<SourceError> LegStations(std::string_view record, ScheduleLeg& leg);
  std::optional<SourceError> SegmentRecord(std::string_view record);
  SourceError Error(std::string message) const;

  std::string label_;
  ScheduleHandlers handlers_;
  std::string partial_;
  int line_ = 0;
  int emptyLine_ = 0;
  bool header_ = false;
  bool carrier_ = false;
  bool utc_ = false;
  bool failed_ = false;
  bool sawLineEnd_ = false;
};

// A whole file's text through the reader.
std::optional<SourceError> ReadSchedule(std::string_view text, std::string_view label,
                                        const ScheduleHandlers& handlers);

// Day number of a date (0 = 1 January 1970) and back; weekday 1 = Monday.
int DayNumber(int year, int month, int day);
void DateOfDay(int dayNumber, int& year, int& month, int& day);
int WeekdayOfDay(int dayNumber);
// "DDMMMYY" of a day number, as the records write dates.
std::string ScheduleDate(int dayNumber);

}  // namespace tq::tools
