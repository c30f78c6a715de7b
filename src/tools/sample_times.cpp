// The sample's timetable: equipment by stage length, block times from
// great-circle miles and the wind, departures over the day in local time,
// legs joined into through flights, flight numbers, days of operation and
// meals.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "data/flight_file.h"
#include "data/reference_data.h"
#include "data/tables.h"
#include "data/time_zones.h"
#include "tools/database.h"
#include "tools/sample_world.h"

namespace tq::tools::sample_detail {

constexpr int kFirstDeparture = 6 * 60;         // 06:00 local
constexpr int kDepartureWindow = 15 * 60 + 30;  // to 21:30
constexpr int kMinConnection = 35, kMaxConnection = 75;
constexpr int kMaxLegsPerFlight = 3;  // four cities
constexpr double kThroughShare = 0.3;

enum class Category { kJet, kTurboprop, kHelicopter, kPiston };

Category CategoryOf(int equipment) {
  if (equipment >= 2 && equipment <= 32) {
    return Category::kJet;
  }
  if (equipment >= 64 && equipment <= 68) {
    return Category::kHelicopter;
  }
  if (equipment >= 74) {
    return Category::kPiston;
  }
  return Category::kTurboprop;
}

int ChooseEquipment(const Carrier& c, int miles, Random& r) {
  std::vector<int> fitting;
  for (const Fleet& f : c.fleet) {
    if (miles >= f.minMiles && miles <= f.maxMiles) {
      fitting.push_back(f.equipment);
    }
  }
  if (!fitting.empty()) {
    return fitting[r.Below(static_cast<int>(fitting.size()))];
  }
  // No type fits: the one whose range lies nearest the stage (the shortest
  // range type for a hop below every range, not the long-haul one).
  const auto gap = [&](const Fleet& f) { return std::max(f.minMiles - miles, miles - f.maxMiles); };
  const Fleet* nearest = &c.fleet.front();
  for (const Fleet& f : c.fleet) {
    if (gap(f) < gap(*nearest)) {
      nearest = &f;
    }
  }
  return nearest->equipment;
}

// The eastward part of the course from a to b (the sine of the initial
// bearing): 1 due east, -1 due west.
double Eastward(const SourceCity& a, const SourceCity& b) {
  constexpr double kRadians = 3.14159265358979323846 / 180.0;
  const double lat1 = a.latitude * kRadians, lat2 = b.latitude * kRadians;
  const double dLon = (b.longitude - a.longitude) * kRadians;
  const double y = std::sin(dLon) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
  const double norm = std::hypot(x, y);
  return norm == 0 ? 0 : y / norm;
}

// Fixed minutes (taxi, climb, approach), cruising speed and the westerly
// wind at the type's altitude, in miles per hour.
struct Performance {
  double fixedMinutes, speed, wind;
};

Performance PerformanceOf(int equipment) {
  switch (CategoryOf(equipment)) {
    case Category::kJet:
      return {25, 468, 45};
    case Category::kTurboprop:
      return {15, 258, 20};
    case Category::kHelicopter:
      return {10, 120, 0};
    case Category::kPiston:
      return {12, 180, 15};
  }
  return {25, 468, 45};
}

int BlockMinutes(int equipment, int miles, double eastward) {
  const Performance p = PerformanceOf(equipment);
  const double minutes = p.fixedMinutes + 60.0 * miles / (p.speed + p.wind * eastward);
  return std::max(15, static_cast<int>(std::lround(minutes / 5.0)) * 5);
}

int BlockMinutes(int equipment, int from, int to, const World& w) {
  return BlockMinutes(equipment, w.miles[from][to], Eastward(w.cities[from - 1], w.cities[to - 1]));
}

int LocalArrival(int from, int to, int depart, int block, const World& w) {
  const double shift = (w.utc[to] - w.utc[from]) * 60.0;
  const int arrive = (((depart + block + static_cast<int>(std::lround(shift))) % 1440) + 1440) % 1440;
  // The searches skip a compared time of 0:00 as a deleted record, so a
  // flight due at midnight exactly is timed five minutes later.
  return arrive == 0 ? 5 : arrive;
}

bool IsHawaii(const World& w, int city) { return w.cities[city - 1].utcOffset <= -10; }

// Long eastbound stages from the west coast and the islands fly overnight:
// the traveller loses hours to the clocks and sleeps on board.
bool RedEyeRoute(int from, int to, const World& w) {
  if (IsHawaii(w, from)) {
    return !IsHawaii(w, to);
  }
  const double zones = w.cities[to - 1].utcOffset - w.cities[from - 1].utcOffset;
  return w.cities[from - 1].utcOffset <= -8 && zones >= 2 && w.miles[from][to] >= 1200;
}

// The departure of the i-th of perDay flights on a route, in local minutes.
int DepartureOf(int from, int to, int i, int perDay, World& w) {
  const int slot = kDepartureWindow / perDay;
  const int jitter = slot >= 30 ? w.random.Below(std::min(40, slot / 3) * 2 + 1) - std::min(40, slot / 3) : 0;
  const int depart = (kFirstDeparture + slot * i + slot / 2 + jitter) / 5 * 5;
  if (i != perDay - 1 || !RedEyeRoute(from, to, w)) {
    return depart;
  }
  const bool islands = IsHawaii(w, from);
  if (!w.random.Chance(perDay >= 2 ? 0.8 : 0.5)) {
    return depart;
  }
  // 22:00 to 23:55 (from the islands from 21:00).
  return islands ? 21 * 60 + 5 * w.random.Below(36) : 22 * 60 + 5 * w.random.Below(24);
}

void MakeLegs(int carrierIndex, const Carrier& c, World& w, std::vector<Leg>& legs) {
  for (const auto& [pair, perDay] : c.routes) {
    for (const auto& [from, to] : {pair, std::make_pair(pair.second, pair.first)}) {
      const int miles = w.miles[from][to];
      for (int i = 0; i < perDay; ++i) {
        const int depart = DepartureOf(from, to, i, perDay, w);
        Leg leg{carrierIndex, from, to, depart, 0, ChooseEquipment(c, miles, w.random)};
        leg.arrive = LocalArrival(from, to, depart, BlockMinutes(leg.equipment, from, to, w), w);
        legs.push_back(leg);
      }
    }
  }
}

std::vector<int> ChainCities(const std::vector<Leg>& legs, int leg) {
  while (legs[leg].prev >= 0) {
    leg = legs[leg].prev;
  }
  std::vector<int> cities{legs[leg].from};
  for (; leg >= 0; leg = legs[leg].next) {
    cities.push_back(legs[leg].to);
  }
  return cities;
}

bool FitsStage(const Carrier& c, int equipment, int miles) {
  return std::any_of(c.fleet.begin(), c.fleet.end(), [&](const Fleet& f) {
    return f.equipment == equipment && miles >= f.minMiles && miles <= f.maxMiles;
  });
}

// Joins some arrivals at a hub to a departure 35 to 75 minutes later, keeping
// the aircraft: one flight number over up to four cities.
void JoinThroughFlights(const std::vector<Carrier>& carriers, World& w, std::vector<Leg>& legs) {
  for (int ci = 0; ci < static_cast<int>(carriers.size()); ++ci) {
    const Carrier& c = carriers[ci];
    for (int hub : c.hubs) {
      std::vector<int> in, out;
      for (int i = 0; i < static_cast<int>(legs.size()); ++i) {
        if (legs[i].carrier != ci) {
          continue;
        }
        if (legs[i].to == hub) {
          in.push_back(i);
        }
        if (legs[i].from == hub) {
          out.push_back(i);
        }
      }
      std::stable_sort(in.begin(), in.end(), [&](int a, int b) { return legs[a].arrive < legs[b].arrive; });
      std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return legs[a].depart < legs[b].depart; });
      for (int i : in) {
        if (legs[i].next >= 0 || legs[i].arrive + kMaxConnection >= 1440 || legs[i].arrive < legs[i].depart) {
          continue;
        }
        if (!w.random.Chance(kThroughShare)) {
          continue;
        }
        const std::vector<int> before = ChainCities(legs, i);
        for (int o : out) {
          const Leg& next = legs[o];
          if (next.depart < legs[i].arrive + kMinConnection) {
            continue;
          }
          if (next.depart > legs[i].arrive + kMaxConnection) {
            break;
          }
          if (next.prev >= 0 || std::find(before.begin(), before.end(), next.to) != before.end()) {
            continue;
          }
          const std::vector<int> after = ChainCities(legs, o);
          if (before.size() + after.size() - 2 > kMaxLegsPerFlight) {
            continue;
          }
          if (!FitsStage(c, legs[i].equipment, w.miles[next.from][next.to]) ||
              CategoryOf(legs[i].equipment) != CategoryOf(next.equipment)) {
            continue;
          }
          legs[o].equipment = legs[i].equipment;
          legs[i].next = o;
          legs[o].prev = i;
          break;
        }
      }
    }
  }
}

// Operating days by the kind of route, as shares of flights: trunk routes
// fly most days but many skip Saturday (X6) or Sunday (X7); commuters fly
// for business travellers on weekdays; resort routes add weekend flights.
struct DayPattern {
  std::string_view text;
  double trunk, commuter, leisure;
};

constexpr DayPattern kDayPatterns[] = {
    {"", 0.650, 0.560, 0.520},    {"X6", 0.110, 0.130, 0.070},   {"X7", 0.050, 0.070, 0.030},
    {"X67", 0.070, 0.130, 0.030}, {"67", 0.008, 0.004, 0.060},   {"6", 0.008, 0.003, 0.050},
    {"7", 0.008, 0.003, 0.040},   {"5", 0.006, 0.004, 0.030},    {"57", 0.006, 0.004, 0.030},
    {"X1", 0.010, 0.006, 0.010},  {"X2", 0.005, 0.004, 0.010},   {"X3", 0.005, 0.004, 0.008},
    {"X5", 0.004, 0.006, 0.004},  {"1234", 0.010, 0.015, 0.006}, {"135", 0.008, 0.010, 0.020},
    {"246", 0.006, 0.008, 0.015}, {"1", 0.004, 0.004, 0.006},    {"X26", 0.004, 0.004, 0.008},
    {"X56", 0.004, 0.006, 0.004}, {"567", 0.004, 0.003, 0.025},  {"X17", 0.005, 0.009, 0.005},
    {"47", 0.002, 0.002, 0.008},  {"13", 0.002, 0.002, 0.006},   {"X35", 0.002, 0.002, 0.002},
};

enum class RouteKind { kTrunk, kCommuter, kLeisure };

int ChooseFrequency(RouteKind kind, Random& r) {
  const auto share = [kind](const DayPattern& p) {
    return kind == RouteKind::kTrunk ? p.trunk : kind == RouteKind::kCommuter ? p.commuter : p.leisure;
  };
  double total = 0;
  for (const DayPattern& p : kDayPatterns) {
    total += share(p);
  }
  double u = r.Unit() * total;
  for (const DayPattern& p : kDayPatterns) {
    if (u < share(p)) {
      return d::FrequencyIndexByText(p.text);
    }
    u -= share(p);
  }
  return 1;
}

RouteKind KindOf(const Carrier& c, const Leg& head) {
  if (IsLeisureCity(head.from) || IsLeisureCity(head.to)) {
    return RouteKind::kLeisure;
  }
  return c.plan->kind == PlanKind::kCommuter ? RouteKind::kCommuter : RouteKind::kTrunk;
}

void NumberFlights(const std::vector<Carrier>& carriers, World& w, std::vector<Leg>& legs) {
  std::vector<int> nextNumber;
  nextNumber.reserve(carriers.size());
  for (const Carrier& c : carriers) {
    nextNumber.push_back(c.plan->firstNumber);
  }
  for (Leg& head : legs) {
    if (head.prev >= 0) {
      continue;
    }
    int& n = nextNumber[head.carrier];
    const int number = (n - 1) % 8999 + 1;
    ++n;
    const int frequency = ChooseFrequency(KindOf(carriers[head.carrier], head), w.random);
    for (int leg = static_cast<int>(&head - legs.data()); leg >= 0; leg = legs[leg].next) {
      legs[leg].number = number;
      legs[leg].frequency = frequency;
    }
  }
}

int MealFor(int equipment, int depart, int block, Random& r) {
  if (CategoryOf(equipment) != Category::kJet || block < 60) {
    return 1;
  }
  if (block < 100) {
    return r.Chance(0.5) ? 5 : 1;
  }
  if (depart >= 330 && depart < 570) {
    return 2;
  }
  if (depart >= 660 && depart < 840) {
    return 3;
  }
  if (depart >= 1020 && depart < 1230) {
    return 4;
  }
  return 5;
}

SourceFlight FlightOf(const Leg& leg, int airline, World& w) {
  SourceFlight f;
  f.to = leg.to;
  f.from = leg.from;
  f.frequency = leg.frequency;
  f.leaveHour = leg.depart / 60;
  f.leaveMinute = leg.depart % 60;
  f.arriveHour = leg.arrive / 60;
  f.arriveMinute = leg.arrive % 60;
  f.airline = airline;
  f.number = leg.number;
  f.equipment = leg.equipment;
  f.meal = MealFor(leg.equipment, leg.depart, BlockMinutes(leg.equipment, leg.from, leg.to, w), w.random);
  return f;
}

// Fills every flight file to what its header holds with trunk flights from
// every other airport in turn.
void FillToHeaderLimit(const std::vector<Carrier>& carriers, World& w, std::vector<SourceFlight>& flights) {
  std::map<int, int> counts;
  for (const SourceFlight& f : flights) {
    ++counts[f.to];
  }
  std::vector<const Carrier*> trunks;
  for (const Carrier& c : carriers) {
    if (c.plan->kind == PlanKind::kHubs) {
      trunks.push_back(&c);
    }
  }
  std::vector<int> numbers(trunks.size(), 0);
  flights.reserve(w.airports.size() * d::kMaxFlightRecords);
  for (int to : w.airports) {
    std::vector<int> origins;
    for (int from : w.airports) {
      if (from != to) {
        origins.push_back(from);
      }
    }
    for (int i = counts[to]; i < d::kMaxFlightRecords; ++i) {
      const std::size_t t = static_cast<std::size_t>(i) % trunks.size();
      Leg leg{0, origins[static_cast<std::size_t>(i) % origins.size()], to, 300 + (i * 37) % 1140, 0, 0};
      const int miles = w.miles[leg.from][to];
      leg.equipment = ChooseEquipment(*trunks[t], miles, w.random);
      leg.arrive = LocalArrival(leg.from, to, leg.depart, BlockMinutes(leg.equipment, leg.from, to, w), w);
      leg.number = numbers[t]++ % 8999 + 1;
      flights.push_back(FlightOf(leg, trunks[t]->airline, w));
    }
  }
}

}  // namespace tq::tools::sample_detail
