// Database building: flights grouped into the file of their destination
// airport, each group sorted by origin (twins in their metropolitan form),
// departure, arrival, airline and number; the index files derived from those
// records; distances from great-circle miles; the date file. Refusals carry
// the source line that caused them, and nothing is written on a refusal.
#include "tools/database.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/tables.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

namespace d = tq::data;

constexpr std::size_t kMaxBuildErrors = 50;

struct Group {
  std::vector<d::FlightRecord> records;
  std::vector<int> lines;  // the source line of each record (0 when generated)
  bool overflow = false;   // more records than a header can count
  int overflowLine = 0;    // the source line of the first one past it (0 when generated)
};

d::FlightRecord RecordOf(const SourceFlight& f) {
  d::FlightRecord r;
  r.origin = d::NormaliseFromSide(f.from);
  r.frequency = f.frequency;
  r.departHour = f.leaveHour;
  r.departMinute = f.leaveMinute;
  r.arriveHour = f.arriveHour;
  r.arriveMinute = f.arriveMinute;
  r.airline = f.airline;
  std::tie(r.numberHundreds, r.numberUnits) = d::FlightNumberParts(f.number);
  r.equipment = f.equipment;
  r.meal = f.meal;
  return r;
}

auto SortKey(const d::FlightRecord& r) {
  return std::make_tuple(r.origin, d::DepartureHhmm(r), d::ArrivalHhmm(r), r.airline, d::FlightNumber(r),
                         r.frequency, r.equipment, r.meal);
}

// Indexes of the records of every airport: the own entry of a twin holds
// them, sorted (identical records in source order).
std::vector<Group> GroupByDestination(const Source& source) {
  std::vector<std::vector<std::pair<d::FlightRecord, int>>> sorted(d::kCityCount + 1);
  std::vector<Group> groups(d::kCityCount + 1);
  for (const SourceFlight& f : source.flights) {
    const int to = d::NormaliseToSide(f.to);
    if (sorted[to].size() == d::kMaxFlightRecords && !groups[to].overflow) {
      groups[to].overflow = true;
      groups[to].overflowLine = f.line;
    }
    sorted[to].emplace_back(RecordOf(f), f.line);
  }
  for (int city = 0; city <= d::kCityCount; ++city) {
    std::stable_sort(sorted[city].begin(), sorted[city].end(),
                     [](const auto& a, const auto& b) { return SortKey(a.first) < SortKey(b.first); });
    for (auto& [record, line] : sorted[city]) {
      groups[city].records.push_back(record);
      groups[city].lines.push_back(line);
    }
  }
  return groups;
}

// The same flight twice (a deleted record may repeat: its times are gone).
void FindDuplicates(const Group& g, const std::string& label, std::vector<SourceError>& errors) {
  for (std::size_t k = 1; k < g.records.size() && errors.size() < kMaxBuildErrors; ++k) {
    if (g.records[k] != g.records[k - 1] || d::IsDeleted(g.records[k])) {
      continue;
    }
    std::string message = "the same flight twice";
    if (g.lines[k - 1] > 0) {
      message = Cat({"the same flight as line ", std::to_string(g.lines[k - 1])});
    }
    errors.push_back({label, g.lines[k], message});
  }
}

std::string FlightFileBytes(const std::vector<d::FlightRecord>& records) {
  std::string bytes = d::EncodeHeader(static_cast<int>(records.size()));
  bytes.reserve(d::kFlightHeaderSize + d::kFlightRecordSize * records.size());
  for (const d::FlightRecord& r : records) {
    bytes += d::EncodeRecord(r);
  }
  return bytes;
}

// Items of every key of one index file, ascending.
using IndexItems = std::map<int, std::set<int>>;

struct Indexes {
  IndexItems cityPair, airlineCity, airlineEquipment, equipmentAirline;
};

Indexes DeriveIndexes(const std::vector<Group>& groups) {
  Indexes ix;
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (d::IsAllCity(city)) {
      continue;
    }
    const int own = d::NormaliseToSide(city);
    for (const d::FlightRecord& r : groups[own].records) {
      ix.cityPair[city].insert(r.origin);
      if (city != own) {
        continue;  // the twin's other name adds nothing new below
      }
      ix.airlineCity[r.airline].insert(own);
      ix.airlineCity[r.airline].insert(d::NormaliseToSide(r.origin));
      ix.airlineEquipment[r.airline].insert(r.equipment);
      ix.equipmentAirline[r.equipment].insert(r.airline);
    }
  }
  return ix;
}

bool EncodeIndex(d::IndexKind kind, const IndexItems& items, std::string& out,
                 std::vector<SourceError>& errors) {
  for (const auto& [key, set] : items) {
    const auto record = d::EncodeIndexRecord(kind, key, std::vector<int>(set.begin(), set.end()));
    if (!record) {
      errors.push_back(
          {std::string(d::IndexFileName(kind)), 0,
           Cat({"key ", std::to_string(key)}) + " has " + std::to_string(set.size()) +
               Cat({" items, more than a count symbol can hold (", std::to_string(d::MaxItems(kind))}) +
               ")"});
      return false;
    }
    out += *record;
  }
  return true;
}

std::string DistanceBytes(const Source& source) {
  std::string bytes(2 * static_cast<std::size_t>(d::kDistanceRecordCount), '\0');
  for (int a = 1; a <= d::kCityCount; ++a) {
    for (int b = a; b <= d::kCityCount; ++b) {
      const int miles = a == b ? 0 : GreatCircleMiles(source.cities[a - 1], source.cities[b - 1]);
      const auto stored = static_cast<std::uint16_t>(d::StoredFromMiles(miles));
      const std::size_t at = 2 * static_cast<std::size_t>(d::DistanceRecordNumber(a, b) - 1);
      bytes[at] = static_cast<char>(stored & 0xFF);
      bytes[at + 1] = static_cast<char>(stored >> 8);
    }
  }
  return bytes;
}

std::string PeriodCheck(const d::DatabasePeriod& p) {
  if (p.firstMonth < 1 || p.firstMonth > 12 || p.lastMonth < 1 || p.lastMonth > 12) {
    return "months must be 01 to 12";
  }
  if (p.year < 0 || p.year > 99) {
    return "the year must be two digits";
  }
  return "";
}

}  // namespace

int GreatCircleMiles(const SourceCity& a, const SourceCity& b) {
  constexpr double kEarthRadiusMiles = 3958.8;
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  const double lat1 = a.latitude * kRadians, lat2 = b.latitude * kRadians;
  const double dLat = lat2 - lat1, dLon = (b.longitude - a.longitude) * kRadians;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return static_cast<int>(std::lround(2 * kEarthRadiusMiles * std::asin(std::min(1.0, std::sqrt(h)))));
}

BuildResult BuildDatabase(const Source& source, const d::DatabasePeriod& period,
                          const std::string& flightsLabel) {
  BuildResult result;
  if (const std::string wrong = PeriodCheck(period); !wrong.empty()) {
    result.errors.push_back({"--period/--year", 0, wrong});
    return result;
  }
  if (source.flights.empty()) {
    result.errors.push_back({flightsLabel, 0, "no flights (the guide cannot open a database without any)"});
    return result;
  }
  const std::vector<Group> groups = GroupByDestination(source);
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (groups[city].overflow) {
      result.errors.push_back(
          {flightsLabel, groups[city].overflowLine,
           "more than 9999 flights to " + CityText(city) + ", more than a file header can hold"});
    }
  }
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (!groups[city].overflow) {
      FindDuplicates(groups[city], flightsLabel, result.errors);
    }
  }
  if (!result.errors.empty()) {
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
    return result;
  }

  DatabaseFiles files;
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (!d::IsAllCity(city)) {
      files[d::FlightFileNameOf(city)] = FlightFileBytes(groups[d::NormaliseToSide(city)].records);
    }
  }
  const Indexes ix = DeriveIndexes(groups);
  const std::pair<d::IndexKind, const IndexItems*> kinds[] = {
      {d::IndexKind::kCityPair, &ix.cityPair},
      {d::IndexKind::kAirlineCity, &ix.airlineCity},
      {d::IndexKind::kAirlineEquipment, &ix.airlineEquipment},
      {d::IndexKind::kEquipmentAirline, &ix.equipmentAirline}};
  for (const auto& [kind, items] : kinds) {
    std::string bytes;
    if (!EncodeIndex(kind, *items, bytes, result.errors)) {
      return result;
    }
    files[std::string(d::IndexFileName(kind))] = std::move(bytes);
  }
  files[std::string(d::kDistanceFileName)] = DistanceBytes(source);
  files[std::string(d::kFltDateFileName)] = d::EncodeFltDate(period);
  result.files = std::move(files);
  return result;
}

DatabaseSummary Summarise(const DatabaseFiles& files, std::size_t flights) {
  DatabaseSummary s;
  s.flights = flights;
  s.files = files.size();
  for (const auto& [name, bytes] : files) {
    s.bytes += bytes.size();
  }
  return s;
}

std::vector<d::FlightRecord> RecordsFor(const DatabaseFiles& files, int city) {
  const std::string name = d::FlightFileNameOf(city);
  auto it = files.find(name);
  if (it == files.end()) {
    it = files.find(LowerName(name));
  }
  if (it == files.end()) {
    return {};
  }
  return d::ParseFlightFile(it->second).records;
}

std::string LowerName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

DatabaseFiles ByLowerName(const DatabaseFiles& files) {
  DatabaseFiles out;
  for (const auto& [name, bytes] : files) {
    out[LowerName(name)] = bytes;
  }
  return out;
}

}  // namespace tq::tools
