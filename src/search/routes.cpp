// ROUTES: the cities through which a one-stop journey between two cities is
// reasonable, chosen with the one-stop search's mileage limit, widening
// bands and metropolitan rule, walking the city-pair data as the search
// does. The guide's F5 command and the route map show them.
#include "search/routes.h"

#include <algorithm>

#include "data/tables.h"
#include "search/mileage_limit.h"

namespace tq::search {

namespace {

constexpr int kShortHaulMiles = 500;
constexpr int kPasses = 4, kShortHaulPasses = 10;

}  // namespace

RoutesResult FindRoutes(int to, int from, const data::IndexFile& cityPairs, const MilesBetween& miles) {
  RoutesResult result;
  const int d = miles(to, from);
  int limit = MileageLimit(d);
  std::vector<int> table = data::ItemsOf(cityPairs, to, data::IndexKind::kCityPair);
  std::vector<bool> confirmed(table.size(), false);
  for (int pass = 1;; ++pass) {
    result.limits.push_back(limit);
    int found = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const int milesToTo = miles(to, table[i]);
      const int milesToFrom = miles(table[i], from);
      const int total = table[i] == from ? 0 : milesToTo + milesToFrom;
      if (total > limit || total == 0 || NeighbourOfMetroEnd(from, to, milesToFrom, milesToTo)) {
        continue;
      }
      table[i] = data::NormaliseToSide(table[i]);
      const auto p = WalkToCityPairRecord(cityPairs, table[i]);
      if (!p) {
        continue;
      }
      const std::vector<int> items = data::Items(cityPairs, *p, data::IndexKind::kCityPair);
      if (std::find(items.begin(), items.end(), from) != items.end()) {
        confirmed[i] = true;
        ++found;
      }
    }
    const bool morePasses = pass < kPasses || (d <= kShortHaulMiles && pass < kShortHaulPasses);
    const auto step = WideningStep(limit);
    if (found > 0 || !morePasses || !step) {
      break;
    }
    limit += *step;
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (confirmed[i]) {
      result.cities.push_back(table[i]);
    }
  }
  return result;
}

}  // namespace tq::search
