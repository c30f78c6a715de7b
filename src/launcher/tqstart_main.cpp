// tqstart: the launcher on the terminal, as a program of its own (tq runs
// the same launcher in its own process).
#include <cstdio>
#include <string>

#include "launcher/launcher.h"
#include "launcher/terminal_launch.h"
#include "platform/output.h"
#include "platform/program_info.h"

namespace {

constexpr const char* kUsage = R"(Usage: tqstart [MONO]
       tqstart --help | --version

The launcher of the flight guide, as tq runs it: sets the display mode
(any word, such as MONO, or NO_COLOR set, for a monochrome display:
MONO.INF gets 1 for the guide, and 0 otherwise), shows the logo with the
database's period, checks the date and the database and waits for a key.
Escape leaves, any other key hands over to the guide.

Exit status: 0 left, handed over or the date is not set, 1 the window file,
the terminal or the screen manager could not be set up, or fltdate.dat is
there but cannot be read (the message gives the reason).
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace tq;
  if (const auto answered = platform::AnswerInfoOption(argc, argv, "tqstart", kUsage)) {
    return *answered;
  }
  // A file-size limit is then a failed write, reported, not a silent death.
  platform::TakeSizeLimitAsWriteError();
  if (const auto refused = platform::RefuseBadSettings("tqstart", 1)) {
    return *refused;
  }
  return launcher::RunLauncherOnTerminal(launcher::CommandTail(argc, argv));
}
