// The typed answer. Every flight leaves on the travel date, the day the
// search checked its days of operation against; a connection's second leg
// leaves on the first date its time comes after the first leg arrives.
// Arrival dates and elapsed times come from the clocks' UTC offsets on the
// dates concerned, so an overnight flight, a time zone crossed and the night
// the clocks change all come out right.
#include "tqfind/answer.h"

#include <algorithm>
#include <cstdlib>

#include "data/flight_file.h"
#include "data/symbols.h"
#include "data/time_zones.h"
#include "search/flight_lines.h"
#include "search/results.h"

namespace tq::tqfind {
namespace {

constexpr int kDayMinutes = 1440;
constexpr std::size_t kEntry = search::kFlightEntryLength;

// Days since 1 March of year 0 (a proleptic Gregorian count).
long long DayCount(const dates::Date& d) {
  const int y = d.year - (d.month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int mp = (d.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + d.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<long long>(era) * 146097 + doe;
}

LocalTime At(int city, const dates::Date& date, int minutes) {
  return {date, minutes, data::UtcOffsetInMonth(city, date.month)};
}

long long Utc(const LocalTime& t) {
  return DayCount(t.date) * kDayMinutes + t.minutes - static_cast<long long>(t.utcOffsetHours) * 60;
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && line.back() == ' ') {
    line.pop_back();
  }
  return line;
}

// A flight entry's facts, not yet dated.
FlightFacts Undated(std::string_view entry, std::string line) {
  const data::FlightRecord r = data::DecodeRecord(entry.substr(1));
  FlightFacts f;
  f.line = WithoutTrailingBlanks(std::move(line));
  f.to = data::SymbolValue(static_cast<std::uint8_t>(entry[0]));
  f.from = r.origin;
  f.departure.minutes = r.departHour * 60 + r.departMinute;
  f.arrival.minutes = r.arriveHour * 60 + r.arriveMinute;
  f.airline = r.airline;
  f.number = data::FlightNumber(r);
  f.equipment = r.equipment;
  f.meal = r.meal;
  f.frequency = r.frequency;
  return f;
}

// Leaves at the first date from `earliest` on when its time comes at or
// after `after` (UTC minutes), and arrives at the first arrival time after that.
void Date(FlightFacts& f, const dates::Date& earliest, long long after) {
  dates::Date day = earliest;
  f.departure = At(f.from, day, f.departure.minutes);
  for (int i = 0; i < 2 && Utc(f.departure) < after; ++i) {
    day = dates::AddDays(day, 1);
    f.departure = At(f.from, day, f.departure.minutes);
  }
  const long long leaves = Utc(f.departure);
  day = dates::AddDays(f.departure.date, -1);
  f.arrival = At(f.to, day, f.arrival.minutes);
  for (int i = 0; i < 3 && Utc(f.arrival) <= leaves; ++i) {
    day = dates::AddDays(day, 1);
    f.arrival = At(f.to, day, f.arrival.minutes);
  }
  f.elapsedMinutes = static_cast<int>(Utc(f.arrival) - leaves);
}

void DateOnTravelDay(FlightFacts& f, const dates::Date& date) { Date(f, date, 0); }

// The second leg after the first: dated from the first leg's arrival.
int Connect(const FlightFacts& first, FlightFacts& second) {
  Date(second, first.arrival.date, Utc(first.arrival));
  return static_cast<int>(Utc(second.departure) - Utc(first.arrival));
}

std::optional<Alternative> AlternativeOf(std::string_view connection, int part, const ConnectionFacts& c,
                                         const dates::Date& date, bool arrivalTimes) {
  const std::string_view entry = connection.substr(kEntry * static_cast<std::size_t>(part - 1), kEntry);
  if (search::IsNoAlternative(entry)) {
    return std::nullopt;
  }
  Alternative a;
  a.flight = Undated(entry, search::ConnectionLine(1, part, connection, arrivalTimes));
  a.replaces =
      a.flight.from == c.first.from && a.flight.to == c.first.to ? Replaces::kFirstLeg : Replaces::kSecondLeg;
  if (a.replaces == Replaces::kFirstLeg) {
    DateOnTravelDay(a.flight, date);
    FlightFacts second = c.second;
    a.connectMinutes = Connect(a.flight, second);
  } else {
    a.connectMinutes = Connect(c.first, a.flight);
  }
  return a;
}

ConnectionFacts ConnectionOf(std::string_view connection, const dates::Date& date, bool arrivalTimes) {
  const auto part = [&](int p) {
    return Undated(connection.substr(kEntry * static_cast<std::size_t>(p - 1), kEntry),
                   search::ConnectionLine(1, p, connection, arrivalTimes));
  };
  ConnectionFacts c;
  c.arrivalTimes = arrivalTimes;
  c.second = part(1);
  c.first = part(2);
  c.connectingCity = c.first.to;
  DateOnTravelDay(c.first, date);
  c.connectMinutes = Connect(c.first, c.second);
  c.through = c.first.airline == c.second.airline && c.first.number == c.second.number;
  c.shortAlternative = AlternativeOf(connection, 3, c, date, arrivalTimes);
  c.nextAlternative = AlternativeOf(connection, 4, c, date, arrivalTimes);
  return c;
}

int MonthsOf(int year, int month) { return year * 12 + month - 1; }

}  // namespace

std::optional<dates::Date> TravelDate(const std::string& formDate) {
  int month = 0, day = 0, year = 0;
  if (formDate.size() < 8 || std::sscanf(formDate.c_str(), "%2d-%2d-%2d", &month, &day, &year) != 3) {
    return std::nullopt;
  }
  const dates::Date date{month, day, dates::FullYear(year)};
  return dates::CheckDate(date) ? std::optional(date) : std::nullopt;
}

std::pair<int, int> PeriodEnd(const data::DatabasePeriod& period) {
  return {dates::FullYear(period.year), period.lastMonth};
}

std::pair<int, int> PeriodStart(const data::DatabasePeriod& period) {
  const int year = dates::FullYear(period.year);
  return {period.firstMonth > period.lastMonth ? year - 1 : year, period.firstMonth};
}

bool InPeriod(const dates::Date& date, const data::DatabasePeriod& period) {
  const auto [firstYear, firstMonth] = PeriodStart(period);
  const auto [lastYear, lastMonth] = PeriodEnd(period);
  const int months = MonthsOf(date.year, date.month);
  return months >= MonthsOf(firstYear, firstMonth) && months <= MonthsOf(lastYear, lastMonth);
}

FlightFacts NonStopOn(std::string_view entry, const dates::Date& date) {
  FlightFacts f = Undated(entry, search::ResultLine(1, entry));
  DateOnTravelDay(f, date);
  return f;
}

Answer MakeAnswer(const QueryFacts& query, const search::SearchOutcome& outcome,
                  const search::SearchResults& ordered, std::size_t listed) {
  Answer a;
  a.query = query;
  a.miles = outcome.miles;
  a.nonStopNone = ordered.nonStopNone;
  a.connectionNone = ordered.connectionNone;
  for (const std::string& entry : ordered.nonStops) {
    a.nonStops.push_back(NonStopOn(entry, query.date));
  }
  a.connectionsFound = ordered.connections.size();
  const bool arrivalTimes = query.query.timeType == search::TimeType::kArrival;
  for (std::size_t i = 0; i < listed && i < ordered.connections.size(); ++i) {
    a.connections.push_back(ConnectionOf(ordered.connections[i], query.date, arrivalTimes));
  }
  return a;
}

}  // namespace tq::tqfind
