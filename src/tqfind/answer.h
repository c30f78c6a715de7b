// tqfind's answer as typed values, made from the engine's results and the
// query: every flight with its cities, its local departure and arrival
// (date, time and the clocks' UTC offsets), elapsed time, airline, number,
// equipment, meal and days; every connection with its connecting city, the
// minutes between its legs and its alternatives. The JSON and CSV writers
// turn these into texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/dbdate.h"
#include "dates/dates.h"
#include "search/engine.h"
#include "search/query.h"

namespace tq::tqfind {

// A local date and time at a city, with its clocks' offset from UTC.
struct LocalTime {
  dates::Date date;
  int minutes = 0;         // after local midnight
  int utcOffsetHours = 0;  // the city's clocks on that date
};

struct FlightFacts {
  std::string line;      // the list line as the guide shows it, trailing blanks removed
  int from = 0, to = 0;  // city indexes
  LocalTime departure, arrival;
  int elapsedMinutes = 0;
  int airline = 0;    // airline table index
  int number = 0;     // flight number
  int equipment = 0;  // equipment list position
  int meal = 1;       // 1 none, 2 B, 3 L, 4 D, 5 S
  int frequency = 1;  // frequency table index
};

enum class Replaces { kFirstLeg, kSecondLeg };

struct Alternative {
  FlightFacts flight;
  Replaces replaces = Replaces::kSecondLeg;
  int connectMinutes = 0;  // between it and the leg it does not replace
};

struct ConnectionFacts {
  FlightFacts first, second;  // in travel order: from the origin, into the destination
  int connectingCity = 0;
  int connectMinutes = 0;
  bool through = false;  // both legs one airline and flight number
  std::optional<Alternative> shortAlternative, nextAlternative;
  bool arrivalTimes = false;  // the short alternative is "LC" rather than "SC"
};

// The query as the form took it.
struct QueryFacts {
  search::Query query;
  dates::Date date;
  std::optional<data::DatabasePeriod> period;  // nullopt: fltdate.dat unreadable
  bool inPeriod = true;
};

struct Answer {
  QueryFacts query;
  int miles = 0;
  bool nonStopNone = false, connectionNone = false;
  std::vector<FlightFacts> nonStops;
  std::size_t connectionsFound = 0;
  std::vector<ConnectionFacts> connections;  // those listed
};

// The travel date of the form's date text "mm-dd-yy".
std::optional<dates::Date> TravelDate(const std::string& formDate);

// True when the date lies in the database's months (the year is that of the
// last month; a period across the new year starts the year before).
bool InPeriod(const dates::Date& date, const data::DatabasePeriod& period);

// First and last month of the period as full year and month.
std::pair<int, int> PeriodStart(const data::DatabasePeriod& period);
std::pair<int, int> PeriodEnd(const data::DatabasePeriod& period);

// A non-stop entry (file city symbol and record) leaving on a date.
FlightFacts NonStopOn(std::string_view entry, const dates::Date& date);

// The answer of searched results whose connections are in the list's order;
// `listed` connections are taken.
Answer MakeAnswer(const QueryFacts& query, const search::SearchOutcome& outcome,
                  const search::SearchResults& ordered, std::size_t listed);

}  // namespace tq::tqfind
