// JSON writing by hand: the values are table texts and numbers, so a small
// escaper and a fixed layout (one flight per line) are all it takes.
#include "tqfind/json.h"

#include <string>
#include <string_view>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/flight_lines.h"

namespace tq::tqfind {
namespace {

// Writes the results of a flight search as one JSON object, streaming the text directly. WriteJson
// lays out the query, the non-stops and the listed connections, and has Flight decode each packed
// entry and look its codes up in the tables. Table texts pass through Trimmed, which drops their
// blank padding, and then through Quoted, which escapes them byte by byte.
std::string Quoted(std::string_view s) {
  std::string q = "\"";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (u < 0x20 || u >= 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      q += "\\u00";
      q += kHex[u >> 4];
      q += kHex[u & 0xF];
    } else {
      q += c;
    }
  }
  return q + "\"";
}

// Pads to two digits, so hour 7 and minute 5 give "07:05". A negative value is printed as it is.
std::string Clock(int hour, int minute) {
  const auto two = [](int v) { return v >= 0 && v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
  return two(hour) + ":" + two(minute);
}

// Meals count from 1, so 1 gives empty text and 2 gives "B". The range test keeps other values
// from reading outside the table and gives them empty text too.
std::string MealText(int meal) {
  static constexpr std::string_view kMeals[] = {"", "B", "L", "D", "S"};
  return meal >= 1 && meal <= 5 ? std::string(kMeals[meal - 1]) : "";
}

// One flight entry (file city symbol and record) as a JSON object, or null.
std::string Flight(std::string_view entry) {
  // Has to come before the decoding: an entry that stands for no alternative is written as null,
  // not read as a record.
  if (search::IsNoAlternative(entry)) {
    return "null";
  }
  // The first byte is the symbol of the city whose file holds the flight, which is the
  // destination. The record after it supplies the origin.
  const int fileCity = data::SymbolValue(static_cast<std::uint8_t>(entry[0]));
  const data::FlightRecord r = data::DecodeRecord(entry.substr(1));
  std::string o = "{\"to\": " + Quoted(Trimmed(data::CityName(fileCity)));
  o += ", \"from\": " + Quoted(Trimmed(data::CityName(r.origin)));
  o += ", \"leave\": " + Quoted(Clock(r.departHour, r.departMinute));
  o += ", \"arrive\": " + Quoted(Clock(r.arriveHour, r.arriveMinute));
  o += ", \"airline\": " + Quoted(Trimmed(data::AirlineCode(r.airline)));
  o += ", \"flight\": " + std::to_string(data::FlightNumber(r));
  o += ", \"equipment\": " + Quoted(Trimmed(data::EquipmentCode(r.equipment)));
  o += ", \"meal\": " + Quoted(MealText(r.meal));
  o += ", \"days\": " + Quoted(Trimmed(data::FrequencyEntry(r.frequency).text));
  o += ", \"deleted\": " + std::string(data::IsDeleted(r) ? "true" : "false") + "}";
  return o;
}

std::string Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

// A text of blanks alone becomes empty. The emptiness tests are needed because back and front are
// undefined on an empty view.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  return std::string(s);
}

void WriteJson(std::ostream& out, const search::SearchOutcome& outcome, const search::SearchResults& results,
               const search::Query& query, std::size_t listed) {
  out << "{\n  \"to\": " << Quoted(Trimmed(query.to.text))
      << ",\n  \"from\": " << Quoted(Trimmed(query.from.text))
      << ",\n  \"day\": " << Quoted(Trimmed(outcome.travelDay))
      << ",\n  \"time\": " << Quoted(Trimmed(query.travelTime))
      << ",\n  \"timeType\": " << Quoted(query.timeType == search::TimeType::kArrival ? "A" : "D")
      << ",\n  \"miles\": " << outcome.miles << ",\n  \"nonStopOnly\": " << Bool(query.nonStopOnly)
      << ",\n  \"nonStopNone\": " << Bool(results.nonStopNone)
      << ",\n  \"connectionNone\": " << Bool(results.connectionNone) << ",\n  \"nonStops\": [";
  for (std::size_t i = 0; i < results.nonStops.size(); ++i) {
    // The separator goes before each item, so no comma follows the last one.
    out << (i ? ",\n    " : "\n    ") << Flight(results.nonStops[i]);
  }
  out << (results.nonStops.empty() ? "]" : "\n  ]")
      << ",\n  \"connectionsFound\": " << results.connections.size() << ",\n  \"connections\": [";
  // The array stops at listed, while connectionsFound above gives the full number, so the two can
  // differ.
  for (std::size_t i = 0; i < listed && i < results.connections.size(); ++i) {
    const std::string_view c = results.connections[i];
    // A connection is four entries of 12 bytes in a row, the leg into the destination first;
    // part(2) reads bytes 24 to 35.
    const auto part = [&](int p) {
      return Flight(c.substr(std::size_t{12} * static_cast<std::size_t>(p), 12));
    };
    out << (i ? ",\n    " : "\n    ") << "{\"intoDestination\": " << part(0)
        << ",\n     \"fromOrigin\": " << part(1) << ",\n     \"shortAlternative\": " << part(2)
        << ",\n     \"nextAlternative\": " << part(3) << "}";
  }
  out << (listed == 0 || results.connections.empty() ? "]" : "\n  ]") << "\n}\n";
}

}  // namespace tq::tqfind
