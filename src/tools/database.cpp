// Database building: flights grouped into the file of their destination
// airport, each group sorted by origin (twins in their metropolitan form),
// departure, arrival, airline and number; the index files derived from those
// records; distances from great-circle miles; the date file. Refusals carry
// the source line that caused them, and nothing is written on a refusal.
#include "tools/database.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/tables.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

namespace d = tq::data;

constexpr std::size_t kMaxBuildErrors = 50;

// The flights of every airport in file order: the own entry of a twin holds
// them. The source's flights are put in that order where they lie, a range
// for each airport, so that a large source is never held twice.
struct Groups {
  std::span<const SourceFlight> flights;
  std::vector<std::size_t> start;  // city's range: start[city] to start[city + 1]
  std::vector<int> overflowLine;   // the source line of the first one past a header's count, -1 when none
  std::span<const SourceFlight> Of(int city) const {
    return flights.subspan(start[city], start[city + 1] - start[city]);
  }
  bool Overflow(int city) const { return overflowLine[city] >= 0; }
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

// A flight's record's place in its file packed into integers that compare
// as the fields do: origin (its metropolitan form), departure, arrival,
// airline and number, then frequency, equipment and meal.
struct SortKey {
  std::uint64_t high;
  std::uint32_t low;
  bool operator<(const SortKey& o) const { return high != o.high ? high < o.high : low < o.low; }
};

SortKey SortKeyOf(const SourceFlight& f, const std::array<std::uint8_t, 256>& fromSide) {
  // FlightNumber(RecordOf(f)) without the record: hundreds 99 is read as
  // "below 100", so 9900 to 9999 keep only their units.
  const int number = f.number < 100 || f.number / 100 == 99 ? f.number % 100 : f.number;
  const std::uint64_t high = std::uint64_t{fromSide[f.from]} << 56 |
                             std::uint64_t{100u * f.leaveHour + f.leaveMinute} << 40 |
                             std::uint64_t{100u * f.arriveHour + f.arriveMinute} << 24 |
                             std::uint64_t{f.airline} << 16 | static_cast<std::uint16_t>(number);
  return {high, std::uint32_t{f.frequency} << 16 | std::uint32_t{f.equipment} << 8 | f.meal};
}

// Positions of flights, three bytes each: a database's flights (at most
// 9999 to each city) number below 2^24, and the largest source is then
// not held a quarter again to be put in order.
class Positions {
 public:
  explicit Positions(std::size_t n) : bytes_(3 * n) {}
  std::size_t Size() const { return bytes_.size() / 3; }
  std::uint32_t operator[](std::size_t k) const {
    const unsigned char* b = &bytes_[3 * k];
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16;
  }
  void Set(std::size_t k, std::uint32_t v) {
    unsigned char* b = &bytes_[3 * k];
    b[0] = static_cast<unsigned char>(v);
    b[1] = static_cast<unsigned char>(v >> 8);
    b[2] = static_cast<unsigned char>(v >> 16);
  }

 private:
  std::vector<unsigned char> bytes_;
};
constexpr std::size_t kMaxPositions = std::size_t{1} << 24;

// The same on four bytes, for a source too large for a database (its
// refusal names the lines past a file's count).
class WidePositions {
 public:
  explicit WidePositions(std::size_t n) : v_(n) {}
  std::size_t Size() const { return v_.size(); }
  std::uint32_t operator[](std::size_t k) const { return v_[k]; }
  void Set(std::size_t k, std::uint32_t v) { v_[k] = v; }

 private:
  std::vector<std::uint32_t> v_;
};

// Puts flights[order[k]] at k for every k, following the permutation's
// cycles (order is spent on the way).
template <typename Order>
void Permute(std::vector<SourceFlight>& flights, Order& order) {
  for (std::size_t k = 0; k < order.Size(); ++k) {
    if (order[k] == k) {
      continue;
    }
    const SourceFlight first = flights[k];
    std::size_t at = k;
    for (;;) {
      const std::size_t from = order[at];
      order.Set(at, static_cast<std::uint32_t>(at));
      if (from == k) {
        flights[at] = first;
        break;
      }
      flights[at] = flights[from];
      at = from;
    }
  }
}

// Sorted by record, identical records in source order: the flights are
// put in the order of their airports through their positions, then each
// airport's range is sorted where it lies.
template <typename Order>
void PutInFileOrder(std::vector<SourceFlight>& flights, Groups& g) {
  std::array<std::uint8_t, 256> toSide{}, fromSide{};
  for (int city = 0; city < 256; ++city) {
    toSide[city] = static_cast<std::uint8_t>(d::NormaliseToSide(city));
    fromSide[city] = static_cast<std::uint8_t>(d::NormaliseFromSide(city));
  }
  {
    Order order(flights.size());
    std::vector<std::size_t> next(g.start.begin(), g.start.end() - 1);
    for (std::size_t i = 0; i < flights.size(); ++i) {
      const int to = toSide[flights[i].to];
      if (next[to] - g.start[to] == d::kMaxFlightRecords && g.overflowLine[to] < 0) {
        g.overflowLine[to] = flights[i].line;
      }
      order.Set(next[to]++, static_cast<std::uint32_t>(i));
    }
    Permute(flights, order);
  }
  for (int city = 0; city <= d::kCityCount; ++city) {
    const auto first = flights.begin() + static_cast<std::ptrdiff_t>(g.start[city]);
    const auto last = flights.begin() + static_cast<std::ptrdiff_t>(g.start[city + 1]);
    std::stable_sort(first, last, [&fromSide](const SourceFlight& a, const SourceFlight& b) {
      return SortKeyOf(a, fromSide) < SortKeyOf(b, fromSide);
    });
  }
}

Groups GroupByDestination(std::vector<SourceFlight>& flights) {
  Groups g;
  g.start.assign(d::kCityCount + 2, 0);
  g.overflowLine.assign(d::kCityCount + 1, -1);
  for (const SourceFlight& f : flights) {
    ++g.start[d::NormaliseToSide(f.to) + 1];
  }
  for (int city = 1; city <= d::kCityCount + 1; ++city) {
    g.start[city] += g.start[city - 1];
  }
  if (flights.size() < kMaxPositions) {
    PutInFileOrder<Positions>(flights, g);
  } else {
    PutInFileOrder<WidePositions>(flights, g);
  }
  g.flights = flights;
  return g;
}

// The same flight twice (a deleted record may repeat: its times are gone).
void FindDuplicates(std::span<const SourceFlight> flights, const std::string& label,
                    std::vector<SourceError>& errors) {
  for (std::size_t k = 1; k < flights.size() && errors.size() < kMaxBuildErrors; ++k) {
    const d::FlightRecord record = RecordOf(flights[k]);
    if (record != RecordOf(flights[k - 1]) || d::IsDeleted(record)) {
      continue;
    }
    std::string message = "the same flight twice";
    if (flights[k - 1].line > 0) {
      message = Cat({"the same flight as line ", std::to_string(flights[k - 1].line)});
    }
    errors.push_back({label, flights[k].line, message});
  }
}

std::string FlightFileBytes(std::span<const SourceFlight> flights) {
  std::string bytes = d::EncodeHeader(static_cast<int>(flights.size()));
  bytes.reserve(d::kFlightHeaderSize + d::kFlightRecordSize * flights.size());
  for (const SourceFlight& f : flights) {
    bytes += d::EncodeRecord(RecordOf(f));
  }
  return bytes;
}

// Items of every key of one index file: key and item are table positions
// (below 256, as a record's symbols hold them).
using IndexItems = std::array<std::bitset<256>, 256>;

struct Indexes {
  IndexItems cityPair, airlineCity, airlineEquipment, equipmentAirline;
};

Indexes DeriveIndexes(const Groups& groups) {
  Indexes ix;
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (d::IsAllCity(city)) {
      continue;
    }
    const int own = d::NormaliseToSide(city);
    for (const SourceFlight& f : groups.Of(own)) {
      const d::FlightRecord r = RecordOf(f);
      ix.cityPair[city].set(r.origin);
      if (city != own) {
        continue;  // the twin's other name adds nothing new below
      }
      ix.airlineCity[r.airline].set(own);
      ix.airlineCity[r.airline].set(d::NormaliseToSide(r.origin));
      ix.airlineEquipment[r.airline].set(r.equipment);
      ix.equipmentAirline[r.equipment].set(r.airline);
    }
  }
  return ix;
}

bool EncodeIndex(d::IndexKind kind, const IndexItems& items, std::string& out,
                 std::vector<SourceError>& errors) {
  std::vector<int> set;
  for (int key = 0; key < static_cast<int>(items.size()); ++key) {
    if (items[key].none()) {
      continue;
    }
    set.clear();
    for (int item = 0; item < static_cast<int>(items[key].size()); ++item) {
      if (items[key].test(item)) {
        set.push_back(item);
      }
    }
    const auto record = d::EncodeIndexRecord(kind, key, set);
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
  Source copy = source;
  return BuildDatabase(std::move(copy), period, flightsLabel);
}

StagedBuild BuildStaged(Source&& source, const d::DatabasePeriod& period, const std::string& flightsLabel) {
  StagedBuild result;
  if (const std::string wrong = PeriodCheck(period); !wrong.empty()) {
    result.errors.push_back({"--period/--year", 0, wrong});
    return result;
  }
  if (source.flights.empty()) {
    result.errors.push_back({flightsLabel, 0, "no flights (the guide cannot open a database without any)"});
    return result;
  }
  const Groups groups = GroupByDestination(source.flights);
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (groups.Overflow(city)) {
      result.errors.push_back(
          {flightsLabel, groups.overflowLine[city],
           "more than 9999 flights to " + CityText(city) + ", more than a file header can hold"});
    }
  }
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (!groups.Overflow(city)) {
      FindDuplicates(groups.Of(city), flightsLabel, result.errors);
    }
  }
  if (!result.errors.empty()) {
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
    return result;
  }

  StagedDatabase db;
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (!d::IsAllCity(city)) {
      db.flightFiles[d::FlightFileNameOf(city)] = d::NormaliseToSide(city);
    }
  }
  const auto ix = std::make_unique<Indexes>(DeriveIndexes(groups));
  const std::pair<d::IndexKind, const IndexItems*> kinds[] = {
      {d::IndexKind::kCityPair, &ix->cityPair},
      {d::IndexKind::kAirlineCity, &ix->airlineCity},
      {d::IndexKind::kAirlineEquipment, &ix->airlineEquipment},
      {d::IndexKind::kEquipmentAirline, &ix->equipmentAirline}};
  for (const auto& [kind, items] : kinds) {
    std::string bytes;
    if (!EncodeIndex(kind, *items, bytes, result.errors)) {
      return result;
    }
    db.others[std::string(d::IndexFileName(kind))] = std::move(bytes);
  }
  db.others[std::string(d::kDistanceFileName)] = DistanceBytes(source);
  db.others[std::string(d::kFltDateFileName)] = d::EncodeFltDate(period);
  db.start = groups.start;
  db.flights = std::move(source.flights);
  result.database = std::move(db);
  return result;
}

BuildResult BuildDatabase(Source&& source, const d::DatabasePeriod& period, const std::string& flightsLabel) {
  StagedBuild staged = BuildStaged(std::move(source), period, flightsLabel);
  BuildResult result;
  result.errors = std::move(staged.errors);
  if (staged.database) {
    const FileSet set = staged.database->Files();
    DatabaseFiles files;
    for (const std::string& name : set.names) {
      files[name] = set.bytes(name);
    }
    result.files = std::move(files);
  }
  return result;
}

FileSet StagedDatabase::Files() const {
  FileSet set;
  for (const auto& entry : flightFiles) {
    set.names.push_back(entry.first);
  }
  for (const auto& entry : others) {
    set.names.push_back(entry.first);
  }
  std::sort(set.names.begin(), set.names.end());
  set.names.erase(std::unique(set.names.begin(), set.names.end()), set.names.end());
  set.bytes = [this](const std::string& name) {
    const auto other = others.find(name);
    if (other != others.end()) {
      return other->second;
    }
    const int city = flightFiles.at(name);
    return FlightFileBytes(
        std::span<const SourceFlight>(flights).subspan(start[city], start[city + 1] - start[city]));
  };
  return set;
}

DatabaseSummary StagedDatabase::Summary(std::size_t flightCount) const {
  DatabaseSummary s;
  s.flights = flightCount;
  s.files = Files().names.size();
  for (const auto& [name, city] : flightFiles) {
    if (others.count(name) == 0) {
      s.bytes += d::kFlightHeaderSize + std::uint64_t{d::kFlightRecordSize} * (start[city + 1] - start[city]);
    }
  }
  for (const auto& [name, bytes] : others) {
    s.bytes += bytes.size();
  }
  return s;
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
