// The main-menu answers other than "Flights": the further-information menu,
// topic and sibling programs started in place of the guide, and "Exit".
#pragma once

#include <string>
#include <string_view>

#include "state/state.h"

namespace tq::info {

enum class MenuOutcome {
  kMainMenu,  // show the main menu again
  kExit,      // the run ends normally
  kReplaced,  // another program has taken over
};

// The answers of the main menu (and the further-information menu's Exit),
// read from the text the screen manager typed back; kOther for a topic or
// a menu the window file names.
enum class MenuAnswer { kFlights, kCabin, kMaps, kHotels, kExit, kOther };
MenuAnswer MenuAnswerOf(std::string_view text);

// The program started for a further-information answer; empty for none.
void TopicProgram(const std::string& answer, std::string& program);

// Acts on a main-menu answer other than "Flights".
MenuOutcome HandleMenuAnswer(state::State& state, const std::string& answer);

}  // namespace tq::info
