// The launcher on the real terminal, as the program tqstart runs it and as
// tq runs it in its own process: the window file found and checked, the
// terminal taken, the launcher's steps, the terminal given back.
#pragma once

#include <string>

namespace tq::launcher {

// Runs the launcher with the command tail; its messages on standard error
// begin with "tqstart: ". The exit status: 0 left, handed over or the date
// not set, 1 the window file, the terminal or the screen manager could not
// be set up, or "fltdate.dat" is there but cannot be read.
int RunLauncherOnTerminal(const std::string& commandTail);

}  // namespace tq::launcher
