// The built-in tables both ways for the source files: a text (name, code,
// designator, "#N") to its table position, and a position to its text.
#include <array>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "data/reference_data.h"
#include "tools/source.h"
#include "tools/source_fields.h"
#include "tools/text.h"

namespace tq::tools {
namespace {

using source_fields::kMeals;
using source_fields::PositionText;
using source_fields::Trim;
using source_fields::Upper;

// A table's answers for each of its own texts: the same as the table's
// lookup for any text (a text not in the table has none), without a scan
// of the table for each of the millions of fields of a large source.
using Lookup = std::unordered_map<std::string_view, int>;

Lookup LookupOf(int count, const auto& entry, const auto& find) {
  Lookup lookup;
  for (int i = 1; i <= count; ++i) {
    std::string_view key = entry(i);
    while (!key.empty() && key.back() == ' ') {
      key.remove_suffix(1);
    }
    lookup.emplace(key, find(key));
  }
  return lookup;
}

// The answer for a text without blanks around it; 0 when none.
int Find(const Lookup& lookup, std::string_view text) {
  const auto it = lookup.find(text);
  return it == lookup.end() ? 0 : it->second;
}

}  // namespace

int CityByCode(std::string_view code) {
  static const std::map<std::string, int, std::less<>> byCode = [] {
    std::map<std::string, int, std::less<>> m;
    for (int i = 0; i < data::kCityCount; ++i) {
      m.emplace(std::string(data::kCityFacts[i].code), data::NormaliseToSide(i + 1));
    }
    return m;
  }();
  const std::string key = Upper(code);
  const auto it = byCode.find(key);
  return it == byCode.end() ? 0 : it->second;
}

int CityByText(std::string_view text) {
  static const Lookup byName = LookupOf(
      data::kCityCount, [](int i) { return data::CityName(i).substr(0, 16); },
      [](std::string_view key) { return data::CityIndexByName(key); });
  const int city = Find(byName, Upper(text));
  return city != 0 ? city : CityByCode(text);
}

int AirlineByDesignator(std::string_view designator) {
  static const Lookup byDesignator = LookupOf(
      data::kAirlineCount, [](int i) { return data::kAirlineDesignators[i - 1]; },
      [](std::string_view key) {
        for (int i = 0; i < data::kAirlineCount; ++i) {
          if (data::kAirlineDesignators[i] == key) {
            return i + 1;
          }
        }
        return 0;
      });
  return Find(byDesignator, Upper(designator));
}

int CommuterPartner(int airline) {
  const int next = airline + 1;
  if (airline < 1 || next > data::kAirlineCount ||
      data::kAirlineDesignators[airline - 1] != data::kAirlineDesignators[next - 1] ||
      !data::AirlineCode(next).ends_with('*')) {
    return airline;
  }
  return next;
}

int AirlineByText(std::string_view text) {
  if (const auto n = PositionText(text)) {
    return *n >= 1 && *n <= data::kAirlineCount ? *n : 0;
  }
  static const Lookup byCode = LookupOf(
      data::kAirlineCount, [](int i) { return data::AirlineCode(i); },
      [](std::string_view key) { return data::AirlineIndexByCode(key); });
  const int airline = Find(byCode, Upper(text));
  return airline != 0 ? airline : AirlineByDesignator(text);
}

int FrequencyOfDays(std::uint8_t mask) {
  static const std::array<int, 256> positions = [] {
    std::array<int, 256> p{};
    for (int i = data::kFrequencyCount; i >= 1; --i) {
      const data::Frequency f = data::FrequencyEntry(i);
      if (p[f.mask] == 0 || f.text[0] != 'X') {
        p[f.mask] = i;
      }
    }
    p[data::FrequencyEntry(1).mask] = 1;  // every day: the blank entry
    return p;
  }();
  return positions[mask];
}

int FrequencyByText(std::string_view text) {
  static const Lookup byText = LookupOf(
      data::kFrequencyCount, [](int i) { return data::FrequencyEntry(i).text; },
      [](std::string_view key) { return data::FrequencyIndexByText(key); });
  const std::string days = Upper(text);
  if (const int position = Find(byText, days); position != 0) {
    return position;
  }
  std::uint8_t mask = 0;
  for (char c : days) {
    const auto bit = static_cast<std::uint8_t>(c >= '1' && c <= '7' ? 0x80u >> (c - '1') : 0);
    if (bit == 0 || (mask & bit) != 0) {
      return 0;
    }
    mask = static_cast<std::uint8_t>(mask | bit);
  }
  return mask == 0 ? 0 : FrequencyOfDays(mask);
}

int EquipmentByText(std::string_view text) {
  if (const auto n = PositionText(text)) {
    return data::IsEquipmentCode(*n) ? *n : 0;
  }
  static const Lookup byCode = LookupOf(
      data::kEquipmentCount, [](int i) { return data::EquipmentCode(i).substr(0, 3); },
      [](std::string_view key) { return data::EquipmentIndexByCode(key); });
  return Find(byCode, Upper(text));
}

std::array<SourceCity, data::kCityCount> ReferenceCities() {
  std::array<SourceCity, data::kCityCount> cities{};
  for (int i = 0; i < data::kCityCount; ++i) {
    const data::CityFacts& f = data::kCityFacts[i];
    cities[i] = {std::string(f.code), f.latitude, f.longitude, f.metro, static_cast<double>(f.utcOffset)};
  }
  return cities;
}

std::string TimeText(int hour, int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

std::string AirlineText(int airline) {
  const std::string_view code = data::AirlineCode(airline);
  if (!code.empty() && data::AirlineIndexByCode(code) == airline) {
    return std::string(code);
  }
  return Cat({"#", std::to_string(airline)});
}

std::string EquipmentText(int equipment) {
  const std::string_view code = data::EquipmentCode(equipment);
  if (data::IsEquipmentCode(equipment) && data::EquipmentIndexByCode(code) == equipment) {
    return std::string(code);
  }
  return Cat({"#", std::to_string(equipment)});
}

std::string MealText(int meal) {
  if (meal == 1) {
    return "";
  }
  if (meal >= 2 && meal <= 5) {
    return std::string(1, kMeals[meal - 1]);
  }
  return Cat({"#", std::to_string(meal)});
}

std::string CityText(int city) {
  const std::string_view name = data::CityName(data::NormaliseToSide(city));
  if (name.empty()) {
    return Cat({"#", std::to_string(city)});
  }
  return std::string(Trim(name));
}

}  // namespace tq::tools
