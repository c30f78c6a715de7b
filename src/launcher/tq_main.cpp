// tq: the start command. It opens the screen-manager session, runs the
// launcher, and when the launcher handed over with the key macro, replaces
// itself by the guide in the same directory. When the user left the
// launcher, the session is gone and nothing more runs.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/output.h"
#include "platform/program_info.h"
#include "platform/programs.h"
#include "popup/session.h"

namespace {

constexpr const char* kHandOverMacro = "{Ctrl-2}";

constexpr const char* kUsage = R"(Usage: tq [MONO]
       tq --help | --version

Starts the flight guide in the current directory, which holds the flight
database: opens the screen manager's session, runs the launcher (tqstart,
with the arguments given: MONO for a monochrome display), and when the
launcher hands over, replaces itself by the guide (tqmain). The terminal
must be at least 80 x 25.

Settings: TQ_TODAY (MM-DD-YYYY, the date the guide takes as today),
TQ_PRINTER (a file to append printouts to, or |command), TQ_DRIVE_B (the
folder that stands for drive B:), TQ_SESSION (the session record's file).

Exit status: 0 the guide ended with Exit or the launcher was left, 1 a
program could not be started or the session could not be opened or
written; 128 + N when the launcher was ended by signal N; otherwise the
launcher's own status.
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace tq;
  if (const auto answered = platform::AnswerInfoOption(argc, argv, "tq", kUsage)) {
    return *answered;
  }
  // A file-size limit is then a failed write, reported, not a silent death.
  platform::TakeSizeLimitAsWriteError();
  if (const auto refused = platform::RefuseBadSettings("tq", 1)) {
    return *refused;
  }
  platform::SystemRunner runner(nullptr);
  const std::filesystem::path session = popup::SessionPath();

  const int opened = runner.Run("popup", {});
  if (opened < 0) {
    std::fprintf(stderr, "tq: the screen-manager session could not be opened (is popup beside tq?)\n");
    return 1;
  }
  if (opened != 0) {
    // popup has said what it could not write; the way out is a place that can be written.
    std::fprintf(stderr,
                 "tq: the screen-manager session could not be opened; TQ_SESSION may name a file "
                 "in a folder you can write\n");
    return 1;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int launched = runner.Run("tqstart", args);
  if (launched < 0) {
    runner.Run("popup", {"u="});
    std::fprintf(stderr, "tq: tqstart could not be started (is it beside tq?)\n");
    return 1;
  }

  auto record = popup::ReadSession(session);
  if (launched > 128) {
    // Ended by a signal (its handler removed the session): say so, and end
    // with the launcher's status rather than a success.
    runner.Run("popup", {"u="});
    std::fprintf(stderr, "tq: tqstart was ended by signal %d (%s)\n", launched - 128,
                 strsignal(launched - 128));
    return launched;
  }
  if (!record) {
    return launched;  // the user left the launcher: it unloaded the session
  }
  if (record->pendingMacro != kHandOverMacro) {
    // The launcher ended without handing over: the unset date keeps the
    // session as it was; a launcher that failed leaves nothing behind.
    if (launched != 0) {
      runner.Run("popup", {"u="});
    }
    return launched;
  }
  record->pendingMacro.clear();
  if (!popup::WriteSession(session, *record)) {
    runner.Run("popup", {"u="});
    std::fprintf(stderr, "tq: the session record %s could not be written\n", session.c_str());
    return 1;
  }
  runner.Replace("tqmain", {});
  // The run ends here, so the session it opened goes with it.
  runner.Run("popup", {"u="});
  std::fprintf(stderr, "tq: tqmain could not be started (is it beside tq?)\n");
  return 1;
}
