// The distance file "distance.dta": one 2-byte record per unordered pair of
// cities (the pair of a city with itself included), 20301 in all.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tq::platform {
class DataFile;
}

namespace tq::data {

inline constexpr int kDistanceRecordCount = 20301;
inline constexpr std::string_view kDistanceFileName = "distance.dta";

// Record number (1-based) of the pair in either order; 0 when an index lies
// outside 1 to 201.
int DistanceRecordNumber(int a, int b);
// Miles of a stored value: 100 v below 100, v - 100 otherwise.
int MilesFromStored(int stored);
// The value stored for a mileage (miles + 100), the form that keeps every
// mile exact.
std::int16_t StoredFromMiles(int miles);
// The stored value of a pair from the whole file's bytes; nullopt when the
// record lies past the end or an index is outside the table.
std::optional<std::int16_t> StoredDistance(std::string_view file, int a, int b);
// Miles between two cities from the whole file's bytes; 0 when the record is
// missing.
int DistanceFromBytes(std::string_view file, int a, int b);
// Miles between two cities read from the open distance file (one record
// read); 0 when the record is missing.
int DistanceBetween(const platform::DataFile& file, int a, int b);

}  // namespace tq::data
