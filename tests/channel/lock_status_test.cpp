// The lock-key indicators on row 1: all four drawn on entry to an editor,
// afterwards only those whose state changed.
#include "channel/lock_status.h"

#include <string>

#include "channel/editor_fixture.h"
#include "channel/editors.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tq::channel {
namespace {

using testing::EditorTest;
using testing::kStillWaiting;

const std::string kLine3(3, static_cast<char>(196));
const std::string kLine6(6, static_cast<char>(196));

class LockStatusTest : public EditorTest {
 protected:
  std::string Indicators() {
    return scenario.Row(1, 62, 3) + "|" + scenario.Row(1, 66, 3) + "|" + scenario.Row(1, 70, 3) + "|" +
           scenario.Row(1, 74, 6);
  }
  void SetFlags(std::uint8_t flags) { scenario.Machine().keyboard.SetFlags(flags); }
};

TEST_F(LockStatusTest, DrawsAllFourAndReturnsTheirStates) {
  const LockStates off = LockStatus(State().machine);
  EXPECT_EQ(off, LockStates{});
  EXPECT_EQ(Indicators(), kLine3 + "|" + kLine3 + "|" + kLine3 + "|" + kLine6);

  namespace lock = platform::lock;
  SetFlags(lock::kCaps | lock::kNum | lock::kScroll | lock::kInsert);
  const LockStates on = LockStatus(State().machine);
  EXPECT_EQ(on, (LockStates{1, 1, 1, 1}));
  EXPECT_EQ(Indicators(), "NUM|CAP|INS|SCROLL");
  for (int c = 62; c <= 79; ++c) {
    if (c != 65 && c != 69 && c != 73) {
      EXPECT_EQ(Screen().AttrAt(1, c), platform::MakeAttr(15, 0)) << c;
    }
  }
  EXPECT_FALSE(Screen().cursorVisible);
}

TEST_F(LockStatusTest, RefreshRewritesOnlyWhatChanged) {
  LockStates remembered = LockStatus(State().machine);
  Screen().PutCell(1, 62, 'z', 0x07);  // would be overwritten by a redraw of NUM
  EXPECT_FALSE(RefreshLockIndicators(State().machine, remembered));
  SetFlags(platform::lock::kCaps);
  EXPECT_TRUE(RefreshLockIndicators(State().machine, remembered));
  EXPECT_TRUE(remembered.caps);
  EXPECT_EQ(Indicators(), "z" + kLine3.substr(1) + "|CAP|" + kLine3 + "|" + kLine6);
  EXPECT_FALSE(RefreshLockIndicators(State().machine, remembered));
}

TEST_F(LockStatusTest, EditorsKeepTheIndicatorsCurrentAndPutTheCursorBack) {
  Keys("\"AB\" F12 INS");
  std::string text(16, ' ');
  EXPECT_EQ(RunEditor([&](state::State& s, state::Rooms& r) {
              return KeyField(testing::FieldScreenOf(s, r), {.row = 3, .column = 39, .width = 16}, text);
            }),
            kStillWaiting);
  EXPECT_EQ(Indicators(), kLine3 + "|" + kLine3 + "|INS|SCROLL");
  EXPECT_EQ(Screen().row, 3);
  EXPECT_EQ(Screen().col, 41);
  EXPECT_TRUE(Screen().cursorVisible);
  EXPECT_EQ(Screen().attr, platform::MakeAttr(15, 0));
}

TEST_F(LockStatusTest, AChoiceKeepsTheIndicatorsCurrentWithTheCursorHidden) {
  Keys("F12 INS");  // Insert is a key the choice ignores
  bool second = false;
  EXPECT_EQ(RunEditor([&](state::State& s, state::Rooms& r) {
              return ChoicePair(testing::FieldScreenOf(s, r),
                                {.row = 8, .column = 39, .label1 = "NON-STOP", .label2 = "ONE-STOP"}, second);
            }),
            kStillWaiting);
  EXPECT_EQ(Indicators(), kLine3 + "|" + kLine3 + "|INS|SCROLL");
  EXPECT_EQ(Screen().row, 8);
  EXPECT_EQ(Screen().col, 39);
  EXPECT_FALSE(Screen().cursorVisible);
}

}  // namespace
}  // namespace tq::channel
