// Reference facts that go with the built-in tables: each city entry's airport
// code, position and time zone, each airline's designator, and the aircraft
// type descriptions. Constants generated once from the CSV files in data/.
#pragma once

#include <array>
#include <string_view>

#include "data/tables.h"

namespace tq::data {

inline constexpr int kEquipmentDescriptionCount = 80;

struct CityFacts {
  std::string_view code;  // three-letter airport (or area) code
  double latitude;        // degrees, south negative
  double longitude;       // degrees, west negative
  int metro;              // the -ALL entry of its area, or 0
  int utcOffset;          // standard-time hours from UTC
};

struct EquipmentDescription {
  std::string_view code;
  std::string_view description;  // at most 35 characters
  std::string_view category;     // JET, TURBOPROP, HELICOPTER, PISTON:MULTI, PISTON:SINGLE
};

extern const std::array<CityFacts, kCityCount> kCityFacts;                     // element 0 = city 1
extern const std::array<std::string_view, kAirlineCount> kAirlineDesignators;  // element 0 = airline 1
// In display order: by code (digits first), then category.
extern const std::array<EquipmentDescription, kEquipmentDescriptionCount> kEquipmentDescriptions;

}  // namespace tq::data
