// A program of the guide on the real terminal: the terminal taken, the
// machine over it, and the screen manager on the session record, which a
// signal from outside removes as the terminal is given back.
#pragma once

#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "popup/manager.h"

namespace tq::popup {

class TerminalRun {
 public:
  // Takes the terminal; when it cannot be had, Error() says why.
  explicit TerminalRun(platform::FileSystem files);
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // The reason the terminal could not be taken; empty when it was.
  const std::string& Error() const { return terminal_.error; }
  platform::Machine& Machine() { return *machine_; }
  ScreenManager& Manager() { return *manager_; }
  // Gives the terminal back, before anything is said on standard error.
  void Release() { terminal_.display->Release(); }

 private:
  platform::Terminal terminal_;
  std::optional<platform::SystemRunner> runner_;
  std::optional<platform::Machine> machine_;
  std::optional<ScreenManager> manager_;
};

}  // namespace tq::popup
