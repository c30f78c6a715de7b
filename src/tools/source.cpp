// Source reading: cities.csv must hold the 201 cities of the built-in table
// in order, with positions and time zones; flights.csv rows are checked
// field by field against the built-in tables. Errors are collected (up to a
// limit) so that one run names everything that is wrong.
#include "tools/source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "data/reference_data.h"
#include "tools/csv.h"
#include "tools/source_fields.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

using source_fields::kMeals;
using source_fields::ParseInt;
using source_fields::PositionText;
using source_fields::Trim;
using source_fields::Upper;

constexpr std::size_t kMaxErrors = 50;
constexpr std::array<std::string_view, 7> kCityColumns = {"index", "name",  "code", "lat",
                                                          "lon",   "metro", "utc"};
// Positions in kFlightColumns and kCityColumns.
enum FlightColumn : std::uint8_t { kTo, kFrom, kDays, kLeave, kArrive, kAirline, kFlight, kEquipment, kMeal };
enum CityColumn : std::uint8_t { kIndex, kName, kCode, kLat, kLon, kMetro, kUtc };

std::optional<double> ParseDouble(std::string_view s) {
  // strtod needs a terminated string, which a view does not promise, hence the copy.
  const std::string text(Trim(s));
  if (text.empty()) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan", and returns infinity on overflow; isfinite refuses these,
  // so later range checks see ordinary numbers only.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Column positions by header name: each name at most once (blank names,
// as spreadsheets add, aside), every wanted one present. Problems are
// reported against line 1.
std::optional<std::vector<std::size_t>> ColumnsOf(std::string_view header, const auto& wanted,
                                                  std::string_view label, std::vector<SourceError>& errors) {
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
  std::vector<std::size_t> found;
  for (std::string_view name : wanted) {
    const auto it = columns.find(Upper(name));
    if (it == columns.end()) {
      errors.push_back(
          {std::string(label), 1, Cat({"the header has no column \"", std::string(name)}) + "\""});
      return std::nullopt;
    }
    found.push_back(it->second);
  }
  return found;
}

// One row's field access by the position of its column among those wanted.
struct Row {
  const std::vector<std::string_view>& fields;
  const std::vector<std::size_t>& columns;
  std::string_view operator[](std::size_t wanted) const { return fields[columns[wanted]]; }
};

// HH:MM, or H:MM as spreadsheets often write it.
std::optional<std::pair<int, int>> ParseTime(std::string_view text) {
  text = Trim(text);
  const auto colon = text.find(':');
  // A missing colon gives npos, which is above 2 and so refused here as well. Exactly two
  // characters must follow the colon: "7:05" has its colon at 1 and size 4.
  if (colon < 1 || colon > 2 || text.size() != colon + 3) {
    return std::nullopt;
  }
  const auto h = ParseInt(text.substr(0, colon));
  const auto m = ParseInt(text.substr(colon + 1, 2));
  // The sign needs its own test because a text such as "-5:30" passes the shape check above.
  if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) {
    return std::nullopt;
  }
  return std::make_pair(*h, *m);
}

// The last text of each column looked up and its answer: a large source
// names the same city, airline or aircraft row after row.
struct RecentLookups {
  struct Recent {
    std::string text;
    int value = -1;
  };
  std::array<Recent, kFlightColumns.size()> columns;
  int Of(const Row& row, FlightColumn column, int (*lookup)(std::string_view)) {
    Recent& recent = columns[column];
    const std::string_view text = row[column];
    if (recent.value < 0 || recent.text != text) {
      recent.text = text;
      recent.value = lookup(text);
    }
    return recent.value;
  }
};

// Fills one flight from a row; the first wrong field is the error text.
std::optional<std::string> ReadFlight(const Row& row, SourceFlight& f, RecentLookups& recent) {
  f.to = recent.Of(row, kTo, CityByText);
  if (f.to == 0) {
    return Cat({"unknown city \"", std::string(Trim(row[kTo]))}) + "\" (to)";
  }
  f.from = recent.Of(row, kFrom, CityByText);
  if (f.from == 0) {
    return Cat({"unknown city \"", std::string(Trim(row[kFrom]))}) + "\" (from)";
  }
  if (data::IsAllCity(f.to) || data::IsAllCity(f.from)) {
    return "a -ALL city has no flights of its own";
  }
  if (data::NormaliseToSide(f.to) == data::NormaliseToSide(f.from)) {
    return "a flight from a city to itself";
  }
  f.frequency = recent.Of(row, kDays, FrequencyByText);
  if (f.frequency == 0) {
    return Cat({"unknown days \"", std::string(Trim(row[kDays])),
                "\" (empty for every day; the days as digits, Monday = 1, such as 135 or 12345; "
                "or X and the days without flights, such as X7)"});
  }
  const auto leave = ParseTime(row[kLeave]);
  if (!leave) {
    return Cat({"bad time \"", std::string(Trim(row[kLeave]))}) + "\" (leave, HH:MM from 00:00 to 23:59)";
  }
  const auto arrive = ParseTime(row[kArrive]);
  if (!arrive) {
    return Cat({"bad time \"", std::string(Trim(row[kArrive]))}) + "\" (arrive, HH:MM from 00:00 to 23:59)";
  }
  std::tie(f.leaveHour, f.leaveMinute) = *leave;
  std::tie(f.arriveHour, f.arriveMinute) = *arrive;
  f.airline = recent.Of(row, kAirline, AirlineByText);
  if (f.airline == 0) {
    return Cat({"unknown airline \"", std::string(Trim(row[kAirline]))}) + "\"";
  }
  const auto number = ParseInt(row[kFlight]);
  if (!number || *number < 1 || *number > 8999) {
    return Cat({"flight number \"", std::string(Trim(row[kFlight]))}) + "\" out of range (1 to 8999)";
  }
  f.number = *number;
  f.equipment = recent.Of(row, kEquipment, EquipmentByText);
  if (f.equipment == 0) {
    return Cat({"unknown equipment \"", std::string(Trim(row[kEquipment]))}) + "\"";
  }
  const std::string meal = Upper(row[kMeal]);
  const auto at = meal.empty() ? 0 : (meal.size() == 1 ? kMeals.find(meal[0], 1) : std::string_view::npos);
  if (at == std::string_view::npos) {
    return "unknown meal \"" + meal + "\" (empty, B, L, D or S)";
  }
  f.meal = static_cast<int>(at) + 1;
  return std::nullopt;
}

std::optional<std::string> ReadCity(const Row& row, int expected, SourceCity& city) {
  const auto index = ParseInt(row[kIndex]);
  if (!index || *index != expected) {
    return Cat({"expected city index ", std::to_string(expected)});
  }
  const std::string name = Upper(row[kName]);
  if (data::CityIndexByName(name) != expected) {
    return Cat({"city ", std::to_string(expected), " is \"", Trim(data::CityName(expected)),
                "\" in the built-in table, not \"", name, "\""});
  }
  const auto lat = ParseDouble(row[kLat]);
  const auto lon = ParseDouble(row[kLon]);
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) {
    return "bad position (lat, lon in degrees)";
  }
  const auto utc = ParseDouble(row[kUtc]);
  if (!utc || std::fabs(*utc) > 14) {
    return "bad utc offset (hours)";
  }
  const std::string_view metroText = Trim(row[kMetro]);
  const auto metro = metroText.empty() ? std::optional<int>(0) : ParseInt(metroText);
  if (!metro || (*metro != 0 && !data::IsAllCity(*metro))) {
    return "bad metro (the index of a -ALL city, or empty)";
  }
  city = {std::string(Trim(row[kCode])), *lat, *lon, *metro, *utc};
  return std::nullopt;
}

bool Blank(std::string_view line) { return Trim(line).empty(); }

// Where a row stands: its line in the file and its number among the rows.
struct RowPlace {
  int line;
  int ordinal;
};

// Reads the rows of a source after its header, line by line: blank lines
// are skipped, every other row must have as many fields as the header, and
// read returns what is wrong with a row, if anything.
using RowReader = std::function<std::optional<std::string>(const Row&, RowPlace)>;
class SourceRows {
 public:
  SourceRows(std::string_view label, const auto& wanted, std::vector<SourceError>& errors, RowReader read)
      : label_(label), wanted_(wanted.begin(), wanted.end()), errors_(errors), read_(std::move(read)) {}
  // The next line (no line end); false when no more are wanted.
  bool Line(std::string_view line) {
    if (++number_ == 1) {
      columns_ = ColumnsOf(line, wanted_, label_, errors_);
      if (columns_) {
        width_ = ParseCsvLine(line)->size();
      }
      return columns_.has_value();
    }
    if (errors_.size() >= kMaxErrors) {
      return false;
    }
    if (!Blank(line)) {
      TakeRow(line);
    }
    return errors_.size() < kMaxErrors;
  }
  // The number of rows, or nullopt when the file was empty or its header
  // refused.
  std::optional<int> Finish() {
    if (number_ == 0) {
      errors_.push_back({std::string(label_), 0, "empty file"});
      return std::nullopt;
    }
    return columns_ ? std::optional<int>(rows_) : std::nullopt;
  }

 private:
  void TakeRow(std::string_view line) {
    const RowPlace place{number_, ++rows_};
    std::optional<std::string> wrong;
    if (!SplitCsvLine(line, fields_, unquoted_)) {
      wrong = "a quote is not closed";
    } else if (fields_.size() != width_) {
      wrong = Cat({"expected ", std::to_string(width_), " fields, got ", std::to_string(fields_.size())});
    } else {
      wrong = read_(Row{fields_, *columns_}, place);
    }
    if (wrong) {
      errors_.push_back({std::string(label_), place.line, *wrong});
    }
  }

  std::string_view label_;
  std::vector<std::string_view> wanted_;
  std::vector<SourceError>& errors_;
  RowReader read_;
  std::optional<std::vector<std::size_t>> columns_;
  std::size_t width_ = 0;
  int number_ = 0;
  int rows_ = 0;
  std::vector<std::string_view> fields_;
  std::string unquoted_;
};

// Cuts a source's bytes, given in pieces of any size, into lines ("\r\n"
// or "\n", the last one without a line end too) after the byte-order mark a
// spreadsheet may write, and hands them on while they are wanted.
class SourceLines {
 public:
  explicit SourceLines(SourceRows& rows) : rows_(rows) {}
  // The next bytes; false when no more lines are wanted.
  bool Feed(std::string_view bytes) {
    if (start_) {
      carry_.append(bytes);
      if (carry_.size() < kByteOrderMark.size()) {
        return true;
      }
      start_ = false;
      std::string first = std::move(carry_);
      carry_.clear();
      return Lines(
          std::string_view(first).substr(first.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    }
    if (carry_.empty()) {
      return Lines(bytes);
    }
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      carry_.append(bytes);
      return true;
    }
    carry_.append(bytes.substr(0, end + 1));
    const std::string line = std::move(carry_);
    carry_.clear();
    return Lines(line) && Lines(bytes.substr(end + 1));
  }
  // The end of the bytes: a last line without a line end.
  void Finish() {
    if (start_) {
      start_ = false;
      std::string first = std::move(carry_);
      carry_.clear();
      Lines(std::string_view(first).substr(first.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    }
    if (!carry_.empty() && !stopped_) {
      rows_.Line(WithoutReturn(carry_));
    }
  }

 private:
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  static std::string_view WithoutReturn(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
  }
  // Whole lines handed on, what follows the last line end kept.
  bool Lines(std::string_view bytes) {
    for (std::size_t end; !stopped_ && (end = bytes.find('\n')) != std::string_view::npos;) {
      stopped_ = !rows_.Line(WithoutReturn(bytes.substr(0, end)));
      bytes.remove_prefix(end + 1);
    }
    if (!stopped_) {
      carry_.append(bytes);
    }
    return !stopped_;
  }

  SourceRows& rows_;
  std::string carry_;
  bool start_ = true;
  bool stopped_ = false;
};

// The rows of a whole source text. Returns the number of rows, or nullopt
// when the file is empty or its header is refused.
std::optional<int> ReadRows(std::string_view text, std::string_view label, const auto& wanted,
                            std::vector<SourceError>& errors, const RowReader& read) {
  SourceRows rows(label, wanted, errors, read);
  SourceLines lines(rows);
  lines.Feed(text);
  lines.Finish();
  return rows.Finish();
}

}  // namespace

std::string FormatError(const SourceError& e) {
  // The inner Cat result is a temporary that the outer call sees through a view; it lives until
  // the end of the full expression, long enough for the join.
  return Cat({e.file, e.line > 0 ? Cat({":", std::to_string(e.line)}) : "", ": ", e.message});
}

void ParseCities(std::string_view text, std::string_view label, Source& source,
                 std::vector<SourceError>& errors) {
  const auto rows = ReadRows(text, label, kCityColumns, errors,
                             [&](const Row& row, RowPlace place) -> std::optional<std::string> {
                               // This test must come before the array access below, which would
                               // otherwise run past the last city.
                               if (place.ordinal > data::kCityCount) {
                                 return "more than 201 cities";
                               }
                               return ReadCity(row, place.ordinal, source.cities[place.ordinal - 1]);
                             });
  // A shortage is reported only when reading was not cut off by the limit, as the count would then
  // be partial. Refused rows count as rows, so one bad city does not also cause this error.
  if (rows && *rows < data::kCityCount && errors.size() < kMaxErrors) {
    errors.push_back({std::string(label), 0, Cat({"holds ", std::to_string(*rows)}) + " cities, not 201"});
  }
}

namespace {

// Room for the rows of a source of so many bytes: no row is shorter than
// this, and room never used takes no memory.
constexpr std::size_t kShortestRow = 24;

RowReader FlightReader(Source& source) {
  return [&source, recent = RecentLookups{}](const Row& row,
                                             RowPlace place) mutable -> std::optional<std::string> {
    SourceFlight flight;
    flight.line = place.line;
    auto wrong = ReadFlight(row, flight, recent);
    if (!wrong) {
      source.flights.push_back(flight);
    }
    return wrong;
  };
}

}  // namespace

void ParseFlights(std::string_view text, std::string_view label, Source& source,
                  std::vector<SourceError>& errors) {
  source.flights.reserve(source.flights.size() + text.size() / kShortestRow + 1);
  ReadRows(text, label, kFlightColumns, errors, FlightReader(source));
}

bool ReadFlightsFile(const std::filesystem::path& path, std::string_view label, Source& source,
                     std::vector<SourceError>& errors) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec) {
    source.flights.reserve(source.flights.size() + static_cast<std::size_t>(size) / kShortestRow + 1);
  }
  SourceRows rows(label, kFlightColumns, errors, FlightReader(source));
  SourceLines lines(rows);
  std::vector<char> piece(std::size_t{1} << 20);
  bool wanted = true;
  for (std::size_t n; wanted && (n = std::fread(piece.data(), 1, piece.size(), file)) > 0;) {
    wanted = lines.Feed(std::string_view(piece.data(), n));
  }
  std::fclose(file);
  if (wanted) {
    lines.Finish();
  }
  rows.Finish();
  return true;
}

}  // namespace tq::tools
