// Importing schedule files: legs become the flights.csv rows that build
// takes (cities by airport code, airlines by designator, aircraft by type
// code), for the days of one reference week. What cannot be mapped is
// counted by reason and left out, never guessed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/dbdate.h"
#include "tools/source.h"
#include "tools/ssim.h"

namespace tq::tools {

// What the user says a code stands for (--map FILE: kind,code,as).
struct ScheduleMap {
  std::map<std::string, int> stations, airlines, equipment;
};
// Reads a map file; errors are appended with file:line.
void ParseScheduleMap(std::string_view text, std::string_view label, ScheduleMap& map,
                      std::vector<SourceError>& errors);

// Why a leg was left out; the first four are choices, the rest cannot be mapped.
enum class LeftOut : std::uint8_t {
  kNotPassenger,
  kCodeshare,
  kNotInWeek,
  kSameCity,
  kStation,
  kAirline,
  kEquipment,
  kFlightNumber,
  kDeletedTimes,
  kDuplicate,
};
inline constexpr std::size_t kLeftOutKinds = 10;
// True for the reasons that --strict refuses.
bool CannotBeMapped(LeftOut reason);

struct ImportExample {
  std::string place;  // file:line
  std::string code;
};

struct ImportReport {
  std::size_t read = 0;
  std::size_t imported = 0;
  std::array<std::size_t, kLeftOutKinds> leftOut{};
  std::array<std::vector<ImportExample>, kLeftOutKinds> examples;
  // Codes that a map file could name: "station EWR" to its leg count.
  std::map<std::string, std::size_t> rescuable;
};

// Turns the legs of the files handed to Leg into flights.
class ScheduleImport {
 public:
  explicit ScheduleImport(ScheduleMap map) : map_(std::move(map)) {}
  // Handlers for one file's reader; label names the file in examples.
  ScheduleHandlers Handlers(std::string label);
  // The carriers' validity: first and last day over every carrier record.
  std::optional<std::pair<int, int>> Validity() const;
  // The flights of the week beginning on day weekStart (a day number),
  // duplicates left out; the report counts every leg.
  std::vector<SourceFlight> Flights(int weekStart, ImportReport& report);

 private:
  // 16 bytes, as the largest schedules hold millions. The days and period
  // are one of a few patterns, kept once; the line is the step from the
  // leg before (in its file), and the file is known from where its legs begin.
  struct Leg {
    std::uint8_t to, from, airline, equipment;
    std::uint32_t times;  // leave and arrive in local minutes (11 bits each), meal (3 bits)
    std::uint16_t number;
    std::uint16_t lineStep;  // kFarLine: the line is the next of farLines_
    std::uint32_t pattern;   // in patterns_
  };
  static_assert(sizeof(Leg) == 16);
  struct Pattern {
    std::int32_t periodFrom;
    std::int32_t periodTo;
    std::uint8_t days;
    std::uint8_t weeksApart;
    std::int8_t shift;  // days from the flight's date to the local departure
  };
  static constexpr std::uint16_t kFarLine = 0xFFFF;
  std::uint32_t PatternOf(const Pattern& p);
  // The days of the week beginning on weekStart on which a pattern's legs depart.
  static std::uint8_t DaysInWeek(const Pattern& p, int weekStart);
  // A leg's stations, airline and aircraft as table positions; 0 where none.
  struct LegPositions {
    int from = 0, to = 0, airline = 0, equipment = 0;
  };
  void Take(const ScheduleLeg& leg, std::uint16_t file);
  LegPositions PositionsOf(const ScheduleLeg& leg);
  // Counts each code of the leg that no table holds; the first, with its reason.
  std::optional<std::pair<LeftOut, std::string>> Unmapped(const ScheduleLeg& leg, const LegPositions& at);
  // Keeps a leg that will be imported (leave and arrive in local minutes,
  // leaveDays the days its local departure is from the flight's date).
  void Keep(const ScheduleLeg& leg, const LegPositions& at, int leave, int arrive, int leaveDays);
  void Flush();
  void Drop(LeftOut reason, const ScheduleLeg& leg, std::uint16_t file, const std::string& code);
  // flightStarts: by file, the first of its flights.
  void RemoveDuplicates(std::vector<SourceFlight>& flights, const std::vector<std::size_t>& flightStarts);
  // A code's table position: the user's map first, then the built-in
  // tables; remembered, as a schedule names the same codes again and again.
  static int Lookup(std::vector<std::int16_t>& cache, const std::map<std::string, int>& given,
                    const std::string& code, int (*builtIn)(const std::string&));

  ScheduleMap map_;
  std::vector<std::string> labels_;
  // In blocks, so that a schedule of millions of legs never moves them
  // to grow, and each block goes as soon as its flights are made.
  std::vector<std::vector<Leg>> legs_;
  std::size_t legCount_ = 0;
  std::vector<std::size_t> fileStarts_;  // by file, the number of legs kept before its first
  std::vector<Pattern> patterns_;
  using PatternKey = std::tuple<std::int32_t, std::int32_t, std::uint8_t, std::uint8_t, std::int8_t>;
  std::map<PatternKey, std::uint32_t> patternIndex_;
  PatternKey lastPatternKey_{};
  std::uint32_t lastPattern_ = 0;
  std::int32_t lastLine_ = 0;
  std::vector<std::int32_t> farLines_;
  std::optional<ScheduleLeg> pending_;
  std::uint16_t pendingFile_ = 0;
  bool pendingDuplicate_ = false;
  std::optional<std::pair<int, int>> validity_;
  std::vector<std::int16_t> stations_, airlines_, equipment_;  // by code, -1 not yet looked up
  ImportReport counts_;
};

// The database period of the carriers' validity, at most twelve months
// from its first (what the date file can say).
data::DatabasePeriod PeriodOfValidity(int firstDay, int lastDay);
// The first Monday of a period's first month, as a day number.
int FirstMonday(const data::DatabasePeriod& period);
// The summary lines of an import.
std::vector<std::string> ReportLines(const ImportReport& report);

}  // namespace tq::tools
