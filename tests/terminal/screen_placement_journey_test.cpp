// Where and how the guide's screen shows in a real terminal (tmux): centred
// in a terminal larger than 80 x 25, again after a resize, the rest blank;
// and every text visible on a terminal without colours (TERM=vt100) and
// with NO_COLOR set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "terminal/journey.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

using namespace journey;

// A row of the capture as characters (UTF-8 sequences kept whole).
std::vector<std::string> Characters(const std::string& row) {
  std::vector<std::string> cells;
  for (const char ch : row) {
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80 && !cells.empty()) {
      cells.back() += ch;
    } else {
      cells.emplace_back(1, ch);
    }
  }
  return cells;
}

// The frame's top left corner (0-based column and row) when the capture
// shows the 80 x 25 screen whole at one place with blanks all around it;
// empty otherwise, with what is wrong in `why`.
std::string PlaceOfTheScreen(TmuxSession& tmux, int cols, int rows, std::string& why) {
  const std::vector<std::string> screen = tmux.Capture();
  const int top = (rows - 25) / 2;
  const int left = (cols - 80) / 2;
  for (int r = 0; r < rows; ++r) {
    const std::vector<std::string> cells = Characters(screen[static_cast<std::size_t>(r)]);
    for (int c = 0; c < cols; ++c) {
      const bool inside = r >= top && r < top + 25 && c >= left && c < left + 80;
      const std::string cell = c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : " ";
      if (!inside && cell != " ") {
        why = "a mark outside the screen at column " + std::to_string(c) + ", row " + std::to_string(r);
        return {};
      }
    }
  }
  const std::vector<std::string> first = Characters(screen[static_cast<std::size_t>(top)]);
  if (static_cast<int>(first.size()) <= left + 79 ||
      first[static_cast<std::size_t>(left)] != "\xE2\x95\x93" ||
      first[static_cast<std::size_t>(left + 79)] != "\xE2\x95\x96") {
    why = "the frame's top row is not at row " + std::to_string(top) + " from column " + std::to_string(left);
    return {};
  }
  return std::to_string(left) + "," + std::to_string(top);
}

// Waits until the screen stands whole at its centred place.
bool WaitForPlace(TmuxSession& tmux, int cols, int rows, std::string& why) {
  const std::string want = std::to_string((cols - 80) / 2) + "," + std::to_string((rows - 25) / 2);
  for (int i = 0; i < 200; ++i) {
    if (PlaceOfTheScreen(tmux, cols, rows, why) == want) {
      return true;
    }
    ::usleep(25000);
  }
  return false;
}

TEST(ScreenPlacementJourney, CentredInALargerTerminalAndAfterEachResize) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ASSERT_TRUE(folder.DatabaseMade());
  TmuxSession tmux({.command = {kBinDir + "/tqmain"},
                    .env = JourneyEnvironment(folder),
                    .workDir = folder.Data(),
                    .cols = 132,
                    .rows = 43});
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  std::string why;
  EXPECT_TRUE(WaitForPlace(tmux, 132, 43, why)) << why << "\n" << tmux.Screen();
  // Into the form: its cursor in the TO field (row 3, column 39) of the
  // centred screen.
  ASSERT_TRUE(tmux.SendKeys({"Enter"}));
  ASSERT_TRUE(tmux.WaitForText("F1-HLP F2-CIT F3-AIR")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForTextGone("MAIN MENU")) << tmux.Screen();
  EXPECT_TRUE(WaitForPlace(tmux, 132, 43, why)) << why << "\n" << tmux.Screen();
  EXPECT_EQ(tmux.Display("#{cursor_x},#{cursor_y}"), std::to_string(26 + 38) + "," + std::to_string(9 + 2));
  // Smaller, larger, and the exact size: centred each time.
  for (const auto& [cols, rows] : {std::pair{100, 30}, std::pair{150, 50}, std::pair{80, 25}}) {
    ASSERT_TRUE(tmux.Resize(cols, rows));
    EXPECT_TRUE(WaitForPlace(tmux, cols, rows, why)) << cols << " x " << rows << ": " << why << "\n"
                                                     << tmux.Screen();
  }
  // What is typed shows in place.
  ASSERT_TRUE(tmux.Resize(132, 43));
  ASSERT_TRUE(WaitForPlace(tmux, 132, 43, why)) << why;
  ASSERT_TRUE(tmux.SendText("DEN"));
  ASSERT_TRUE(tmux.WaitForText("DEN")) << tmux.Screen();
  const std::vector<std::string> row = Characters(tmux.Capture()[11]);
  ASSERT_GE(row.size(), 67u);
  EXPECT_EQ(row[64] + row[65] + row[66], "DEN") << tmux.Screen();
}

// The form's date hint: MM-DD-YY on row 5, in the look the terminal gives
// it.
std::string HintRow(TmuxSession& tmux) {
  const std::string shown = tmux.CaptureWithAttributes();
  std::size_t start = 0;
  for (int row = 1; row < 5; ++row) {
    start = shown.find('\n', start) + 1;
  }
  return shown.substr(start, shown.find('\n', start) - start);
}

TEST(ScreenPlacementJourney, WithoutColoursTheFormsHintStaysVisible) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ASSERT_TRUE(folder.DatabaseMade());
  ShellJourney shell(folder);
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << tmux.Screen();
  ASSERT_TRUE(shell.SaveModes("before")) << tmux.Screen();
  ASSERT_TRUE(shell.Type("TERM=vt100 '" + kBinDir + "/tqmain'; echo ended-$?"));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Enter"}));
  ASSERT_TRUE(tmux.WaitForText("F1-HLP F2-CIT F3-AIR")) << tmux.Screen();
  EXPECT_NE(tmux.Capture()[4].find("DATE:          MM-DD-YY"), std::string::npos) << tmux.Screen();
  // Dark grey on black is bold where there are no colours.
  EXPECT_NE(HintRow(tmux).find("\x1b[1mMM-DD-YY"), std::string::npos) << HintRow(tmux);
  ASSERT_TRUE(tmux.SendKeys({"Escape"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"E", "Enter"}));
  ASSERT_TRUE(tmux.WaitForText("ended-0")) << tmux.Screen();
  ExpectTerminalAsBefore(shell, folder);
}

TEST(ScreenPlacementJourney, WithNoColourTheFormsHintStaysVisible) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ASSERT_TRUE(folder.DatabaseMade());
  ShellJourney shell(folder);
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.Started());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << tmux.Screen();
  ASSERT_TRUE(shell.Type("NO_COLOR=1 '" + kBinDir + "/tq'; echo ended-$?"));
  ASSERT_TRUE(tmux.WaitForText("PRESS ANY KEY TO CONTINUE, ESCAPE TO EXIT OR F1 FOR MESSAGE"))
      << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Space"}));
  ASSERT_TRUE(tmux.WaitForText("MAIN MENU")) << tmux.Screen();
  ASSERT_TRUE(tmux.SendKeys({"Enter"}));
  ASSERT_TRUE(tmux.WaitForText("F1-HLP F2-CIT F3-AIR")) << tmux.Screen();
  EXPECT_NE(tmux.Capture()[4].find("DATE:          MM-DD-YY"), std::string::npos) << tmux.Screen();
  const std::string hint = HintRow(tmux);
  const std::size_t at = hint.find("MM-DD-YY");
  ASSERT_NE(at, std::string::npos) << hint;
  // Not in black, nor dark grey, on the black screen.
  const std::size_t look = hint.rfind("\x1b[", at);
  ASSERT_NE(look, std::string::npos) << hint;
  const std::string sequence = hint.substr(look, at - look);
  EXPECT_EQ(sequence.find("30m"), std::string::npos) << sequence;
  EXPECT_EQ(sequence.find("90m"), std::string::npos) << sequence;
}

}  // namespace
}  // namespace tq::testing
