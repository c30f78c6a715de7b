// CSV rows: fields quoted when they hold a comma or a quote (airline names
// do), weekdays as digits separated by blanks so that a spreadsheet keeps
// them as text.
#include "tqfind/csv.h"

#include <string>
#include <vector>

#include "tqfind/texts.h"

namespace tq::tqfind {
namespace {

constexpr std::string_view kHeader =
    "entry,kind,role,leg,line,from,fromCode,to,toCode,departure,arrival,elapsedMinutes,airline,"
    "airlineDesignator,airlineName,flight,equipment,equipmentDescription,meal,stops,days,connectingCity,"
    "connectingCityCode,connectMinutes,through";

std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) {
    return text;
  }
  std::string q = "\"";
  for (char c : text) {
    q += c;
    if (c == '"') {
      q += '"';
    }
  }
  return q + "\"";
}

// What a row says beyond the flight's own fields.
struct RowPlace {
  std::size_t entry;
  std::string_view kind, role;
  int leg;
  const ConnectionFacts* connection = nullptr;
  int connectMinutes = 0;
};

void Row(TextOut& out, const RowPlace& p, const FlightFacts& f) {
  std::string days;
  for (int d : OperatingDays(f.frequency)) {
    days += (days.empty() ? "" : " ") + std::to_string(d);
  }
  const std::vector<std::string> fields = {std::to_string(p.entry),
                                           std::string(p.kind),
                                           std::string(p.role),
                                           std::to_string(p.leg),
                                           f.line,
                                           CityText(f.from),
                                           CityCode(f.from),
                                           CityText(f.to),
                                           CityCode(f.to),
                                           IsoDateTime(f.departure),
                                           IsoDateTime(f.arrival),
                                           std::to_string(f.elapsedMinutes),
                                           AirlineText(f.airline),
                                           AirlineDesignator(f.airline),
                                           AirlineNameText(f.airline),
                                           std::to_string(f.number),
                                           EquipmentText(f.equipment),
                                           EquipmentDescriptionText(f.equipment),
                                           MealText(f.meal),
                                           "0",
                                           days,
                                           p.connection ? CityText(p.connection->connectingCity) : "",
                                           p.connection ? CityCode(p.connection->connectingCity) : "",
                                           p.connection ? std::to_string(p.connectMinutes) : "",
                                           p.connection ? (p.connection->through ? "true" : "false") : ""};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out << (i ? "," : "") << Field(fields[i]);
  }
  out << "\n";
}

void AlternativeRow(TextOut& out, std::size_t entry, const ConnectionFacts& c, std::string_view role,
                    const std::optional<Alternative>& a) {
  if (a) {
    Row(out, {entry, "connection", role, a->replaces == Replaces::kFirstLeg ? 1 : 2, &c, a->connectMinutes},
        a->flight);
  }
}

}  // namespace

std::string_view CsvHeader() { return kHeader; }

void WriteCsv(TextOut& out, const Answer& answer) {
  out << kHeader << "\n";
  std::size_t entry = 0;
  for (const FlightFacts& f : answer.nonStops) {
    Row(out, {++entry, "nonStop", "leg", 1}, f);
  }
  for (const ConnectionFacts& c : answer.connections) {
    ++entry;
    Row(out, {entry, "connection", "leg", 1, &c, c.connectMinutes}, c.first);
    Row(out, {entry, "connection", "leg", 2, &c, c.connectMinutes}, c.second);
    AlternativeRow(out, entry, c, "shortAlternative", c.shortAlternative);
    AlternativeRow(out, entry, c, "nextAlternative", c.nextAlternative);
  }
}

}  // namespace tq::tqfind
