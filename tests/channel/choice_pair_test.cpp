// ChoicePair: which key selects which option and ends the field, Esc
// restoring the states, the colours while editing and on leaving.
#include <string>
#include <vector>

#include "channel/command.h"
#include "channel/editor_fixture.h"
#include "channel/editors.h"
#include "channel/field_fixture.h"
#include "platform/screen.h"

namespace tq::channel {
namespace {

using testing::kStillWaiting;

constexpr int kRow = testing::kChoiceRow, kColumn = testing::kChoiceColumn;

using Choice = testing::ChoiceWith<>;

class ChoicePairTest : public ::testing::Test, public Choice {};

// The word selected before and after, as "first" or "second".
struct ChoiceCase {
  const char* keys;
  const char* before;
  const char* key;
  const char* after;
};

const std::vector<ChoiceCase> kChoiceCases = {
    {"SPACE", "first", "sp", "second"},
    {"SPACE", "second", "sp", "first"},
    {"RIGHT", "first", "rtar", "second"},
    {"RIGHT", "second", "rtar", "second"},
    {"LEFT", "second", "lfar", "first"},
    {"ESC", "second", "esc", "second"},
    {"ENTER", "second", "ent", "second"},
    {"TAB", "first", "tab", "first"},
    {"ALTP", "first", "altp", "first"},
    {"HOME", "first", "home", "first"},
    {"END", "first", "endkey", "first"},
    {"DOWN", "first", "dnar", "first"},
    {"UP", "first", "upar", "first"},
    {"SHTAB", "first", "shtab", "first"},
    {"F10", "first", "F10", "first"},
    // Other characters are ignored (the windows a choice opens for
    // reference: tests/reference/editor_windows_test.cpp).
    {"\"x\" \"1\" ENTER", "first", "ent", "first"},
};

TEST(ChoicePairKeys, SelectAndEnd) {
  for (const auto& c : kChoiceCases) {
    SCOPED_TRACE(std::string(c.keys) + " from the " + c.before + " word");
    Choice choice;
    choice.Keys(c.keys);
    bool second = std::string(c.before) == "second";
    EXPECT_EQ(choice.Pick(second), c.key);
    EXPECT_EQ(second ? "second" : "first", std::string(c.after));
    EXPECT_FALSE(choice.State().editing.f5Mode);
  }
}

TEST_F(ChoicePairTest, TheSelectedWordBlinksWhileEditedWithTheCursorHidden) {
  Screen().Locate(kRow, kColumn);
  Screen().Print("NON-STOP ONE-STOP");
  Screen().Locate(20, 5);
  Keys("F8");
  bool second = true;
  EXPECT_EQ(Pick(second), kStillWaiting);
  EXPECT_EQ(Screen().AttrAt(kRow, kColumn + 9), platform::MakeAttr(16, 7));
  EXPECT_EQ(Screen().AttrAt(kRow, kColumn), platform::MakeAttr(7, 0));
  EXPECT_FALSE(Screen().cursorVisible);
  EXPECT_EQ(Screen().row, kRow);
  EXPECT_EQ(Screen().col, kColumn);
  EXPECT_EQ(State().editing.fieldCursorRow, kRow);
  EXPECT_EQ(State().editing.fieldCursorCol, kColumn);
  // F8 works from a choice too.
  EXPECT_EQ(State().timeType, state::TimeType::kArrival);
}

TEST_F(ChoicePairTest, OnLeavingTheSelectedWordIsReversed) {
  Keys("SPACE");
  bool second = false;
  EXPECT_EQ(Pick(second), "sp");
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
  ShowError(State().machine, State().errorWindowOpen, "    -ALL ONLY WITH NON-STOPS");
  Keys("RIGHT");
  bool second = false;
  EXPECT_EQ(Pick(second), "rtar");
  EXPECT_TRUE(second);
  EXPECT_FALSE(State().errorWindowOpen);
  EXPECT_EQ(scenario.Commands().back(), "~C=LAST/");
}

TEST_F(ChoicePairTest, InF5ModeF5F6F7AndF8DoNothing) {
  State().editing.f5Mode = true;
  Keys("F5 F6 F7 F8 TAB");
  bool second = false;
  EXPECT_EQ(Pick(second), "tab");
  EXPECT_TRUE(State().editing.f5Mode);
  EXPECT_EQ(State().timeType, state::TimeType::kDeparture);
}

}  // namespace
}  // namespace tq::channel
