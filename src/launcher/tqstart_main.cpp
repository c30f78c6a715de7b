// tqstart: the launcher on the terminal. The screen manager is installed on
// the machine with the session record, so that the window file it loads and
// the key macro it is handed reach the guide that runs next.
#include <cstdio>
#include <string>

#include "launcher/launcher.h"
#include "platform/output.h"
#include "platform/program_info.h"
#include "popup/session.h"
#include "popup/terminal_run.h"

namespace {

constexpr const char* kUsage = R"(Usage: tqstart [MONO]
       tqstart --help | --version

The launcher of the flight guide, as tq runs it: sets the display mode
(MONO for a monochrome display; MONO.INF keeps it), shows the logo with the
database's period, checks the date and the database and waits for a key.
Escape leaves, any other key hands over to the guide.

Exit status: 0 left, handed over or the date is not set, 1 the window file,
the terminal or the screen manager could not be set up.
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
  platform::FileSystem files = platform::FileSystem::FromEnvironment();
  // The window file is checked before the terminal is taken, so that a
  // missing or broken one is reported in plain words.
  const auto windowFile = popup::FindWindowFile(files, "tq.win");
  if (!windowFile) {
    std::fprintf(
        stderr,
        "tqstart: the window file tq.win was not found here, beside the program or in its share/tq\n");
    return 1;
  }
  popup::TerminalRun run(files);
  if (!run.Error().empty()) {
    std::fprintf(stderr, "tqstart: %s\n", run.Error().c_str());
    return 1;
  }
  if (auto error = run.Manager().Load(*windowFile)) {
    run.Release();
    std::fprintf(stderr, "tqstart: %s\n", error->c_str());
    return 1;
  }
  const launcher::LaunchEnd end = launcher::RunLauncher(run.Machine(), launcher::CommandTail(argc, argv));
  run.Release();
  // A hand-over that was not recorded would end the start silently.
  if (const std::string& failure = run.Manager().SessionFailure(); !failure.empty()) {
    std::fprintf(stderr, "tqstart: %s\n", failure.c_str());
    return 1;
  }
  // The message went with the screen: say it once more where it stays.
  if (end == launcher::LaunchEnd::kDateNotSet) {
    std::fprintf(stderr, "tqstart: SYSTEM DATE NOT SET (the date reads %s)\n",
                 run.Machine().clock.TodayText().c_str());
  }
  return 0;
}
