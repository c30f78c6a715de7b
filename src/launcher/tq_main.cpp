// tq: the start command. It opens the screen-manager session, runs the
// launcher, and when the launcher handed over with the key macro, replaces
// itself by the guide in the same directory. When the user left the
// launcher, the session is gone and nothing more runs.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/programs.h"
#include "popup/session.h"

namespace {

constexpr const char* kHandOverMacro = "{Ctrl-2}";

}  // namespace

int main(int argc, char** argv) {
  using namespace tq;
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
  if (!record) {
    return 0;  // the user left the launcher: it unloaded the session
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
