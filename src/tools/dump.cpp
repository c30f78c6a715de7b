// Dump: every flight file read back into flights.csv rows. Deleted records
// come out with both times "00:00", which build turns into deleted records
// again, so that build, dump and build give the same bytes. A damaged file
// (missing, cut short, a header that counts other than the file holds) is
// reported, so that no flight goes missing from a dump unnoticed.
#include "tools/dump.h"

#include "data/flight_file.h"
#include "data/record_check.h"
#include "data/tables.h"
#include "tools/check.h"
#include "tools/csv.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

namespace d = tq::data;

std::string FrequencyText(int frequency) {
  if (frequency < 1 || frequency > d::kFrequencyCount) {
    return Cat({"#", std::to_string(frequency)});
  }
  std::string text(d::FrequencyEntry(frequency).text);
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

std::vector<std::string> RowOf(int city, const d::FlightRecord& r) {
  return {CityText(city),
          CityText(r.origin),
          FrequencyText(r.frequency),
          TimeText(r.departHour, r.departMinute),
          TimeText(r.arriveHour, r.arriveMinute),
          AirlineText(r.airline),
          std::to_string(d::FlightNumber(r)),
          EquipmentText(r.equipment),
          MealText(r.meal)};
}

void DumpCity(const DatabaseFiles& files, int city, const DumpOptions& options, std::ostream& out,
              std::vector<std::string>& problems) {
  const std::string name = d::FlightFileNameOf(city);
  for (const std::string& p : FlightFileDamage(files, city)) {
    problems.push_back(Cat({name, ": ", p}));
  }
  const auto it = files.find(LowerName(name));
  if (it == files.end()) {
    return;
  }
  const d::FlightFile file = d::ParseFlightFile(it->second);
  for (std::size_t k = 0; k < file.records.size(); ++k) {
    const d::FlightRecord& r = file.records[k];
    if (const std::string wrong = RecordProblem(city, r); !wrong.empty()) {
      problems.push_back(Cat({name, " record ", std::to_string(k + 1), ": ", wrong}));
    }
    std::vector<std::string> row = RowOf(city, r);
    if (options.records) {
      row.push_back(name);
      row.push_back(std::to_string(k + 1));
    }
    out << CsvLine(row) << '\n';
  }
}

}  // namespace

std::string RecordProblem(int city, const d::FlightRecord& r) {
  // The readers' own check, then the flight numbers a row holds (1 to 8999).
  if (const d::RecordFault fault = d::FaultOf(city, r); fault != d::RecordFault::kNone) {
    return d::FaultText(fault, r);
  }
  if (d::FlightNumber(r) > 8999) {
    return "flight number out of range";
  }
  return "";
}

void DumpFlights(const DatabaseFiles& files, const DumpOptions& options, std::ostream& out,
                 std::vector<std::string>& problems) {
  std::vector<std::string> header(kFlightColumns.begin(), kFlightColumns.end());
  if (options.records) {
    header.push_back("file");
    header.push_back("record");
  }
  out << CsvLine(header) << '\n';
  for (int city = 1; city <= d::kCityCount; ++city) {
    // A twin's records are in both its files: dump them under its own entry.
    if (d::IsAllCity(city) || d::NormaliseToSide(city) != city) {
      continue;
    }
    if (options.city != 0 && d::NormaliseToSide(options.city) != city) {
      continue;
    }
    DumpCity(files, city, options, out, problems);
  }
}

}  // namespace tq::tools
