// The set-up every program of the guide that takes the terminal shares:
// terminal, machine, session record and screen manager, in that order.
#include "popup/terminal_run.h"

#include <utility>

#include "platform/restore.h"
#include "popup/session.h"

namespace tq::popup {

TerminalRun::TerminalRun(platform::FileSystem files) : terminal_(platform::OpenTerminal()) {
  if (!terminal_.display) {
    return;
  }
  runner_.emplace(terminal_.display.get());
  const std::filesystem::path printerDir = files.CurrentDir();
  machine_.emplace(*terminal_.display, *terminal_.keys, platform::Clock::FromEnvironment(), std::move(files),
                   platform::Printer::FromEnvironment(printerDir), *runner_);
  const std::filesystem::path session = SessionPath();
  // A signal from outside ends the run: the session goes with it.
  platform::restore::SetRemoveOnSignal(session.string());
  manager_.emplace(*machine_, session);
}

}  // namespace tq::popup
