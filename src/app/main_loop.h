// The guide's main loop: start-up, the main menu and its dispatch.
#pragma once

#include <string>

#include "state/rooms.h"
#include "state/state.h"

namespace tq::app {

struct RunResult {
  enum class End { kExit, kReplaced, kEmptyIndexFile } end = End::kExit;
  std::string emptyFile;  // for kEmptyIndexFile: the file and where it was looked for
  std::string reason;     // why it could not be read, when it is there
};

// Opens the main menu: "LMainme" with the data on drive B:, else "Mainmen".
void MainMenuOpen(platform::Machine& machine, bool dataOnDriveB);

// Runs the whole guide on a fresh state: start-up, then main menu after main
// menu until "Exit", a hand-over, or an empty index file while loading.
RunResult RunGuide(state::State& state, state::Rooms& rooms);

}  // namespace tq::app
