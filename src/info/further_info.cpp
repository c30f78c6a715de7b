// Further information and sibling programs. The programs themselves are not
// part of the guide: it names them and hands over by exec. One that cannot
// be started is reported in the message window and the main menu returns.
#include "info/further_info.h"

#include <array>
#include <utility>
#include <vector>

#include "channel/command.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace tq::info {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 7> kTopics = {{
    {"Hotels", "hotels"},
    {"Golf", "golf"},
    {"Meeting", "meeting"},
    {"Toll-Free", "tollfree"},
    {"V", "visas"},
    {"U", "user"},
    {"C", "cityphon"},
}};

// Tells the map program it was started from the guide.
constexpr const char* kAtlasFromGuide = "--from-guide";

// "cabin.exe" and the other DOS program names become the command "cabin".
std::string CommandName(const std::string& dosName) {
  std::string name = dosName;
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) {
    name.resize(name.size() - 4);
  }
  return name;
}

// Centres a message by leading blanks in the message window's text line, as
// the guide's other messages are.
std::string Centred(const std::string& text) {
  constexpr std::size_t kMessageWidth = 36;
  if (text.size() >= kMessageWidth) {
    return text;
  }
  return std::string((kMessageWidth - text.size()) / 2, ' ') + text;
}

// Hands over to a program. When it cannot be started, the message stays up
// until a key is pressed, then the main menu comes back.
MenuOutcome StartProgram(platform::Machine& machine, bool& errorWindowOpen, const std::string& dosName,
                         const std::vector<std::string>& args = {}) {
  const std::string command = CommandName(dosName);
  if (machine.programs.Replace(command, args)) {
    return MenuOutcome::kReplaced;
  }
  channel::ShowError(machine, errorWindowOpen,
                     Centred("PROGRAM " + platform::UpperText(command) + " NOT AVAILABLE"));
  machine.keyboard.ReadKey();
  channel::CloseLastWindow(machine);
  errorWindowOpen = false;
  return MenuOutcome::kMainMenu;
}

MenuOutcome StartTopicOrMenu(state::State& state, const std::string& answer) {
  TopicProgram(answer, state.programName);
  if (state.programName.empty()) {
    return MenuOutcome::kMainMenu;
  }
  channel::CloseLastWindow(state.machine);
  return StartProgram(state.machine, state.errorWindowOpen, state.programName);
}

MenuOutcome FurtherInformationMenu(state::State& state) {
  state.menuAnswer.clear();
  channel::SendCommand(state.machine, "~W=HOTEMENU,MOVE,NOESC,NOHELP,RECALL/");
  const std::string answer = channel::ReadMenuChoice(
      state.machine, state.display, state::Colour(state.display, state::ColourRole::kMenuAnswer), 12);
  state::UseColour(state.machine.screen, state.display, state::ColourRole::kNormal);
  state.menuAnswer = answer;

  TopicProgram(answer, state.programName);
  if (!state.programName.empty()) {
    channel::CloseLastWindow(state.machine);
    return StartProgram(state.machine, state.errorWindowOpen, state.programName);
  }
  if (MenuAnswerOf(answer) == MenuAnswer::kExit) {
    if (!state.databaseLoaded) {
      channel::CloseLastWindow(state.machine);
    }
    return MenuOutcome::kMainMenu;
  }
  return StartTopicOrMenu(state, answer);
}

// The main menu is closed only where it is still open (once the database is
// loaded).
MenuOutcome ExitGuide(platform::Machine& machine, state::DisplayMode display, bool databaseLoaded) {
  if (databaseLoaded) {
    channel::CloseLastWindow(machine);
  }
  machine.programs.Run("popup", {"u="});
  auto& screen = machine.screen;
  state::UseColour(screen, display, state::ColourRole::kNormal);
  screen.Clear();
  machine.Present();
  return MenuOutcome::kExit;
}

}  // namespace

MenuAnswer MenuAnswerOf(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, MenuAnswer>, 5> kAnswers = {{
      {"Flights", MenuAnswer::kFlights},
      {"Cabin", MenuAnswer::kCabin},
      {"Maps", MenuAnswer::kMaps},
      {"Hotels", MenuAnswer::kHotels},
      {"Exit", MenuAnswer::kExit},
  }};
  for (const auto& [word, answer] : kAnswers) {
    if (text == word) {
      return answer;
    }
  }
  return MenuAnswer::kOther;
}

void TopicProgram(const std::string& answer, std::string& program) {
  program.clear();
  for (const auto& [topicAnswer, name] : kTopics) {
    if (answer == topicAnswer) {
      program = name;
      return;
    }
  }
}

MenuOutcome HandleMenuAnswer(state::State& state, const std::string& answer) {
  switch (MenuAnswerOf(answer)) {
    case MenuAnswer::kCabin:
      channel::CloseLastWindow(state.machine);
      return StartProgram(state.machine, state.errorWindowOpen, "cabin.exe");
    case MenuAnswer::kMaps:
      channel::CloseLastWindow(state.machine);
      // The map comes back to the guide's main menu when it is left.
      return StartProgram(state.machine, state.errorWindowOpen, "atlas.exe", {kAtlasFromGuide});
    case MenuAnswer::kHotels:
      return FurtherInformationMenu(state);
    case MenuAnswer::kExit:
      return ExitGuide(state.machine, state.display, state.databaseLoaded);
    case MenuAnswer::kFlights:  // the main loop's own
    case MenuAnswer::kOther:
      break;
  }
  return StartTopicOrMenu(state, answer);
}

}  // namespace tq::info
