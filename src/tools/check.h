// Consistency check of a database: every file against the conventions the
// guide's readers rely on, and the index files against the flight files.
#pragma once

#include <string>
#include <vector>

#include "tools/database.h"

namespace tq::tools {

// Every inconsistency found, one text each; empty when there is none. Files
// are keyed by lower-case name, as ReadDatabaseDirectory gives them. notes,
// when given, receives what differs from a fresh build only as record
// maintenance leaves it (a departure out of order within its origin, the
// airline and aircraft lists of the index files no longer matching).
std::vector<std::string> CheckDatabase(const DatabaseFiles& files, std::vector<std::string>* notes = nullptr);
// The part of the check that one file takes part in: its own checks and,
// for a flight file or an index file, the index files against the flight
// files. On a database that was clean before that file alone changed, it
// finds what CheckDatabase finds, without checking the other files again.
std::vector<std::string> CheckDatabaseFile(const DatabaseFiles& files, const std::string& name,
                                           std::vector<std::string>* notes = nullptr);
// What is wrong with the header and length of a city's flight file (and,
// for a twin airport, whether its other file differs), one text each
// without the file name; "missing" when the file is absent.
std::vector<std::string> FlightFileDamage(const DatabaseFiles& files, int city);

}  // namespace tq::tools
