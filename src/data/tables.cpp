// Built-in tables: bounds-checked access to the constant tables of
// tables_data.cpp, the metropolitan groups, twin-airport conversions and
// exact lookups by text.
#include "data/tables.h"

#include <algorithm>

namespace tq::data {
namespace {

// The members of every metropolitan group, the -ALL entry and twins included.
constexpr std::array<int, 29> kMetroGroupCities = {
    29,  30,  31,                           // Chicago
    38,  39,  40,                           // Dallas
    74,  75,  76,                           // Houston
    19,  94,  96,  97,  98,  99, 100, 135,  // Los Angeles
    123, 127, 128, 129, 130,                // New York
    132, 165, 166, 167,                     // San Francisco
    192, 193, 194,                          // Washington
};

struct AllEntry {
  int city;
  int members;
};
constexpr std::array<AllEntry, 7> kAllMembers = {
    {{31, 2}, {40, 2}, {76, 2}, {100, 4}, {130, 3}, {167, 2}, {194, 2}}};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

// The entries cut to width and trimmed, made once: lookups are frequent (every
// row a tool reads) and need not trim the whole table each time.
template <std::size_t N>
std::array<std::string_view, N> Trimmed(const std::array<std::string_view, N>& table, std::size_t width) {
  std::array<std::string_view, N> trimmed;
  for (std::size_t i = 0; i < N; ++i) {
    trimmed[i] = TrimRight(table[i].substr(0, width));
  }
  return trimmed;
}

// Position (from 1) of the first entry equal to wanted; 0 for none.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& trimmed, std::string_view wanted) {
  for (std::size_t i = 0; i < N; ++i) {
    if (trimmed[i] == wanted) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

}  // namespace

std::string_view CityName(int index) {
  return index >= 1 && index <= kCityCount ? kCityNames[index - 1] : std::string_view{};
}

std::string_view AirlineEntry(int index) {
  return index >= 1 && index <= kAirlineCount ? kAirlineEntries[index - 1] : std::string_view{};
}

std::string_view AirlineCode(int index) { return AirlineEntry(index).substr(0, 3); }

std::string_view AirlineName(int index) {
  const std::string_view entry = AirlineEntry(index);
  return entry.size() > 4 ? entry.substr(4) : std::string_view{};
}

std::string_view EquipmentCode(int index) {
  return index >= 1 && index <= kEquipmentCount ? kEquipmentCodes[index - 1] : std::string_view{};
}

bool IsEquipmentCode(int index) {
  const std::string_view code = EquipmentCode(index);
  return !code.empty() && code != kEquipmentFiller;
}

Frequency FrequencyEntry(int index) {
  if (index < 1 || index > kFrequencyCount) {
    return {"    ", 0};
  }
  return kFrequencies[index - 1];
}

bool OperatesOnDay(int frequencyIndex, int day) {
  if (day < 1 || day > 7) {
    return false;
  }
  return (FrequencyEntry(frequencyIndex).mask & (1u << (8 - day))) != 0;
}

bool InMetroGroup(int city) {
  return std::find(kMetroGroupCities.begin(), kMetroGroupCities.end(), city) != kMetroGroupCities.end();
}

std::optional<int> MetroAllInfo(int city) {
  for (const AllEntry& e : kAllMembers) {
    if (e.city == city) {
      return e.members;
    }
  }
  return std::nullopt;
}

std::vector<int> AirportsOf(int city) {
  const std::optional<int> members = MetroAllInfo(city);
  if (!members) {
    return {city};
  }
  std::vector<int> airports;
  for (int member = city - *members; member < city; ++member) {
    airports.push_back(member);
  }
  return airports;
}

bool IsAllCity(int city) { return std::find(kAllCities.begin(), kAllCities.end(), city) != kAllCities.end(); }

int TwinOf(int city) {
  for (const TwinPair& t : kTwinPairs) {
    if (t.own == city) {
      return t.metro;
    }
    if (t.metro == city) {
      return t.own;
    }
  }
  return 0;
}

int NormaliseToSide(int city) {
  for (const TwinPair& t : kTwinPairs) {
    if (t.metro == city) {
      return t.own;
    }
  }
  return city;
}

int NormaliseFromSide(int city) {
  for (const TwinPair& t : kTwinPairs) {
    if (t.own == city) {
      return t.metro;
    }
  }
  return city;
}

int CityIndexByName(std::string_view name) {
  static const auto names = Trimmed(kCityNames, kCityNameWidth);
  return IndexOf(names, TrimRight(name));
}

int AirlineIndexByCode(std::string_view code) {
  static const auto codes = Trimmed(kAirlineEntries, 3);
  return IndexOf(codes, TrimRight(code));
}

int EquipmentIndexByCode(std::string_view code) {
  if (TrimRight(code) == kEquipmentFiller) {
    return 0;
  }
  static const auto codes = Trimmed(kEquipmentCodes, 3);
  return IndexOf(codes, TrimRight(code));
}

int FrequencyIndexByText(std::string_view text) {
  const std::string_view wanted = TrimRight(text);
  for (int i = 0; i < kFrequencyCount; ++i) {
    if (TrimRight(kFrequencies[i].text) == wanted) {
      return i + 1;
    }
  }
  return 0;
}

}  // namespace tq::data
