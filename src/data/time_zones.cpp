// City clocks: the standard offsets of the reference facts and the summer
// rule, kept in one place so that the sample generator and tqfind's
// UTC offsets cannot disagree.
#include "data/time_zones.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/reference_data.h"
#include "data/tables.h"

namespace tq::data {
namespace {

constexpr std::array<std::string_view, 19> kStandardTimeAllYear = {
    "PHOENIX", "TUCSON",       "YUMA",        "HONOLULU",     "KAHULUI MAUI",  "KONA HAWAII",   "LIHUE KAUAI",
    "HILO",    "INDIANAPOLIS", "FT. WAYNE",   "SOUTH BEND",   "SAN JUAN PR",   "ST. THOMAS VI", "ACAPULCO",
    "CANCUN",  "GUADALAJARA",  "MEXICO CITY", "MONTERREY MX", "MONTEGO BAY JA"};

std::string_view Bare(std::string_view name) {
  while (!name.empty() && name.back() == ' ') {
    name.remove_suffix(1);
  }
  return name;
}

}  // namespace

bool IsDaylightSavingMonth(int month) { return month >= 4 && month <= 10; }

bool KeepsStandardTime(int city) {
  const std::string_view name = Bare(CityName(city));
  return !name.empty() && std::find(kStandardTimeAllYear.begin(), kStandardTimeAllYear.end(), name) !=
                              kStandardTimeAllYear.end();
}

int UtcOffsetHours(int city, bool daylightSaving) {
  if (city < 1 || city > kCityCount) {
    return 0;
  }
  const int standard = kCityFacts[static_cast<std::size_t>(city - 1)].utcOffset;
  return standard + (daylightSaving && !KeepsStandardTime(city) ? 1 : 0);
}

int UtcOffsetInMonth(int city, int month) { return UtcOffsetHours(city, IsDaylightSavingMonth(month)); }

}  // namespace tq::data
