// The search: set-up, non-stop search and one-stop search, entered from the
// query form once its final validation has passed.
#pragma once

#include "state/rooms.h"
#include "state/state.h"

namespace tq::query {

// Runs the search for the query the form holds and the result list it
// leads to; returns when the list (or an aborted search) is done, and the
// form then starts again at its TO field.
void StartSearch(state::State& state, state::Rooms& rooms);

}  // namespace tq::query
