// Start-up of the guide and its main menu, on the virtual screen.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/startup.h"
#include "channel/command.h"
#include "scenario.h"

namespace tq {
namespace {

using testing::Scenario;
using testing::ScenarioOptions;

const std::string kLine3(3, static_cast<char>(196));
const std::string kLine6(6, static_cast<char>(196));

bool StartUpOnly(Scenario& s) {
  return s.Drive([](state::State& state) { app::StartUp(state); });
}

TEST(StartUp, SendsFrameThenEdThenMainMenuInOrder) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  s.Run();  // waits in the main menu when the script runs out
  ASSERT_GE(s.Commands().size(), 3u);
  EXPECT_EQ(s.Commands()[0], "~s=border/");
  EXPECT_EQ(s.Commands()[1], "~L=ed/");
  EXPECT_EQ(s.Commands()[2], "~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/");
}

TEST(StartUp, DisplayModeFollowsFirstByteOfMonoInf) {
  struct Case {
    const char* contents;
    bool mono;
  } cases[] = {{"1", true}, {"1 and more", true}, {"0", false}, {"2", false}, {"", false}};
  for (const auto& c : cases) {
    Scenario s;
    s.Dir().Write("mono.inf", c.contents);
    ASSERT_TRUE(StartUpOnly(s));
    const auto& st = s.State();
    EXPECT_EQ(st.display == state::DisplayMode::kMono, c.mono) << "mono.inf: \"" << c.contents << "\"";
    EXPECT_EQ(s.Commands().front(), c.mono ? "~s=borderm/" : "~s=border/") << c.contents;
    const auto colour = [&](state::ColourRole role) { return state::Colour(st.display, role); };
    const state::ColourPair window = colour(state::ColourRole::kWindow);
    EXPECT_EQ(window.foreground, c.mono ? 0 : 15) << c.contents;
    EXPECT_EQ(window.background, c.mono ? 15 : 1) << c.contents;
    EXPECT_EQ(colour(state::ColourRole::kBar).foreground, c.mono ? 15 : 14) << c.contents;
    EXPECT_EQ(colour(state::ColourRole::kFirstAlternative).background, c.mono ? 0 : 4) << c.contents;
    EXPECT_EQ(colour(state::ColourRole::kSecondAlternative).background, c.mono ? 0 : 2) << c.contents;
  }
}

TEST(StartUp, MissingFilesAreCreatedEmptyAndMeanColourAndDriveB) {
  Scenario s;
  ASSERT_TRUE(StartUpOnly(s));
  EXPECT_TRUE(std::filesystem::exists(s.Dir().Path() / "mono.inf"));
  EXPECT_TRUE(std::filesystem::exists(s.Dir().Path() / "fltdate.dat"));
  EXPECT_EQ(s.State().display, state::DisplayMode::kColour);
  EXPECT_TRUE(s.State().dataOnDriveB);
  EXPECT_EQ(s.State().dataPrefix, "B:");
  // Drive B: is only read: nothing is made there, not even its folder.
  EXPECT_FALSE(std::filesystem::exists(s.Dir().Path() / "B"));
}

TEST(StartUp, FileNamesMatchWithoutRegardToCase) {
  Scenario s;
  s.Dir().Write("MONO.INF", "1");
  s.Dir().Write("FLTDATE.DAT", "+-j");
  ASSERT_TRUE(StartUpOnly(s));
  EXPECT_TRUE(s.State().display == state::DisplayMode::kMono);
  EXPECT_FALSE(s.State().dataOnDriveB);
  EXPECT_EQ(s.State().dataPrefix, "");
  EXPECT_FALSE(std::filesystem::exists(s.Dir().Path() / "mono.inf"));
}

TEST(StartUp, DataOnDriveBOpensTheFloppyMainMenu) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "");
  s.Dir().Write("B/citypair.dta", "x");
  s.Run();
  EXPECT_TRUE(s.Sent("~W=LMainme,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/"));
  EXPECT_FALSE(s.Sent("~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/"));
}

TEST(StartUp, VideoAdapterFromBiosBytes) {
  struct Case {
    std::uint8_t ega, equipment;
    bool colour;
  } cases[] = {{0, 0x30, false}, {0, 0x20, true},    {0, 0x10, true},
               {0, 0x00, true},  {0x60, 0x30, true}, {0, 0xFF, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(app::ColourAdapter(c.ega, c.equipment), c.colour)
        << "ega " << int(c.ega) << " equipment " << int(c.equipment);
  }
}

TEST(StartUp, TerminalWithoutColoursIsAMonochromeAdapter) {
  ScenarioOptions options;
  options.colours = false;
  Scenario mono(options);
  ASSERT_TRUE(StartUpOnly(mono));
  EXPECT_FALSE(mono.State().colourAdapter);
  Scenario colour;
  ASSERT_TRUE(StartUpOnly(colour));
  EXPECT_TRUE(colour.State().colourAdapter);
}

TEST(StartUp, DefaultsAndLockIndicators) {
  Scenario s;
  s.Machine().keyboard.SetFlags(platform::lock::kInsert | platform::lock::kCaps);
  ASSERT_TRUE(StartUpOnly(s));
  const auto& st = s.State();
  EXPECT_EQ(st.timeType, state::TimeType::kDeparture);
  EXPECT_EQ(st.print.title, std::string(68, ' '));
  EXPECT_TRUE(st.print.titleOption);
  EXPECT_TRUE(st.print.selectionOption);
  EXPECT_TRUE(st.print.headingOption);
  EXPECT_EQ(st.print.lineCounter, 56);
  EXPECT_EQ(st.print.page, 1);
  EXPECT_EQ(s.Row(1, 62, 3), kLine3);
  EXPECT_EQ(s.Row(1, 66, 3), "CAP");
  EXPECT_EQ(s.Row(1, 70, 3), "INS");
  EXPECT_EQ(s.Row(1, 74, 6), kLine6);
  EXPECT_EQ(s.Screen().AttrAt(1, 66), platform::MakeAttr(15, 0));
}

TEST(Channel, SendCommandNormalisesTheCallersVariable) {
  Scenario s;
  std::string frame = "s=border/";
  std::string message = "~W=Error1,NOWAIT,TXT1=TOCITY CANNOT BE -ALL - REENTER";
  ASSERT_TRUE(s.Drive([&](state::State& st) {
    channel::SendCommand(st.machine, frame);
    channel::SendCommand(st.machine, message);
  }));
  EXPECT_EQ(frame, "~s=border/");
  EXPECT_EQ(message, "~W=Error1,NOWAIT,TXT1=TOCITY CANNOT BE -ALL - REENTER/");
  EXPECT_EQ(s.Commands(), (std::vector<std::string>{frame, message}));
}

TEST(MainMenu, AnswerIsReadAtTheTopFrameWhichIsRepainted) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  ASSERT_TRUE(s.Drive([](state::State& st) { app::StartUp(st); }));
  s.Machine().keyboard.Type("Cabin\r");
  std::string answer;
  ASSERT_TRUE(s.Drive([&](state::State& st) {
    st.machine.screen.SetColour(3, 5);
    answer = channel::ReadMenuChoice(st.machine, st.display, state::ColourPair{15, 1}, 13);
  }));
  EXPECT_EQ(answer, "Cabin");
  EXPECT_EQ(s.Row(1, 2, 13), std::string(13, static_cast<char>(196)));
  EXPECT_EQ(s.Screen().AttrAt(1, 2), platform::MakeAttr(15, 0));
  EXPECT_EQ(s.Screen().AttrAt(1, 14), platform::MakeAttr(15, 0));
  EXPECT_TRUE(s.Screen().cursorVisible);
}

TEST(MainMenu, ChosenItemIsDispatchedAndTheMenuComesBack) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  s.Runner().replaceSucceeds = false;  // the map program is not installed
  s.Type("\"M\" ENTER SPACE \"E\" ENTER");
  const auto result = s.Run();
  ASSERT_TRUE(result.has_value()) << s.Dump();
  EXPECT_EQ(result->end, app::RunResult::End::kExit);
  ASSERT_EQ(s.Runner().calls.size(), 2u);
  EXPECT_EQ(s.Runner().calls[0].program, "atlas");
  // The map knows to bring the guide back.
  EXPECT_EQ(s.Runner().calls[0].args, std::vector<std::string>{"--from-guide"});
  EXPECT_TRUE(s.Runner().calls[0].replaced);
  EXPECT_EQ(s.Runner().calls[1].program, "popup");
  EXPECT_EQ(s.Runner().calls[1].args, std::vector<std::string>{"u="});
  EXPECT_EQ(s.CountSent("~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/"), 2);
  // After the main menu the cursor is hidden at row 25, column 2.
  EXPECT_FALSE(s.Screen().cursorVisible);
}

TEST(MainMenu, AClickOnAnItemChoosesIt) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  s.Runner().replaceSucceeds = false;
  // The menu's frame from row 7, the items on rows 8 to 12: Maps, then Exit.
  s.Type("CLICK:7:30 CLICK:10:30 SPACE CLICK:12:40");
  const auto result = s.Run();
  ASSERT_TRUE(result.has_value()) << s.Dump();
  EXPECT_EQ(result->end, app::RunResult::End::kExit);
  ASSERT_EQ(s.Runner().calls.size(), 2u);
  EXPECT_EQ(s.Runner().calls[0].program, "atlas");
}

TEST(MainMenu, AnEmptyAnswerShowsTheMainMenuAgain) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  // With no item to choose, Enter leaves the menu with an empty answer.
  s.Manager().Execute("~W=Mainmen,DIS00,SETUP/");
  s.Type("ENTER ENTER");
  EXPECT_FALSE(s.Run().has_value()) << s.Dump();
  EXPECT_EQ(s.CountSent("~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/"), 3);
  EXPECT_FALSE(s.State().databaseLoaded);
  EXPECT_TRUE(s.Runner().calls.empty());
  EXPECT_EQ(s.State().menuAnswer, "");
}

}  // namespace
}  // namespace tq
