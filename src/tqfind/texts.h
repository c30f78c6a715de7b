// The texts of the answer's typed values, shared by the JSON and CSV
// writers: ISO 8601 dates and local times with their UTC offsets, and the
// names and codes of the built-in tables without their padding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dates/dates.h"
#include "tqfind/answer.h"

namespace tq::tqfind {

// The text without its blanks at either end (names are stored blank-padded).
std::string Trimmed(std::string_view s);

// "2026-12-28".
std::string IsoDate(const dates::Date& date);
// "2026-12-28T09:05-07:00".
std::string IsoDateTime(const LocalTime& t);
// "2026-12" of a year and month.
std::string IsoMonth(int year, int month);

std::string CityText(int city);              // "DENVER"
std::string CityCode(int city);              // "DEN"
std::string AirlineText(int airline);        // "DEL"
std::string AirlineDesignator(int airline);  // "DL"
std::string AirlineNameText(int airline);    // "DELTA"
std::string EquipmentText(int equipment);    // "M80"
// The equipment's description, "" when the code has none.
std::string EquipmentDescriptionText(int equipment);
// "B", "L", "D", "S", or "" for no meal.
std::string MealText(int meal);
// The weekdays a frequency flies, Monday = 1 to Sunday = 7.
std::vector<int> OperatingDays(int frequency);

}  // namespace tq::tqfind
