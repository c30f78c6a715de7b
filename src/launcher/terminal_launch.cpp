// The launcher on the terminal. The screen manager is set up on the session
// record, so that the window file it loads and the key macro it is handed
// reach the guide that runs next.
#include "launcher/terminal_launch.h"

#include <cstdio>
#include <cstdlib>

#include "launcher/launcher.h"
#include "platform/files.h"
#include "popup/terminal_run.h"

namespace tq::launcher {

namespace {

constexpr const char* kWindowFile = "tq.win";  // the file the launcher's "L=" names

}  // namespace

int RunLauncherOnTerminal(const std::string& commandTail) {
  platform::FileSystem files = platform::FileSystem::FromEnvironment();
  // The window file is checked before the terminal is taken, so that a
  // missing or broken one is reported in plain words.
  const auto windowFile = popup::FindWindowFile(files, kWindowFile);
  if (!windowFile) {
    std::fprintf(stderr,
                 "tqstart: the window file tq.win was not found here, beside the program or where it "
                 "is installed\n");
    return 1;
  }
  popup::TerminalRun run(files);
  if (!run.Error().empty()) {
    std::fprintf(stderr, "tqstart: %s\n", run.Error().c_str());
    return 1;
  }
  if (auto error = run.Manager().LoadFound(kWindowFile, *windowFile)) {
    run.Release();
    std::fprintf(stderr, "tqstart: %s\n", error->c_str());
    return 1;
  }
  const LaunchResult result =
      RunLauncher(run.Machine(), commandTail, NoColourWanted(std::getenv("NO_COLOR")));
  run.Release();
  // A hand-over that was not recorded would end the start silently.
  if (const std::string& failure = run.Manager().SessionFailure(); !failure.empty()) {
    std::fprintf(stderr, "tqstart: %s\n", failure.c_str());
    return 1;
  }
  // The message went with the screen: say it once more where it stays.
  if (result.end == LaunchEnd::kDateNotSet) {
    std::fprintf(stderr, "tqstart: SYSTEM DATE NOT SET (the date reads %s)\n",
                 run.Machine().clock.TodayText().c_str());
  }
  if (result.end == LaunchEnd::kDateFileUnreadable) {
    std::fprintf(stderr, "tqstart: cannot read %s: %s\n", result.unreadable.path.c_str(),
                 result.unreadable.reason.c_str());
    return 1;
  }
  return 0;
}

}  // namespace tq::launcher
