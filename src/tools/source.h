// Database sources: "cities.csv" (index, name, code, lat, lon, metro, utc)
// and "flights.csv" (to, from, days, leave, arrive, airline, flight,
// equipment, meal), read into table indexes with every error named by
// file:line.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"

namespace tq::tools {

struct SourceCity {
  std::string code;
  double latitude = 0;
  double longitude = 0;
  int metro = 0;
  double utcOffset = 0;  // hours
};

// One flight as the source names it: table positions, 24-hour times. Kept
// small (16 bytes), as the largest sources hold about two million.
struct SourceFlight {
  std::uint8_t to = 0;
  std::uint8_t from = 0;
  std::uint8_t frequency = 1;
  std::uint8_t leaveHour = 0, leaveMinute = 0;
  std::uint8_t arriveHour = 0, arriveMinute = 0;
  std::uint8_t airline = 0;
  std::uint16_t number = 0;
  std::uint8_t equipment = 0;
  std::uint8_t meal = 1;
  int line = 0;  // line in flights.csv, 0 when generated
};

struct Source {
  std::array<SourceCity, data::kCityCount> cities{};  // element 0 = city 1
  std::vector<SourceFlight> flights;
};

// A refusal: file, line (0 for the file as a whole) and what is wrong.
struct SourceError {
  std::string file;
  int line = 0;
  std::string message;
};

// "file:line: message" (or "file: message").
std::string FormatError(const SourceError& error);

// The column names of flights.csv, in order.
inline constexpr std::array<std::string_view, 9> kFlightColumns = {
    "to", "from", "days", "leave", "arrive", "airline", "flight", "equipment", "meal"};

// Reads cities.csv text; errors are appended (the file label names it).
void ParseCities(std::string_view text, std::string_view label, Source& source,
                 std::vector<SourceError>& errors);
// Reads flights.csv text into source.flights; errors are appended.
void ParseFlights(std::string_view text, std::string_view label, Source& source,
                  std::vector<SourceError>& errors);
// Reads a flights.csv file as ParseFlights reads its text, in pieces (a
// large one is never held whole); false when it cannot be opened.
bool ReadFlightsFile(const std::filesystem::path& path, std::string_view label, Source& source,
                     std::vector<SourceError>& errors);
// The cities of the built-in reference data, as a source's cities.
std::array<SourceCity, data::kCityCount> ReferenceCities();

// Lookups as flights.csv takes a name (upper or lower case, blanks around):
// a city by its table name or airport code (a twin's code gives its own
// entry, an area code its -ALL entry); 0 when unknown.
int CityByText(std::string_view text);
// A city by airport or area code alone.
int CityByCode(std::string_view code);
// An airline by table code, #N or two-character designator (its first entry).
int AirlineByText(std::string_view text);
// The first airline of a designator, 0 when none.
int AirlineByDesignator(std::string_view designator);
// The commuter partner that follows an airline under its designator, or
// the airline itself when it has none.
int CommuterPartner(int airline);
// The frequency position of a day mask (day d, 1 = Monday, is bit 8 - d):
// the first entry with that mask, four days as digits ("1234", not "X567").
int FrequencyOfDays(std::uint8_t mask);
// A days text: a frequency of the table, or the days as digits in any
// order ("12345", "1234567"); 0 when neither.
int FrequencyByText(std::string_view text);
// Equipment by code (a code listed twice: its first position) or #N.
int EquipmentByText(std::string_view text);

// Field texts of flights.csv and back.
std::string TimeText(int hour, int minute);
std::string AirlineText(int airline);
std::string EquipmentText(int equipment);
std::string MealText(int meal);
// The name a flights.csv row gives a city: twins under their own names.
std::string CityText(int city);

}  // namespace tq::tools
