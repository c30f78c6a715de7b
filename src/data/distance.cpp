// Distance file: record numbering of city pairs and the two forms of a stored
// mileage, over a byte buffer. The lookup on an open file is in
// distance_file.cpp so that users of the pure functions need no file layer.
#include "data/distance.h"

#include <algorithm>

#include "data/tables.h"

namespace tq::data {

int DistanceRecordNumber(int a, int b) {
  if (a < 1 || a > kCityCount || b < 1 || b > kCityCount) {
    return 0;
  }
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  constexpr int kN = kCityCount;
  return kN * (kN + 1) / 2 - (kN - lo + 2) * (kN - lo + 1) / 2 + hi - lo + 1;
}

int MilesFromStored(int stored) { return stored < 100 ? 100 * stored : stored - 100; }

std::int16_t StoredFromMiles(int miles) {
  return static_cast<std::int16_t>(std::clamp(miles, 0, 32667) + 100);
}

std::optional<std::int16_t> StoredDistance(std::string_view file, int a, int b) {
  const int record = DistanceRecordNumber(a, b);
  if (record == 0) {
    return std::nullopt;
  }
  const std::size_t offset = 2 * static_cast<std::size_t>(record - 1);
  if (offset + 2 > file.size()) {
    return std::nullopt;
  }
  const auto lo = static_cast<std::uint8_t>(file[offset]);
  const auto hi = static_cast<std::uint8_t>(file[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

int DistanceFromBytes(std::string_view file, int a, int b) {
  const auto stored = StoredDistance(file, a, b);
  return stored ? MilesFromStored(*stored) : 0;
}

}  // namespace tq::data
