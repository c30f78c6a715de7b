// F5 mode as the list windows see it: the city and airline lists open in
// their F5-mode places, and the F7 list hands a chosen code back into a
// panel field that takes equipment.
#include <gtest/gtest.h>

#include "channel/editor_fixture.h"
#include "channel/editors.h"
#include "data/reference_tables.h"
#include "reference/function_keys.h"
#include "reference/window_rects.h"
#include "support/window_rooms.h"

namespace tq::reference {
namespace {

using EditorTest = channel::testing::EditorTestWith<testing::WindowRooms>;

class F5ModeTest : public EditorTest {};

// Each list is left waiting for a key, so that the screen shows where it is.
TEST_F(F5ModeTest, ListsOpenInTheirF5ModePlaces) {
  struct Case {
    platform::Key key;
    state::Rect normal, f5;
  };
  const Case cases[] = {{platform::keys::kF2, kCityRect, kCityRectF5},
                        {platform::keys::kF3, kAirlineRect, kAirlineRectF5}};
  for (const auto& c : cases) {
    for (int f5 : {0, 1}) {
      channel::testing::EditorHarnessWith<testing::WindowRooms> h;
      h.State().cityRect = kCityRect;
      h.State().airlineRect = kAirlineRect;
      h.State().editing.f5Mode = f5 == 1;
      bool chain = false;
      std::string result;
      EXPECT_FALSE(h.scenario.Drive([&](state::State& state, state::Rooms& rooms) {
        result = FunctionKeyWindow(state, rooms, c.key, c.key, chain);
      }));
      const state::Rect& at = f5 == 1 ? c.f5 : c.normal;
      EXPECT_EQ(h.Screen().CharAt(at.top, at.left), 218) << platform::KeyName(c.key) << " F5 mode " << f5;
      EXPECT_EQ(h.Screen().CharAt(at.bottom, at.right), 217) << platform::KeyName(c.key) << " F5 mode " << f5;
      EXPECT_EQ(h.State().lists.listWindow.rect, at) << platform::KeyName(c.key) << " F5 mode " << f5;
    }
  }
}

TEST_F(F5ModeTest, F7HandsTheChosenCodeBackIntoAnEquipmentField) {
  State().editing.f5Mode = true;
  Keys("F7 DOWN DOWN ENTER");
  std::string text = "   ";
  const state::FieldDescription description{.row = 7,
                                            .column = 75,
                                            .width = 3,
                                            .colour = {15, 0},
                                            .mode = state::FieldMode::kUpper,
                                            .selectKey = platform::keys::kF7};
  const std::string key = RunEditor([&](state::State& s, state::Rooms& r) {
    return channel::EditField(channel::testing::FieldScreenOf(s, r), description, text);
  });
  EXPECT_EQ(key, "select");
  EXPECT_EQ(text, data::EquipmentDescriptionLines()[2].substr(0, 3));
  EXPECT_EQ(Screen().RowText(7, 75, 3), text);
  EXPECT_EQ(Screen().AttrAt(7, 75), platform::MakeAttr(15, 0));
}

}  // namespace
}  // namespace tq::reference
