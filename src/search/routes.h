// ROUTES: the one-stop cities between two cities, as the one-stop search
// would consider them. Pure: the miles come from the caller.
#pragma once

#include <functional>
#include <vector>

#include "data/index_files.h"

namespace tq::search {

// The miles of a pair of cities.
using MilesBetween = std::function<int(int a, int b)>;

struct RoutesResult {
  std::vector<int> cities;  // the confirmed one-stop cities, in table order
  std::vector<int> limits;  // the allowed total of each pass, in order
};
// ROUTES for TO and FROM as normalised: passes over the TO city's city-pair
// list with the mileage limit, widened while no city is confirmed.
RoutesResult FindRoutes(int to, int from, const data::IndexFile& cityPairs, const MilesBetween& miles);

}  // namespace tq::search
