// KeyField and EditField: typing by field mode, insert, "full", Esc,
// deleting, the cursor wrap, clearing, every exit key, the message closed by
// a key that is still handled, and the function keys' bookkeeping.
#include <string>
#include <string_view>
#include <vector>

#include "channel/command.h"
#include "channel/editor_fixture.h"
#include "channel/editors.h"
#include "channel/field_fixture.h"
#include "platform/screen.h"

namespace tq::channel {
namespace {

using testing::kStillWaiting;

constexpr int kRow = testing::kFieldRow, kColumn = testing::kFieldColumn;
constexpr int kForeground = testing::kFieldForeground, kBackground = testing::kFieldBackground;

using Field = testing::FieldWith<>;

class TextFieldTest : public ::testing::Test, public Field {};

struct TypingCase {
  const char* what;
  std::string text;
  int length;
  const char* mode;
  const char* keys;
  const char* key;
  std::string result;
};

const std::vector<TypingCase> kTypingCases = {
    {"U upper-cases", "     ", 5, "U", "\"den\" ENTER", "ent", "DEN  "},
    {"typing into the last cell is full, with that character", "   ", 3, "U", "\"abc\"", "full", "ABC"},
    {"insert pushes right while the last cell is blank", "AB   ", 5, "U", "INS \"XY\" ENTER", "ent", "XYAB "},
    {"the insertion that fills the last cell is full", "AB   ", 5, "U", "INS \"XYZ\"", "full", "XYZAB"},
    {"M insert keeps the A or P: full at once", "10:30A", 6, "M", "INS \"1\"", "full", "110:3A"},
    {"M insert into the last cell replaces it", "10:30A", 6, "M", "LEFT INS \"P\"", "full", "10:30P"},
    {"Esc keeps the text as it was", "ABC", 3, "U", "\"X\" DEL ESC", "esc", "ABC"},
    {"Left from the first cell goes to the last", "ABC", 3, "U", "LEFT \"x\"", "full", "ABX"},
    {"Right from the last cell goes to the first", "ABC", 3, "U", "LEFT RIGHT \"x\" ENTER", "ent", "XBC"},
    {"Backspace at the first cell deletes under the cursor", "ABC", 3, "U", "BKSP ENTER", "ent", "BC "},
    {"Backspace later deletes before the cursor", "ABC", 3, "U", "RIGHT RIGHT BKSP \"x\" ENTER", "ent",
     "AX "},
    {"Del deletes under the cursor", "ABC", 3, "U", "RIGHT DEL ENTER", "ent", "AC "},
    {"PgUp clears the field", "ABC", 3, "U", "RIGHT PGUP \"x\" ENTER", "ent", "X  "},
    {"PgDn clears the field", "ABC", 3, "U", "PGDN TAB", "tab", "   "},
    {"N takes digits only", "   ", 3, "N", "\"1a:2\" ENTER", "ent", "12 "},
    {"T takes hours and A P N M", "   ", 3, "T", "\"1x1p\"", "full", "11P"},
    {"M takes clock times", "      ", 6, "M", "\"10.:3ob0a\"", "full", "10:30A"},
    {"D takes date characters without upper-casing", "        ", 8, "D", "\"1/2-8a9\" ENTER", "ent",
     "1/2-89  "},
    {"a text longer than the field is cut", "ABCDEF", 3, "U", "ENTER", "ent", "ABC"},
    {"a blank inserted into the last cell leaves the field full", "AB ", 3, "U", "LEFT INS SPACE \"x\"",
     "full", "AB "},
    {"typing past the end with insert off is full", "AB ", 3, "U", "LEFT INS SPACE INS \"x\"", "full", "AB "},
    {"Del past the end deletes nothing", "AB ", 3, "U", "LEFT INS SPACE DEL ENTER", "ent", "AB "},
    {"Right past the end goes to the first cell", "AB ", 3, "U", "LEFT INS SPACE RIGHT \"x\"", "full", "XAB"},
    {"the Insert key and unknown keys are not typed", "AB ", 3, "U", "INS INS F9 F11 ENTER", "ent", "AB "},
};

TEST(TextFieldTyping, FollowsTheModeAndTheInsertState) {
  for (const auto& c : kTypingCases) {
    SCOPED_TRACE(std::string(c.what) + ": \"" + c.text + "\" with " + c.keys);
    for (const bool keyField : {true, false}) {
      SCOPED_TRACE(keyField ? "KeyField" : "EditField");
      Field field;
      field.Keys(c.keys);
      std::string text = c.text;
      const std::string key =
          keyField ? field.Key(text, c.length, c.mode) : field.Edit(text, c.length, c.mode);
      EXPECT_EQ(key, c.key);
      EXPECT_EQ(text, c.result);
      // What the screen shows is what the field holds (Esc: the edited cells).
      if (key != "esc") {
        EXPECT_EQ(field.scenario.Row(kRow, kColumn, c.length), c.result);
      }
    }
  }
}

struct ExitCase {
  const char* keys;
  const char* keyField;   // name KeyField returns
  const char* editField;  // name EditField returns (the key is ignored there, then TAB ends it)
};

const std::vector<ExitCase> kExitCases = {
    {"ENTER", "ent", "ent"},
    {"TAB", "tab", "tab"},
    {"ESC", "esc", "esc"},
    {"SHTAB", "shtab", "shtab"},
    {"ALTP", "altp", "altp"},
    {"HOME", "home", "home"},
    {"END", "endkey", "endkey"},
    {"UP", "upar", "upar"},
    {"DOWN", "dnar", "dnar"},
    {"CTRLEND TAB", "ctrlend", "tab"},
    {"CTRLHOME TAB", "ctrlhome", "tab"},
    {"CTRLPGUP TAB", "ctrlpgup", "tab"},
    {"CTRLPGDN TAB", "ctrlpgdn", "tab"},
    {"F10", "F10", "F10"},
    {"LEFT RIGHT TAB", "tab", "tab"},
};

TEST(TextFieldExits, EveryExitKeyHasItsName) {
  for (const auto& c : kExitCases) {
    SCOPED_TRACE(c.keys);
    Field keyField, editField;
    keyField.Keys(c.keys);
    editField.Keys(c.keys);
    std::string text1 = "ABC", text2 = "ABC";
    EXPECT_EQ(keyField.Key(text1, 3), c.keyField);
    EXPECT_EQ(editField.Edit(text2, 3), c.editField);
  }
}

TEST_F(TextFieldTest, ShowsTheFieldInItsColoursWithTheCursorAtTheTypingPosition) {
  Screen().Locate(12, 30);
  Keys("\"den\"");
  std::string text(16, ' ');
  EXPECT_EQ(Key(text, 16), kStillWaiting);
  EXPECT_EQ(scenario.Row(kRow, kColumn, 16), "DEN             ");
  for (int c = kColumn; c < kColumn + 16; ++c) {
    EXPECT_EQ(Screen().AttrAt(kRow, c), platform::MakeAttr(kForeground, kBackground));
  }
  EXPECT_EQ(Screen().row, kRow);
  EXPECT_EQ(Screen().col, kColumn + 3);
  EXPECT_TRUE(Screen().cursorVisible);
  EXPECT_EQ(Screen().scanStart, 6);
  EXPECT_EQ(Screen().scanEnd, 7);
  // The cursor position on entry is kept for the windows that put it back.
  EXPECT_EQ(State().editing.fieldCursorRow, 12);
  EXPECT_EQ(State().editing.fieldCursorCol, 30);
}

TEST_F(TextFieldTest, LeftAndRightMoveTheCursorAndWrapAround) {
  Keys("LEFT");
  std::string text = "DENVER          ";
  EXPECT_EQ(Key(text, 16), kStillWaiting);
  EXPECT_EQ(Screen().col, kColumn + 15);
  Field again;
  again.Keys("LEFT RIGHT RIGHT");
  text = "DENVER          ";
  EXPECT_EQ(again.Key(text, 16), kStillWaiting);
  EXPECT_EQ(again.scenario.Machine().screen.col, kColumn + 1);
}

TEST_F(TextFieldTest, InsertShowsItsIndicatorAndPushesTheTextRight) {
  // A key script given to the scenario up front reaches the field: only
  // keys already in the keyboard queue count as typed ahead.
  scenario.Type("\"DNVER\" LEFT LEFT LEFT LEFT INS \"E\" ENTER");
  std::string text(16, ' ');
  EXPECT_EQ(Key(text, 16), "ent");
  EXPECT_EQ(text, "DENVER          ");
  EXPECT_EQ(scenario.Row(1, 70, 3), "INS");
}

TEST_F(TextFieldTest, KeysTypedAheadOfTheFieldAreDropped) {
  scenario.Machine().keyboard.Type("Q\r");
  Keys("ENTER");
  std::string text = "ABC";
  EXPECT_EQ(Key(text, 3), "ent");
  EXPECT_EQ(text, "ABC");
}

TEST_F(TextFieldTest, APendingMessageIsClosedByTheNextKeyWhichIsStillTyped) {
  ShowError(State().machine, State().errorWindowOpen, "    TIME INVALID-REENTER");
  Keys("\"9\" ENTER");
  std::string text = "   ";
  EXPECT_EQ(Key(text, 3, "T"), "ent");
  EXPECT_EQ(text, "9  ");
  EXPECT_FALSE(State().errorWindowOpen);
  ASSERT_GE(scenario.Commands().size(), 2u);
  const auto& commands = scenario.Commands();
  EXPECT_EQ(commands[commands.size() - 2], "~W=Error1,NOWAIT,TXT1=    TIME INVALID-REENTER/");
  EXPECT_EQ(commands.back(), "~C=LAST/");
  EXPECT_EQ(scenario.CountSent("~C=LAST/"), 1);
  EXPECT_FALSE(scenario.Manager().IsOpen("Error1"));
  EXPECT_EQ(scenario.Row(kRow, kColumn, 3), "9  ");
}

TEST_F(TextFieldTest, PgUpInTheToFieldForgetsTheToCity) {
  State().editing.toFieldActive = true;
  State().form.toIndex = 43;
  State().form.fromIndex = 29;
  Keys("PGUP \"DEN\" ENTER");
  std::string text = "DENVER          ";
  EXPECT_EQ(Key(text, 16, "U", "F2", true), "ent");
  EXPECT_EQ(State().form.toIndex, 0);
  EXPECT_EQ(State().form.fromIndex, 29);
  EXPECT_FALSE(State().editing.toFieldActive);

  Field from;
  from.State().editing.fromFieldActive = true;
  from.State().form.toIndex = 43;
  from.State().form.fromIndex = 29;
  from.Keys("PGDN ENTER");
  EXPECT_EQ(from.Key(text, 16, "U", "F2"), "ent");
  EXPECT_EQ(from.State().form.fromIndex, 0);
  EXPECT_EQ(from.State().form.toIndex, 43);
}

TEST_F(TextFieldTest, EveryExitClearsTheActiveFieldMarkers) {
  State().editing.toFieldActive = true;
  State().editing.fromFieldActive = true;
  State().form.toIndex = 43;
  Keys("ESC");
  std::string text = "DENVER          ";
  EXPECT_EQ(Key(text, 16), "esc");
  EXPECT_FALSE(State().editing.toFieldActive);
  EXPECT_FALSE(State().editing.fromFieldActive);
  EXPECT_EQ(State().form.toIndex, 43);
}

TEST_F(TextFieldTest, F8SwitchesTheTimeTypeLetter) {
  Keys("F8");
  std::string text = "   ";
  EXPECT_EQ(Key(text, 3, "T"), kStillWaiting);
  EXPECT_EQ(State().timeType, state::TimeType::kArrival);
  EXPECT_EQ(scenario.Row(7, 43, 1), "A");
  EXPECT_EQ(Screen().AttrAt(7, 43), platform::MakeAttr(15, 0));

  Field twice;
  twice.Keys("F8 F8 ENTER");
  EXPECT_EQ(twice.Key(text, 3, "T"), "ent");
  EXPECT_EQ(twice.State().timeType, state::TimeType::kDeparture);
  EXPECT_EQ(twice.scenario.Row(7, 43, 1), "D");
}

TEST_F(TextFieldTest, F5ModeAndEditFieldIgnoreTheLetterSwitch) {
  State().editing.f5Mode = true;
  Keys("F8 F5 F6 ENTER");
  std::string text = "   ";
  EXPECT_EQ(Key(text, 3, "T"), "ent");
  EXPECT_EQ(State().timeType, state::TimeType::kDeparture);
  EXPECT_TRUE(State().editing.f5Mode);

  Field edit;
  edit.Keys("F8 ENTER");
  EXPECT_EQ(edit.Edit(text, 3, "T"), "ent");
  EXPECT_EQ(edit.State().timeType, state::TimeType::kDeparture);
}

}  // namespace
}  // namespace tq::channel
