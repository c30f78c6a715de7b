// City clocks: the summer months, the cities that keep standard time, and
// the offsets in summer and winter.
#include "data/time_zones.h"

#include <gtest/gtest.h>

#include "data/tables.h"

namespace tq::data {
namespace {

TEST(TimeZones, SummerClocksRunFromAprilToOctober) {
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(IsDaylightSavingMonth(month), month >= 4 && month <= 10) << month;
  }
}

TEST(TimeZones, EveryCityThatKeepsStandardTimeIsInTheTable) {
  int keeping = 0;
  for (int city = 1; city <= kCityCount; ++city) {
    keeping += KeepsStandardTime(city) ? 1 : 0;
  }
  EXPECT_EQ(keeping, 19);  // every name of the list found
  EXPECT_FALSE(KeepsStandardTime(0));
}

TEST(TimeZones, OffsetsBySeason) {
  struct Case {
    const char* city;
    int winter, summer;
  };
  const Case cases[] = {{"DENVER", -7, -6},       {"PHOENIX", -7, -7},         {"HONOLULU", -10, -10},
                        {"NEW YORK-JFK", -5, -4}, {"LOS ANGELES-LAX", -8, -7}, {"SAN JUAN PR", -4, -4}};
  for (const Case& c : cases) {
    const int city = CityIndexByName(c.city);
    ASSERT_GT(city, 0) << c.city;
    EXPECT_EQ(UtcOffsetHours(city, false), c.winter) << c.city;
    EXPECT_EQ(UtcOffsetHours(city, true), c.summer) << c.city;
    EXPECT_EQ(UtcOffsetInMonth(city, 1), c.winter) << c.city;
    EXPECT_EQ(UtcOffsetInMonth(city, 7), c.summer) << c.city;
  }
}

}  // namespace
}  // namespace tq::data
