// The main-menu answers other than "Flights", on a machine whose screen
// manager is a recorder: it keeps every command and answers nothing, so each
// case types the further-information menu's answer itself.
#include "info/further_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/virtual.h"
#include "state/state.h"

namespace tq::info {
namespace {

TEST(MenuAnswerOf, MatchesTheTypedBackWordsExactly) {
  const std::vector<std::pair<std::string, MenuAnswer>> cases = {
      {"Flights", MenuAnswer::kFlights}, {"Cabin", MenuAnswer::kCabin}, {"Maps", MenuAnswer::kMaps},
      {"Hotels", MenuAnswer::kHotels},   {"Exit", MenuAnswer::kExit},   {"Golf", MenuAnswer::kOther},
      {"flights", MenuAnswer::kOther},   {"Exit ", MenuAnswer::kOther}, {"", MenuAnswer::kOther},
  };
  for (const auto& [text, answer] : cases) {
    EXPECT_EQ(MenuAnswerOf(text), answer) << '"' << text << '"';
  }
}

// Checks how a main-menu answer becomes three things: commands to the screen manager, a program
// start and a MenuOutcome. TopicProgram is tested alone as a plain mapping. The HandleMenuAnswer
// tests run through InfoRun, which joins a virtual machine to a command recorder and a recording
// runner, so both kinds of output can be compared afterwards. State lives in the InfoRun, and a
// new one is built for each answer, so nothing carries over from one to the next. Keys must be
// queued before Handle is called, because the answer is processed to its end inside that call.
TEST(TopicProgram, MapsAnswersToProgramNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Hotels", "hotels"},
      {"Golf", "golf"},
      {"Meeting", "meeting"},
      {"Toll-Free", "tollfree"},
      {"V", "visas"},
      {"U", "user"},
      {"C", "cityphon"},
      // Answers are matched exactly; anything else names no program.
      {"hotels", ""},
      {"GOLF", ""},
      {"Cabin", ""},
      {"Maps", ""},
      {"Exit", ""},
      {"", ""},
      {"V ", ""},
      {"Toll Free", ""},
  };
  for (const auto& [answer, program] : cases) {
    // The output starts with a leftover value, so an answer that names no program passes only if
    // TopicProgram clears it; leaving it untouched would show as "stale".
    std::string out = "stale";
    TopicProgram(answer, out);
    EXPECT_EQ(out, program) << "answer \"" << answer << "\"";
  }
}

// Collects "~" .. "/" commands written through the BIOS character write.
class CommandRecorder : public platform::VideoHook {
 public:
  // A "~" starts collecting and "/" ends it, and both are kept, so a stored command compares equal
  // to a full literal such as "~C=LAST/". The result is true for each character of a command and
  // false for ordinary text outside one.
  bool OnCharWrite(std::uint8_t ch) override {
    if (ch == '~') {
      collecting_ = true;
    }
    if (!collecting_) {
      return false;
    }
    current_.push_back(static_cast<char>(ch));
    if (ch == '/') {
      commands.push_back(current_);
      current_.clear();
      collecting_ = false;
    }
    return true;
  }
  std::vector<std::string> commands;

 private:
  std::string current_;
  bool collecting_ = false;
};

class InfoRun {
 public:
  InfoRun()
      : machine_(display_, keys_, platform::Clock(dates::Date{.month = 12, .day = 22, .year = 2026}, true),
                 platform::FileSystem(std::filesystem::temp_directory_path(),
                                      std::filesystem::temp_directory_path()),
                 platform::Printer("/dev/null"), runner_),
        state_(machine_) {
    machine_.SetVideoHook(&recorder_);
  }
  state::State& State() { return state_; }
  platform::RecordingRunner& Runner() { return runner_; }
  platform::ScriptKeys& Keys() { return keys_; }
  const std::vector<std::string>& Commands() const { return recorder_.commands; }
  // Runs one answer; nullopt when it waited for a key the script did not hold.
  std::optional<MenuOutcome> Handle(const std::string& answer) {
    try {
      return HandleMenuAnswer(state_, answer);
    } catch (const platform::ScriptEnded&) {
      return std::nullopt;
    }
  }

 private:
  platform::VirtualDisplay display_;
  platform::ScriptKeys keys_;
  platform::RecordingRunner runner_;
  CommandRecorder recorder_;
  platform::Machine machine_;
  state::State state_;
};

const std::string kClose = "~C=LAST/";
const std::string kHoteMenu = "~W=HOTEMENU,MOVE,NOESC,NOHELP,RECALL/";

// One main-menu answer and all that it should leave behind; an empty started means that the runner
// must not be called at all.
struct Case {
  const char* name;
  bool loaded;             // the flight database has been loaded
  std::string answer;      // main-menu answer
  std::string hoteAnswer;  // typed as the further-information menu's answer
  MenuOutcome outcome;
  std::vector<std::string> commands;
  std::string started;  // program replacing the guide, or "popup" for Exit
};

TEST(HandleMenuAnswer, AnswersCommandsAndHandOvers) {
  const std::vector<Case> cases = {
      {"cabin", false, "Cabin", "", MenuOutcome::kReplaced, {kClose}, "cabin"},
      {"maps", true, "Maps", "", MenuOutcome::kReplaced, {kClose}, "atlas"},
      {"topic from main menu", false, "Golf", "", MenuOutcome::kReplaced, {kClose}, "golf"},
      {"unknown answer", false, "Flightz", "", MenuOutcome::kMainMenu, {}, ""},
      {"empty answer", true, "", "", MenuOutcome::kMainMenu, {}, ""},
      {"hotels golf", false, "Hotels", "Golf", MenuOutcome::kReplaced, {kHoteMenu, kClose}, "golf"},
      {"hotels hotels", false, "Hotels", "Hotels", MenuOutcome::kReplaced, {kHoteMenu, kClose}, "hotels"},
      {"hotels C", true, "Hotels", "C", MenuOutcome::kReplaced, {kHoteMenu, kClose}, "cityphon"},
      {"hotels exit before loading",
       false,
       "Hotels",
       "Exit",
       MenuOutcome::kMainMenu,
       {kHoteMenu, kClose},
       ""},
      {"hotels exit after loading", true, "Hotels", "Exit", MenuOutcome::kMainMenu, {kHoteMenu}, ""},
      {"hotels empty", false, "Hotels", "", MenuOutcome::kMainMenu, {kHoteMenu}, ""},
      // Only topics are started from the further-information menu.
      {"hotels cabin", false, "Hotels", "Cabin", MenuOutcome::kMainMenu, {kHoteMenu}, ""},
      {"exit before loading", false, "Exit", "", MenuOutcome::kExit, {}, "popup"},
      {"exit after loading", true, "Exit", "", MenuOutcome::kExit, {kClose}, "popup"},
  };
  for (const auto& c : cases) {
    InfoRun run;
    run.State().databaseLoaded = c.loaded;
    if (c.answer == "Hotels") {
      run.State().machine.keyboard.Type(c.hoteAnswer + "\r");
    }
    const auto outcome = run.Handle(c.answer);
    ASSERT_TRUE(outcome.has_value()) << c.name;
    EXPECT_EQ(*outcome, c.outcome) << c.name;
    EXPECT_EQ(run.Commands(), c.commands) << c.name;
    const auto& calls = run.Runner().calls;
    if (c.started.empty()) {
      EXPECT_TRUE(calls.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << c.name;
    EXPECT_EQ(calls[0].program, c.started) << c.name;
    if (c.started == "popup") {
      EXPECT_EQ(calls[0].args, std::vector<std::string>{"u="}) << c.name;
      EXPECT_FALSE(calls[0].replaced) << c.name;
    } else {
      // Only the map is told where it was started from, to come back.
      EXPECT_EQ(calls[0].args,
                c.started == "atlas" ? std::vector<std::string>{"--from-guide"} : std::vector<std::string>{})
          << c.name;
      EXPECT_TRUE(calls[0].replaced) << c.name;
    }
  }
}

// The twelve frame characters fill columns 2 to 13 of row 1, so column 13 is the last in 15 on 0
// and column 14 is already blank. The current colour must be back at 7 on 0 afterwards.
TEST(HandleMenuAnswer, FurtherInformationMenuIsReadAtTheTopFrame) {
  InfoRun run;
  auto& screen = run.State().machine.screen;
  run.State().machine.keyboard.Type("Exit\r");
  ASSERT_EQ(run.Handle("Hotels"), MenuOutcome::kMainMenu);
  EXPECT_EQ(run.State().menuAnswer, "Exit");
  // The echoed answer is covered by twelve frame characters in 15 on 0.
  EXPECT_EQ(screen.RowText(1, 2, 12), std::string(12, static_cast<char>(196)));
  EXPECT_EQ(screen.AttrAt(1, 2), platform::MakeAttr(15, 0));
  EXPECT_EQ(screen.AttrAt(1, 13), platform::MakeAttr(15, 0));
  EXPECT_EQ(screen.CharAt(1, 14), ' ');
  EXPECT_EQ(screen.attr, platform::MakeAttr(7, 0));
}

TEST(HandleMenuAnswer, ExitClearsTheScreen) {
  InfoRun run;
  auto& screen = run.State().machine.screen;
  screen.Locate(10, 10);
  screen.Print("SOMETHING");
  ASSERT_EQ(run.Handle("Exit"), MenuOutcome::kExit);
  EXPECT_EQ(screen.RowText(10), std::string(80, ' '));
}

// A failed start leaves three commands: the close sent before the attempt, the error window naming
// the program in capitals, and the close of that window. The scripted SPACE dismisses the message;
// without a key there, Handle would give nullopt instead of kMainMenu.
TEST(HandleMenuAnswer, ProgramThatCannotStartIsReportedAndTheMenuReturns) {
  for (const std::string answer : {"Cabin", "Golf"}) {
    InfoRun run;
    run.Runner().replaceSucceeds = false;
    run.Keys().Add("SPACE");
    const auto outcome = run.Handle(answer);
    ASSERT_EQ(outcome, MenuOutcome::kMainMenu) << answer;
    ASSERT_EQ(run.Commands().size(), 3u) << answer;
    EXPECT_EQ(run.Commands()[0], kClose) << answer;
    // Comparing rfind from position 0 with 0 is a prefix test; the rest of the text is searched
    // only for the program name.
    EXPECT_EQ(run.Commands()[1].rfind("~W=Error1,NOWAIT,TXT1=", 0), 0u) << run.Commands()[1];
    EXPECT_NE(run.Commands()[1].find(answer == "Cabin" ? "CABIN" : "GOLF"), std::string::npos)
        << run.Commands()[1];
    EXPECT_EQ(run.Commands()[2], kClose) << answer;
    EXPECT_FALSE(run.State().errorWindowOpen) << answer;
    EXPECT_EQ(run.Keys().Remaining(), 0u) << answer;  // the message waited for the key
  }
}

}  // namespace
}  // namespace tq::info
