// The colour table: one row per role, a column per display mode. The
// monochrome display differs only where a colour would be lost in grey.
#include "state/colours.h"

#include <array>
#include <cstddef>

#include "platform/screen.h"

namespace tq::state {

namespace {

struct RoleColours {
  ColourPair colour;
  ColourPair mono;
};

constexpr std::array<RoleColours, kColourRoleCount> kTable = {{
    {{15, 1}, {0, 15}},  // window
    {{14, 0}, {15, 0}},  // bar
    {{15, 4}, {15, 0}},  // first alternative
    {{15, 2}, {15, 0}},  // second alternative
    {{15, 0}, {15, 0}},  // field
    {{0, 7}, {0, 7}},    // chosen
    {{7, 0}, {7, 0}},    // normal
    {{16, 7}, {16, 7}},  // choice while edited
    {{14, 0}, {14, 0}},  // message
    {{15, 1}, {15, 1}},  // menu answer
    {{14, 0}, {14, 0}},  // key name
    {{7, 0}, {7, 0}},    // key label
    {{0, 0}, {0, 0}},    // hidden
}};

}  // namespace

ColourPair Colour(DisplayMode mode, ColourRole role) {
  const RoleColours& row = kTable[static_cast<std::size_t>(role)];
  return mode == DisplayMode::kMono ? row.mono : row.colour;
}

void UseColour(platform::TextScreen& screen, DisplayMode mode, ColourRole role) {
  const ColourPair colour = Colour(mode, role);
  screen.SetColour(colour.foreground, colour.background);
}

}  // namespace tq::state
