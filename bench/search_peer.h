// The search benchmark's two yardsticks. The SQLite peer holds every flight
// in one indexed in-memory table and answers a query with SQL: the
// non-stops in the window, and for one-stops, for each first leg in the
// window through the candidate connecting cities, the connecting second leg
// and its alternatives by the same rules as the guide's search. The raw
// bound reads and touches the bytes of the files a search needs.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/index_files.h"
#include "tools/database.h"

namespace tq::bench {

// A query as the search sees it after the form's validation and set-up:
// single airports, FROM already in its metropolitan form.
struct BenchQuery {
  std::string name;
  int to = 0;
  int from = 0;
  bool arrival = false;  // time-type letter "A"
  int requested = 800;   // HHMM; a time below 100 already taken as 2400
  int dayBit = 128;      // MONDAY 128 ... SUNDAY 2
  bool nonStopOnly = true;
  bool planeChangeOk = false;
  bool interlineOk = false;
  bool lateOk = false;
  int connectMinutes = 30;
  std::array<int, 3> avoidedAirlines{};
  std::array<int, 3> preferredCities{};
  std::array<int, 3> avoidedCities{};
};

// What both the engine and the peer return, as coded entries.
struct PeerResults {
  std::vector<std::string> nonStops;     // 12 bytes each
  std::vector<std::string> connections;  // 48 bytes each
  bool nonStopNone = true;
  bool connectionNone = true;
  std::vector<int> connectingCities;  // leg scans run, in order (own-entry form)
};

class SqlPeer {
 public:
  // Loads every flight file of the database (keyed by lower-case name).
  explicit SqlPeer(const tools::DatabaseFiles& files);
  ~SqlPeer();
  SqlPeer(const SqlPeer&) = delete;
  SqlPeer& operator=(const SqlPeer&) = delete;

  // The non-stop flights and, unless non-stops only, the connections.
  PeerResults Search(const BenchQuery& query) const;
  // Rows in the table.
  std::int64_t Rows() const;
  // The table written to a database file of its own, index and all, for
  // the sqlite3 program; an error text, or "".
  std::string SaveTo(const std::filesystem::path& path) const;
  // The query as one script for the sqlite3 program: the non-stops and,
  // unless non-stops only, the connections through the connecting cities
  // the search ran leg scans for (results.connectingCities), chosen
  // beforehand so that sqlite3 does only the flights' part.
  static std::string Script(const BenchQuery& query, const PeerResults& results);

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* nonStopDepart_ = nullptr;
  sqlite3_stmt* nonStopArrive_ = nullptr;
  sqlite3_stmt* connectDepart_ = nullptr;
  sqlite3_stmt* connectArrive_ = nullptr;
  data::IndexFile citypair_;
  std::string distance_;  // distance.dta bytes

  void NonStops(const BenchQuery& query, PeerResults& out, int& latest) const;
  void Connections(const BenchQuery& query, int latest, PeerResults& out) const;
  int LegScan(const BenchQuery& query, int city, int late, PeerResults& out) const;
};

// One read the search cannot do without: size bytes at offset of a file
// (a flight file's header and records up to where its reading stops), or
// with records, the 2-byte records of the distance file it looks up.
struct NeededRead {
  std::filesystem::path path;
  std::int64_t offset = 0;
  std::size_t size = 0;
  std::vector<int> records;  // distance records (1-based), touched in place
};

// The reads in dir a query's search needs, each file once: the TO flight
// file up to the end of the last group the search reads there (FROM's and,
// with one-stops, each connecting city's), each connecting city's file up
// to the end of FROM's group, and the distance records of the mileage and,
// with one-stops, of every candidate connecting city. A group's reading
// ends with the first record past it (the stop rule has to see it) or at
// the end of the file. Names are matched without regard to case, as the
// guide's file layer does, before anything is timed.
std::vector<NeededRead> FilesNeeded(const std::filesystem::path& dir, const tools::DatabaseFiles& files,
                                    const BenchQuery& query, const PeerResults& results);

struct Touched {
  std::uint64_t bytes = 0;
  std::uint64_t sum = 0;
};

// Opens each file as the search must (without waiting, its type and size
// learnt first) and touches the bytes needed: a flight file's prefix read
// with one pread, the distance records through a mapping (only their pages
// are brought in); the sum keeps the work from being dropped.
Touched ReadAndTouch(const std::vector<NeededRead>& reads);

}  // namespace tq::bench
