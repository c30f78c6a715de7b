// Texts of the typed values, from the built-in tables.
#include "tqfind/texts.h"

#include <array>

#include "data/reference_data.h"
#include "data/tables.h"

namespace tq::tqfind {
namespace {

std::string Two(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  return std::string(s);
}

std::string IsoDate(const dates::Date& date) {
  return std::to_string(date.year) + "-" + Two(date.month) + "-" + Two(date.day);
}

std::string IsoMonth(int year, int month) { return std::to_string(year) + "-" + Two(month); }

std::string IsoDateTime(const LocalTime& t) {
  const int offset = t.utcOffsetHours;
  return IsoDate(t.date) + "T" + Two(t.minutes / 60) + ":" + Two(t.minutes % 60) + (offset < 0 ? "-" : "+") +
         Two(offset < 0 ? -offset : offset) + ":00";
}

std::string CityText(int city) { return Trimmed(data::CityName(city)); }

std::string CityCode(int city) {
  return city >= 1 && city <= data::kCityCount ? std::string(data::kCityFacts[city - 1].code) : "";
}

std::string AirlineText(int airline) { return Trimmed(data::AirlineCode(airline)); }

std::string AirlineDesignator(int airline) {
  return airline >= 1 && airline <= data::kAirlineCount ? std::string(data::kAirlineDesignators[airline - 1])
                                                        : "";
}

std::string AirlineNameText(int airline) { return Trimmed(data::AirlineName(airline)); }

std::string EquipmentText(int equipment) { return Trimmed(data::EquipmentCode(equipment)); }

std::string EquipmentDescriptionText(int equipment) {
  const std::string code = EquipmentText(equipment);
  for (const data::EquipmentDescription& e : data::kEquipmentDescriptions) {
    if (e.code == code) {
      return Trimmed(e.description);
    }
  }
  return "";
}

std::string MealText(int meal) {
  static constexpr std::array<std::string_view, 5> kMeals = {"", "B", "L", "D", "S"};
  return meal >= 1 && meal <= 5 ? std::string(kMeals[static_cast<std::size_t>(meal - 1)]) : "";
}

std::vector<int> OperatingDays(int frequency) {
  std::vector<int> days;
  for (int day = 1; day <= 7; ++day) {
    if (data::OperatesOnDay(frequency, day)) {
      days.push_back(day);
    }
  }
  return days;
}

}  // namespace tq::tqfind
