// The selected-flights area: screen rows 14 to 23 below the query form, the
// itinerary that the traveller builds up by choosing flights in the lists.
// It exists only on the screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lists/list_window.h"
#include "platform/screen.h"

namespace tq::lists {

// How the two lines after a chosen pair are placed.
enum class FurtherLines {
  kAlternative,  // under a "#" mark, in the two alternative colours
  kPlain,        // as two more plain lines (the legs of a flight by number)
  kNone,         // not at all
};

// An on/off switch of the guide; "ON " and "OFF" are only how it is drawn.
enum class Switch { kOff, kOn };

// The rule of the two copies of the SC/LC/NC switch: either one off gives
// alternatives, both on nothing more. (The flights-by-number window places
// its legs as plain lines: FurtherLines::kPlain.)
FurtherLines FurtherLinesFor(Switch scLcNc1, Switch scLcNc2);

// Places line1 and line2 and, as further says, the first two of the six
// chosen-flight lines in the first free rows of the area; nothing when row
// 23 is taken or line1 is empty. Returns the first row it used (14 on an
// empty area). altColours: the first- and second-alternative colours.
int PlaceSelectedFlight(platform::TextScreen& screen, FurtherLines further, const std::string& line1,
                        const std::string& line2, const std::array<std::string, 6>& chosenFlightLines,
                        const ListColours& colours);

}  // namespace tq::lists
