// How far a one-stop journey may stray from the direct route: the allowed
// total mileage through a connecting city, the steps by which it is widened
// when too few cities qualify, the rule that keeps neighbour airports of one
// metropolitan area apart, and the walk to a connecting city's city-pair
// record. Shared by the one-stop search and ROUTES.
#pragma once

#include <cstddef>
#include <optional>

#include "data/index_files.h"
#include "data/symbols.h"

namespace tq::search {

// Allowed total miles through a connecting city for a direct distance d,
// rounded half up in whole miles (1.12 d at the ends, up to 1.3 d at 1500).
int MileageLimit(int d);
// The widening step for a limit: 400 from 3500 to below 6000, 200 from 2500,
// 100 from 1500, 50 above 200; nullopt outside these bands (no widening).
std::optional<int> WideningStep(int limit);
// True when a connecting city lies within 150 miles of the origin or the
// destination that belongs to a metropolitan group (a neighbour airport).
bool NeighbourOfMetroEnd(int from, int to, int milesToFrom, int milesToTo);
// The position of a city's record in the city-pair data, walked from the
// start position by position with other cities' records skipped whole;
// nullopt when there is none. stop() is asked before each position and ends
// the walk (nullopt) when it answers true.
template <typename Stop>
std::optional<std::size_t> WalkToCityPairRecord(const data::IndexFile& cityPairs, int city, Stop stop) {
  std::size_t p = 1;
  while (p <= cityPairs.Size()) {
    if (stop()) return std::nullopt;
    if (cityPairs.At(p) == data::kMarkerValue) {
      if (cityPairs.At(p + 1) == city) return p;
      p = data::NextRecordPosition(cityPairs, p, data::IndexKind::kCityPair);
    } else {
      ++p;
    }
  }
  return std::nullopt;
}
// The same walk without a stop.
std::optional<std::size_t> WalkToCityPairRecord(const data::IndexFile& cityPairs, int city);

}  // namespace tq::search
