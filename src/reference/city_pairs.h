// The F5 commands about the TO and FROM cities of the query form, without
// searching flights: the cities with direct flights to TO (CITY PAIRS), the
// distance between the two (MILEAGE), and the cities through which a
// one-stop journey is reasonable (ROUTES). Also the pure parts they are
// built from, and the mileage text the search shows as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/index_files.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "search/routes.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::reference {

// CITY PAIRS: the cities with direct flights to the form's TO city.
void ShowCityPairs(state::State& state, state::Rooms& rooms);
// MILEAGE: the distance between the form's TO and FROM cities at row 7; a
// city not found is an error message.
void ShowMileage(platform::Machine& machine, bool& errorWindowOpen, const state::FormValues& form);
// ROUTES: the one-stop cities between the form's FROM and TO cities.
void ShowRoutes(state::State& state, state::Rooms& rooms);

// Prints " <miles> MILES" at row 7, column 45 over 11 blanks, white on black.
void PrintMileage(platform::TextScreen& screen, int miles);
// The lines of a city list: four cells of three blanks and a 16-character
// name to a line, 19 blanks for each cell after the last city.
std::vector<std::string> CityCellLines(const std::vector<int>& cities);
// CITY PAIRS' title from the TO text on the form: the name up to its first
// double blank, then " HAS DIRECT FLIGHTS FROM THESE CITIES".
std::string CityPairsTitle(std::string_view toText);

// ROUTES' pure part lives beside the one-stop search (the route map uses it too).
using search::FindRoutes;
using search::MilesBetween;
using search::RoutesResult;

}  // namespace tq::reference
