// The field editors with the windows their function keys open: the F5 menu,
// the lists a pick reopens, the equipment list, the windows for reference;
// with the guide's own rooms.
#include <string>

#include "channel/field_fixture.h"
#include "support/window_rooms.h"

namespace tq::reference {
namespace {

using Field = channel::testing::FieldWith<testing::WindowRooms>;
using Choice = channel::testing::ChoiceWith<testing::WindowRooms>;
class TextFieldTest : public ::testing::Test, public Field {};

TEST(TextFieldExits, TheCalendarLeftWithEscapeEndsNoField) {
  Field keyField, editField;
  keyField.Keys("F4 ESC F8 TAB");
  editField.Keys("F4 ESC F8 TAB");
  std::string text1 = "ABC", text2 = "ABC";
  EXPECT_EQ(keyField.Key(text1, 3), "tab");
  EXPECT_EQ(editField.Edit(text2, 3), "tab");
}

TEST(ChoicePairKeys, TheWindowsOfAChoice) {
  struct Case {
    const char* keys;
    bool before;
    const char* key;
    bool after;
  };
  const Case cases[] = {
      {"F5 END ENTER", false, "F5", false},  // the F5 menu's RETURN
      // The windows for reference are ignored (each left with Esc, the F6
      // menu with its last item, RETURN).
      {"F2 ESC F3 ESC F4 ESC F6 END ENTER F7 ESC PGUP DEL TAB", true, "tab", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Choice choice;
    choice.Keys(c.keys);
    bool second = c.before;
    EXPECT_EQ(choice.Pick(second), c.key);
    EXPECT_EQ(second, c.after);
    EXPECT_FALSE(choice.State().editing.f5Mode);
  }
}

TEST_F(TextFieldTest, F5RunsInF5ModeAndLeavesIt) {
  Keys("F5 END ENTER TAB");  // the F5 menu's last item: RETURN
  std::string text = "   ";
  EXPECT_EQ(Key(text, 3), "tab");
  EXPECT_FALSE(State().editing.f5Mode);
}

TEST_F(TextFieldTest, APickMadeInThePreviousFieldReopensTheCityList) {
  State().editing.f2Chain = true;
  State().editing.fromFieldActive = true;
  Keys("ESC TAB");
  std::string text(16, ' ');
  // Esc in the list: the field is edited on.
  EXPECT_EQ(Key(text, 16, "U", "F2"), "tab");
  EXPECT_FALSE(State().editing.f2Chain);
  EXPECT_EQ(State().lists.statusText,
            std::string(21, ' ') + "Select FROM City From List" + std::string(31, ' '));
}

TEST_F(TextFieldTest, APendingAirlinePickReopensTheAirlineListAfterAnyCityPick) {
  State().editing.f3Chain = true;
  Keys("ESC TAB");
  std::string text = "   ";
  EXPECT_EQ(Key(text, 3, "U", "F3"), "tab");
  EXPECT_FALSE(State().editing.f3Chain);
  EXPECT_EQ(State().lists.statusText,
            std::string(23, ' ') + "Select AIRLINE From Menu" + std::string(31, ' '));

  // Both pending: the city list comes first and the airline marker waits.
  Field both;
  both.State().editing.f2Chain = true;
  both.State().editing.f3Chain = true;
  both.Keys("ESC TAB");
  std::string city(16, ' ');
  EXPECT_EQ(both.Key(city, 16, "U", "F2"), "tab");
  EXPECT_FALSE(both.State().editing.f2Chain);
  EXPECT_TRUE(both.State().editing.f3Chain);
}

TEST_F(TextFieldTest, EditFieldOpensTheEquipmentListOnlyInF5Mode) {
  Keys("F7 TAB");
  std::string text = "   ";
  EXPECT_EQ(Edit(text, 3, "U", "F7"), "tab");
  EXPECT_EQ(State().lists.statusText, std::string(78, ' '));

  Field panel;
  panel.State().editing.f5Mode = true;
  panel.Keys("F7 ESC TAB");
  EXPECT_EQ(panel.Edit(text, 3, "U", "F7"), "tab");
  EXPECT_EQ(panel.State().lists.statusText,
            std::string(22, ' ') + "Select Equipment From List" + std::string(30, ' '));

  // KeyField opens it for reference outside F5 mode as well.
  Field form;
  form.Keys("F7 ESC TAB");
  EXPECT_EQ(form.Key(text, 3, "U", "NONE"), "tab");
  EXPECT_EQ(form.State().lists.statusText,
            std::string(22, ' ') + "Select Equipment From List" + std::string(30, ' '));
}

TEST_F(TextFieldTest, EachEditorHasItsOwnReopenMarkers) {
  State().editing.f3Chain = true;
  State().editing.editF2Chain = true;
  Keys("ESC TAB");  // the city list reopened by EditField's own marker
  std::string text = "   ";
  EXPECT_EQ(Edit(text, 3, "U", "F3"), "tab");
  EXPECT_TRUE(State().editing.f3Chain);
  EXPECT_FALSE(State().editing.editF2Chain);
}

TEST_F(TextFieldTest, ListsOpenedFromAFieldThatTakesNoPickBreakTheChain) {
  Keys("F2 ESC TAB");
  std::string text(16, ' ');
  EXPECT_EQ(Key(text, 16, "U", "NONE", true), "tab");
  EXPECT_EQ(State().lists.statusText,
            std::string(23, ' ') + "Cities For Reference Only" + std::string(30, ' '));

  Field to;
  to.Keys("F2 ESC TAB");
  EXPECT_EQ(to.Key(text, 16, "U", "F2", true), "tab");
  EXPECT_EQ(to.State().lists.statusText,
            std::string(23, ' ') + "Select TO City From List" + std::string(31, ' '));
}

}  // namespace
}  // namespace tq::reference
