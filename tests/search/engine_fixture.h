// A small database built from a few flights.csv rows into a scratch
// directory, with distances that a test may set, and the search run on it.
// Entries are described as text ("DENVER<ATLANTA 0700-0820 DEL701") so that
// a failure shows which flights were found.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "platform/files.h"
#include "search/engine.h"
#include "tools/tools_helpers.h"

namespace tq::search::testing {

inline std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

inline std::string Hhmm(int t) {
  std::string s = std::to_string(t);
  return std::string(4 - std::min<std::size_t>(4, s.size()), '0') + s;
}

// "FILECITY<ORIGIN 0700-0820 DEL701", or "-" for the no-alternative entry.
inline std::string Describe(std::string_view entry) {
  if (entry == std::string(12, static_cast<char>(0xFE))) return "-";
  const data::FlightRecord r = data::DecodeRecord(entry.substr(1));
  const int city = data::SymbolValue(static_cast<std::uint8_t>(entry[0]));
  return Trimmed(data::CityName(city)) + "<" + Trimmed(data::CityName(r.origin)) + " " +
         Hhmm(data::DepartureHhmm(r)) + "-" + Hhmm(data::ArrivalHhmm(r)) + " " +
         std::string(data::AirlineCode(r.airline)) + std::to_string(data::FlightNumber(r));
}

inline std::vector<std::string> NonStops(const SearchOutcome& o) {
  std::vector<std::string> out;
  for (const auto& e : o.results.nonStops) out.push_back(Describe(e));
  return out;
}

// Each connection as "leg into TO | leg from FROM | short | next".
inline std::vector<std::string> Connections(const SearchOutcome& o) {
  std::vector<std::string> out;
  for (const auto& c : o.results.connections) {
    std::string line;
    for (int part = 0; part < 4; ++part) {
      if (part) line += " | ";
      line += Describe(std::string_view(c).substr(12 * part, 12));
    }
    out.push_back(line);
  }
  return out;
}

inline CityField City(std::string_view name) {
  const int index = data::CityIndexByName(name);
  EXPECT_NE(index, 0) << name;
  std::string text(name);
  text.resize(16, ' ');
  return {text, index};
}

inline AirlineField Airline(std::string_view code) {
  const int index = data::AirlineIndexByCode(code);
  EXPECT_NE(index, 0) << code;
  std::string text(code);
  text.resize(3, ' ');
  return {text, index};
}

// A query as the form leaves it after the final validation.
inline Query MakeQuery(std::string_view to, std::string_view from, std::string_view time,
                       std::string_view day = "MONDAY", TimeType type = TimeType::kDeparture) {
  Query q;
  q.to = City(to);
  q.from = City(from);
  q.travelDay = std::string(day);
  q.travelDay.resize(9, ' ');
  q.travelTime = std::string(time);
  q.travelTime.resize(3, ' ');
  q.timeType = type;
  return q;
}

inline Query OneStop(Query q) {
  q.nonStopOnly = false;
  return q;
}

// Records every call of the progress interface; Escape after a number of
// city-pair positions when asked to.
class RecordingProgress : public SearchProgress {
 public:
  void Mileage(int miles) override { mileage.push_back(miles); }
  void FindingFlightsThrough(int city) override { through.push_back(Trimmed(data::CityName(city))); }
  bool Abandon() override { return escapeAfter >= 0 && positions++ >= escapeAfter; }

  std::vector<int> mileage;
  std::vector<std::string> through;
  int escapeAfter = -1;
  int positions = 0;
};

class Fixture {
 public:
  // Builds the database of these flights.csv rows (no header).
  explicit Fixture(const std::string& rows) {
    const tools::DatabaseFiles files = tools::testing::Built(tools::testing::SourceOf(rows));
    for (const auto& [name, bytes] : files) tools::testing::WriteText(dir_.Path() / name, bytes);
    Reload();
  }

  // Sets the stored mileage of a pair.
  void SetMiles(std::string_view a, std::string_view b, int miles) {
    const int record = data::DistanceRecordNumber(City(a).index, City(b).index);
    std::string bytes = tools::testing::ReadText(Path("distance.dta"));
    const auto stored = static_cast<std::uint16_t>(data::StoredFromMiles(miles));
    bytes[2 * static_cast<std::size_t>(record - 1)] = static_cast<char>(stored & 0xFF);
    bytes[2 * static_cast<std::size_t>(record - 1) + 1] = static_cast<char>(stored >> 8);
    tools::testing::WriteText(Path("distance.dta"), bytes);
  }

  // Replaces record k of a flight file (and its twin's copy) by editing it.
  template <typename Edit>
  void EditRecord(std::string_view city, int k, Edit edit) {
    const int index = City(city).index;
    for (int c : {index, data::TwinOf(index)}) {
      if (c == 0) continue;
      const auto path = Path(data::FlightFileNameOf(c));
      std::string bytes = tools::testing::ReadText(path);
      data::FlightRecord r = data::RecordAt(bytes, k);
      edit(r);
      bytes.replace(data::RecordOffset(k), data::kFlightRecordSize, data::EncodeRecord(r));
      tools::testing::WriteText(path, bytes);
    }
  }

  std::filesystem::path Path(const std::string& name) const { return dir_.Path() / name; }

  SearchOutcome Run(const Query& q, const LastSearch* last = nullptr, bool flightsChanged = false) {
    return Search(q, database_, last, flightsChanged, progress);
  }
  SearchOutcome Run(const Query& q, SearchProgress& p) { return Search(q, database_, nullptr, false, p); }

  Database& database() { return database_; }
  RecordingProgress progress;

 private:
  void Reload() {
    cityPairs_ = data::DecodeIndexFile(tools::testing::ReadText(Path("citypair.dta")));
    database_.cityPairs = &cityPairs_;
    database_.files = &fs_;
  }

  tools::testing::ScratchDir dir_;
  platform::FileSystem fs_{dir_.Path(), dir_.Path() / "B"};
  data::IndexFile cityPairs_;
  Database database_;
};

}  // namespace tq::search::testing
