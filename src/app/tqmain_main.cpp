// tqmain: the flight guide on the terminal. The screen manager comes up
// first with the window file the session names (or the default one), then
// the guide runs until "Exit" or a hand-over.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/main_loop.h"
#include "app/rooms.h"
#include "platform/files.h"
#include "platform/output.h"
#include "platform/program_info.h"
#include "popup/terminal_run.h"
#include "state/state.h"

namespace {

constexpr const char* kUsage = R"(Usage: tqmain
       tqmain --help | --version

The flight guide itself, run in the folder of the flight database; tq
starts it after the launcher, and it can be run on its own. The screen
manager comes up with the window file its session names, or tq.win.

Exit status: 0 the guide ended with Exit or handed over to another
program, 1 the terminal, the window file or the database could not be used.
)";

}  // namespace

int main(int argc, char** argv) {
  using namespace tq;
  if (const auto answered = platform::AnswerInfoOption(argc, argv, "tqmain", kUsage)) {
    return *answered;
  }
  // A file-size limit is then a failed write, reported, not a silent death.
  platform::TakeSizeLimitAsWriteError();
  if (const auto refused = platform::RefuseBadSettings("tqmain", 1)) {
    return *refused;
  }
  popup::TerminalRun run(platform::FileSystem::FromEnvironment());
  if (!run.Error().empty()) {
    std::fprintf(stderr, "tqmain: %s\n", run.Error().c_str());
    return 1;
  }
  if (auto error = run.Manager().Resume()) {
    run.Release();
    std::fprintf(stderr, "tqmain: %s\n", error->c_str());
    return 1;
  }

  state::State state(run.Machine());
  app::GuideRooms rooms(state);
  const app::RunResult result = app::RunGuide(state, rooms);
  run.Release();

  if (result.end == app::RunResult::End::kEmptyIndexFile) {
    std::error_code ignored;
    if (!result.reason.empty()) {
      std::fprintf(stderr, "tqmain: cannot read %s: %s\n", result.emptyFile.c_str(), result.reason.c_str());
    } else if (!std::filesystem::exists(result.emptyFile, ignored)) {
      std::fprintf(stderr, "tqmain: no flight database: the index file %s does not exist\n",
                   result.emptyFile.c_str());
    } else {
      std::fprintf(stderr, "tqmain: the index file %s is empty; the flight database is missing or damaged\n",
                   result.emptyFile.c_str());
    }
    return 1;
  }
  return 0;
}
