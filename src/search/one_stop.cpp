// The one-stop search: connecting cities chosen from the TO city's
// city-pair list by mileage and by the traveller's preferred and avoided
// cities, widened in bands when too few qualify; for each, the leg scan
// finds the legs in the requested window and the leg match the other leg
// with the minimum connecting time, the options, the late limit and the
// short and next alternatives. Deleted records take no part anywhere.
#include "search/one_stop.h"

#include <algorithm>
#include <array>

#include "data/distance.h"
#include "data/symbols.h"
#include "data/tables.h"
#include "search/mileage_limit.h"

namespace tq::search {
namespace {

constexpr int kMaxWideningsAboveShortHaul = 4;
constexpr int kShortHaulMiles = 500;
constexpr int kFewConnectingCities = 3;
constexpr int kLateMinutes = 60;
constexpr int kEarlyMorning = 400;
constexpr int kOvernightArrivalBefore = 600;
constexpr int kOvernightDepartureAfter = 1200;

struct Candidate {
  int city = 0;
  int milesToTo = 0;
  int milesToFrom = 0;
  int total = 0;  // 0 for the FROM city itself
};

bool IsOneOf(int city, const std::array<CityField, 3>& cities) {
  return std::any_of(cities.begin(), cities.end(),
                     [&](const CityField& c) { return c.index != 0 && c.index == city; });
}

bool AllEmpty(const std::array<CityField, 3>& cities) {
  return std::all_of(cities.begin(), cities.end(), [](const CityField& c) { return c.index == 0; });
}

// Within an avoided -ALL city: one of its member airports or the entry itself.
bool InsideAvoidedAll(int city, const std::array<CityField, 3>& avoided) {
  for (const CityField& a : avoided) {
    const std::optional<int> members = a.index != 0 ? data::MetroAllInfo(a.index) : std::nullopt;
    if (members && city >= a.index - *members && city <= a.index) {
      return true;
    }
  }
  return false;
}

constexpr std::size_t kEntrySize = 12;

// The entry of record k of a file, or the absent alternative for k = 0.
void AppendEntry(std::string& out, int fileCity, const FlightFileView& file, int k) {
  if (k == 0) {
    out.append(kEntrySize, static_cast<char>(0xFE));
    return;
  }
  out += data::EncodeSymbol(fileCity);
  out += file.Record(k);
}

class ConnectionFinder {
 public:
  ConnectionFinder(const SearchSetup& setup, const data::IndexFile& cityPairs, SearchFiles& files,
                   SearchProgress& progress)
      : s_(setup), q_(*setup.query), cityPairs_(cityPairs), files_(files), progress_(progress) {
    preferredNull_ = AllEmpty(q_.preferredCities);
    avoidedNull_ = AllEmpty(q_.avoidedCities);
  }

  OneStopResult Run();

 private:
  struct Match {
    int matched = 0;  // record number in the matched file, 0 for none
    int shortAlt = 0;
    int nextAlt = 0;
  };

  std::vector<Candidate> Candidates();
  bool Qualifies(const Candidate& c, int limit) const;
  // One pass over the table; false when the user abandoned the search.
  bool Pass(std::vector<Candidate>& table, int limit);
  std::optional<std::size_t> FindCityPairRecord(int city);
  void LegScan(int city);
  Match LegMatch(const FlightFileView& scanned, int k, const FlightFileView& file, int wanted) const;
  bool AvoidedAirline(int airline) const;
  int NextOnTheDay(const FlightFileView& file, int k, int origin) const;
  bool Operates(const FlightFileView& file, int k) const {
    return data::OperatesOnDay(file.Frequency(k), s_.day);
  }
  int LateLimit() const;

  const SearchSetup& s_;
  const Query& q_;
  const data::IndexFile& cityPairs_;
  SearchFiles& files_;
  SearchProgress& progress_;
  bool preferredNull_ = true;
  bool avoidedNull_ = true;
  int connectingCities_ = 0;
  bool abandoned_ = false;
  std::array<std::size_t, 256> walked_{};  // by city: the walk's first record position, 0 for none
  bool walkDone_ = false;
  OneStopResult result_;
};

std::vector<Candidate> ConnectionFinder::Candidates() {
  std::vector<Candidate> table;
  const auto p = data::FindIndexRecord(cityPairs_, s_.to);
  if (!p) {
    return table;
  }
  const std::string& distance = files_.DistanceFile();
  for (int city : data::Items(cityPairs_, *p, data::IndexKind::kCityPair)) {
    Candidate c;
    c.city = city;
    c.milesToTo = data::DistanceFromBytes(distance, s_.to, city);
    c.milesToFrom = data::DistanceFromBytes(distance, city, s_.from);
    c.total = city == s_.from ? 0 : c.milesToTo + c.milesToFrom;
    table.push_back(c);
  }
  return table;
}

bool ConnectionFinder::Qualifies(const Candidate& c, int limit) const {
  bool qualifies = false;
  if (!preferredNull_) {
    qualifies = IsOneOf(c.city, q_.preferredCities);
  } else if (!avoidedNull_) {
    qualifies = c.total <= limit && !IsOneOf(c.city, q_.avoidedCities);
  } else {
    qualifies = c.total <= limit;
  }
  if (c.total == 0 || IsOneOf(c.city, q_.avoidedCities) || InsideAvoidedAll(c.city, q_.avoidedCities)) {
    qualifies = false;
  }
  if (preferredNull_ && NeighbourOfMetroEnd(s_.from, s_.to, c.milesToFrom, c.milesToTo)) {
    qualifies = false;
  }
  return qualifies;
}

// The user may abandon the search before each look-up. The walk's answers
// for every city come from one walk, made on the first look-up.
std::optional<std::size_t> ConnectionFinder::FindCityPairRecord(int city) {
  if (abandoned_ = progress_.Abandon(); abandoned_) {
    return std::nullopt;
  }
  if (city < 0 || city >= static_cast<int>(walked_.size())) {
    return WalkToCityPairRecord(cityPairs_, city);
  }
  if (!walkDone_) {
    for (std::size_t p = 1; p <= cityPairs_.Size();) {
      if (cityPairs_.At(p) != data::kMarkerValue) {
        ++p;
        continue;
      }
      const int key = cityPairs_.At(p + 1);
      if (key >= 0 && key < static_cast<int>(walked_.size()) && walked_[static_cast<std::size_t>(key)] == 0) {
        walked_[static_cast<std::size_t>(key)] = p;
      }
      p = data::NextRecordPosition(cityPairs_, p, data::IndexKind::kCityPair);
    }
    walkDone_ = true;
  }
  const std::size_t p = walked_[static_cast<std::size_t>(city)];
  return p != 0 ? std::optional(p) : std::nullopt;
}

bool ConnectionFinder::Pass(std::vector<Candidate>& table, int limit) {
  for (Candidate& c : table) {
    if (!Qualifies(c, limit)) {
      continue;
    }
    // A twin's flights are read from the file of its own name.
    c.city = data::NormaliseToSide(c.city);
    const auto p = FindCityPairRecord(c.city);
    if (abandoned_) {
      return false;
    }
    if (!p) {
      continue;
    }
    for (int item : data::Items(cityPairs_, *p, data::IndexKind::kCityPair)) {
      if (item != s_.from) {
        continue;
      }
      LegScan(c.city);
      ++connectingCities_;
    }
  }
  return true;
}

OneStopResult ConnectionFinder::Run() {
  std::vector<Candidate> table = Candidates();
  int limit = MileageLimit(s_.miles);
  int widenings = 0;
  while (Pass(table, limit)) {
    const auto step = WideningStep(limit);
    const bool widen = connectingCities_ < kFewConnectingCities &&
                       (widenings < kMaxWideningsAboveShortHaul || s_.miles <= kShortHaulMiles) &&
                       preferredNull_ && result_.connections.empty() && step.has_value();
    if (!widen) {
      return result_;
    }
    limit += *step;
    ++widenings;
  }
  result_.connections.clear();
  result_.abandoned = true;
  return result_;
}

bool ConnectionFinder::AvoidedAirline(int airline) const {
  return std::any_of(q_.avoidedAirlines.begin(), q_.avoidedAirlines.end(),
                     [&](const AirlineField& a) { return a.index != 0 && a.index == airline; });
}

int ConnectionFinder::LateLimit() const {
  const int latest = s_.latestNonStopArrival != 0 ? s_.latestNonStopArrival : s_.requested.value_or(0);
  int late = TimeAdjust(latest, kLateMinutes, q_.timeType);
  if (late < kEarlyMorning) {
    late += 2400;
  }
  return late;
}

// The leg scan for a connecting city (in its own-name form). With "D" it
// reads the city's file for flights from FROM, with "A" the TO city's file
// for flights from the city; the other leg comes from the leg match.
void ConnectionFinder::LegScan(int city) {
  progress_.FindingFlightsThrough(city);
  // Records and city-pair lists name a twin in its metropolitan form.
  const int cityAsOrigin = data::NormaliseFromSide(city);
  const bool departures = q_.timeType == TimeType::kDeparture;
  const int fileCity = departures ? city : s_.to;
  const int symbolCity = departures ? cityAsOrigin : s_.to;
  const int wanted = departures ? s_.from : cityAsOrigin;
  const int otherSymbol = departures ? s_.to : cityAsOrigin;
  // The connecting city's file serves this leg scan only.
  const FlightFileView& scanned =
      departures ? files_.PassingFlightFileOf(fileCity) : files_.FlightFileOf(fileCity);
  const int otherCity = departures ? s_.to : city;
  const int otherWanted = departures ? cityAsOrigin : s_.from;
  result_.connectionNone = false;
  if (!s_.requested) {
    return;
  }
  // The TO city's file is read for every connecting city: indexed once.
  if (!departures) {
    scanned.Index();
  }

  // Records of avoided airlines are passed over before the stop rule.
  const auto avoided = [&](int k) { return AvoidedAirline(scanned.Airline(k)); };
  ReadOrigin(scanned, wanted, StopBound(wanted), avoided, [&](int k) {
    const int t = departures ? scanned.Departure(k) : scanned.Arrival(k);
    if (!InConnectionWindow(t, *s_.requested, q_.timeType) || !Operates(scanned, k)) {
      return;
    }
    if (departures ? scanned.DepartsAtMidnight(k) : scanned.ArrivesAtMidnight(k)) {
      return;
    }
    const FlightFileView& other =
        departures ? files_.FlightFileOf(otherCity) : files_.PassingFlightFileOf(otherCity);
    if (departures) {
      other.Index();
    }
    const Match m = LegMatch(scanned, k, other, otherWanted);
    if (m.matched == 0) {
      return;
    }

    std::string& connection = result_.connections.emplace_back();
    connection.reserve(4 * kEntrySize);
    if (departures) {
      AppendEntry(connection, otherSymbol, other, m.matched);
      AppendEntry(connection, symbolCity, scanned, k);
      AppendEntry(connection, otherSymbol, other, m.shortAlt);
      AppendEntry(connection, otherSymbol, other, m.nextAlt);
      return;
    }
    AppendEntry(connection, symbolCity, scanned, k);
    AppendEntry(connection, otherSymbol, other, m.matched);
    AppendEntry(connection, otherSymbol, other, m.shortAlt);
    // With arrival times the next alternative is the next flight of the
    // same route into TO on the day.
    AppendEntry(connection, symbolCity, scanned, NextOnTheDay(scanned, k, wanted));
  });
}

// The first record after k with the origin that operates on the day and is
// not deleted; 0 for none.
int ConnectionFinder::NextOnTheDay(const FlightFileView& file, int k, int origin) const {
  const int last = file.LastWithOrigin(origin);
  for (int j = k + 1; j <= last; ++j) {
    if (file.Origin(j) == origin && Operates(file, j) && !file.IsDeleted(j)) {
      return j;
    }
  }
  return 0;
}

// The other leg of a connection for record k of the scanned file: the first
// record of the wanted origin (reading forward with "D", backward with "A")
// that the options and the minimum connecting time allow.
ConnectionFinder::Match ConnectionFinder::LegMatch(const FlightFileView& scanned, int k,
                                                   const FlightFileView& file, int wanted) const {
  const bool departures = q_.timeType == TimeType::kDeparture;
  const int ref = departures ? scanned.Arrival(k) : scanned.Departure(k);
  const int airline = scanned.Airline(k);
  const int hundreds = scanned.Value(k, 8);
  const int units = scanned.Value(k, 9);
  const bool late = s_.nonStopCount > 0 && !q_.lateConnections;
  const int lateLimit = LateLimit();
  Match m;
  if (wanted < 0 || wanted > 218) {
    return m;
  }
  // Only the first group of the wanted origin is read ("D": from the first
  // record on, "A": from the last record back).
  const int step = departures ? 1 : -1;
  const int start = departures ? file.FirstWithOrigin(wanted) : file.LastWithOrigin(wanted);
  for (int j = start; start != 0 && j >= 1 && j <= file.Count() && file.Origin(j) == wanted; j += step) {
    if (file.IsDeleted(j)) {
      continue;
    }
    const int dep = file.Departure(j);
    int arr = file.Arrival(j);
    if (arr < kOvernightArrivalBefore && dep > kOvernightDepartureAfter) {
      arr += 2400;
    }
    // A leg on the wrong side of the reference time can be neither the
    // short alternative nor the match (lim lies beyond ref).
    if (departures ? dep < ref : arr >= ref) {
      continue;
    }
    int mct = q_.connectMinutes == 45 ? 45 : 30;
    if (file.Airline(j) == airline) {
      mct = file.SameFlight(j, airline, hundreds, units) ? 15 : 30;
    }
    const int lim = TimeAdjust(ref, mct, q_.timeType);
    const bool operates = Operates(file, j);
    if (operates) {
      if (departures && ref <= dep && lim > dep) {
        m.shortAlt = j;
      }
      if (!departures && m.shortAlt == 0 && lim <= arr && arr < ref) {
        m.shortAlt = j;
      }
    }
    if (!q_.interline) {
      if (file.Airline(j) != airline) {
        continue;
      }
      if (!q_.planeChange && !file.SameFlight(j, airline, hundreds, units)) {
        continue;
      }
    }
    if (AvoidedAirline(file.Airline(j)) || !operates) {
      continue;
    }
    const bool accepted = departures ? lim <= dep && (!late || arr <= lateLimit) : lim >= arr;
    if (!accepted) {
      continue;
    }
    m.matched = j;
    if (departures) {
      m.nextAlt = NextOnTheDay(file, j, wanted);
    }
    break;
  }
  return m;
}

}  // namespace

int TimeAdjust(int time, int minutes, TimeType type) {
  if (type == TimeType::kDeparture) {
    int result = time + minutes;
    if (time % 100 + minutes % 100 > 59) {
      result += 40;
    }
    return result;
  }
  int result = time - minutes;
  if (time % 100 - minutes % 100 < 0) {
    result -= 40;
  }
  return result;
}

int StopBound(int wantedOrigin) {
  struct Bound {
    int wanted;
    int bound;
  };
  static constexpr std::array<Bound, 10> kBounds = {{{29, 31},
                                                     {38, 40},
                                                     {74, 76},
                                                     {96, 100},
                                                     {97, 100},
                                                     {98, 100},
                                                     {127, 130},
                                                     {128, 130},
                                                     {165, 167},
                                                     {192, 195}}};
  for (const Bound& b : kBounds) {
    if (b.wanted == wantedOrigin) {
      return b.bound;
    }
  }
  return wantedOrigin + 1;
}

bool InConnectionWindow(int time, int requested, TimeType type) {
  if (type == TimeType::kDeparture) {
    return time >= requested - 100 && time <= requested + 200;
  }
  return time >= requested - 200 && time <= requested + 100;
}

std::string FlightEntry(int fileCity, const FlightFileView& file, int k) {
  std::string entry(1, data::EncodeSymbol(fileCity));
  entry += file.Record(k);
  return entry;
}

std::string NoAlternativeEntry() { return std::string(12, static_cast<char>(0xFE)); }

OneStopResult OneStopSearch(const SearchSetup& setup, const data::IndexFile& cityPairs, SearchFiles& files,
                            SearchProgress& progress) {
  return ConnectionFinder(setup, cityPairs, files, progress).Run();
}

}  // namespace tq::search
