// The route map program: its keys, the city fields, the guide's city list
// on F2, pan and zoom, and how it ends. Runs on a machine (the terminal or
// the virtual one of the tests).
#pragma once

#include <string>
#include <vector>

#include "atlas/map_screen.h"
#include "atlas/routes.h"
#include "map/outlines.h"
#include "platform/machine.h"

namespace tq::atlas {

// What the map is started with.
struct AtlasSetup {
  Look look;
  std::vector<map::Outline> outlines;
  std::string outlineError;  // why there are no outlines ("" when there are)
};

enum class AtlasEnd {
  kLeft,  // Esc
};

// Runs the map until it is left.
AtlasEnd RunAtlas(platform::Machine& machine, RouteData& data, const AtlasSetup& setup);

// What a key does on the map; keys are read in this one place.
enum class Action {
  kNone,
  kCharacter,  // typed into the field
  kBackspace,
  kEnter,
  kTab,
  kDelete,
  kLeave,
  kHelp,
  kCityList,
  kMenu,
  kPanLeft,
  kPanRight,
  kPanUp,
  kPanDown,
  kZoomIn,
  kZoomOut,
  kWholeMap,
  kNextCity,
  kPreviousCity,
};
struct KeyAction {
  Action action = Action::kNone;
  char ch = 0;  // for kCharacter
};
// typing: a field holds typed text, so "-" is a character of a name.
KeyAction ActionOf(const platform::Key& key, bool typing);

}  // namespace tq::atlas
