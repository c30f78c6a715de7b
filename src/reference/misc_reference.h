// The F6 menu's reference tables that are not about aircraft: official
// airline codes, airport codes, and the cities an airline serves.
#pragma once

#include "state/rooms.h"
#include "state/state.h"

namespace tq::reference {

// "OFFICIAL AIRLINE CODES": the 110 designator lines, for reading.
void ShowOfficialAirlineCodes(state::State& state, state::Rooms& rooms);
// "AIRPORT CODES": the 201 lines of airports by city and by code.
void ShowAirportCodes(state::State& state, state::Rooms& rooms);
// "CITIES BY AIRLINE": an airline from the airline list, then the cities of
// its airline-city record, four to a line.
void ShowCitiesByAirline(state::State& state, state::Rooms& rooms);

}  // namespace tq::reference
