// The search set-up and the non-stop search: the mileage, the side marker
// and the names to keep for the form, the reuse of the last results, the
// TO airports of a -ALL city, the normalisation of twin airports, the
// city-pair test and the scan of each TO airport's flight file for flights
// from the FROM airports in the day's time window; then the one-stop search
// when connections are wanted.
#include "search/engine.h"

#include <algorithm>
#include <span>
#include <vector>

#include "data/distance.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/gap_sort.h"
#include "search/one_stop.h"

namespace tq::search {
namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

// The -ALL entry a text names, or 0.
int AllCityOfName(std::string_view text) {
  for (int city : data::kAllCities) {
    if (TrimRight(text) == TrimRight(data::CityName(city))) {
      return city;
    }
  }
  return 0;
}

enum class TwinName { kNone, kOwn, kMetro };

TwinName TwinNameOf(std::string_view text) {
  for (const data::TwinPair& t : data::kTwinPairs) {
    if (TrimRight(text) == TrimRight(data::CityName(t.own))) {
      return TwinName::kOwn;
    }
    if (TrimRight(text) == TrimRight(data::CityName(t.metro))) {
      return TwinName::kMetro;
    }
  }
  return TwinName::kNone;
}

// The member airports of the -ALL entry a text names (none for other texts).
std::vector<int> MembersOfName(std::string_view text) {
  const int all = AllCityOfName(text);
  return all != 0 && data::MetroAllInfo(all) ? data::AirportsOf(all) : std::vector<int>{};
}

CityField NamedCity(int index) { return {std::string(data::CityName(index)), index}; }

// Arrival-time order: the key is the arrival hour and minute symbols,
// compared as bytes.
void SortByArrival(std::vector<std::string>& entries) {
  const auto key = [](const std::string& e) {
    return std::pair(static_cast<unsigned char>(e[5]), static_cast<unsigned char>(e[6]));
  };
  GapHalvingSort(entries, [&](const std::string& a, const std::string& b) { return key(a) > key(b); });
}

struct NonStopScan {
  const Query& query;
  std::optional<int> requested;
  int day = 0;
  SearchResults& results;
  int& latestArrival;

  bool InWindow(int t) const {
    if (!requested) {
      return false;
    }
    const int r = *requested;
    const bool departures = query.timeType == TimeType::kDeparture;
    if (query.nonStopOnly) {
      return departures ? t >= r - 100 : t <= r + 100;
    }
    return InConnectionWindow(t, r, query.timeType);
  }

  // The flights of one FROM airport in the TO airport's file.
  void Scan(const FlightFileView& file, int toAirport, int wanted) {
    const bool departures = query.timeType == TimeType::kDeparture;
    const OriginGroup group = file.GroupOf(wanted);
    for (int k = group.first; k <= group.last; ++k) {
      if (!data::OperatesOnDay(file.Frequency(k), day)) {
        continue;
      }
      if (!InWindow(departures ? file.Departure(k) : file.Arrival(k))) {
        continue;
      }
      if (departures ? file.DepartsAtMidnight(k) : file.ArrivesAtMidnight(k)) {
        continue;
      }
      latestArrival = std::max(latestArrival, file.Arrival(k));
      results.nonStops.push_back(FlightEntry(toAirport, file, k));
    }
  }
};

bool ListHolds(std::span<const std::uint8_t> list, const std::vector<int>& wanted) {
  return std::any_of(wanted.begin(), wanted.end(),
                     [&](int w) { return std::find(list.begin(), list.end(), w) != list.end(); });
}

// A file that could not be used ends the search with nothing to show.
bool Refused(const SearchFiles& files, SearchOutcome& out) {
  const auto problem = files.Problem();
  if (!problem) {
    return false;
  }
  out.kind = SearchOutcome::Kind::kUnreadable;
  out.results = SearchResults{};
  out.unreadableFile = problem->path;
  out.damage = problem->what;
  return true;
}

// Names: a -ALL city stands for its airports; an entered name that the
// search replaces is kept for the form. Returns the FROM members (none
// unless FROM is a -ALL city).
std::vector<int> SetNames(const Query& query, SearchOutcome& out) {
  out.to = query.to;
  out.from = query.from;
  out.travelDay = query.travelDay;
  std::vector<int> fromMembers = MembersOfName(query.from.text);
  const bool toIsAll = !MembersOfName(query.to.text).empty();
  if (toIsAll) {
    out.sideMarker = SideMarker::kTo;
  }
  if (!fromMembers.empty()) {
    out.sideMarker = SideMarker::kFrom;
  }
  if (toIsAll || TwinNameOf(query.to.text) == TwinName::kMetro) {
    out.enteredTo = query.to;
  }
  // A FROM given under a twin's own name is searched under its metropolitan
  // name; the form shows it as entered all the same.
  if (!fromMembers.empty() || TwinNameOf(query.from.text) != TwinName::kNone) {
    out.enteredFrom = query.from;
  }
  return fromMembers;
}

// The TO airports: the members of a -ALL TO, else TO itself.
std::vector<int> ToAirports(const Query& query, SideMarker marker) {
  return marker == SideMarker::kTo ? data::AirportsOf(query.to.index) : std::vector<int>{query.to.index};
}

// The non-stop search: each TO airport's file scanned for the FROM
// airports its city-pair list names.
void NonStops(const Query& query, const std::vector<int>& fromMembers, const std::optional<int>& requested,
              int day, SearchFiles& files, SearchOutcome& out) {
  out.results.nonStopNone = true;
  NonStopScan scan{query, requested, day, out.results, out.latestNonStopArrival};
  for (int airport : ToAirports(query, out.sideMarker)) {
    const int to = data::NormaliseToSide(airport);
    if (to != airport || out.sideMarker == SideMarker::kTo) {
      out.to = NamedCity(to);
    }
    const int from = data::NormaliseFromSide(query.from.index);
    if (from != query.from.index) {
      out.from = NamedCity(from);
    }
    const auto record = files.CityPairRecord(to);
    if (!record) {
      // A city with flights has a record: without one, the index is damaged.
      if (files.FlightFileOf(to).Count() > 0) {
        files.FlightsWithoutRecord(to);
      }
      continue;
    }
    const std::vector<int> origins = fromMembers.empty() ? std::vector<int>{from} : fromMembers;
    if (!ListHolds(files.CityPairItems(*record), origins)) {
      continue;
    }
    out.results.nonStopNone = false;
    const FlightFileView& file = files.FlightFileOf(to);
    for (int origin : origins) {
      scan.Scan(file, to, origin);
    }
  }
  if (query.timeType == TimeType::kArrival && out.results.nonStops.size() >= 2) {
    SortByArrival(out.results.nonStops);
  }
}

// The one-stop search after the non-stops; false when the user abandoned it.
bool OneStops(const Query& query, const std::optional<int>& requested, int day, SearchFiles& files,
              SearchProgress& progress, SearchOutcome& out) {
  SearchSetup setup;
  setup.query = &query;
  setup.to = out.to.index;
  setup.from = out.from.index;
  setup.miles = out.miles;
  setup.requested = requested;
  setup.day = day;
  setup.nonStopCount = static_cast<int>(out.results.nonStops.size());
  setup.latestNonStopArrival = out.latestNonStopArrival;
  OneStopResult oneStop = OneStopSearch(setup, files, progress);
  if (oneStop.abandoned) {
    out.kind = SearchOutcome::Kind::kAbandoned;
    out.results = SearchResults{};
    return false;
  }
  out.results.connections = std::move(oneStop.connections);
  out.results.connectionNone = oneStop.connectionNone;
  return true;
}

}  // namespace

SearchOutcome Search(const Query& query, const Database& database, const LastSearch* last,
                     bool flightsChanged, SearchProgress& progress) {
  SearchOutcome out;
  SearchFiles files(database);
  // The one-stop search looks up the distances of every candidate: the
  // whole distance file, read first, serves the mileage too.
  if (!query.nonStopOnly) {
    files.ReadWholeDistanceFile();
  }
  out.miles = files.Miles(query.to.index, query.from.index);
  if (Refused(files, out)) {
    return out;
  }
  progress.Mileage(out.miles);
  const std::vector<int> fromMembers = SetNames(query, out);
  if (!flightsChanged && last != nullptr && SameAsLastQuery(query, last->query)) {
    out.kind = SearchOutcome::Kind::kReused;
    out.results = last->results;
    return out;
  }
  const std::optional<int> requested = RequestedTime(query.travelTime);
  const int day = DayNumber(query.travelDay);
  if (const auto normalised = NormalisedDay(query.travelDay)) {
    out.travelDay = *normalised;
  }
  NonStops(query, fromMembers, requested, day, files, out);
  // Connections never involve a -ALL city: the form refuses them with one stop.
  if (!query.nonStopOnly && out.sideMarker == SideMarker::kNone &&
      !OneStops(query, requested, day, files, progress, out)) {
    return out;
  }
  Refused(files, out);
  return out;
}

Query WrittenBack(Query query, const SearchOutcome& outcome) {
  query.to = outcome.to;
  query.from = outcome.from;
  query.travelDay = outcome.travelDay;
  return query;
}

}  // namespace tq::search
