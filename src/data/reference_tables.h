// The three tables that exist only to be read by the user: official airline
// codes, airport codes and aircraft equipment descriptions, as text lines.
#pragma once

#include <string>
#include <vector>

#include "data/reference_data.h"

namespace tq::data {

inline constexpr int kOfficialCodeLineWidth = 30;
inline constexpr int kAirportCodeLineWidth = 43;
inline constexpr int kEquipmentLineWidth = 53;

// 110 lines of 30, line i for airline i: designator ("*" for a partner),
// "(" code ")", the name.
std::vector<std::string> OfficialAirlineCodeLines();
// 201 lines of 43: left column the airports in city order, right column the
// same airports in code order.
std::vector<std::string> AirportCodeLines();
// 80 lines of 53: code, "-", description, "/", category.
std::vector<std::string> EquipmentDescriptionLines();
// Facts of a city index, or nullptr outside 1 to 201.
const CityFacts* CityReference(int city);

}  // namespace tq::data
