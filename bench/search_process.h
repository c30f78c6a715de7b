// The search as users run it, process against process: tqfind against the
// sqlite3 program on the peer database saved to disk, both started afresh
// for every query, warm (files in the page cache) and cold (the data files
// evicted with posix_fadvise(POSIX_FADV_DONTNEED) before each run).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tq::bench {

// One query as both programs are asked it.
struct ProcessQuery {
  std::string name;
  std::vector<std::string> tqfindArgs;  // after --data DIR
  std::string sql;                      // the script given to sqlite3
  bool oneStop = false;
};

struct ProcessSetup {
  std::filesystem::path tqfind;   // the program
  std::filesystem::path floor;    // a program that does nothing, linked as tqfind is
  std::filesystem::path sqlite3;  // "" when not installed
  std::filesystem::path dataDir;  // the database tqfind reads
  std::filesystem::path peerDb;   // the database sqlite3 reads
  int runs = 15;                  // interleaved runs of each query and way
};

// The sqlite3 program on PATH, or "" when there is none.
std::filesystem::path FindSqlite3();
// Times every query both ways, warm and cold, prints the table with the
// ratios and the goals met or missed; false when a goal is missed.
bool RunProcessTable(const ProcessSetup& setup, const std::vector<ProcessQuery>& queries);

}  // namespace tq::bench
