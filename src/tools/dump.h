// Dumping a database back into the columns of flights.csv: one row per flight
// in file order, cities ascending, a twin airport's records once and under
// its own name.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/database.h"

namespace tq::tools {

struct DumpOptions {
  int city = 0;          // only this city's file (0: every city)
  bool records = false;  // add the file name and record number columns
};

// What is wrong with a record of city's file for a flights.csv row, or "":
// the record check every reader makes, and a flight number a row holds.
std::string RecordProblem(int city, const data::FlightRecord& record);
// Writes the rows to out; records that cannot be named are written with
// "#N" fields and reported in problems. Files are keyed by lower-case name.
void DumpFlights(const DatabaseFiles& files, const DumpOptions& options, std::ostream& out,
                 std::vector<std::string>& problems);

}  // namespace tq::tools
