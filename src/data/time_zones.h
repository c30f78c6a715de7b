// The clocks of the cities: each city's standard offset from UTC (the city
// table's), and the one daylight-saving rule the database's timetables are
// made by: clocks an hour ahead from April to October, apart from the cities
// that keep standard time all year (Arizona, Hawaii and a few more).
#pragma once

namespace tq::data {

// True for a month (1 to 12) of summer clocks: April to October.
bool IsDaylightSavingMonth(int month);

// True for a city (1 to 201) whose clocks keep standard time all year.
bool KeepsStandardTime(int city);

// Hours from UTC of a city's clocks, in summer or in winter; 0 outside the table.
int UtcOffsetHours(int city, bool daylightSaving);

// Hours from UTC of a city's clocks in a month (1 to 12).
int UtcOffsetInMonth(int city, int month);

}  // namespace tq::data
