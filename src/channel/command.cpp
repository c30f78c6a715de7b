// The command channel as the guide uses it: every window, menu and message
// is the screen manager's; the guide only sends commands and reads answers.
#include "channel/command.h"

#include "platform/machine.h"

namespace tq::channel {

namespace {
constexpr char kFrameChar = static_cast<char>(196);
}

void SendCommand(platform::Machine& machine, std::string&& command) { popup::SendCommand(machine, command); }

void CloseLastWindow(platform::Machine& machine) {
  popup::SendCommandText(machine, std::string(kCloseLastWindow));
}

void ShowError(platform::Machine& machine, bool& errorWindowOpen, const std::string& message) {
  errorWindowOpen = true;
  SendCommand(machine, "~W=Error1,NOWAIT,TXT1=" + message + "/");
}

std::string ReadMenuChoice(platform::Machine& machine, state::DisplayMode display,
                           std::optional<state::ColourPair> readColour, int frameChars) {
  auto& screen = machine.screen;
  if (readColour) {
    screen.SetColour(readColour->foreground, readColour->background);
  }
  screen.Locate(1, 2);
  screen.ShowCursor(false);
  std::string answer = machine.InputLine();
  screen.Locate(1, 2);
  state::UseColour(screen, display, state::ColourRole::kField);
  screen.Print(std::string(static_cast<std::size_t>(frameChars), kFrameChar));
  screen.ShowCursor(true);
  return answer;
}

}  // namespace tq::channel
