// The main loop: a chain of modal screens driven by the main menu's answers.
#include "app/main_loop.h"

#include "app/loading.h"
#include "app/startup.h"
#include "channel/command.h"
#include "info/further_info.h"
#include "platform/machine.h"
#include "query/query_form.h"

namespace tq::app {

namespace {

constexpr int kMainMenuFrameChars = 13;

std::string ReadMainMenuAnswer(state::State& state) {
  // Before loading the answer is read in 15 on 1, later in whatever colour is set.
  const std::optional<state::ColourPair> colour =
      state.databaseLoaded
          ? std::nullopt
          : std::optional<state::ColourPair>(state::Colour(state.display, state::ColourRole::kMenuAnswer));
  std::string answer = channel::ReadMenuChoice(state.machine, state.display, colour, kMainMenuFrameChars);
  auto& screen = state.machine.screen;
  screen.Locate(25, 2);
  screen.ShowCursor(false);
  state::UseColour(screen, state.display, state::ColourRole::kNormal);
  return answer;
}

}  // namespace

void MainMenuOpen(platform::Machine& machine, bool dataOnDriveB) {
  channel::SendCommand(machine, dataOnDriveB ? "~W=LMainme,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/"
                                             : "~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/");
}

RunResult RunGuide(state::State& state, state::Rooms& rooms) {
  StartUp(state);
  for (;;) {
    MainMenuOpen(state.machine, state.dataOnDriveB);
    state.menuAnswer = ReadMainMenuAnswer(state);
    if (info::MenuAnswerOf(state.menuAnswer) == info::MenuAnswer::kFlights) {
      if (!state.databaseLoaded) {
        const LoadOutcome loaded = LoadDatabase(state);
        if (!loaded.loaded) {
          return {RunResult::End::kEmptyIndexFile, loaded.emptyFile, loaded.reason};
        }
      } else {
        channel::CloseLastWindow(state.machine);
      }
      query::RunQueryScreens(state, rooms);
      continue;
    }
    switch (info::HandleMenuAnswer(state, state.menuAnswer)) {
      case info::MenuOutcome::kMainMenu:
        break;
      case info::MenuOutcome::kExit:
        return {RunResult::End::kExit, {}, {}};
      case info::MenuOutcome::kReplaced:
        return {RunResult::End::kReplaced, {}, {}};
    }
  }
}

}  // namespace tq::app
