// The print menu: Alt-P in a list window, a paged flight list or the query
// form opens it; it prints the whole list, the line under the bar or a
// blank line, aligns the paper, and switches the title, the search
// criteria block and the column heading of the printout on and off.
#pragma once

#include <string>
#include <string_view>

#include "search/list_item.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::printing {

// What is printed, and how a line is printed.
enum class PrintMode {
  kList = 1,           // a list window's text lines; a two-line entry's second line is "S2"
  kFlightRecords = 2,  // 11-byte records of one city's flight file, printed as flight lines
  kItinerary = 3,      // the selected flights of the query form; no single-line print
};

struct PrintList {
  PrintMode mode = PrintMode::kList;
  const search::ItemTable& lines;
  int current = 1;         // the line under the list's bar, from 1
  std::string_view title;  // the list's title or column heading
  int cityIndex = 0;       // kFlightRecords: the city whose flight file holds the records
};

// Runs the print menu until the user leaves it; each printout is one
// printer job. A printer that fails is reported in an error window.
void PrintMenu(state::State& state, state::Rooms& rooms, const PrintList& list);

// The display line of an 11-byte flight record of the city's flight file.
std::string FlightRecordLine(int cityIndex, std::string_view record);

}  // namespace tq::printing
