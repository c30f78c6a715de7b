// The sample's routes: the world of airports and distances, each carrier's
// hubs, fleets and routes from its plan, the towns fed to the hubs near them,
// and every airport given some service.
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

int ResolveTableText(std::string_view text, bool airline) {
  if (text.starts_with('#')) {
    return std::atoi(std::string(text.substr(1)).c_str());
  }
  return airline ? d::AirlineIndexByCode(text) : d::EquipmentIndexByCode(text);
}

World MakeWorld(const SampleOptions& options) {
  World w{{},
          std::vector<std::vector<int>>(d::kCityCount + 1, std::vector<int>(d::kCityCount + 1, 0)),
          ReferenceCities(),
          std::vector<double>(d::kCityCount + 1, 0.0),
          options.scale,
          Random(options.seed)};
  for (int c = 1; c <= d::kCityCount; ++c) {
    w.utc[c] = SampleUtcOffset(c, options.daylightSaving);
  }
  for (int c = 1; c <= d::kCityCount; ++c) {
    if (!d::IsAllCity(c) && d::NormaliseToSide(c) == c) {
      w.airports.push_back(c);
    }
  }
  for (int a = 1; a <= d::kCityCount; ++a) {
    for (int b = 1; b <= d::kCityCount; ++b) {
      w.miles[a][b] = GreatCircleMiles(w.cities[a - 1], w.cities[b - 1]);
    }
  }
  return w;
}

int PerDayByTier(int tier, Random& r) {
  if (tier >= 3) {
    return 3 + r.Below(3);
  }
  if (tier == 2) {
    return 2 + r.Below(2);
  }
  return 1 + r.Below(2);
}

void AddRoute(Carrier& c, int a, int b, int perDay, SampleScale scale) {
  if (a == b || a == 0 || b == 0) {
    return;
  }
  if (scale == SampleScale::kSmall) {
    perDay = std::min(perDay, perDay >= 6 ? 3 : 2);
  }
  int& slot = c.routes[{std::min(a, b), std::max(a, b)}];
  slot = std::max(slot, perDay);
}

// The best-scoring spokes of a hub: big cities near it for trunks, small ones
// for commuters.
std::vector<int> ChooseSpokes(const Carrier& c, int hub, int count, bool commuter, World& w) {
  std::vector<std::pair<double, int>> scored;
  for (int city : w.airports) {
    const int miles = w.miles[hub][city];
    if (city == hub || miles < c.plan->minMiles || miles > c.plan->maxMiles) {
      continue;
    }
    if (std::find(c.hubs.begin(), c.hubs.end(), city) != c.hubs.end()) {
      continue;
    }
    const int tier = CityTier(city);
    if (c.plan->homeOnly && CityCountry(city) != CityCountry(hub) && tier < 3) {
      continue;
    }
    const double weight = commuter ? (tier == 1   ? 3.0
                                      : tier == 2 ? 1.5
                                                  : 0.2)
                                   : (tier == 3   ? 6.0
                                      : tier == 2 ? 4.0
                                                  : 1.5);
    const double reach = std::exp(-miles / (commuter ? 300.0 : 900.0));
    scored.push_back({-(weight * reach * (0.6 + 0.8 * w.random.Unit())), city});
  }
  std::sort(scored.begin(), scored.end());
  std::vector<int> spokes;
  for (std::size_t i = 0; i < scored.size() && static_cast<int>(i) < count; ++i) {
    spokes.push_back(scored[i].second);
  }
  return spokes;
}

void PlanRoutes(Carrier& c, World& w) {
  const CarrierPlan& p = *c.plan;
  const bool small = w.scale == SampleScale::kSmall;
  const std::size_t hubCount = small ? std::min<std::size_t>(2, c.hubs.size()) : c.hubs.size();
  if (p.kind == PlanKind::kPointToPoint) {
    for (std::size_t i = 0; i < hubCount; ++i) {
      for (std::size_t j = i + 1; j < hubCount; ++j) {
        const int a = c.hubs[i], b = c.hubs[j];
        if (w.miles[a][b] <= p.maxMiles && w.miles[a][b] >= p.minMiles) {
          AddRoute(c, a, b, PerDayByTier(std::min(CityTier(a), CityTier(b)), w.random), w.scale);
        }
      }
    }
  } else if (p.kind != PlanKind::kRoutes) {
    const bool commuter = p.kind == PlanKind::kCommuter;
    for (std::size_t i = 0; i < hubCount; ++i) {
      for (std::size_t j = i + 1; j < hubCount && !commuter; ++j) {
        AddRoute(c, c.hubs[i], c.hubs[j], 3 + w.random.Below(4), w.scale);
      }
      const int count = small ? 2 : (i == 0 ? p.spokes * 3 / 2 : p.spokes);
      for (int spoke : ChooseSpokes(c, c.hubs[i], count, commuter, w)) {
        AddRoute(c, c.hubs[i], spoke,
                 commuter ? 2 + w.random.Below(3) : PerDayByTier(CityTier(spoke), w.random), w.scale);
      }
    }
  }
  for (const PlannedRoute& r : p.routes) {
    if (small && r.perDay < 4) {
      continue;
    }
    const int a = d::CityIndexByName(r.a), b = d::CityIndexByName(r.b);
    AddRoute(c, a, b, r.perDay > 0 ? r.perDay : PerDayByTier(std::min(CityTier(a), CityTier(b)), w.random),
             w.scale);
  }
}

std::vector<Carrier> MakeCarriers(const std::vector<CarrierPlan>& plans, World& w) {
  std::vector<Carrier> carriers;
  for (const CarrierPlan& p : plans) {
    if (w.scale == SampleScale::kSmall && !p.inSmall) {
      continue;
    }
    Carrier c{&p, ResolveTableText(p.airline, true), {}, {}, {}};
    for (std::string_view h : p.hubs) {
      c.hubs.push_back(d::NormaliseToSide(d::CityIndexByName(h)));
    }
    for (const FleetType& f : p.fleet) {
      c.fleet.push_back({ResolveTableText(f.code, false), f.minMiles, f.maxMiles});
    }
    carriers.push_back(std::move(c));
  }
  for (Carrier& c : carriers) {
    PlanRoutes(c, w);
  }
  return carriers;
}

// Hub cities of the hub and commuter carriers.
std::set<int> HubCities(const std::vector<Carrier>& carriers) {
  std::set<int> hubs;
  for (const Carrier& c : carriers) {
    if (c.plan->kind == PlanKind::kHubs || c.plan->kind == PlanKind::kCommuter) {
      hubs.insert(c.hubs.begin(), c.hubs.end());
    }
  }
  return hubs;
}

// The hubs whose carrier already flies to each city.
std::map<int, std::set<int>> HubsOfCities(const std::vector<Carrier>& carriers) {
  std::map<int, std::set<int>> linked;
  for (const Carrier& c : carriers) {
    for (const auto& [pair, n] : c.routes) {
      for (int hub : c.hubs) {
        if (pair.first == hub) {
          linked[pair.second].insert(hub);
        }
        if (pair.second == hub) {
          linked[pair.first].insert(hub);
        }
      }
    }
  }
  return linked;
}

// The hub of a carrier nearest to a city that its range and home country
// allow, or 0.
int NearestHubInRange(const Carrier& c, int city, int reach, const World& w) {
  const CarrierPlan& p = *c.plan;
  int best = 0;
  for (int hub : c.hubs) {
    const int miles = w.miles[hub][city];
    if (miles < std::max(p.minMiles, 40) || miles > std::min(p.maxMiles, reach)) {
      continue;
    }
    if (p.homeOnly && CityCountry(city) != CityCountry(hub)) {
      continue;
    }
    if (best == 0 || miles < w.miles[best][city]) {
      best = hub;
    }
  }
  return best;
}

// Real networks fed their hubs from the towns around them: most hub
// carriers within reach fly a small or medium airport to their nearest hub,
// so that two small cities of a region usually share a hub and connect
// with one stop. Hub cities themselves are left as planned.
void FeedNearHubs(std::vector<Carrier>& carriers, World& w) {
  const std::set<int> hubCities = HubCities(carriers);
  std::map<int, std::set<int>> linked = HubsOfCities(carriers);
  for (int city : w.airports) {
    const int tier = CityTier(city);
    if (tier >= 3 || hubCities.count(city)) {
      continue;
    }
    const int reach = tier == 1 ? 700 : 1000;
    for (Carrier& c : carriers) {
      if (c.plan->kind != PlanKind::kHubs && c.plan->kind != PlanKind::kCommuter) {
        continue;
      }
      const int hub = NearestHubInRange(c, city, reach, w);
      if (hub == 0 || linked[city].count(hub) || !w.random.Chance(tier == 1 ? 0.5 : 0.7)) {
        continue;
      }
      AddRoute(c, hub, city, 2 + w.random.Below(tier == 1 ? 2 : 3), w.scale);
      linked[city].insert(hub);
    }
  }
}

// Links every airport left without service to the nearest commuter base in
// range, or else to the nearest trunk hub.
void CoverEveryAirport(std::vector<Carrier>& carriers, World& w) {
  std::set<int> served;
  for (const Carrier& c : carriers) {
    for (const auto& [pair, n] : c.routes) {
      served.insert(pair.first);
      served.insert(pair.second);
    }
  }
  for (int city : w.airports) {
    if (served.count(city)) {
      continue;
    }
    Carrier* best = nullptr;
    int bestHub = 0, bestMiles = 1 << 30;
    for (const bool commuter : {true, false}) {
      for (Carrier& c : carriers) {
        const bool isCommuter = c.plan->kind == PlanKind::kCommuter;
        if (isCommuter != commuter || (c.plan->kind != PlanKind::kHubs && !isCommuter)) {
          continue;
        }
        for (int hub : c.hubs) {
          const int miles = w.miles[hub][city];
          if (miles < bestMiles && miles > 20 && (!commuter || miles <= 450)) {
            best = &c;
            bestHub = hub;
            bestMiles = miles;
          }
        }
      }
      if (best) {
        break;
      }
    }
    if (best) {
      AddRoute(*best, bestHub, city, 2, w.scale);
      served.insert(city);
    }
  }
}

}  // namespace tq::tools::sample_detail
