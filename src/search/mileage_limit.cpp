// Mileage limits in integer arithmetic, so that every limit is exact and
// rounds half up: the factors are 1.12, 1.1 + 20 (d - 500) / 100000 and
// 1.1 + (2500 - d) / 100000 over their ranges of d.
#include "search/mileage_limit.h"

#include "data/tables.h"

namespace tq::search {
namespace {

constexpr int kMetroProximityMiles = 150;

}  // namespace

int MileageLimit(int d) {
  if (d <= 500 || d >= 2500) {
    return (112 * d + 50) / 100;
  }
  const long long dd = d;
  if (d <= 1500) {
    return static_cast<int>(((110000 + 20 * (dd - 500)) * dd + 50000) / 100000);
  }
  return static_cast<int>(((110000 + 2500 - dd) * dd + 50000) / 100000);
}

std::optional<int> WideningStep(int limit) {
  if (limit >= 3500 && limit < 6000) {
    return 400;
  }
  if (limit >= 2500 && limit < 3500) {
    return 200;
  }
  if (limit >= 1500 && limit < 2500) {
    return 100;
  }
  if (limit > 200 && limit < 1500) {
    return 50;
  }
  return std::nullopt;
}

bool NeighbourOfMetroEnd(int from, int to, int milesToFrom, int milesToTo) {
  const bool fromInGroup = data::InMetroGroup(from);
  const bool toInGroup = data::InMetroGroup(to);
  return (fromInGroup && milesToFrom <= kMetroProximityMiles) ||
         (toInGroup && milesToTo <= kMetroProximityMiles);
}

std::optional<std::size_t> WalkToCityPairRecord(const data::IndexFile& cityPairs, int city) {
  return WalkToCityPairRecord(cityPairs, city, [] { return false; });
}

}  // namespace tq::search
