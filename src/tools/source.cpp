// Source reading: cities.csv must hold the 201 cities of the built-in table
// in order, with positions and time zones; flights.csv rows are checked
// field by field against the built-in tables. Errors are collected (up to a
// limit) so that one run names everything that is wrong.
#include "tools/source.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "data/reference_data.h"
#include "tools/csv.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

constexpr std::size_t kMaxErrors = 50;
constexpr std::array<std::string_view, 7> kCityColumns = {"index", "name",  "code", "lat",
                                                          "lon",   "metro", "utc"};
constexpr std::string_view kMeals = " BLDS";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> ParseDouble(std::string_view s) {
  const std::string text(Trim(s));
  if (text.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string Upper(std::string_view s) {
  std::string out(Trim(s));
  for (char& c : out) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

// Column positions by header name: each name at most once (blank names,
// as spreadsheets add, aside), every wanted one present. Problems are
// reported against line 1.
std::optional<std::map<std::string, std::size_t>> ColumnsOf(std::string_view header, const auto& wanted,
                                                            std::string_view label,
                                                            std::vector<SourceError>& errors) {
  const auto fields = ParseCsvLine(header);
  if (!fields) {
    errors.push_back({std::string(label), 1, "a quote is not closed"});
    return std::nullopt;
  }
  std::map<std::string, std::size_t> columns;
  for (std::size_t i = 0; i < fields->size(); ++i) {
    const std::string name = Upper((*fields)[i]);
    if (!name.empty() && !columns.emplace(name, i).second) {
      errors.push_back(
          {std::string(label), 1, Cat({"duplicate column \"", std::string(Trim((*fields)[i])), "\""})});
      return std::nullopt;
    }
  }
  std::map<std::string, std::size_t> found;
  for (std::string_view name : wanted) {
    const auto it = columns.find(Upper(name));
    if (it == columns.end()) {
      errors.push_back(
          {std::string(label), 1, Cat({"the header has no column \"", std::string(name)}) + "\""});
      return std::nullopt;
    }
    found.emplace(std::string(name), it->second);
  }
  return found;
}

// One row's field access by column name.
struct Row {
  const std::vector<std::string>& fields;
  const std::map<std::string, std::size_t>& columns;
  std::string_view operator[](std::string_view name) const { return fields[columns.at(std::string(name))]; }
};

// "#N" names a table position directly.
std::optional<int> PositionText(std::string_view text) {
  text = Trim(text);
  if (text.size() < 2 || text[0] != '#') {
    return std::nullopt;
  }
  return ParseInt(text.substr(1));
}

// HH:MM, or H:MM as spreadsheets often write it.
std::optional<std::pair<int, int>> ParseTime(std::string_view text) {
  text = Trim(text);
  const auto colon = text.find(':');
  if (colon < 1 || colon > 2 || text.size() != colon + 3) {
    return std::nullopt;
  }
  const auto h = ParseInt(text.substr(0, colon));
  const auto m = ParseInt(text.substr(colon + 1, 2));
  if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) {
    return std::nullopt;
  }
  return std::make_pair(*h, *m);
}

// Fills one flight from a row; the first wrong field is the error text.
std::optional<std::string> ReadFlight(const Row& row, SourceFlight& f) {
  f.to = CityByText(row["to"]);
  if (f.to == 0) {
    return Cat({"unknown city \"", std::string(Trim(row["to"]))}) + "\" (to)";
  }
  f.from = CityByText(row["from"]);
  if (f.from == 0) {
    return Cat({"unknown city \"", std::string(Trim(row["from"]))}) + "\" (from)";
  }
  if (data::IsAllCity(f.to) || data::IsAllCity(f.from)) {
    return "a -ALL city has no flights of its own";
  }
  if (data::NormaliseToSide(f.to) == data::NormaliseToSide(f.from)) {
    return "a flight from a city to itself";
  }
  f.frequency = FrequencyByText(row["days"]);
  if (f.frequency == 0) {
    return Cat({"unknown days \"", std::string(Trim(row["days"])),
                "\" (empty for every day; the days as digits, Monday = 1, such as 135 or 12345; "
                "or X and the days without flights, such as X7)"});
  }
  const auto leave = ParseTime(row["leave"]);
  if (!leave) {
    return Cat({"bad time \"", std::string(Trim(row["leave"]))}) + "\" (leave, HH:MM from 00:00 to 23:59)";
  }
  const auto arrive = ParseTime(row["arrive"]);
  if (!arrive) {
    return Cat({"bad time \"", std::string(Trim(row["arrive"]))}) + "\" (arrive, HH:MM from 00:00 to 23:59)";
  }
  std::tie(f.leaveHour, f.leaveMinute) = *leave;
  std::tie(f.arriveHour, f.arriveMinute) = *arrive;
  f.airline = AirlineByText(row["airline"]);
  if (f.airline == 0) {
    return Cat({"unknown airline \"", std::string(Trim(row["airline"]))}) + "\"";
  }
  const auto number = ParseInt(row["flight"]);
  if (!number || *number < 1 || *number > 8999) {
    return Cat({"flight number \"", std::string(Trim(row["flight"]))}) + "\" out of range (1 to 8999)";
  }
  f.number = *number;
  f.equipment = EquipmentByText(row["equipment"]);
  if (f.equipment == 0) {
    return Cat({"unknown equipment \"", std::string(Trim(row["equipment"]))}) + "\"";
  }
  const std::string meal = Upper(row["meal"]);
  const auto at = meal.empty() ? 0 : (meal.size() == 1 ? kMeals.find(meal[0], 1) : std::string_view::npos);
  if (at == std::string_view::npos) {
    return "unknown meal \"" + meal + "\" (empty, B, L, D or S)";
  }
  f.meal = static_cast<int>(at) + 1;
  return std::nullopt;
}

std::optional<std::string> ReadCity(const Row& row, int expected, SourceCity& city) {
  const auto index = ParseInt(row["index"]);
  if (!index || *index != expected) {
    return Cat({"expected city index ", std::to_string(expected)});
  }
  const std::string name = Upper(row["name"]);
  if (data::CityIndexByName(name) != expected) {
    return Cat({"city ", std::to_string(expected), " is \"", Trim(data::CityName(expected)),
                "\" in the built-in table, not \"", name, "\""});
  }
  const auto lat = ParseDouble(row["lat"]);
  const auto lon = ParseDouble(row["lon"]);
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) {
    return "bad position (lat, lon in degrees)";
  }
  const auto utc = ParseDouble(row["utc"]);
  if (!utc || std::fabs(*utc) > 14) {
    return "bad utc offset (hours)";
  }
  const std::string_view metroText = Trim(row["metro"]);
  const auto metro = metroText.empty() ? std::optional<int>(0) : ParseInt(metroText);
  if (!metro || (*metro != 0 && !data::IsAllCity(*metro))) {
    return "bad metro (the index of a -ALL city, or empty)";
  }
  city = {std::string(Trim(row["code"])), *lat, *lon, *metro, *utc};
  return std::nullopt;
}

bool Blank(std::string_view line) { return Trim(line).empty(); }

// The lines of a source, without the byte-order mark a spreadsheet may write.
std::vector<std::string_view> SourceLines(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return SplitLines(text);
}

// Where a row stands: its line in the file and its number among the rows.
struct RowPlace {
  int line;
  int ordinal;
};

// Reads the rows of a source after its header: blank lines are skipped,
// every other row must have as many fields as the header, and read returns
// what is wrong with a row, if anything. Returns the number of rows, or
// nullopt when the file is empty or its header is refused.
using RowReader = std::function<std::optional<std::string>(const Row&, RowPlace)>;
std::optional<int> ReadRows(std::string_view text, std::string_view label, const auto& wanted,
                            std::vector<SourceError>& errors, const RowReader& read) {
  const auto lines = SourceLines(text);
  if (lines.empty()) {
    errors.push_back({std::string(label), 0, "empty file"});
    return std::nullopt;
  }
  const auto columns = ColumnsOf(lines[0], wanted, label, errors);
  if (!columns) {
    return std::nullopt;
  }
  int rows = 0;
  const std::size_t width = ParseCsvLine(lines[0])->size();
  for (std::size_t i = 1; i < lines.size() && errors.size() < kMaxErrors; ++i) {
    if (Blank(lines[i])) {
      continue;
    }
    const RowPlace place{static_cast<int>(i) + 1, ++rows};
    const auto fields = ParseCsvLine(lines[i]);
    std::optional<std::string> wrong;
    if (!fields) {
      wrong = "a quote is not closed";
    } else if (fields->size() != width) {
      wrong = Cat({"expected ", std::to_string(width), " fields, got ", std::to_string(fields->size())});
    } else {
      wrong = read(Row{*fields, *columns}, place);
    }
    if (wrong) {
      errors.push_back({std::string(label), place.line, *wrong});
    }
  }
  return rows;
}

}  // namespace

int CityByCode(std::string_view code) {
  static const std::map<std::string, int, std::less<>> byCode = [] {
    std::map<std::string, int, std::less<>> m;
    for (int i = 0; i < data::kCityCount; ++i) {
      m.emplace(std::string(data::kCityFacts[i].code), data::NormaliseToSide(i + 1));
    }
    return m;
  }();
  const std::string key = Upper(code);
  const auto it = byCode.find(key);
  return it == byCode.end() ? 0 : it->second;
}

int CityByText(std::string_view text) {
  const int city = data::CityIndexByName(Upper(text));
  return city != 0 ? city : CityByCode(text);
}

int AirlineByDesignator(std::string_view designator) {
  const std::string key = Upper(designator);
  for (int i = 0; i < data::kAirlineCount; ++i) {
    if (data::kAirlineDesignators[i] == key) {
      return i + 1;
    }
  }
  return 0;
}

int CommuterPartner(int airline) {
  const int next = airline + 1;
  if (airline < 1 || next > data::kAirlineCount ||
      data::kAirlineDesignators[airline - 1] != data::kAirlineDesignators[next - 1] ||
      !data::AirlineCode(next).ends_with('*')) {
    return airline;
  }
  return next;
}

int AirlineByText(std::string_view text) {
  if (const auto n = PositionText(text)) {
    return *n >= 1 && *n <= data::kAirlineCount ? *n : 0;
  }
  const int airline = data::AirlineIndexByCode(Upper(text));
  return airline != 0 ? airline : AirlineByDesignator(text);
}

int FrequencyOfDays(std::uint8_t mask) {
  static const std::array<int, 256> positions = [] {
    std::array<int, 256> p{};
    for (int i = data::kFrequencyCount; i >= 1; --i) {
      const data::Frequency f = data::FrequencyEntry(i);
      if (p[f.mask] == 0 || f.text[0] != 'X') {
        p[f.mask] = i;
      }
    }
    p[data::FrequencyEntry(1).mask] = 1;  // every day: the blank entry
    return p;
  }();
  return positions[mask];
}

int FrequencyByText(std::string_view text) {
  const std::string days = Upper(text);
  if (const int position = data::FrequencyIndexByText(days); position != 0) {
    return position;
  }
  std::uint8_t mask = 0;
  for (char c : days) {
    const auto bit = static_cast<std::uint8_t>(c >= '1' && c <= '7' ? 0x80u >> (c - '1') : 0);
    if (bit == 0 || (mask & bit) != 0) {
      return 0;
    }
    mask = static_cast<std::uint8_t>(mask | bit);
  }
  return mask == 0 ? 0 : FrequencyOfDays(mask);
}

int EquipmentByText(std::string_view text) {
  if (const auto n = PositionText(text)) {
    return data::IsEquipmentCode(*n) ? *n : 0;
  }
  return data::EquipmentIndexByCode(Upper(text));
}

std::string FormatError(const SourceError& e) {
  return Cat({e.file, e.line > 0 ? Cat({":", std::to_string(e.line)}) : "", ": ", e.message});
}

void ParseCities(std::string_view text, std::string_view label, Source& source,
                 std::vector<SourceError>& errors) {
  const auto rows = ReadRows(text, label, kCityColumns, errors,
                             [&](const Row& row, RowPlace place) -> std::optional<std::string> {
                               if (place.ordinal > data::kCityCount) {
                                 return "more than 201 cities";
                               }
                               return ReadCity(row, place.ordinal, source.cities[place.ordinal - 1]);
                             });
  if (rows && *rows < data::kCityCount && errors.size() < kMaxErrors) {
    errors.push_back({std::string(label), 0, Cat({"holds ", std::to_string(*rows)}) + " cities, not 201"});
  }
}

void ParseFlights(std::string_view text, std::string_view label, Source& source,
                  std::vector<SourceError>& errors) {
  source.flights.reserve(source.flights.size() + text.size() / 40);
  ReadRows(text, label, kFlightColumns, errors,
           [&](const Row& row, RowPlace place) -> std::optional<std::string> {
             SourceFlight flight;
             flight.line = place.line;
             auto wrong = ReadFlight(row, flight);
             if (!wrong) {
               source.flights.push_back(flight);
             }
             return wrong;
           });
}

std::array<SourceCity, data::kCityCount> ReferenceCities() {
  std::array<SourceCity, data::kCityCount> cities{};
  for (int i = 0; i < data::kCityCount; ++i) {
    const data::CityFacts& f = data::kCityFacts[i];
    cities[i] = {std::string(f.code), f.latitude, f.longitude, f.metro, static_cast<double>(f.utcOffset)};
  }
  return cities;
}

std::string TimeText(int hour, int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

std::string AirlineText(int airline) {
  const std::string_view code = data::AirlineCode(airline);
  if (!code.empty() && data::AirlineIndexByCode(code) == airline) {
    return std::string(code);
  }
  return Cat({"#", std::to_string(airline)});
}

std::string EquipmentText(int equipment) {
  const std::string_view code = data::EquipmentCode(equipment);
  if (data::IsEquipmentCode(equipment) && data::EquipmentIndexByCode(code) == equipment) {
    return std::string(code);
  }
  return Cat({"#", std::to_string(equipment)});
}

std::string MealText(int meal) {
  if (meal == 1) {
    return "";
  }
  if (meal >= 2 && meal <= 5) {
    return std::string(1, kMeals[meal - 1]);
  }
  return Cat({"#", std::to_string(meal)});
}

std::string CityText(int city) {
  const std::string_view name = data::CityName(data::NormaliseToSide(city));
  if (name.empty()) {
    return Cat({"#", std::to_string(city)});
  }
  return std::string(Trim(name));
}

}  // namespace tq::tools
