// The one-stop search and the rules it shares with the non-stop search: the
// per-search constants, the stop bounds of a scan, the time window and the
// time arithmetic of connections. Used by the engine; not for the screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/index_files.h"
#include "search/database.h"
#include "search/engine.h"
#include "search/query.h"

namespace tq::search {

// What the set-up and the non-stop search hand to the one-stop search.
struct SearchSetup {
  const Query* query = nullptr;  // options and preferences
  int to = 0, from = 0;          // as the non-stop search left them
  int miles = 0;                 // TO - FROM, from before the airports were normalised
  std::optional<int> requested;  // HHMM, 2400 for midnight
  int day = 0;                   // 1 (Monday) to 7
  int nonStopCount = 0;
  int latestNonStopArrival = 0;
};

struct OneStopResult {
  std::vector<std::string> connections;
  bool connectionNone = true;
  bool abandoned = false;
};

// Runs the one-stop search for one TO and one FROM airport.
OneStopResult OneStopSearch(const SearchSetup& setup, SearchFiles& files, SearchProgress& progress);

// Adds ("D") or subtracts ("A") minutes to an HHMM time, carrying 40 when
// the minute parts pass the hour; times do not wrap past midnight.
int TimeAdjust(int time, int minutes, TimeType type);
// The compared time lies in the window around the requested time that is
// used when connections are wanted: -1 to +2 hours ("D"), -2 to +1 ("A").
bool InConnectionWindow(int time, int requested, TimeType type);
// The entry of a record: the file city's symbol and the record's 11 bytes.
std::string FlightEntry(int fileCity, const FlightFileView& file, int k);
// Twelve bytes 0xFE: an alternative that does not exist.
std::string NoAlternativeEntry();

}  // namespace tq::search
