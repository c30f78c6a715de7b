// Flights by airline and flight number: the F5 "SEARCH" command. The
// search follows a flight from a city's flight file back along its route,
// or looks through every city the airline serves; its legs are listed as
// flight lines, latest arrival first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::reference {

inline constexpr int kEnoughLegs = 10;

// What a record must hold to be a leg of the flight.
struct FlightKey {
  int airline = 0;   // airline index
  int hundreds = 0;  // flight-number hundreds count (99 below 100)
  int units = 0;     // flight-number units count
};

// The key of an airline and a flight number from 1 to 8999.
FlightKey MakeFlightKey(int airline, int number);

enum class NumberCheck { kBlank, kOk, kIllegal };

// The flight-number field (4 characters): blank, or a number that must be
// above 0 and below 9000 (set into number when it is one).
NumberCheck CheckFlightNumber(std::string_view field, int& number);

// The whole flight file of a city, the city already in its own-entry form;
// empty when it has none.
using FlightFileBytes = std::function<std::string(int city)>;

// The legs found from a start city (any entry but a -ALL one): its file,
// then the file of the city each found leg came from, until the flight
// returns to the start city, a file holds no leg, or 10 legs are found.
std::vector<std::string> LegsFromCity(int startCity, const FlightKey& key, const FlightFileBytes& files);

// The legs found in the files of the airline's cities, in their order,
// stopping before the next city once 10 legs are found.
std::vector<std::string> LegsOfAirline(const std::vector<int>& airlineCities, const FlightKey& key,
                                       const FlightFileBytes& files);

// Latest arrival first, by the diminishing-increment exchange sort.
void SortLatestArrivalFirst(std::vector<std::string>& legs);

// The list the command shows.
struct FlightNumberList {
  std::vector<std::string> lines;  // flight lines, or the one "FLIGHT NOT FOUND" line
  int bottom = 14;                 // the window's bottom row: never past row 23, the list scrolls
  std::string title;               // the flight-line heading
  std::string statusText;          // row 25 while the list is open
};

// Sorts the legs and builds their list.
FlightNumberList BuildFlightNumberList(std::vector<std::string> legs);

// A chosen list line as the selected flights take it: characters 35 to 40
// (the day text and the blanks around it) removed.
std::string WithoutDayText(std::string_view line);

// The label line of the command on row 25.
void SearchKeyBar(platform::TextScreen& screen, state::DisplayMode display);

// The F5 "SEARCH" command: the panel's city, airline and flight-number
// fields (kept in state.panelFields; the city is read back from the screen
// when the command starts) in their loop, the search and its list; a chosen
// list puts the whole flight into the selected flights.
void FlightsByNumber(state::State& state, state::Rooms& rooms);

}  // namespace tq::reference
