// The plan of the generated sample schedule: which airlines fly, from which
// hubs, with which fleets, and the size of the cities they serve.
#pragma once

#include <string_view>
#include <vector>

namespace tq::tools {

enum class PlanKind {
  kHubs,          // hub-to-hub trunks and spokes around each hub
  kCommuter,      // short turboprop spokes around bases (partners, regionals)
  kPointToPoint,  // every pair of focus cities within range
  kRoutes,        // only the routes listed
};

struct FleetType {
  std::string_view code;  // an equipment code, or #N for a position
  int minMiles;
  int maxMiles;
};

struct PlannedRoute {
  std::string_view a;
  std::string_view b;
  int perDay;  // departures each way; 0: from the cities' sizes
};

struct CarrierPlan {
  std::string_view airline;  // code, or #N for a table position
  PlanKind kind;
  std::vector<std::string_view> hubs;
  int spokes;  // spokes per hub (the first hub gets half as many again)
  int minMiles, maxMiles;
  std::vector<FleetType> fleet;
  std::vector<PlannedRoute> routes;
  int firstNumber;
  bool inSmall;   // flies in the small sample too
  bool homeOnly;  // spokes only in the hub's country, or big cities abroad
};

// Every carrier of the sample, in airline-table order.
std::vector<CarrierPlan> SampleCarriers();
// Size of a city: 3 large, 2 medium, 1 small.
int CityTier(int city);
// Country group of a city: 0 United States, 1 Canada, 2 Mexico, 3 elsewhere.
int CityCountry(int city);
// True for the resorts and islands where much of the traffic is leisure
// travel (weekend and holiday patterns).
bool IsLeisureCity(int city);
// Names in the plan that are not in the built-in tables (for tests).
std::vector<std::string_view> UnknownPlanNames();

}  // namespace tq::tools
