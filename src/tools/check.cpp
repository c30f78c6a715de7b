// Database check: the date and distance files, each flight file (header
// against length, alphabet, fields inside the tables, origins in
// metropolitan form, grouping and time order), the twins' two files, the
// structure of the index files, and their items against what the flight
// files hold. Problems of one file are capped so that a garbage file does not
// bury the rest.
#include "tools/check.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "data/distance.h"
#include "data/flight_file.h"
#include "data/index_files.h"
#include "data/record_check.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "tools/check_index.h"
#include "tools/check_report.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

namespace d = tq::data;
using check_parts::CheckAlphabet;
using check_parts::Expected;
using check_parts::Find;
using check_parts::Name;
using check_parts::Report;

void CheckDateFile(const DatabaseFiles& files, Report& report) {
  const std::string topic(d::kFltDateFileName);
  const std::string* bytes = Find(files, topic);
  if (!bytes) {
    return report.Add(topic, "missing");
  }
  if (bytes->size() != 3) {
    report.Add(topic, Cat({"holds ", std::to_string(bytes->size())}) + " bytes, not 3");
  }
  CheckAlphabet(topic, bytes->substr(0, std::min<std::size_t>(2, bytes->size())), report);
  const d::DatabasePeriod p = d::DecodeFltDate(*bytes);
  if (p.firstMonth < 1 || p.firstMonth > 12 || p.lastMonth < 1 || p.lastMonth > 12) {
    report.Add(topic, "a month outside 1 to 12");
  }
  if (p.year > 99) {
    report.Add(topic, Cat({"year value ", std::to_string(p.year)}) + " is not two digits");
  }
}

void CheckDistances(const DatabaseFiles& files, Report& report) {
  const std::string topic(d::kDistanceFileName);
  const std::string* bytes = Find(files, topic);
  if (!bytes) {
    return report.Add(topic, "missing");
  }
  if (bytes->size() != 2 * static_cast<std::size_t>(d::kDistanceRecordCount)) {
    report.Add(topic, Cat({"holds ", std::to_string(bytes->size())}) + " bytes, not " +
                          std::to_string(2 * d::kDistanceRecordCount) + " (20301 records)");
  }
  const auto cities = ReferenceCities();
  for (int a = 1; a <= d::kCityCount; ++a) {
    for (int b = a; b <= d::kCityCount; ++b) {
      const auto stored = d::StoredDistance(*bytes, a, b);
      if (!stored) {
        return;  // past the end of a short file, as every later pair is
      }
      const int miles = d::MilesFromStored(*stored);
      const int expected = a == b ? 0 : GreatCircleMiles(cities[a - 1], cities[b - 1]);
      if (a == b && miles != 0) {
        report.Add(topic, Name(a) + " lies " + std::to_string(miles) + " miles from itself");
      } else if (std::abs(miles - expected) > kDistanceToleranceMiles) {
        report.Add(topic, Name(a) + " - " + Name(b) + ": " + std::to_string(miles) + " miles stored, " +
                              std::to_string(expected) + " by great circle");
      }
    }
  }
}

// What is wrong with one record of city's file, or "": the readers' own check.
std::string FieldProblem(int city, const d::FlightRecord& r) { return d::FaultText(d::FaultOf(city, r), r); }

using d::OrderRank;

void CheckOrder(const std::string& topic, const std::vector<d::FlightRecord>& records, Report& report) {
  int origin = 0, rank = 0, latest = -1;
  std::set<int> ended;  // origins whose group is over
  for (std::size_t k = 0; k < records.size(); ++k) {
    const d::FlightRecord& r = records[k];
    if (r.origin != origin) {
      const int next = OrderRank(r.origin);
      if (next < rank || ended.count(r.origin) != 0) {
        report.Add(topic, Cat({"record ", std::to_string(k + 1)}) + ": origin " + Name(r.origin) + " after " +
                              Name(origin) + " (records are grouped by origin in ascending order)");
      }
      ended.insert(origin);
      origin = r.origin;
      rank = next;
      latest = -1;
    }
    if (d::IsDeleted(r)) {
      continue;  // a deleted record keeps its place
    }
    if (d::DepartureHhmm(r) < latest) {
      report.Note(topic, Cat({"record ", std::to_string(k + 1)}) + " leaves before an earlier record from " +
                             Name(r.origin));
    }
    latest = std::max(latest, d::DepartureHhmm(r));
  }
}

// Checks one flight file's fields and order; returns its records (those
// it could read). Its header and length are checked by FlightFileDamage.
std::vector<d::FlightRecord> CheckFlightFile(int city, const std::string& bytes, Report& report) {
  const std::string topic = d::FlightFileNameOf(city);
  CheckAlphabet(topic, bytes, report);
  if (bytes.size() < d::kFlightHeaderSize) {
    return {};
  }
  const d::FlightFile file = d::ParseFlightFile(bytes);
  for (std::size_t k = 0; k < file.records.size(); ++k) {
    if (const std::string wrong = FieldProblem(city, file.records[k]); !wrong.empty()) {
      report.Add(topic, Cat({"record ", std::to_string(k + 1)}) + ": " + wrong);
    } else if (d::FlightNumber(file.records[k]) > 8999) {
      // The file holds up to 9899; the record editor and flights.csv stop at 8999.
      report.Note(topic, Cat({"record ", std::to_string(k + 1)}) + ": flight number " +
                             std::to_string(d::FlightNumber(file.records[k])) +
                             " is above what the record editor takes (8999)");
    }
  }
  CheckOrder(topic, file.records, report);
  return file.records;
}

// The header and length of one flight file, without the file name.
std::vector<std::string> ShapeProblems(const std::string& bytes) {
  if (bytes.empty()) {
    return {};  // what the guide's open leaves for a missing file: no flights
  }
  if (bytes.size() < d::kFlightHeaderSize) {
    return {"shorter than its header"};
  }
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < d::kFlightHeaderSize; ++i) {
    const int digit = d::CountAt(bytes, i);
    if (digit < 0 || digit > 9) {
      problems.push_back(Cat({"header digit ", std::to_string(i + 1)}) + " is not 0 to 9");
    }
  }
  const int counted = std::max(d::HeaderCount(bytes), 0);
  const std::size_t body = bytes.size() - d::kFlightHeaderSize;
  if (body % d::kFlightRecordSize != 0 || body / d::kFlightRecordSize != static_cast<std::size_t>(counted)) {
    problems.push_back(Cat({"the header counts ", std::to_string(counted)}) + " records, the file holds " +
                       std::to_string(body / d::kFlightRecordSize) +
                       (body % d::kFlightRecordSize
                            ? " and " + std::to_string(body % d::kFlightRecordSize) + " bytes more"
                            : ""));
  }
  return problems;
}

// Flight files that no city of the table names.
void CheckStrayFiles(const DatabaseFiles& files, Report& report) {
  std::set<std::string> named;
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (!d::IsAllCity(city)) {
      named.insert(LowerName(d::FlightFileNameOf(city)));
    }
  }
  for (const auto& [name, bytes] : files) {
    if (name.ends_with(LowerName(d::kFlightExtension)) && !named.count(LowerName(name))) {
      report.Add(name, "no city of the table has this flight file");
    }
  }
}

// Adds what one city's records put into the index files: those records that
// name only cities, airlines and aircraft of the tables.
void AddExpected(int city, const std::vector<d::FlightRecord>& list, Expected& expected) {
  auto& ix = expected.items;
  for (const d::FlightRecord& r : list) {
    if (!FieldProblem(city, r).empty()) {
      continue;
    }
    ix[d::IndexKind::kCityPair][city].insert(r.origin);
    if (d::NormaliseToSide(city) != city) {
      continue;
    }
    ix[d::IndexKind::kAirlineCity][r.airline].insert(city);
    ix[d::IndexKind::kAirlineCity][r.airline].insert(d::NormaliseToSide(r.origin));
    ix[d::IndexKind::kAirlineEquipment][r.airline].insert(r.equipment);
    ix[d::IndexKind::kEquipmentAirline][r.equipment].insert(r.airline);
  }
}

Expected CheckFlightFiles(const DatabaseFiles& files, Report& report) {
  Expected expected;
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (d::IsAllCity(city)) {
      continue;
    }
    for (const std::string& p : FlightFileDamage(files, city)) {
      report.Add(d::FlightFileNameOf(city), p);
    }
    if (const std::string* bytes = Find(files, d::FlightFileNameOf(city))) {
      AddExpected(city, CheckFlightFile(city, *bytes, report), expected);
    }
  }
  return expected;
}

// The same items without checking the files again.
Expected ExpectedOfFlightFiles(const DatabaseFiles& files) {
  Expected expected;
  for (int city = 1; city <= d::kCityCount; ++city) {
    const std::string* bytes = d::IsAllCity(city) ? nullptr : Find(files, d::FlightFileNameOf(city));
    if (bytes && bytes->size() >= d::kFlightHeaderSize) {
      AddExpected(city, d::ParseFlightFile(*bytes).records, expected);
    }
  }
  return expected;
}

}  // namespace

std::vector<std::string> FlightFileDamage(const DatabaseFiles& files, int city) {
  const std::string* bytes = Find(files, d::FlightFileNameOf(city));
  std::vector<std::string> problems;
  if (!bytes || bytes->empty()) {
    // The guide reads a missing or zero-length file as one without flights,
    // so only a city that the city pairs give flights to has lost its file.
    const std::string* pairs = Find(files, d::IndexFileName(d::IndexKind::kCityPair));
    if (pairs && d::FindIndexRecord(d::DecodeIndexFile(*pairs), city)) {
      problems.push_back(std::string(bytes ? "empty" : "missing") + " (citypair.dta has a record for it)");
    }
  } else {
    problems = ShapeProblems(*bytes);
  }
  const int twin = d::TwinOf(city);
  if (twin != 0 && d::NormaliseToSide(city) == city) {
    const std::string* other = Find(files, d::FlightFileNameOf(twin));
    const std::string_view mine = bytes ? std::string_view(*bytes) : std::string_view();
    const std::string_view theirs = other ? std::string_view(*other) : std::string_view();
    if (mine != theirs) {
      problems.push_back("differs from " + d::FlightFileNameOf(twin) + " (one airport, two names)");
    }
  }
  return problems;
}

namespace {

// The city whose flight file has this name; 0 for none.
int CityOfFlightFile(const std::string& name) {
  const std::string lower = LowerName(name);
  for (int city = 1; city <= d::kCityCount; ++city) {
    if (!d::IsAllCity(city) && LowerName(d::FlightFileNameOf(city)) == lower) {
      return city;
    }
  }
  return 0;
}

bool IsIndexFile(const std::string& name) {
  return std::any_of(std::begin(d::kIndexKinds), std::end(d::kIndexKinds),
                     [&](d::IndexKind kind) { return LowerName(d::IndexFileName(kind)) == LowerName(name); });
}

}  // namespace

std::vector<std::string> CheckDatabase(const DatabaseFiles& files, std::vector<std::string>* notes) {
  Report report;
  CheckDateFile(files, report);
  CheckDistances(files, report);
  CheckStrayFiles(files, report);
  const Expected expected = CheckFlightFiles(files, report);
  CheckIndexFiles(files, expected, report);
  return report.Finish(notes);
}

std::vector<std::string> CheckDatabaseFile(const DatabaseFiles& files, const std::string& name,
                                           std::vector<std::string>* notes) {
  Report report;
  const std::string lower = LowerName(name);
  if (lower == LowerName(d::kFltDateFileName)) {
    CheckDateFile(files, report);
  } else if (lower == LowerName(d::kDistanceFileName)) {
    CheckDistances(files, report);
  } else if (const int city = CityOfFlightFile(lower); city != 0) {
    // A twin's two files are compared under its own name.
    for (const d::TwinPair t : d::kTwinPairs) {
      if (t.metro == city) {
        for (const std::string& p : FlightFileDamage(files, t.own)) {
          report.Add(d::FlightFileNameOf(t.own), p);
        }
      }
    }
    for (const std::string& p : FlightFileDamage(files, city)) {
      report.Add(d::FlightFileNameOf(city), p);
    }
    if (const std::string* bytes = Find(files, lower)) {
      CheckFlightFile(city, *bytes, report);
    }
    CheckIndexFiles(files, ExpectedOfFlightFiles(files), report);
  } else if (IsIndexFile(lower)) {
    CheckIndexFiles(files, ExpectedOfFlightFiles(files), report);
  } else {
    DatabaseFiles alone;
    if (const std::string* bytes = Find(files, lower)) {
      alone.emplace(lower, *bytes);
    }
    CheckStrayFiles(alone, report);
  }
  return report.Finish(notes);
}

}  // namespace tq::tools
