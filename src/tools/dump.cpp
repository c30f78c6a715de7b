// Dump: every flight file read back into flights.csv rows. Deleted records
// come out with both times "00:00", which build turns into deleted records
// again, so that build, dump and build give the same bytes. A damaged file
// (missing, cut short, a header that counts other than the file holds) is
// reported, so that no flight goes missing from a dump unnoticed. Rows are
// put together in a buffer from texts made once, not field by field.
#include "tools/dump.h"

#include <array>
#include <charconv>
#include <memory>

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

// The fields of a row as written, for every value a record's symbol can
// hold; made once per dump, as a large database has millions of rows.
struct RowTexts {
  static constexpr int kValues = 256;
  std::array<std::string, kValues> city, frequency, airline, equipment, meal;
  RowTexts() {
    for (int v = 0; v < kValues; ++v) {
      city[v] = CsvField(CityText(v));
      frequency[v] = CsvField(FrequencyText(v));
      airline[v] = CsvField(AirlineText(v));
      equipment[v] = CsvField(EquipmentText(v));
      meal[v] = CsvField(MealText(v));
    }
  }
  static const std::string& Of(const std::array<std::string, kValues>& texts, int value, std::string& other,
                               std::string (*text)(int)) {
    if (value >= 0 && value < kValues) {
      return texts[value];
    }
    other = CsvField(text(value));
    return other;
  }
};

void AppendNumber(std::string& out, int n) {
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

void AppendTime(std::string& out, int hour, int minute) {
  if (hour >= 0 && hour < 100 && minute >= 0 && minute < 100) {
    const char text[5] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                          static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
    out.append(text, sizeof text);
  } else {
    out += TimeText(hour, minute);
  }
}

// One row as CsvLine writes it (no field but the names needs quotes).
void AppendRow(std::string& out, const RowTexts& texts, int city, const d::FlightRecord& r) {
  std::string other;
  out += RowTexts::Of(texts.city, city, other, CityText);
  out += ',';
  out += RowTexts::Of(texts.city, r.origin, other, CityText);
  out += ',';
  out += RowTexts::Of(texts.frequency, r.frequency, other, FrequencyText);
  out += ',';
  AppendTime(out, r.departHour, r.departMinute);
  out += ',';
  AppendTime(out, r.arriveHour, r.arriveMinute);
  out += ',';
  out += RowTexts::Of(texts.airline, r.airline, other, AirlineText);
  out += ',';
  AppendNumber(out, d::FlightNumber(r));
  out += ',';
  out += RowTexts::Of(texts.equipment, r.equipment, other, EquipmentText);
  out += ',';
  out += RowTexts::Of(texts.meal, r.meal, other, MealText);
}

constexpr std::size_t kOutputPiece = 1 << 20;

void DumpCity(const DatabaseFiles& files, int city, const DumpOptions& options, const RowTexts& texts,
              std::string& buffer, std::ostream& out, std::vector<std::string>& problems) {
  const std::string name = d::FlightFileNameOf(city);
  for (const std::string& p : FlightFileDamage(files, city)) {
    problems.push_back(Cat({name, ": ", p}));
  }
  const auto it = files.find(LowerName(name));
  if (it == files.end()) {
    return;
  }
  const std::string nameField = CsvField(name);
  const d::FlightFile file = d::ParseFlightFile(it->second);
  for (std::size_t k = 0; k < file.records.size(); ++k) {
    const d::FlightRecord& r = file.records[k];
    if (const std::string wrong = RecordProblem(city, r); !wrong.empty()) {
      problems.push_back(Cat({name, " record ", std::to_string(k + 1), ": ", wrong}));
    }
    AppendRow(buffer, texts, city, r);
    if (options.records) {
      buffer += ',';
      buffer += nameField;
      buffer += ',';
      AppendNumber(buffer, static_cast<int>(k + 1));
    }
    buffer += '\n';
    if (buffer.size() >= kOutputPiece) {
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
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
  const auto texts = std::make_unique<RowTexts>();
  std::string buffer;
  buffer.reserve(kOutputPiece + 256);
  for (int city = 1; city <= d::kCityCount; ++city) {
    // A twin's records are in both its files: dump them under its own entry.
    if (d::IsAllCity(city) || d::NormaliseToSide(city) != city) {
      continue;
    }
    if (options.city != 0 && d::NormaliseToSide(options.city) != city) {
      continue;
    }
    DumpCity(files, city, options, *texts, buffer, out, problems);
  }
  out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

}  // namespace tq::tools
