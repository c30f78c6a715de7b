// The search's query: the values of the query form that the search reads,
// as plain values, and the copy of a query kept for showing the last results
// again. Pure: no screen, no files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "search/results.h"

namespace tq::search {

// Which time of a flight the requested time is compared with.
enum class TimeType { kDeparture, kArrival };  // "D", "A"

// A city field: the text as the form holds it (16 characters) and its index.
struct CityField {
  std::string text = std::string(16, ' ');
  int index = 0;
  friend bool operator==(const CityField&, const CityField&) = default;
};

// An airline field: the code (3 characters) and its index.
struct AirlineField {
  std::string text = std::string(3, ' ');
  int index = 0;
  friend bool operator==(const AirlineField&, const AirlineField&) = default;
};

struct Query {
  CityField to;
  CityField from;
  std::string travelDay = std::string(9, ' ');   // a day name, padded or bare
  std::string travelTime = std::string(3, ' ');  // "12A", "1A" ... "11P"
  TimeType timeType = TimeType::kDeparture;
  bool nonStopOnly = true;
  bool planeChange = false;      // plane change "OK"
  bool interline = false;        // interline "OK"
  int connectMinutes = 30;       // 30 or 45, as the form shows it
  bool alternatives = false;     // alternatives "OK" (the list's business)
  bool lateConnections = false;  // late connections "OK"
  std::array<AirlineField, 3> preferredAirlines{};
  std::array<AirlineField, 3> avoidedAirlines{};
  // City indexes as the final validation left them (twins in their
  // metropolitan form).
  std::array<CityField, 3> preferredCities{};
  std::array<CityField, 3> avoidedCities{};
};

// What is kept of a query after its results were shown, for the reuse test.
struct QueryCopy {
  std::string toCity, fromCity, travelDay, travelTime;
  TimeType timeType = TimeType::kDeparture;
  bool nonStopOnly = true;
  bool planeChange = false, interline = false, lateConnections = false;
  std::array<std::string, 3> avoidedAirlines, preferredCities, avoidedCities;
};

// The copy of a query as the form holds it once its results were listed.
QueryCopy CopyOfQuery(const Query& query);
// True when the query asks again what the copy asked: the compared values
// equal, TO and FROM also when they name the other entry of a twin airport.
// The date, the preferred airlines and the alternatives do not count.
bool SameAsLastQuery(const Query& query, const QueryCopy& last);

// What the results list needs of a query besides the results.
ListOptions ListOptionsOf(const Query& query);

// The day name padded to 9 ("MON" and "MONDAY" give "MONDAY   "); nullopt
// for a text that names no day.
std::optional<std::string> NormalisedDay(std::string_view day);
// Day 1 (Monday) to 7 (Sunday) of a day name, short or full; 0 for none.
int DayNumber(std::string_view day);
// The requested time as HHMM ("1A" 100 ... "11P" 2300); "12A" is 2400, as
// the searches compare it. nullopt for a text that is no form time.
std::optional<int> RequestedTime(std::string_view time);

}  // namespace tq::search
