// The answer as JSON: the query as the form took it, then the non-stops and
// connections, each flight with its list line beside its typed fields.
#include "tqfind/json.h"

#include <string>

#include "tqfind/json_value.h"
#include "tqfind/texts.h"

namespace tq::tqfind {
namespace {

using J = JsonValue;

J OrNull(const std::string& text) { return text.empty() ? J::Null() : J::String(text); }

void AddFlightFields(J& o, const FlightFacts& f) {
  o.Add("line", J::String(f.line));
  o.Add("from", J::String(CityText(f.from))).Add("fromCode", J::String(CityCode(f.from)));
  o.Add("to", J::String(CityText(f.to))).Add("toCode", J::String(CityCode(f.to)));
  o.Add("departure", J::String(IsoDateTime(f.departure)));
  o.Add("arrival", J::String(IsoDateTime(f.arrival)));
  o.Add("elapsedMinutes", J::Number(f.elapsedMinutes));
  o.Add("airline", J::String(AirlineText(f.airline)));
  o.Add("airlineDesignator", J::String(AirlineDesignator(f.airline)));
  o.Add("airlineName", J::String(AirlineNameText(f.airline)));
  o.Add("flight", J::Number(f.number));
  o.Add("equipment", J::String(EquipmentText(f.equipment)));
  o.Add("equipmentDescription", OrNull(EquipmentDescriptionText(f.equipment)));
  o.Add("meal", OrNull(MealText(f.meal)));
  o.Add("stops", J::Number(0));
  J days = J::Array();
  for (int d : OperatingDays(f.frequency)) {
    days.Push(J::Number(d));
  }
  o.Add("days", std::move(days));
}

J Flight(const FlightFacts& f) {
  J o = J::Object();
  AddFlightFields(o, f);
  return o;
}

J AlternativeJson(const std::optional<Alternative>& a) {
  if (!a) {
    return J::Null();
  }
  J o = J::Object();
  AddFlightFields(o, a->flight);
  o.Add("replacesLeg", J::Number(a->replaces == Replaces::kFirstLeg ? 1 : 2));
  o.Add("connectMinutes", J::Number(a->connectMinutes));
  return o;
}

J Connection(const ConnectionFacts& c) {
  J o = J::Object();
  o.Add("connectingCity", J::String(CityText(c.connectingCity)));
  o.Add("connectingCityCode", J::String(CityCode(c.connectingCity)));
  o.Add("connectMinutes", J::Number(c.connectMinutes));
  o.Add("through", J::Bool(c.through));
  o.Add("stops", J::Number(1));
  o.Add("departure", J::String(IsoDateTime(c.first.departure)));
  o.Add("arrival", J::String(IsoDateTime(c.second.arrival)));
  o.Add("elapsedMinutes", J::Number(c.first.elapsedMinutes + c.connectMinutes + c.second.elapsedMinutes));
  o.Add("legs", J::Array().Push(Flight(c.first)).Push(Flight(c.second)));
  o.Add("shortAlternative", AlternativeJson(c.shortAlternative));
  o.Add("nextAlternative", AlternativeJson(c.nextAlternative));
  return o;
}

template <typename Field>
J Texts(const std::array<Field, 3>& fields) {
  J list = J::Array();
  for (const Field& f : fields) {
    if (const std::string t = Trimmed(f.text); !t.empty()) {
      list.Push(J::String(t));
    }
  }
  return list;
}

J Query(const QueryFacts& facts) {
  const search::Query& q = facts.query;
  J o = J::Object();
  o.Add("to", J::String(CityText(q.to.index))).Add("toCode", J::String(CityCode(q.to.index)));
  o.Add("from", J::String(CityText(q.from.index))).Add("fromCode", J::String(CityCode(q.from.index)));
  o.Add("date", J::String(IsoDate(facts.date)));
  o.Add("day", J::String(Trimmed(q.travelDay)));
  o.Add("time", J::String(Trimmed(q.travelTime)));
  const auto hhmm = search::RequestedTime(q.travelTime);
  o.Add("hour", J::Number(hhmm ? (*hhmm / 100) % 24 : 0));
  o.Add("timeType", J::String(q.timeType == search::TimeType::kArrival ? "A" : "D"));
  o.Add("oneStop", J::Bool(!q.nonStopOnly));
  o.Add("planeChange", J::Bool(q.planeChange));
  o.Add("interline", J::Bool(q.interline));
  o.Add("alternatives", J::Bool(q.alternatives));
  o.Add("late", J::Bool(q.lateConnections));
  o.Add("connectMinutes", J::Number(q.connectMinutes));
  o.Add("preferAirlines", Texts(q.preferredAirlines));
  o.Add("avoidAirlines", Texts(q.avoidedAirlines));
  o.Add("preferCities", Texts(q.preferredCities));
  o.Add("avoidCities", Texts(q.avoidedCities));
  return o;
}

}  // namespace

void WriteJson(TextOut& out, const Answer& answer) {
  J o = J::Object();
  o.Add("schema", J::Number(kJsonSchema));
  o.Add("query", Query(answer.query));
  const auto& period = answer.query.period;
  o.Add("inPeriod", period ? J::Bool(answer.query.inPeriod) : J::Null());
  o.Add("periodStart",
        period ? J::String(IsoMonth(PeriodStart(*period).first, PeriodStart(*period).second)) : J::Null());
  o.Add("periodEnd",
        period ? J::String(IsoMonth(PeriodEnd(*period).first, PeriodEnd(*period).second)) : J::Null());
  o.Add("miles", J::Number(answer.miles));
  o.Add("nonStopNone", J::Bool(answer.nonStopNone));
  o.Add("connectionNone", J::Bool(answer.connectionNone));
  J nonStops = J::Array();
  for (const FlightFacts& f : answer.nonStops) {
    nonStops.Push(Flight(f));
  }
  o.Add("nonStops", std::move(nonStops));
  o.Add("connectionsFound", J::Number(static_cast<long long>(answer.connectionsFound)));
  o.Add("connectionsListed", J::Number(static_cast<long long>(answer.connections.size())));
  J connections = J::Array();
  for (const ConnectionFacts& c : answer.connections) {
    connections.Push(Connection(c));
  }
  o.Add("connections", std::move(connections));
  o.Print(out);
  out << "\n";
}

void WriteJsonError(TextOut& out, const FindError& error) {
  J e = J::Object();
  e.Add("option", OrNull(error.option));
  e.Add("value", error.value ? J::String(*error.value) : J::Null());
  e.Add("file", error.file ? J::String(*error.file) : J::Null());
  e.Add("message", J::String(error.message));
  e.Add("status", J::Number(error.status));
  J o = J::Object();
  o.Add("schema", J::Number(kJsonSchema));
  o.Add("error", std::move(e));
  o.Print(out);
  out << "\n";
}

}  // namespace tq::tqfind
