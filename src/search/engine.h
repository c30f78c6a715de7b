// The flight search: the set-up and non-stop search, then the one-stop
// search when connections are wanted. One pure function of a query and the
// database; what the guide shows while it runs goes through SearchProgress.
#pragma once

#include <optional>
#include <string>

#include "search/database.h"
#include "search/query.h"
#include "search/results.h"

namespace tq::search {

// What the guide shows while a search runs; a caller that shows nothing
// uses SilentProgress.
class SearchProgress {
 public:
  virtual ~SearchProgress() = default;
  // The mileage between TO and FROM, shown before anything is searched.
  virtual void Mileage(int miles) = 0;
  // The one-stop search is about to read the flights through a connecting city.
  virtual void FindingFlightsThrough(int city) = 0;
  // Asked before each city-pair record the one-stop search looks up;
  // true abandons the search (the user pressed Escape).
  virtual bool Abandon() = 0;
};

class SilentProgress : public SearchProgress {
 public:
  void Mileage(int) override {}
  void FindingFlightsThrough(int) override {}
  bool Abandon() override { return false; }
};

// Which city of the query is a -ALL city (the city-alias side marker).
enum class SideMarker { kNone, kTo, kFrom };  // "  ", "TO", "FR"

// The last completed search, kept to be shown again when asked again.
struct LastSearch {
  QueryCopy query;
  SearchResults results;
};

struct SearchOutcome {
  enum class Kind {
    kSearched,    // the files were searched
    kReused,      // the last results stand unchanged
    kAbandoned,   // Escape during the one-stop search: nothing to show
    kUnreadable,  // a file could not be read or is damaged: nothing to show
  };
  Kind kind = Kind::kSearched;
  SearchResults results;
  int miles = 0;  // TO - FROM
  SideMarker sideMarker = SideMarker::kNone;
  int latestNonStopArrival = 0;  // HHMM, 0 with no non-stops
  // What the search leaves in the form: TO and FROM as searched (member or
  // twin airports in place of the entered ones), the day in its full form,
  // and the entered TO and FROM to be shown again where they were replaced.
  CityField to, from;
  std::string travelDay;
  std::optional<CityField> enteredTo, enteredFrom;
  std::string unreadableFile;  // kUnreadable: the file's path
  std::string damage;          // kUnreadable: what is wrong with it
};

// Runs the search of a query that passed the final validation. last is the
// last completed search (nullptr when there is none or it was forgotten);
// flightsChanged is true after a flight file was modified.
SearchOutcome Search(const Query& query, const Database& database, const LastSearch* last,
                     bool flightsChanged, SearchProgress& progress);

// The query as the form holds it after the search wrote back into it.
Query WrittenBack(Query query, const SearchOutcome& outcome);

}  // namespace tq::search
