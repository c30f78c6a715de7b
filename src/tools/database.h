// A whole database in memory: every coded file by name. Built from a source
// exactly in the conventions the guide's readers expect, read from and
// written to a directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/dbdate.h"
#include "data/flight_file.h"
#include "tools/publish.h"
#include "tools/source.h"

namespace tq::tools {

// File name as written (e.g. "CHICA-OH.flt") to its bytes.
using DatabaseFiles = std::map<std::string, std::string>;

struct DatabaseSummary {
  std::size_t flights = 0;
  std::size_t files = 0;
  std::uint64_t bytes = 0;
};

struct BuildResult {
  std::optional<DatabaseFiles> files;  // nullopt when refused
  std::vector<SourceError> errors;
};

// Every coded file of a source: one flight file per city (twins' two files
// alike), the four index files, "distance.dta" and "fltdate.dat". The label
// names the flights file in errors.
BuildResult BuildDatabase(const Source& source, const data::DatabasePeriod& period,
                          const std::string& flightsLabel = "flights.csv");
// The same, putting the source's flights in file order where they lie
// instead of in a copy (a large source is then held once).
BuildResult BuildDatabase(Source&& source, const data::DatabasePeriod& period,
                          const std::string& flightsLabel = "flights.csv");
// A database built but for its flight files, which are made from its
// flights as they are written: the largest is then never all in memory.
struct StagedDatabase {
  std::vector<SourceFlight> flights;       // in file order, a range for each airport
  std::vector<std::size_t> start;          // an airport's range: start[city] to start[city + 1]
  std::map<std::string, int> flightFiles;  // a flight file's name to the airport whose range it holds
  DatabaseFiles others;                    // the index, distance and date files
  // Every file, named in the order of DatabaseFiles; made from this one,
  // which must outlive it.
  FileSet Files() const;
  DatabaseSummary Summary(std::size_t flightCount) const;
};
struct StagedBuild {
  std::optional<StagedDatabase> database;  // nullopt when refused
  std::vector<SourceError> errors;
};
// BuildDatabase's checks and refusals, the flight files left to be made.
StagedBuild BuildStaged(Source&& source, const data::DatabasePeriod& period,
                        const std::string& flightsLabel = "flights.csv");
// Flights, files and bytes of a built database.
DatabaseSummary Summarise(const DatabaseFiles& files, std::size_t flights);
// The records of an airport (either twin name) in file order, as built.
std::vector<data::FlightRecord> RecordsFor(const DatabaseFiles& files, int city);
// Great-circle miles between two positions, rounded.
int GreatCircleMiles(const SourceCity& a, const SourceCity& b);
// How far a stored distance may lie from the great-circle miles of the
// built-in positions: the build rounds to the mile, and another machine's
// floating point may round a half the other way.
inline constexpr int kDistanceToleranceMiles = 1;
// The same files keyed by lower-case name, as directory reads give them.
DatabaseFiles ByLowerName(const DatabaseFiles& files);
// Lower-case form of a file name.
std::string LowerName(std::string_view name);

// The coded files of a directory (flight files, index files, distance and
// date files), keyed by lower-case name; nullopt when it cannot be read.
std::optional<DatabaseFiles> ReadDatabaseDirectory(const std::filesystem::path& dir, std::string& error);
// True for the names of a database's own files (".flt", ".dta", "fltdate.dat").
bool IsDatabaseFileName(std::string_view name);
// Writes the files into a new directory beside out and puts it in place of
// out in one step when complete (PublishDirectory). An existing out is
// replaced only when it is empty or a database directory (it holds
// "fltdate.dat"); its files that are not part of a database are kept.
// Returns an error text, or "".
std::string WriteDatabaseDirectory(const std::filesystem::path& out, const DatabaseFiles& files,
                                   const StepHook& hook = {});
// The same for a staged build, its flight files made one at a time.
std::string WriteDatabaseDirectory(const std::filesystem::path& out, const StagedDatabase& database,
                                   const StepHook& hook = {});

}  // namespace tq::tools
