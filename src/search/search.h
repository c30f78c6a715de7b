// The search: set-up, non-stop search and one-stop search, entered from the
// query form once its final validation has passed.
#pragma once

#include "app/state.h"

namespace tq::search {

// Runs the search for the query the form holds and the result list it
// leads to; returns when the list (or an aborted search) is done, and the
// form then starts again at its TO field.
void StartSearch(app::State& state);

}  // namespace tq::search
