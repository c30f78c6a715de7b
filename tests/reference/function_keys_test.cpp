// The label bar and the bookkeeping the function-key windows do around the
// windows they open.
#include "reference/function_keys.h"

#include <string>

#include "channel/editor_fixture.h"
#include "data/tables.h"
#include "platform/screen.h"
#include "support/window_rooms.h"

namespace tq::reference {
namespace {

using EditorTest = channel::testing::EditorTestWith<testing::WindowRooms>;

class FunctionKeysTest : public EditorTest {};

TEST_F(FunctionKeysTest, TheLabelBarNamesTheKeysInTheirColours) {
  FunctionKeyBar(Screen());
  const std::string bar = "F1-HLP F2-CIT F3-AIR F4-CAL F5-VSM F6-MSC F7-EQP F8-D/A F10-COM ALT-P-PRINT ";
  EXPECT_EQ(scenario.Row(25, 3, static_cast<int>(bar.size())), bar);
  EXPECT_EQ(scenario.Row(25, 1, 2), "  ");
  const auto& screen = scenario.Screen();
  EXPECT_EQ(screen.AttrAt(25, 3), platform::MakeAttr(14, 0));   // F
  EXPECT_EQ(screen.AttrAt(25, 5), platform::MakeAttr(7, 0));    // -HLP
  EXPECT_EQ(screen.AttrAt(25, 61), platform::MakeAttr(14, 0));  // the 0 of F10
  EXPECT_EQ(screen.AttrAt(25, 67), platform::MakeAttr(14, 0));  // ALT-P
  EXPECT_EQ(screen.AttrAt(25, 71), platform::MakeAttr(14, 0));
  EXPECT_EQ(screen.AttrAt(25, 72), platform::MakeAttr(7, 0));  // -PRINT
  EXPECT_FALSE(screen.cursorVisible);
}

TEST_F(FunctionKeysTest, StatusTextsFollowTheFieldAndTheChain) {
  struct Case {
    const char* key;
    const char* selectKey;
    bool chainFlag;
    bool fromActive;
    int leading;
    const char* words;
    bool chainAfter;
  };
  const Case cases[] = {
      {"F2", "F2", true, false, 23, "Select TO City From List", true},
      {"F2", "F2", false, true, 21, "Select FROM City From List", false},
      {"F2", "F2", false, false, 17, "Select PREFERRED/AVOID City From List", false},
      {"F2", "NONE", true, false, 23, "Cities For Reference Only", false},
      {"F3", "F3", true, false, 23, "Select AIRLINE from List", true},
      {"F3", "F3", false, false, 23, "Select AIRLINE From Menu", false},
      {"F3", "", true, false, 20, "AIRLINES For Reference Only", false},
      {"F4", "F2", true, false, 20, "Direction Arrows Change Calendar", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " with select key \"" + c.selectKey + "\"");
    State().editing.fromFieldActive = c.fromActive;
    bool chain = c.chainFlag;
    std::string result = "stale";
    State().lists.listWindow = {};
    Keys("ESC");  // the list or the calendar is left at once
    result = FunctionKeyWindow(State(), scenario.Rooms(), *platform::KeyFromName(c.key),
                               platform::KeyFromName(c.selectKey), chain);
    std::string expected = std::string(static_cast<std::size_t>(c.leading), ' ') + c.words;
    expected.resize(78, ' ');
    EXPECT_EQ(State().lists.statusText, expected);
    EXPECT_EQ(chain, c.chainAfter);
  }
}

TEST_F(FunctionKeysTest, TheToCityAndTheListPositionAreKept) {
  State().form.toCity = "DENVER          ";
  State().form.toIndex = 43;
  State().lastListIndex = 7;
  State().lists.wholeListFlag = true;
  const std::pair<const char*, const char*> windows[] = {
      {"F2", "DOWN ENTER"}, {"F3", "DOWN ENTER"}, {"F4", "ESC"}, {"F5", "END ENTER"}, {"F10", ""}};
  for (const auto& window : windows) {
    const char* key = window.first;
    const char* keys = window.second;
    bool chain = false;
    std::string result;
    Keys(keys);
    scenario.Drive([&](state::State& state, state::Rooms& rooms) {
      result = FunctionKeyWindow(state, rooms, *platform::KeyFromName(key), platform::keys::kF2, chain);
    });
    EXPECT_EQ(State().form.toCity, "DENVER          ") << key;
    EXPECT_EQ(State().form.toIndex, 43) << key;
    EXPECT_EQ(State().lastListIndex, 7) << key;
    EXPECT_FALSE(State().lists.wholeListFlag) << key;
    // A city or an airline is chosen; F5 leaves nothing chosen behind.
    const std::string chosen = std::string(key) == "F2"   ? std::string(data::CityName(2))
                               : std::string(key) == "F3" ? std::string(data::AirlineEntry(2))
                                                          : "";
    EXPECT_EQ(result, chosen) << key;
  }
}

TEST_F(FunctionKeysTest, TheEquipmentListPutsTheCursorBack) {
  State().editing.fieldCursorRow = 5;
  State().editing.fieldCursorCol = 75;
  Keys("ESC");
  const std::string result = EquipmentListWindow(State(), scenario.Rooms(), platform::keys::kF7);
  EXPECT_EQ(State().lists.statusText,
            std::string(22, ' ') + "Select Equipment From List" + std::string(30, ' '));
  EXPECT_EQ(result, "");
  EXPECT_EQ(scenario.Screen().row, 5);
  EXPECT_EQ(scenario.Screen().col, 75);
}

}  // namespace
}  // namespace tq::reference
