// The one check of a flight record that every reader makes (the search,
// the database tool's dump and check): each field inside its table or
// range, the origin a city of the table in its metropolitan form and not
// the file's own city.
#pragma once

#include <string>

#include "data/flight_file.h"

namespace tq::data {

enum class RecordFault {
  kNone,
  kOriginOutsideTable,
  kOriginAllCity,
  kOriginNotMetropolitan,
  kToItself,
  kFrequency,
  kHour,
  kMinute,
  kAirline,
  kFlightNumber,
  kEquipment,
  kMeal,
};

// Whether a field's symbol value may stand at a record position (1 to 11)
// whatever the other fields hold; the origin's tie to the file's city and
// the flight number's two parts together are checked by the two below.
bool FieldValueSound(int position, int value);
// What is wrong with an origin in the file of fileCity (kNone: nothing).
RecordFault OriginFault(int fileCity, int origin);
// What is wrong with a record of fileCity's file, the origin first.
RecordFault FaultOf(int fileCity, const FlightRecord& record);
// The rank of an origin in a file's group order: the first airport of its
// metropolitan area, else the origin itself. The searches read on past the
// other airports of an area, so the groups of one area may stand in any
// order among themselves.
int OrderRank(int origin);
// The fault said as the readers report it ("an hour outside 0 to 23").
std::string FaultText(RecordFault fault, const FlightRecord& record);

}  // namespace tq::data
