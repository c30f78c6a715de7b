// The sending half of the command channel, shared by both programs: commands
// travel as BIOS character writes, which the screen manager intercepts.
#include "popup/send.h"

namespace tq::popup {

namespace {
constexpr std::uint8_t kCommandAttr = 0x07;
}

void NormaliseCommand(std::string& command) {
  // The "/" check comes first, so an empty command becomes "~/".
  if (command.empty() || command.back() != '/') {
    command.push_back('/');
  }
  if (command.front() != '~') {
    command.insert(command.begin(), '~');
  }
}

void SendCommand(platform::Machine& machine, std::string& command) {
  NormaliseCommand(command);
  for (char ch : command) {
    machine.WriteCharAttr(static_cast<std::uint8_t>(ch), kCommandAttr);
  }
}

void SendCommandText(platform::Machine& machine, std::string command) { SendCommand(machine, command); }

}  // namespace tq::popup
