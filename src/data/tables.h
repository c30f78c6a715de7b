// The four tables built into the guide (201 cities, 110 airlines, 91
// equipment codes, 162 day combinations), indexed from 1 as the data files
// name them, and the fixed city groups: metropolitan areas and their -ALL
// entries, and the five airports listed under two names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tq::data {

inline constexpr int kCityCount = 201;
inline constexpr int kAirlineCount = 110;
inline constexpr int kEquipmentCount = 91;
inline constexpr int kFrequencyCount = 162;
inline constexpr int kCityNameWidth = 16;
inline constexpr int kAirlineEntryWidth = 23;

struct Frequency {
  std::string_view text;  // 4 characters, blank padded; four blanks = every day
  std::uint8_t mask;      // day d (1 = Monday) is bit 8 - d
};

// Table contents, element 0 = index 1.
extern const std::array<std::string_view, kCityCount> kCityNames;          // 16 characters each
extern const std::array<std::string_view, kAirlineCount> kAirlineEntries;  // code, blank, name: 23
extern const std::array<std::string_view, kEquipmentCount> kEquipmentCodes;
extern const std::array<Frequency, kFrequencyCount> kFrequencies;

// The seven -ALL entries, ascending.
inline constexpr std::array<int, 7> kAllCities = {31, 40, 76, 100, 130, 167, 194};

// An airport with its own entry and its entry under the metropolitan name.
struct TwinPair {
  int own;
  int metro;
};
inline constexpr std::array<TwinPair, 5> kTwinPairs = {
    {{19, 97}, {94, 99}, {135, 98}, {123, 129}, {132, 166}}};

// The filler entry separating the equipment groups; never a real code.
inline constexpr std::string_view kEquipmentFiller = "zzz";

// City name (16 characters) of an index, or "" outside 1 to 201.
std::string_view CityName(int index);
// Airline entry (23 characters), or "" outside 1 to 110.
std::string_view AirlineEntry(int index);
// The airline's three-character code, or "".
std::string_view AirlineCode(int index);
// The airline's name (characters 5 to 23 of the entry, blanks kept), or "".
std::string_view AirlineName(int index);
// Equipment code of a position, or "" outside 1 to 91.
std::string_view EquipmentCode(int index);
// True for a position holding a real code (not the filler).
bool IsEquipmentCode(int index);
// Frequency entry of a position; every-day with mask 0 outside 1 to 162.
Frequency FrequencyEntry(int index);
// True when the frequency operates on day 1 (Monday) to 7.
bool OperatesOnDay(int frequencyIndex, int day);

// True for a city of a metropolitan group.
bool InMetroGroup(int city);
// The member count of a -ALL entry (members are the entries index - count
// to index - 1); nullopt for any other city.
std::optional<int> MetroAllInfo(int city);
// The airports a city stands for: the members of a -ALL entry, in table
// order, else the city itself.
std::vector<int> AirportsOf(int city);
// True for one of the seven -ALL entries.
bool IsAllCity(int city);
// The other entry of a twin airport, or 0.
int TwinOf(int city);
// TO side: a metropolitan twin entry becomes its own entry (97 to 19, ...).
int NormaliseToSide(int city);
// FROM side: a twin's own entry becomes its metropolitan entry (19 to 97, ...).
int NormaliseFromSide(int city);

// Exact lookups by text (trailing blanks ignored); 0 when not found.
int CityIndexByName(std::string_view name);
// First airline with this code.
int AirlineIndexByCode(std::string_view code);
// First position with this code (never the filler).
int EquipmentIndexByCode(std::string_view code);
// Position of a day text ("" or blanks = every day, "X7", "135").
int FrequencyIndexByText(std::string_view text);

}  // namespace tq::data
