// The guide's side of the screen-manager channel: sending commands, reading
// a menu's typed-back answer, and the message window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "popup/send.h"
#include "state/state.h"

namespace tq::channel {

// Sends one command; the caller's text is normalised in place.
using popup::SendCommand;
// Sends a command given as a temporary text.
void SendCommand(platform::Machine& machine, std::string&& command);

// The screen manager's command that closes the window opened last.
inline constexpr std::string_view kCloseLastWindow = "~C=LAST/";
// Sends kCloseLastWindow.
void CloseLastWindow(platform::Machine& machine);

// Shows message in the message window "Error1" and sets errorWindowOpen
// (the next field key closes it).
void ShowError(platform::Machine& machine, bool& errorWindowOpen, const std::string& message);

// Reads the answer of the menu just opened: cursor hidden at row 1, column 2,
// one line of input (the answer the screen manager typed back), then
// frameChars horizontal-line characters repainted there in the field colour
// of display with the cursor shown. readColour: the colour while reading
// (none: unchanged).
std::string ReadMenuChoice(platform::Machine& machine, state::DisplayMode display,
                           std::optional<state::ColourPair> readColour, int frameChars);

}  // namespace tq::channel
