// Ways out and ways around in a real terminal: the small-terminal notice of
// the launcher, the guide and the map left with q, Esc and Ctrl-C, and the
// mouse as a terminal reports it (SGR reports sent to the pane): a
// main-menu item, a field of the query form, a city of the list, the wheel,
// and a letter in the city list.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "terminal/journey.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

using namespace journey;

constexpr const char* kNotice = "TQ needs a terminal of at least 80 x 25";

// The cursor as tmux shows it: row and column from 1.
std::string CursorAt(TmuxSession& tmux) {
  const std::string at = tmux.Display("#{cursor_y} #{cursor_x}");
  const std::size_t blank = at.find(' ');
  return std::to_string(std::stoi(at.substr(0, blank)) + 1) + "," +
         std::to_string(std::stoi(at.substr(blank + 1)) + 1);
}

// len characters of a captured row from column col (from 1), counting a
// UTF-8 character as one.
std::string Cells(const std::string& row, int col, int len) {
  std::string out;
  int at = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const auto b = static_cast<unsigned char>(row[i]);
    if ((b & 0xC0) != 0x80) {
      ++at;
    }
    if (at >= col && at < col + len) {
      out += row[i];
    }
  }
  return out;
}

// The terminal's modes (stty -g: without the size, which the journeys change).
bool SaveModes(ShellJourney& shell, const JourneyFolder& folder, const std::string& name) {
  const std::string path = (folder.Root() / name).string();
  return shell.Type("stty -g > " + path + "; echo saved-" + name + "-$((2+2))") &&
         shell.Tmux().WaitForText("saved-" + name + "-4");
}

struct NoticeWay {
  const char* name;
  std::string program;  // the launcher (tq) or the map
  std::string key;      // tmux key name
  const char* ended;
};

TEST(NoticeJourney, QEscAndCtrlCLeaveFromTheNoticeOfASmallTerminal) {
  TQ_SKIP_WITHOUT_TMUX();
  const NoticeWay ways[] = {
      {"q", "tq", "q", "ended-0"},
      {"Esc", "tq", "Escape", "ended-0"},
      {"Ctrl-C", "tq", "C-c", "ended-130"},
      {"the map, Esc", "atlas", "Escape", "ended-0"},
      {"the map, Ctrl-C", "atlas", "C-c", "ended-130"},
  };
  for (const NoticeWay& way : ways) {
    SCOPED_TRACE(way.name);
    JourneyFolder folder;
    ShellJourney shell(folder);
    auto& tmux = shell.Tmux();
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.Resize(70, 20));
    ASSERT_TRUE(shell.ShellAnswers("ready")) << tmux.Screen();
    ASSERT_TRUE(SaveModes(shell, folder, "before")) << tmux.Screen();
    // The status is asked for on a line of its own: after Ctrl-C's SIGINT
    // an interactive shell runs nothing more of the line it was on.
    ASSERT_TRUE(shell.Type("'" + kBinDir + "/" + way.program + "'"));
    ASSERT_TRUE(tmux.WaitForText(kNotice)) << tmux.Screen();
    ASSERT_TRUE(tmux.SendKeys({"x", "Enter", "F1"}));  // other keys are not taken
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(tmux.WaitForText(kNotice)) << tmux.Screen();
    ASSERT_TRUE(tmux.SendKeys({way.key}));
    ASSERT_TRUE(tmux.WaitForTextGone(kNotice)) << tmux.Screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(shell.Type("echo ended-$?"));
    ASSERT_TRUE(tmux.WaitForText(way.ended)) << tmux.Screen();
    EXPECT_FALSE(std::filesystem::exists(folder.Session()));
    ASSERT_TRUE(SaveModes(shell, folder, "after")) << tmux.Screen();
    EXPECT_EQ(ReadFile(folder.Root() / "after"), ReadFile(folder.Root() / "before"));
  }
}

TEST(NoticeJourney, TheGuideMadeSmallIsLeftWithQ) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(shell.ShellAnswers("ready")) << tmux.Screen();
  ASSERT_TRUE(SaveModes(shell, folder, "before")) << tmux.Screen();
  ASSERT_TRUE(shell.Start("tq"));
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Space"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  ASSERT_TRUE(tmux.Resize(70, 20));
  ASSERT_TRUE(tmux.WaitForText(kNotice)) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"q"}));
  ASSERT_TRUE(tmux.WaitForText("ended-0")) << tmux.Screen();
  EXPECT_FALSE(std::filesystem::exists(folder.Session()));
  ASSERT_TRUE(SaveModes(shell, folder, "after")) << tmux.Screen();
  EXPECT_EQ(ReadFile(folder.Root() / "after"), ReadFile(folder.Root() / "before"));
}

TEST(MouseJourney, MenuItemFieldsAndCitiesByClickWheelAndLetter) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToTheMainMenu(shell, folder));
  auto& tmux = shell.Tmux();
  // The main menu's items stand on rows 8 to 12: "Flights" first.
  ASSERT_TRUE(tmux.Click(8, 30));
  ASSERT_TRUE(tmux.WaitForText("STOPS: NON-STOP ONE-STOP")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText("F1-HLP F2-CIT F3-AIR")) << tmux.Screen();
  EXPECT_EQ(CursorAt(tmux), "3,39");

  // The time field, four Tabs away.
  ASSERT_TRUE(tmux.Click(7, 40));
  EXPECT_TRUE(tmux.WaitFor([&] { return CursorAt(tmux) == "7,39"; })) << CursorAt(tmux);
  // With NON-STOP the preferences are out of the keys' reach: the cursor stays.
  ASSERT_TRUE(tmux.Click(8, 20));
  ASSERT_TRUE(tmux.Click(4, 40));  // then FROM, which the keys reach
  EXPECT_TRUE(tmux.WaitFor([&] { return CursorAt(tmux) == "4,39"; })) << CursorAt(tmux);

  // The city list: D, then D again, goes to the second city with D.
  ASSERT_TRUE(tmux.SendKeys({"F2"}));
  ASSERT_TRUE(tmux.WaitForText("Select FROM City From List")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendText("D"));
  ASSERT_TRUE(tmux.SendText("D"));
  ASSERT_TRUE(tmux.SendKeys({"Enter"}));
  ASSERT_TRUE(tmux.WaitForTextGone("Select FROM City From List")) << tmux.Screen();
  const std::string from = Cells(tmux.Capture()[3], 39, 16);
  EXPECT_EQ(from.front(), 'D') << tmux.Screen();

  // Back to TO by a click, its list, the wheel down three and up one, and
  // a double click on the third entry's row.
  ASSERT_TRUE(tmux.Click(3, 45));
  EXPECT_TRUE(tmux.WaitFor([&] { return CursorAt(tmux) == "3,39"; })) << CursorAt(tmux);
  ASSERT_TRUE(tmux.SendKeys({"F2"}));
  ASSERT_TRUE(tmux.WaitForText("Select TO City From List")) << tmux.Screen();
  const std::vector<std::string> list = tmux.Capture();
  const std::string third = Cells(list[4], 63, 16);  // entry k on row 2 + k
  ASSERT_TRUE(tmux.Wheel(true, 10, 70));
  ASSERT_TRUE(tmux.Wheel(true, 10, 70));
  ASSERT_TRUE(tmux.Wheel(false, 10, 70));
  ASSERT_TRUE(tmux.Click(5, 65));
  ASSERT_TRUE(tmux.Click(5, 65));
  // The TO pick opens the FROM list at once; Esc leaves it.
  ASSERT_TRUE(tmux.WaitForText("Select FROM City From List")) << tmux.Screen();
  EXPECT_EQ(Cells(tmux.Capture()[2], 39, 16), third) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ASSERT_TRUE(tmux.WaitForTextGone("Select FROM City From List")) << tmux.Screen();

  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  ExitFromTheMainMenu(shell, folder);
}

// With TQ_MOUSE=0 the terminal is not asked for reports: what it would
// send is never taken for a click.
// A larger terminal shows the screen centred: a click is taken where the
// screen shows the item, and one beside the screen reaches no window.
TEST(MouseJourney, ClicksOnACentredScreenMeetWhatTheyPointAt) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToTheMainMenu(shell, folder));
  auto& tmux = shell.Tmux();
  const auto rowOf = [&](const std::string& text) {
    const std::vector<std::string> rows = tmux.Capture();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].find(text) != std::string::npos) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  };
  const int menuRow = rowOf("MAIN MENU");
  ASSERT_GT(menuRow, 0) << tmux.Screen();
  ASSERT_TRUE(tmux.Resize(132, 43));  // the screen's corner at row 10, column 27
  ASSERT_TRUE(tmux.WaitFor([&] { return rowOf("MAIN MENU") == menuRow + 9; })) << tmux.Screen();
  // Where "Flights" stood before centring: beside the screen now, nothing.
  ASSERT_TRUE(tmux.Click(8, 30));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(tmux.Screen().find("STOPS: NON-STOP ONE-STOP"), std::string::npos) << tmux.Screen();
  ASSERT_TRUE(tmux.Click(8 + 9, 30 + 26));
  ASSERT_TRUE(tmux.WaitForText("STOPS: NON-STOP ONE-STOP")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor([&] { return CursorAt(tmux) == "12,65"; })) << CursorAt(tmux);
  // The time field, clicked where the centred screen shows it.
  ASSERT_TRUE(tmux.Click(7 + 9, 40 + 26));
  EXPECT_TRUE(tmux.WaitFor([&] { return CursorAt(tmux) == "16,65"; })) << CursorAt(tmux);
}

TEST(MouseJourney, TqMouseZeroLeavesTheMouseAlone) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(shell.ShellAnswers("ready")) << tmux.Screen();
  ASSERT_TRUE(shell.Type("export TQ_MOUSE=0"));
  ASSERT_NO_FATAL_FAILURE(StartTqToTheMainMenu(shell, folder));
  EXPECT_EQ(tmux.Display("#{mouse_any_flag}#{mouse_sgr_flag}"), "00");
  ExitFromTheMainMenu(shell, folder);
}

TEST(MouseJourney, ReportingIsOnWhileTheScreenIsUpAndOffAfter) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_NO_FATAL_FAILURE(StartTqToThePrompt(shell, folder));
  auto& tmux = shell.Tmux();
  EXPECT_EQ(tmux.Display("#{mouse_standard_flag}#{mouse_sgr_flag}"), "11");
  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ASSERT_TRUE(tmux.WaitForText("ended-0")) << tmux.Screen();
  EXPECT_EQ(tmux.Display("#{mouse_standard_flag}#{mouse_sgr_flag}"), "00");
}

}  // namespace
}  // namespace tq::testing
