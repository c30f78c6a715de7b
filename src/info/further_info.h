// The main-menu answers other than "Flights": the further-information menu,
// topic and sibling programs started in place of the guide, and "Exit".
#pragma once

#include <string>

#include "state/state.h"

namespace tq::info {

enum class MenuOutcome {
  kMainMenu,  // show the main menu again
  kExit,      // the run ends normally
  kReplaced,  // another program has taken over
};

// The program started for a further-information answer; empty for none.
void TopicProgram(const std::string& answer, std::string& program);

// Acts on a main-menu answer other than "Flights".
MenuOutcome HandleMenuAnswer(state::State& state, const std::string& answer);

}  // namespace tq::info
