// Record check: the ranges of the record layout, field by field, so that a
// reader can check a field the moment it reads it.
#include "data/record_check.h"

#include <algorithm>

#include "data/tables.h"

namespace tq::data {
namespace {

std::string NameOf(int city) {
  std::string name(CityName(city));
  while (!name.empty() && name.back() == ' ') {
    name.pop_back();
  }
  return name;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Counts are values minus one.
bool CountInRange(int value, int low, int high) { return value >= 1 && InRange(value - 1, low, high); }

}  // namespace

bool FieldValueSound(int position, int value) {
  switch (position) {
    case 1:
      return InRange(value, 1, kCityCount) && !IsAllCity(value) && NormaliseFromSide(value) == value;
    case 2:
      return InRange(value, 1, kFrequencyCount);
    case 3:
    case 5:
      return CountInRange(value, 0, 23);
    case 4:
    case 6:
      return CountInRange(value, 0, 59);
    case 7:
      return InRange(value, 1, kAirlineCount);
    case 8:
      return CountInRange(value, 1, 99);
    case 9:
      return CountInRange(value, 0, 99);
    case 10:
      return IsEquipmentCode(value);
    case 11:
      return InRange(value, 1, 5);
    default:
      return false;
  }
}

RecordFault OriginFault(int fileCity, int origin) {
  if (!InRange(origin, 1, kCityCount)) {
    return RecordFault::kOriginOutsideTable;
  }
  if (IsAllCity(origin)) {
    return RecordFault::kOriginAllCity;
  }
  if (NormaliseFromSide(origin) != origin) {
    return RecordFault::kOriginNotMetropolitan;
  }
  if (NormaliseToSide(origin) == NormaliseToSide(fileCity)) {
    return RecordFault::kToItself;
  }
  return RecordFault::kNone;
}

RecordFault FaultOf(int fileCity, const FlightRecord& r) {
  if (const RecordFault origin = OriginFault(fileCity, r.origin); origin != RecordFault::kNone) {
    return origin;
  }
  if (!FieldValueSound(2, r.frequency)) {
    return RecordFault::kFrequency;
  }
  if (!FieldValueSound(3, r.departHour + 1) || !FieldValueSound(5, r.arriveHour + 1)) {
    return RecordFault::kHour;
  }
  if (!FieldValueSound(4, r.departMinute + 1) || !FieldValueSound(6, r.arriveMinute + 1)) {
    return RecordFault::kMinute;
  }
  if (!FieldValueSound(7, r.airline)) {
    return RecordFault::kAirline;
  }
  if (!FieldValueSound(8, r.numberHundreds + 1) || !FieldValueSound(9, r.numberUnits + 1) ||
      FlightNumber(r) < 1) {
    return RecordFault::kFlightNumber;
  }
  if (!FieldValueSound(10, r.equipment)) {
    return RecordFault::kEquipment;
  }
  if (!FieldValueSound(11, r.meal)) {
    return RecordFault::kMeal;
  }
  return RecordFault::kNone;
}

int OrderRank(int origin) {
  for (int area = origin + 1; area <= std::min(origin + 4, kCityCount); ++area) {
    if (IsAllCity(area)) {
      return std::min(area - MetroAllInfo(area).value_or(0), origin);
    }
  }
  return origin;
}

std::string FaultText(RecordFault fault, const FlightRecord& r) {
  switch (fault) {
    case RecordFault::kNone:
      return "";
    case RecordFault::kOriginOutsideTable:
      return "origin " + std::to_string(r.origin) + " outside the city table";
    case RecordFault::kOriginAllCity:
      return "origin " + NameOf(r.origin) + " is a -ALL city";
    case RecordFault::kOriginNotMetropolitan:
      return "origin " + NameOf(r.origin) + " is not in its metropolitan form " +
             NameOf(NormaliseFromSide(r.origin));
    case RecordFault::kToItself:
      return "a flight from the city to itself";
    case RecordFault::kFrequency:
      return "frequency " + std::to_string(r.frequency) + " outside the table";
    case RecordFault::kHour:
      return "an hour outside 0 to 23";
    case RecordFault::kMinute:
      return "a minute outside 0 to 59";
    case RecordFault::kAirline:
      return "airline " + std::to_string(r.airline) + " outside the table";
    case RecordFault::kFlightNumber:
      return "flight number parts " + std::to_string(r.numberHundreds) + " and " +
             std::to_string(r.numberUnits) + " are not a flight number 1 to 9899";
    case RecordFault::kEquipment:
      return "equipment " + std::to_string(r.equipment) + " is not a code of the list";
    case RecordFault::kMeal:
      return "meal value " + std::to_string(r.meal) + " outside 1 to 5";
  }
  return "";
}

}  // namespace tq::data
