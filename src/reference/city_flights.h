// The flights of a city: the F5 "VIEW" command shows every record of one
// city's flight file as flight lines, 275 records a page, and copies a
// chosen line into the selected flights.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/screen.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::reference {

inline constexpr int kPageRecords = 275;

// Pages of a file of n records (0 for an empty file).
int PageCount(int records);
// Byte offset of page p (from 1) in its flight file.
std::int64_t PageOffset(int page);
// Records on page p of a file of n records.
int PageRecordCount(int records, int page);
// The window's bottom row for page p: 13 + n for a file of fewer than 10
// records and for a last page of fewer than 10, else 23.
int ViewWindowBottom(int records, int page);
// The raw records of page p, read from the page's byte offset (complete
// records only).
std::string ReadPage(const platform::DataFile& file, int records, int page);

// The row a chosen line goes to: after the last of rows 14 to 22 whose
// column 4 is not blank, or 14.
int ViewPlacementRow(const platform::TextScreen& screen);
// A flight line as placed: without its day text (characters 36 to 41).
std::string ViewPlacedText(std::string_view line);

// The F5 "VIEW" command: a city from the city list, then its flights page
// by page; Enter copies a line into the selected flights, F9 hands the
// record to the flight-record editor, Alt-P opens the print menu.
void ViewCityFlights(state::State& state, state::Rooms& rooms);

}  // namespace tq::reference
