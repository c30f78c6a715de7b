// What tqmain does from its start until the first main menu: display mode,
// screen frame, data location, the index files, shared defaults, the video
// adapter and the lock indicators.
#pragma once

#include "state/state.h"

namespace tq::app {

// The names of the four index files, in loading order.
inline constexpr const char* kIndexFileNames[4] = {"citypair.dta", "airlcity.dta", "airlequi.dta",
                                                   "equipair.dta"};

// Runs start-up on a fresh state, up to and including "~L=ed/".
void StartUp(state::State& state);

// The video adapter from the BIOS data area: true for the colour adapter,
// false for the monochrome one.
bool ColourAdapter(std::uint8_t egaInfo, std::uint8_t equipment);

}  // namespace tq::app
