// tqfind's JSON: the results as the list orders them, each flight with its
// cities, times, airline, flight number, equipment, meal and days.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "search/engine.h"
#include "search/results.h"

namespace tq::tqfind {

// The text without its blanks at either end (names are stored blank-padded).
std::string Trimmed(std::string_view s);

// Writes the results (connections already in the list's order) as one
// JSON object; listed is how many connections the list shows.
void WriteJson(std::ostream& out, const search::SearchOutcome& outcome, const search::SearchResults& results,
               const search::Query& query, std::size_t listed);

}  // namespace tq::tqfind
