// ChoicePair: which key selects which option and ends the field, Esc
// restoring the states, the colours while editing and on leaving.
#include <string>
#include <vector>

#include "channel/command.h"
#include "channel/editor_fixture.h"
#include "channel/editors.h"
#include "platform/screen.h"

namespace tq::channel {
namespace {

using testing::EditorHarness;
using testing::kStillWaiting;

constexpr int kRow = 8, kColumn = 39;

class Choice : public EditorHarness {
 public:
  std::string Pick(std::string& state1, std::string& state2) {
    return RunEditor([&](state::State& s) {
      return ChoicePair(s, state1, "NON-STOP", state2, "ONE-STOP", kRow, kColumn, 15, 0);
    });
  }
};

class ChoicePairTest : public ::testing::Test, public Choice {};

struct ChoiceCase {
  const char* keys;
  const char* state1;
  const char* state2;
  const char* key;
  const char* after1;
  const char* after2;
};

const std::vector<ChoiceCase> kChoiceCases = {
    {"SPACE", "ON ", "OFF", "sp", "OFF", "ON "},
    {"SPACE", "OFF", "ON ", "sp", "ON ", "OFF"},
    {"RIGHT", "ON ", "OFF", "rtar", "OFF", "ON "},
    {"RIGHT", "OFF", "ON ", "rtar", "OFF", "ON "},
    {"LEFT", "OFF", "ON ", "lfar", "ON ", "OFF"},
    {"ESC", "OFF", "ON ", "esc", "OFF", "ON "},
    {"ENTER", "OFF", "ON ", "ent", "OFF", "ON "},
    {"TAB", "ON ", "OFF", "tab", "ON ", "OFF"},
    {"ALTP", "ON ", "OFF", "altp", "ON ", "OFF"},
    {"HOME", "ON ", "OFF", "home", "ON ", "OFF"},
    {"END", "ON ", "OFF", "endkey", "ON ", "OFF"},
    {"DOWN", "ON ", "OFF", "dnar", "ON ", "OFF"},
    {"UP", "ON ", "OFF", "upar", "ON ", "OFF"},
    {"SHTAB", "ON ", "OFF", "shtab", "ON ", "OFF"},
    {"F10", "ON ", "OFF", "F10", "ON ", "OFF"},
    {"F5 END ENTER", "ON ", "OFF", "F5", "ON ", "OFF"},  // the F5 menu's RETURN
    // Other characters are ignored, and so are the windows for reference
    // (each left with Esc, the F6 menu with its last item, RETURN).
    {"\"x\" \"1\" ENTER", "ON ", "OFF", "ent", "ON ", "OFF"},
    {"F2 ESC F3 ESC F4 ESC F6 END ENTER F7 ESC PGUP DEL TAB", "OFF", "ON ", "tab", "OFF", "ON "},
};

TEST(ChoicePairKeys, SelectAndEnd) {
  for (const auto& c : kChoiceCases) {
    SCOPED_TRACE(std::string(c.keys) + " from \"" + c.state1 + "\"/\"" + c.state2 + "\"");
    Choice choice;
    choice.Keys(c.keys);
    std::string state1 = c.state1, state2 = c.state2;
    EXPECT_EQ(choice.Pick(state1, state2), c.key);
    EXPECT_EQ(state1, c.after1);
    EXPECT_EQ(state2, c.after2);
    EXPECT_EQ(choice.State().f5Mode, 0);
  }
}

TEST_F(ChoicePairTest, TheSelectedWordBlinksWhileEditedWithTheCursorHidden) {
  Screen().Locate(kRow, kColumn);
  Screen().Print("NON-STOP ONE-STOP");
  Screen().Locate(20, 5);
  Keys("F8");
  std::string state1 = "OFF", state2 = "ON ";
  EXPECT_EQ(Pick(state1, state2), kStillWaiting);
  EXPECT_EQ(Screen().AttrAt(kRow, kColumn + 9), platform::MakeAttr(16, 7));
  EXPECT_EQ(Screen().AttrAt(kRow, kColumn), platform::MakeAttr(7, 0));
  EXPECT_FALSE(Screen().cursorVisible);
  EXPECT_EQ(Screen().row, kRow);
  EXPECT_EQ(Screen().col, kColumn);
  EXPECT_EQ(State().fieldCursorRow, kRow);
  EXPECT_EQ(State().fieldCursorCol, kColumn);
  // F8 works from a choice too.
  EXPECT_EQ(State().timeType, "A");
}

TEST_F(ChoicePairTest, OnLeavingTheSelectedWordIsReversed) {
  Keys("SPACE");
  std::string state1 = "ON ", state2 = "OFF";
  EXPECT_EQ(Pick(state1, state2), "sp");
  EXPECT_EQ(scenario.Row(kRow, kColumn, 17), "NON-STOP ONE-STOP");
  for (int c = kColumn; c < kColumn + 8; ++c) {
    EXPECT_EQ(Screen().AttrAt(kRow, c), platform::MakeAttr(7, 0));
  }
  for (int c = kColumn + 9; c < kColumn + 17; ++c) {
    EXPECT_EQ(Screen().AttrAt(kRow, c), platform::MakeAttr(0, 7));
  }
  EXPECT_FALSE(Screen().cursorVisible);
  EXPECT_EQ(Screen().row, kRow);
  EXPECT_EQ(Screen().col, kColumn);
}

TEST_F(ChoicePairTest, APendingMessageIsClosedByTheKeyThatStillSelects) {
  ShowError(State(), "    -ALL ONLY WITH NON-STOPS");
  Keys("RIGHT");
  std::string state1 = "ON ", state2 = "OFF";
  EXPECT_EQ(Pick(state1, state2), "rtar");
  EXPECT_EQ(state2, "ON ");
  EXPECT_EQ(State().errorWindowOpen, 0);
  EXPECT_EQ(scenario.Commands().back(), "~C=LAST/");
}

TEST_F(ChoicePairTest, InF5ModeF5F6F7AndF8DoNothing) {
  State().f5Mode = 1;
  Keys("F5 F6 F7 F8 TAB");
  std::string state1 = "ON ", state2 = "OFF";
  EXPECT_EQ(Pick(state1, state2), "tab");
  EXPECT_EQ(State().f5Mode, 1);
  EXPECT_EQ(State().timeType, "D");
}

}  // namespace
}  // namespace tq::channel
