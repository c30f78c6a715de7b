// The one-stop search: connecting cities chosen from the TO city's
// city-pair list by mileage and by the traveller's preferred and avoided
// cities, widened in bands when too few qualify; for each, the leg scan
// finds the legs in the requested window and the leg match the other leg
// with the minimum connecting time, the options, the late limit and the
// short and next alternatives. Deleted records take no part anywhere.
#include "search/one_stop.h"

#include <algorithm>
#include <array>
#include <bitset>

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
constexpr int kNextDay = 2400;
constexpr int kSameFlightMinutes = 15;
constexpr int kSameAirlineMinutes = 30;
constexpr int kInterlineMinutes = 45;
constexpr int kLargestSymbolValue = 218;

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

// The entry of record k of a file, or the absent alternative for k = 0,
// written at out.
void PutEntry(char* out, int fileCity, const FlightFileView& file, int k) {
  if (k == 0) {
    std::fill_n(out, kEntrySize, static_cast<char>(0xFE));
    return;
  }
  out[0] = static_cast<char>(data::EncodeSymbol(fileCity));
  const std::string_view record = file.Record(k);
  std::copy(record.begin(), record.end(), out + 1);
}

// Per frequency value, bit d set when the frequency operates on day d (1 to 7).
const std::array<std::uint8_t, 256>& DayBits() {
  static const std::array<std::uint8_t, 256> bits = [] {
    std::array<std::uint8_t, 256> b{};
    for (int f = 0; f < 256; ++f) {
      for (int day = 1; day <= 7; ++day) {
        if (data::OperatesOnDay(f, day)) {
          b[static_cast<std::size_t>(f)] =
              static_cast<std::uint8_t>(b[static_cast<std::size_t>(f)] | 1U << day);
        }
      }
    }
    return b;
  }();
  return bits;
}

class ConnectionFinder {
 public:
  ConnectionFinder(const SearchSetup& setup, SearchFiles& files, SearchProgress& progress)
      : setup_(setup), query_(*setup.query), files_(files), progress_(progress) {
    preferredNull_ = AllEmpty(query_.preferredCities);
    avoidedNull_ = AllEmpty(query_.avoidedCities);
    for (const AirlineField& a : query_.avoidedAirlines) {
      if (a.index > 0 && a.index < static_cast<int>(avoided_.size())) {
        avoided_.set(static_cast<std::size_t>(a.index));
      }
    }
    dayBit_ = setup.day >= 1 && setup.day <= 7 ? 1U << setup.day : 0;
    lateRefused_ = setup.nonStopCount > 0 && !query_.lateConnections;
    lateLimit_ = LateLimit();
  }

  OneStopResult Run();

 private:
  struct Match {
    int matched = 0;  // record number in the matched file, 0 for none
    int shortAlt = 0;
    int nextAlt = 0;
  };
  // The leg the leg scan found: its compared-against time (arrival with
  // "D", departure with "A"), airline and flight number parts.
  struct FoundLeg {
    int time = 0;
    int airline = 0;
    int hundreds = 0;
    int units = 0;
  };
  // A record of the other leg's group that is not deleted and operates on
  // the day (no other record takes part in a leg match), decoded: its times
  // as HHMM, airline and flight number parts.
  struct OtherLeg {
    int record = 0;
    int departure = 0;
    int arrival = 0;
    int airline = 0;
    int hundreds = 0;
    int units = 0;
    bool avoided = false;  // of an avoided airline
  };
  void Decode(const FlightFileView& file, int record, OtherLeg& leg) const;
  bool OnTheConnectingSide(const OtherLeg& other, const FoundLeg& found) const;
  int MinimumConnectingMinutes(const OtherLeg& other, const FoundLeg& found) const;
  bool ShortOfTheConnectingTime(const OtherLeg& other, const FoundLeg& found, int connectBy,
                                bool shortFound) const;
  bool OptionsAllow(const OtherLeg& other, const FoundLeg& found) const;
  bool Connects(const OtherLeg& other, int connectBy) const;

  std::vector<Candidate> Candidates();
  bool Qualifies(const Candidate& c, int limit) const;
  // One pass over the table; false when the user abandoned the search.
  bool Pass(std::vector<Candidate>& table, int limit);
  void AskAhead(const std::vector<const Candidate*>& qualified);
  std::optional<std::size_t> FindCityPairRecord(int city);
  void LegScan(int city);
  Match LegMatch(const FlightFileView& scanned, int k, const FlightFileView& file, int wanted);
  const std::vector<OtherLeg>& OtherLegsOf(const FlightFileView& file, int wanted, const OriginGroup& group);
  bool AvoidedAirline(int airline) const {
    return airline >= 0 && airline < static_cast<int>(avoided_.size()) &&
           avoided_[static_cast<std::size_t>(airline)];
  }
  int NextOnTheDay(const FlightFileView& file, int k, int origin) const;
  bool Operates(const FlightFileView& file, int k) const {
    return (dayBits_[static_cast<std::size_t>(file.Frequency(k))] & dayBit_) != 0;
  }
  int LateLimit() const;

  const SearchSetup& setup_;
  const Query& query_;
  SearchFiles& files_;
  SearchProgress& progress_;
  bool preferredNull_ = true;
  bool avoidedNull_ = true;
  int connectingCities_ = 0;
  bool abandoned_ = false;
  std::bitset<256> avoided_;  // avoided airlines by index
  const std::array<std::uint8_t, 256>& dayBits_ = DayBits();
  unsigned dayBit_ = 0;       // the travel day's bit in dayBits_
  bool lateRefused_ = false;  // a connection must arrive by lateLimit_
  int lateLimit_ = 0;
  // The group last matched against, decoded once.
  const FlightFileView* legsFile_ = nullptr;
  int legsOrigin_ = 0;
  std::vector<OtherLeg> legs_;
  OneStopResult result_;
};

std::vector<Candidate> ConnectionFinder::Candidates() {
  std::vector<Candidate> table;
  const auto p = files_.CityPairRecord(setup_.to);
  if (!p) {
    return table;
  }
  for (int city : files_.CityPairItems(*p)) {
    Candidate c;
    c.city = city;
    c.milesToTo = files_.Miles(setup_.to, city);
    c.milesToFrom = files_.Miles(city, setup_.from);
    c.total = city == setup_.from ? 0 : c.milesToTo + c.milesToFrom;
    table.push_back(c);
  }
  return table;
}

bool ConnectionFinder::Qualifies(const Candidate& c, int limit) const {
  bool qualifies = false;
  if (!preferredNull_) {
    qualifies = IsOneOf(c.city, query_.preferredCities);
  } else if (!avoidedNull_) {
    qualifies = c.total <= limit && !IsOneOf(c.city, query_.avoidedCities);
  } else {
    qualifies = c.total <= limit;
  }
  if (c.total == 0 || IsOneOf(c.city, query_.avoidedCities) ||
      InsideAvoidedAll(c.city, query_.avoidedCities)) {
    qualifies = false;
  }
  if (preferredNull_ && NeighbourOfMetroEnd(setup_.from, setup_.to, c.milesToFrom, c.milesToTo)) {
    qualifies = false;
  }
  return qualifies;
}

// The user may abandon the search before each look-up.
std::optional<std::size_t> ConnectionFinder::FindCityPairRecord(int city) {
  if (abandoned_ = progress_.Abandon(); abandoned_) {
    return std::nullopt;
  }
  return files_.CityPairRecord(city);
}

// With "D" each connecting city that the pass will scan has its file read
// for the FROM city's flights: those files are opened, in the pass's order,
// and their reads started together, so that reads from disk overlap. When
// the first file's bytes were in memory already, the database is taken to
// be (it is read as a whole): each file has its FROM group read and checked
// at once instead, while the bytes are at hand (the leg scan would read it
// first all the same).
void ConnectionFinder::AskAhead(const std::vector<const Candidate*>& qualified) {
  if (query_.timeType != TimeType::kDeparture) {
    return;
  }
  bool probed = false;
  bool inMemory = false;
  for (const Candidate* c : qualified) {
    const auto p = files_.CityPairRecord(c->city);
    if (!p) {
      continue;
    }
    const auto items = files_.CityPairItems(*p);
    if (std::find(items.begin(), items.end(), setup_.from) == items.end()) {
      continue;
    }
    const FlightFileView& file = files_.FlightFileOf(c->city);
    if (!setup_.requested || (probed && !inMemory)) {
      file.AskAhead(setup_.from);
      continue;
    }
    if (!probed) {
      probed = true;
      inMemory = file.AskAhead(setup_.from);
      if (!inMemory) {
        continue;
      }
    }
    file.GroupOf(setup_.from);
  }
}

bool ConnectionFinder::Pass(std::vector<Candidate>& table, int limit) {
  std::vector<const Candidate*> qualified;
  for (Candidate& c : table) {
    if (Qualifies(c, limit)) {
      // A twin's flights are read from the file of its own name.
      c.city = data::NormaliseToSide(c.city);
      qualified.push_back(&c);
    }
  }
  AskAhead(qualified);
  for (const Candidate* c : qualified) {
    const auto p = FindCityPairRecord(c->city);
    if (abandoned_) {
      return false;
    }
    if (!p) {
      continue;
    }
    // A city listed twice is scanned twice, as the list is read.
    const auto items = files_.CityPairItems(*p);
    for (auto n = std::count(items.begin(), items.end(), setup_.from); n > 0; --n) {
      LegScan(c->city);
      ++connectingCities_;
    }
  }
  return true;
}

OneStopResult ConnectionFinder::Run() {
  std::vector<Candidate> table = Candidates();
  int limit = MileageLimit(setup_.miles);
  int widenings = 0;
  while (Pass(table, limit)) {
    const auto step = WideningStep(limit);
    const bool widen = connectingCities_ < kFewConnectingCities &&
                       (widenings < kMaxWideningsAboveShortHaul || setup_.miles <= kShortHaulMiles) &&
                       preferredNull_ && result_.connections.empty() && step.has_value();
    if (!widen) {
      return std::move(result_);
    }
    limit += *step;
    ++widenings;
  }
  result_.connections.clear();
  result_.abandoned = true;
  return std::move(result_);
}

int ConnectionFinder::LateLimit() const {
  const int latest =
      setup_.latestNonStopArrival != 0 ? setup_.latestNonStopArrival : setup_.requested.value_or(0);
  int late = TimeAdjust(latest, kLateMinutes, query_.timeType);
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
  const bool departures = query_.timeType == TimeType::kDeparture;
  const int fileCity = departures ? city : setup_.to;
  const int symbolCity = departures ? cityAsOrigin : setup_.to;
  const int wanted = departures ? setup_.from : cityAsOrigin;
  const int otherSymbol = departures ? setup_.to : cityAsOrigin;
  const FlightFileView& scanned = files_.FlightFileOf(fileCity);
  const int otherCity = departures ? setup_.to : city;
  const int otherWanted = departures ? cityAsOrigin : setup_.from;
  result_.connectionNone = false;
  if (!setup_.requested) {
    return;
  }
  // Records of avoided airlines are passed over.
  const OriginGroup group = scanned.GroupOf(wanted);
  for (int k = group.first; k <= group.last; ++k) {
    if (AvoidedAirline(scanned.Airline(k))) {
      continue;
    }
    const int t = departures ? scanned.Departure(k) : scanned.Arrival(k);
    if (!InConnectionWindow(t, *setup_.requested, query_.timeType) || !Operates(scanned, k)) {
      continue;
    }
    if (departures ? scanned.DepartsAtMidnight(k) : scanned.ArrivesAtMidnight(k)) {
      continue;
    }
    const FlightFileView& other = files_.FlightFileOf(otherCity);
    const Match match = LegMatch(scanned, k, other, otherWanted);
    if (match.matched == 0) {
      continue;
    }

    std::array<char, 4 * kEntrySize> connection{};
    char* at = connection.data();
    if (departures) {
      PutEntry(at, otherSymbol, other, match.matched);
      PutEntry(at + kEntrySize, symbolCity, scanned, k);
      PutEntry(at + 2 * kEntrySize, otherSymbol, other, match.shortAlt);
      PutEntry(at + 3 * kEntrySize, otherSymbol, other, match.nextAlt);
    } else {
      PutEntry(at, symbolCity, scanned, k);
      PutEntry(at + kEntrySize, otherSymbol, other, match.matched);
      PutEntry(at + 2 * kEntrySize, otherSymbol, other, match.shortAlt);
      // With arrival times the next alternative is the next flight of the
      // same route into TO on the day.
      PutEntry(at + 3 * kEntrySize, symbolCity, scanned, NextOnTheDay(scanned, k, wanted));
    }
    result_.connections.emplace_back(connection.data(), connection.size());
  }
}

// The first record after k with the origin that operates on the day and is
// not deleted; 0 for none.
int ConnectionFinder::NextOnTheDay(const FlightFileView& file, int k, int origin) const {
  const int last = file.GroupOf(origin).last;
  for (int j = k + 1; j <= last; ++j) {
    if (Operates(file, j) && !file.IsDeleted(j)) {
      return j;
    }
  }
  return 0;
}

// The other leg of a connection for record k of the scanned file: the first
// record of the wanted origin (reading forward with "D", backward with "A")
// that the options and the minimum connecting time allow.
// The usable records of a group, decoded once for the leg matches of one
// connecting city.
const std::vector<ConnectionFinder::OtherLeg>& ConnectionFinder::OtherLegsOf(const FlightFileView& file,
                                                                             int wanted,
                                                                             const OriginGroup& group) {
  if (legsFile_ != &file || legsOrigin_ != wanted) {
    legsFile_ = &file;
    legsOrigin_ = wanted;
    legs_.clear();
    legs_.reserve(static_cast<std::size_t>(group.last - group.first) + 1);
    for (int record = group.first; record <= group.last; ++record) {
      if (!file.IsDeleted(record) && Operates(file, record)) {
        Decode(file, record, legs_.emplace_back());
      }
    }
  }
  return legs_;
}

ConnectionFinder::Match ConnectionFinder::LegMatch(const FlightFileView& scanned, int k,
                                                   const FlightFileView& file, int wanted) {
  const bool departures = query_.timeType == TimeType::kDeparture;
  const FoundLeg found{departures ? scanned.Arrival(k) : scanned.Departure(k), scanned.Airline(k),
                       scanned.Value(k, 8), scanned.Value(k, 9)};
  Match match;
  if (wanted < 0 || wanted > kLargestSymbolValue) {
    return match;
  }
  // The wanted origin's group is read ("D": from its first record on, "A":
  // from its last record back).
  const OriginGroup group = file.GroupOf(wanted);
  if (group.Empty()) {
    return match;
  }
  const std::vector<OtherLeg>& legs = OtherLegsOf(file, wanted, group);
  const auto n = static_cast<std::ptrdiff_t>(legs.size());
  const std::ptrdiff_t step = departures ? 1 : -1;
  for (std::ptrdiff_t i = departures ? 0 : n - 1; i >= 0 && i < n; i += step) {
    const OtherLeg& other = legs[static_cast<std::size_t>(i)];
    // "D": neither the short alternative nor the match leaves before the
    // first leg arrives, as most of the group does.
    if (!OnTheConnectingSide(other, found)) {
      continue;
    }
    const int connectBy = TimeAdjust(found.time, MinimumConnectingMinutes(other, found), query_.timeType);
    if (ShortOfTheConnectingTime(other, found, connectBy, match.shortAlt != 0)) {
      match.shortAlt = other.record;
    }
    if (!OptionsAllow(other, found) || other.avoided || !Connects(other, connectBy)) {
      continue;
    }
    match.matched = other.record;
    if (departures) {
      // The next record that operates on the day and is not deleted: the
      // next of the usable records.
      match.nextAlt = i + 1 < n ? legs[static_cast<std::size_t>(i + 1)].record : 0;
    }
    break;
  }
  return match;
}

// A record decoded, an arrival before 6:00 of a flight leaving after 12:00
// counted as the next day's.
// (Written in place: a leg built aside and copied stalled on the copy.)
void ConnectionFinder::Decode(const FlightFileView& file, int record, OtherLeg& leg) const {
  leg.record = record;
  leg.departure = file.Departure(record);
  leg.arrival = file.Arrival(record);
  if (leg.arrival < kOvernightArrivalBefore && leg.departure > kOvernightDepartureAfter) {
    leg.arrival += kNextDay;
  }
  leg.airline = file.Airline(record);
  leg.hundreds = file.Value(record, 8);
  leg.units = file.Value(record, 9);
  leg.avoided = AvoidedAirline(leg.airline);
}

// "D": the other leg leaves when the found one has arrived or later; "A":
// it arrives before the found one leaves.
bool ConnectionFinder::OnTheConnectingSide(const OtherLeg& other, const FoundLeg& found) const {
  return query_.timeType == TimeType::kDeparture ? other.departure >= found.time : other.arrival < found.time;
}

// The minimum connecting time: 45 or 30 minutes by the form's choice, 30 on
// the same airline, 15 on the same flight.
int ConnectionFinder::MinimumConnectingMinutes(const OtherLeg& other, const FoundLeg& found) const {
  if (other.airline != found.airline) {
    return query_.connectMinutes == kInterlineMinutes ? kInterlineMinutes : kSameAirlineMinutes;
  }
  return other.hundreds == found.hundreds && other.units == found.units ? kSameFlightMinutes
                                                                        : kSameAirlineMinutes;
}

// A short connection: "D", the other leg leaves after the found one arrives
// but before connectBy (a later one replacing an earlier one); "A", the
// first that arrives at connectBy or later, still before the found leg.
bool ConnectionFinder::ShortOfTheConnectingTime(const OtherLeg& other, const FoundLeg& found, int connectBy,
                                                bool shortFound) const {
  if (query_.timeType == TimeType::kDeparture) {
    return found.time <= other.departure && connectBy > other.departure;
  }
  return !shortFound && connectBy <= other.arrival && other.arrival < found.time;
}

// Without interline the airline must be the found leg's, and without a
// plane change the flight number too.
bool ConnectionFinder::OptionsAllow(const OtherLeg& other, const FoundLeg& found) const {
  if (query_.interline) {
    return true;
  }
  if (other.airline != found.airline) {
    return false;
  }
  return query_.planeChange || (other.hundreds == found.hundreds && other.units == found.units);
}

// "D": leaves at connectBy or later and, when late connections are not
// wanted and there are non-stops, arrives by the late limit; "A": arrives
// by connectBy.
bool ConnectionFinder::Connects(const OtherLeg& other, int connectBy) const {
  if (query_.timeType != TimeType::kDeparture) {
    return connectBy >= other.arrival;
  }
  return connectBy <= other.departure && (!lateRefused_ || other.arrival <= lateLimit_);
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

OneStopResult OneStopSearch(const SearchSetup& setup, SearchFiles& files, SearchProgress& progress) {
  return ConnectionFinder(setup, files, progress).Run();
}

}  // namespace tq::search
