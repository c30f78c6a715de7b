// Inside the sample generator (sample.cpp, sample_routes.cpp,
// sample_times.cpp): the world it plans in, the carriers with their names
// resolved, the legs, and the steps each file gives the others. Not for use
// outside src/tools.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "data/tables.h"
#include "tools/sample.h"
#include "tools/sample_network.h"
#include "tools/source.h"

namespace tq::tools::sample_detail {

namespace d = tq::data;

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::mt19937_64 engine_;
};

struct Fleet {
  int equipment;
  int minMiles, maxMiles;
};

// A plan with its names resolved to table indexes.
struct Carrier {
  const CarrierPlan* plan;
  int airline;
  std::vector<int> hubs;
  std::vector<Fleet> fleet;
  std::map<std::pair<int, int>, int> routes;  // unordered pair -> departures each way
};

struct Leg {
  int carrier, from, to;
  int depart, arrive;  // minutes after local midnight
  int equipment;
  int next = -1, prev = -1;
  int number = 0, frequency = 1;
};

struct World {
  std::vector<int> airports;            // own entries of every airport
  std::vector<std::vector<int>> miles;  // by city index
  std::array<SourceCity, d::kCityCount> cities;
  std::vector<double> utc;  // hours from UTC on the period's clocks, by city index
  SampleScale scale;
  Random random;
};

// ---------------------------------------------------------------- routes
// (sample_routes.cpp)

World MakeWorld(const SampleOptions& options);

std::vector<Carrier> MakeCarriers(const std::vector<CarrierPlan>& plans, World& w);

// Real networks fed their hubs from the towns around them: most hub
// carriers within reach fly a small or medium airport to their nearest hub,
// so that two small cities of a region usually share a hub and connect
// with one stop. Hub cities themselves are left as planned.
void FeedNearHubs(std::vector<Carrier>& carriers, World& w);

// Links every airport left without service to the nearest commuter base in
// range, or else to the nearest trunk hub.
void CoverEveryAirport(std::vector<Carrier>& carriers, World& w);

// ----------------------------------------------------------- timetable
// (sample_times.cpp)

// The eastward part of the course from a to b (the sine of the initial
// bearing): 1 due east, -1 due west.
double Eastward(const SourceCity& a, const SourceCity& b);

int BlockMinutes(int equipment, int miles, double eastward);

int BlockMinutes(int equipment, int from, int to, const World& w);

void MakeLegs(int carrierIndex, const Carrier& c, World& w, std::vector<Leg>& legs);

// Joins some arrivals at a hub to a departure 35 to 75 minutes later, keeping
// the aircraft: one flight number over up to four cities.
void JoinThroughFlights(const std::vector<Carrier>& carriers, World& w, std::vector<Leg>& legs);

void NumberFlights(const std::vector<Carrier>& carriers, World& w, std::vector<Leg>& legs);

SourceFlight FlightOf(const Leg& leg, int airline, World& w);

// Fills every flight file to what its header holds with trunk flights from
// every other airport in turn.
void FillToHeaderLimit(const std::vector<Carrier>& carriers, World& w, std::vector<SourceFlight>& flights);

}  // namespace tq::tools::sample_detail
