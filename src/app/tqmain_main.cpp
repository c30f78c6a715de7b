// tqmain: the flight guide on the terminal. The screen manager comes up
// first with the window file the session names (or the default one), then
// the guide runs until "Exit" or a hand-over.
#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "app/state.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "popup/manager.h"
#include "popup/session.h"

namespace {

// The window file: the one the session loaded, else tq.win.
std::optional<std::filesystem::path> WindowFilePath(const tq::platform::FileSystem& files,
                                                    const std::filesystem::path& session) {
  if (auto record = tq::popup::ReadSession(session); record && !record->windowFile.empty()) {
    return std::filesystem::path(record->windowFile);
  }
  return tq::popup::FindWindowFile(files, "tq.win");
}

}  // namespace

int main() {
  using namespace tq;
  platform::FileSystem files = platform::FileSystem::FromEnvironment();
  const std::filesystem::path session = popup::SessionPath();
  const auto windowFile = WindowFilePath(files, session);
  if (!windowFile) {
    std::fprintf(stderr, "tqmain: the window file tq.win was not found here or beside the program\n");
    return 1;
  }
  platform::Terminal terminal = platform::OpenTerminal();
  platform::SystemRunner runner(terminal.display.get());
  platform::Machine machine(*terminal.display, *terminal.keys, platform::Clock::FromEnvironment(), files,
                            platform::Printer::FromEnvironment(files.CurrentDir()), runner);
  popup::ScreenManager manager(machine, session);
  if (auto error = manager.Load(*windowFile)) {
    terminal.display->Release();
    std::fprintf(stderr, "tqmain: %s\n", error->c_str());
    return 1;
  }

  app::State state(machine);
  const app::RunResult result = app::RunGuide(state);
  terminal.display->Release();

  if (result.end == app::RunResult::End::kEmptyIndexFile) {
    std::fprintf(stderr, "tqmain: the index file %s is empty; the flight database is missing or damaged\n",
                 result.emptyFile.c_str());
    return 1;
  }
  return 0;
}
