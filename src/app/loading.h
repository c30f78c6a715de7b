// The one-time loading of the flight database on the first "Flights".
#pragma once

#include <string>

#include "state/state.h"

namespace tq::app {

struct LoadOutcome {
  bool loaded = false;
  std::string emptyFile;  // the index file found empty, when not loaded
  std::string reason;     // why it could not be read, when it is there
};

// Loads the index files decoded into state.data and sets up the tables and
// buffers; at most once per run. An index file of length 0 stops loading.
LoadOutcome LoadDatabase(state::State& state);

}  // namespace tq::app
