// The query form on the virtual screen, driven by key scripts: the movement
// table, the field checks and their messages, the final validation against
// what the screen shows, and the form kept through the main menu.
#include "query/query_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "form/form_fields.h"
#include "scenario.h"

namespace tq {
namespace {

using form::Field;
using testing::Scenario;

// Wraps a message text in the window command that the form sends for it. The tests compare the
// finished string as a whole, so the leading and trailing spaces of a text count as much as its
// words.
std::string Message(const std::string& text) { return "~W=Error1,NOWAIT,TXT1=" + text + "/"; }

// Forwards to the form's own padding, so expected values get the same trailing blanks as stored
// ones: DENVER at width 16 is six letters and ten spaces.
std::string Padded(const std::string& text, int width) { return form::Padded(text, width); }

// The form on a fresh guide as start-up leaves it (the border screen shown),
// with values set up by the test.
class FormScenario {
 public:
  FormScenario() {
    s_.Dir().Write("fltdate.dat", "+-j");
    s_.Drive([](state::State& state) { app::StartUp(state); });
  }
  state::FormValues& Values() { return s_.State().form; }
  void Set(Field field, const std::string& text) {
    form::FieldText(Values(), field) = Padded(text, form::Layout(field).description.width);
  }
  void OneStop() { Values().oneStop = true; }
  void PlaneChangeOk() { Values().planeChangeOk = true; }
  // Types the keys and runs the form until it returns (true) or waits.
  bool Run(std::string_view keys) {
    s_.Type(keys);
    return s_.Drive([](state::State& state, state::Rooms& rooms) { query::RunQueryScreens(state, rooms); });
  }
  // The field whose editor is waiting for a key (where it started).
  std::string Current() const {
    const auto& st = const_cast<Scenario&>(s_).State();
    for (int i = 0; i < form::kFieldCount; ++i) {
      const auto field = static_cast<Field>(i);
      const auto& layout = form::Layout(field);
      if (layout.description.row == st.editing.fieldCursorRow &&
          layout.description.column == st.editing.fieldCursorCol) {
        return std::string(form::FieldName(field));
      }
    }
    return "no field";
  }
  std::string Row(int row, int column, int length) const { return s_.Row(row, column, length); }
  std::string Text(Field field) const {
    const auto& layout = form::Layout(field);
    return s_.Row(layout.description.row, layout.description.column, layout.description.width);
  }
  bool Sent(const std::string& command) const { return s_.Sent(command); }
  // Messages sent to the message window, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> found;
    for (const auto& c : s_.Commands()) {
      if (c.rfind("~W=Error1", 0) == 0) {
        found.push_back(c);
      }
    }
    return found;
  }
  Scenario& S() { return s_; }

 private:
  Scenario s_;
};

std::string Name(Field field) { return std::string(form::FieldName(field)); }

// ------------------------------------------------------------ movement table

enum class Preset { kOneStopPlaneOk, kOneStopPlaneNo, kNonStop, kDatePresent };

// From TO, the keys that reach a field with all fields blank: Tab through
// the first five, End to the stops choice, then Tab through the options.
std::string PathTo(Field field, Preset setup) {
  // The enum order is used as the Tab order, with TO as 0. Reordering the fields without changing
  // the form's movement would send these scripts to the wrong place.
  const int n = static_cast<int>(field);
  std::string keys;
  if (n <= static_cast<int>(Field::kStops)) {
    if (field == Field::kStops) {
      // End goes straight from TO to the stops choice, so the fields between them are not entered
      // on the way.
      return "END ";
    }
    // One Tab for each field before the target: the date is number 2, so its path is TAB TAB.
    for (int i = 0; i < n; ++i) {
      keys += "TAB ";
    }
    return keys;
  }
  // Tab leaves the stops choice only when ONE-STOP is selected. With the non-stop preset this part
  // would give a path that never gets past the stops choice, so that preset is used only for cases
  // starting there.
  keys = "END ";
  int tabs = n - static_cast<int>(Field::kStops);
  // With plane change at NO, Tab passes over interline, so later fields are one Tab nearer.
  // Alternatives lies three after stops and needs three Tabs with plane change OK but two with NO.
  // Interline itself cannot be reached in that setup, and no path is right for it.
  if (setup == Preset::kOneStopPlaneNo && field > Field::kInterline) {
    --tabs;  // interline is skipped
  }
  for (int i = 0; i < tabs; ++i) {
    keys += "TAB ";
  }
  return keys;
}

// One row of the movement table: the form is brought to the first field, the keys are pressed
// there, and it must then be waiting in the second. A row that names no preset runs with ONE-STOP
// and plane change OK, which opens the whole form to Tab.
struct MoveCase {
  Field from;
  const char* keys;
  Field to;
  Preset setup = Preset::kOneStopPlaneOk;
};

// The pattern behind the rows: Tab visits the fields one by one, while Up and Down go to the first
// field of the neighbouring row. Enter on a blank airline or preferred city skips the rest of its
// row, but after a valid entry it goes to the next field. Home and End work by section: Home from
// an option goes to the stops choice and End to the first avoided city. TO is an exception, where
// Home moves on to FROM.
std::vector<MoveCase> MoveCases() {
  using F = Field;
  // For the rows where interline is closed: Tab from plane change must land on alternatives, and
  // Shift-Tab from alternatives must go back to plane change.
  const Preset planeNo = Preset::kOneStopPlaneNo;
  // For the rows where the form may not go past the stops choice: Tab, Enter, Down and End all
  // stay there until RIGHT selects ONE-STOP, after which Tab moves on.
  const Preset nonStop = Preset::kNonStop;
  // Rows marked full have no exit key, because typing up to the field's width ends the edit by
  // itself: DENVER with ten spaces makes 16, 12-25-26 makes 8 and UAL makes 3. Rows that type a
  // bad value expect the field they started in, since a refused entry must not let the user move
  // on.
  return {
      // TO
      {F::kTo, "TAB", F::kFrom},
      {F::kTo, "ENTER", F::kFrom},
      {F::kTo, "\"DENV\" ENTER", F::kFrom},
      {F::kTo, "\"XYZ\" ENTER", F::kTo},
      {F::kTo, "DOWN", F::kFrom},
      {F::kTo, "SHTAB", F::kTo},
      {F::kTo, "UP", F::kTo},
      {F::kTo, "HOME", F::kFrom},
      {F::kTo, "END", F::kStops},
      {F::kTo, "CTRLEND", F::kFrom},
      {F::kTo, "\"DENVER          \"", F::kFrom},  // full
      // FROM
      {F::kFrom, "TAB", F::kDate},
      {F::kFrom, "ENTER", F::kDate},
      {F::kFrom, "\"XYZ\" ENTER", F::kFrom},
      {F::kFrom, "DOWN", F::kDate},
      {F::kFrom, "SHTAB", F::kTo},
      {F::kFrom, "UP", F::kTo},
      {F::kFrom, "HOME", F::kTo},
      {F::kFrom, "END", F::kStops},
      {F::kFrom, "CTRLHOME", F::kDate},
      // date
      {F::kDate, "TAB", F::kDay},
      {F::kDate, "ENTER", F::kDay},
      {F::kDate, "\"25\" ENTER", F::kTime},
      {F::kDate, "\"2-30\" ENTER", F::kDate},
      {F::kDate, "\"12-25-26\"", F::kTime},  // full runs the check
      {F::kDate, "DOWN", F::kDay},
      {F::kDate, "SHTAB", F::kFrom},
      {F::kDate, "UP", F::kFrom},
      {F::kDate, "HOME", F::kTo},
      {F::kDate, "END", F::kStops},
      {F::kDate, "CTRLPGUP", F::kDay},
      // day
      {F::kDay, "TAB", F::kTime},
      {F::kDay, "ENTER", F::kTime},
      {F::kDay, "\"FR\" ENTER", F::kTime},
      {F::kDay, "\"XYZ\" ENTER", F::kDay},
      {F::kDay, "\"XYZ\" CTRLEND", F::kDay},
      {F::kDay, "CTRLEND", F::kTime},
      {F::kDay, "\"MO\" ENTER", F::kDate, Preset::kDatePresent},
      {F::kDay, "DOWN", F::kTime},
      {F::kDay, "SHTAB", F::kDate},
      {F::kDay, "UP", F::kDate},
      {F::kDay, "HOME", F::kTo},
      {F::kDay, "END", F::kStops},
      // time
      {F::kTime, "TAB", F::kStops},
      {F::kTime, "ENTER", F::kStops},
      {F::kTime, "\"7\" ENTER", F::kStops},
      {F::kTime, "\"13\" ENTER", F::kTime},
      {F::kTime, "DOWN", F::kStops},
      {F::kTime, "SHTAB", F::kDay},
      {F::kTime, "UP", F::kDay},
      {F::kTime, "HOME", F::kTo},
      {F::kTime, "END", F::kStops},
      {F::kTime, "CTRLPGDN", F::kStops},
      // stops
      {F::kStops, "TAB", F::kPlaneChange},
      {F::kStops, "ENTER", F::kPlaneChange},
      {F::kStops, "DOWN", F::kPlaneChange},
      {F::kStops, "SHTAB", F::kTime},
      {F::kStops, "UP", F::kTime},
      {F::kStops, "HOME", F::kTo},
      {F::kStops, "END", F::kAvoidedCity1},
      {F::kStops, "SPACE", F::kStops},
      {F::kStops, "TAB", F::kStops, nonStop},
      {F::kStops, "ENTER", F::kStops, nonStop},
      {F::kStops, "DOWN", F::kStops, nonStop},
      {F::kStops, "END", F::kStops, nonStop},
      {F::kStops, "RIGHT", F::kStops, nonStop},
      {F::kStops, "RIGHT TAB", F::kPlaneChange, nonStop},
      // plane change
      {F::kPlaneChange, "TAB", F::kInterline},
      {F::kPlaneChange, "ENTER", F::kInterline},
      {F::kPlaneChange, "DOWN", F::kInterline},
      {F::kPlaneChange, "TAB", F::kAlternatives, planeNo},
      {F::kPlaneChange, "ENTER", F::kAlternatives, planeNo},
      {F::kPlaneChange, "LEFT TAB", F::kAlternatives},
      {F::kPlaneChange, "SHTAB", F::kStops},
      {F::kPlaneChange, "UP", F::kStops},
      {F::kPlaneChange, "HOME", F::kStops},
      {F::kPlaneChange, "END", F::kAvoidedCity1},
      {F::kPlaneChange, "SPACE", F::kPlaneChange},
      // interline
      {F::kInterline, "TAB", F::kAlternatives},
      {F::kInterline, "ENTER", F::kAlternatives},
      {F::kInterline, "DOWN", F::kAlternatives},
      {F::kInterline, "SHTAB", F::kPlaneChange},
      {F::kInterline, "UP", F::kPlaneChange},
      {F::kInterline, "HOME", F::kStops},
      {F::kInterline, "END", F::kAvoidedCity1},
      {F::kInterline, "RIGHT", F::kInterline},
      // alternatives
      {F::kAlternatives, "TAB", F::kLate},
      {F::kAlternatives, "ENTER", F::kLate},
      {F::kAlternatives, "DOWN", F::kLate},
      {F::kAlternatives, "SHTAB", F::kInterline},
      {F::kAlternatives, "UP", F::kInterline},
      {F::kAlternatives, "SHTAB", F::kPlaneChange, planeNo},
      {F::kAlternatives, "UP", F::kPlaneChange, planeNo},
      {F::kAlternatives, "HOME", F::kStops},
      {F::kAlternatives, "END", F::kAvoidedCity1},
      {F::kAlternatives, "SPACE", F::kAlternatives},
      // late connections
      {F::kLate, "TAB", F::kPreferredAirline1},
      {F::kLate, "ENTER", F::kPreferredAirline1},
      {F::kLate, "DOWN", F::kPreferredAirline1},
      {F::kLate, "SHTAB", F::kAlternatives},
      {F::kLate, "UP", F::kAlternatives},
      {F::kLate, "HOME", F::kStops},
      {F::kLate, "END", F::kAvoidedCity1},
      {F::kLate, "LEFT", F::kLate},
      // preferred airlines
      {F::kPreferredAirline1, "TAB", F::kPreferredAirline2},
      {F::kPreferredAirline1, "ENTER", F::kAvoidedAirline1},
      {F::kPreferredAirline1, "\"UA\" ENTER", F::kPreferredAirline2},
      {F::kPreferredAirline1, "\"ZZ\" ENTER", F::kPreferredAirline1},
      {F::kPreferredAirline1, "\"UAL\"", F::kPreferredAirline2},  // full
      {F::kPreferredAirline1, "DOWN", F::kAvoidedAirline1},
      {F::kPreferredAirline1, "SHTAB", F::kLate},
      {F::kPreferredAirline1, "UP", F::kLate},
      {F::kPreferredAirline1, "HOME", F::kStops},
      {F::kPreferredAirline1, "END", F::kAvoidedCity1},
      {F::kPreferredAirline1, "CTRLEND", F::kPreferredAirline2},
      {F::kPreferredAirline2, "TAB", F::kPreferredAirline3},
      {F::kPreferredAirline2, "ENTER", F::kAvoidedAirline1},
      {F::kPreferredAirline2, "\"UA\" ENTER", F::kPreferredAirline3},
      {F::kPreferredAirline2, "SHTAB", F::kPreferredAirline1},
      {F::kPreferredAirline2, "UP", F::kLate},
      {F::kPreferredAirline2, "DOWN", F::kAvoidedAirline1},
      {F::kPreferredAirline3, "TAB", F::kAvoidedAirline1},
      {F::kPreferredAirline3, "\"UA\" ENTER", F::kAvoidedAirline1},
      {F::kPreferredAirline3, "SHTAB", F::kPreferredAirline2},
      {F::kPreferredAirline3, "CTRLEND", F::kAvoidedAirline1},
      // avoided airlines
      {F::kAvoidedAirline1, "TAB", F::kAvoidedAirline2},
      {F::kAvoidedAirline1, "ENTER", F::kPreferredCity1},
      {F::kAvoidedAirline1, "\"UA\" ENTER", F::kAvoidedAirline2},
      {F::kAvoidedAirline1, "DOWN", F::kPreferredCity1},
      {F::kAvoidedAirline1, "SHTAB", F::kPreferredAirline3},
      {F::kAvoidedAirline1, "UP", F::kPreferredAirline1},
      {F::kAvoidedAirline1, "HOME", F::kStops},
      {F::kAvoidedAirline1, "END", F::kAvoidedCity1},
      {F::kAvoidedAirline1, "CTRLEND", F::kAvoidedAirline2},
      {F::kAvoidedAirline2, "TAB", F::kAvoidedAirline3},
      {F::kAvoidedAirline2, "ENTER", F::kPreferredCity1},
      {F::kAvoidedAirline2, "SHTAB", F::kAvoidedAirline1},
      {F::kAvoidedAirline2, "UP", F::kPreferredAirline1},
      {F::kAvoidedAirline3, "TAB", F::kPreferredCity1},
      {F::kAvoidedAirline3, "\"UA\" ENTER", F::kPreferredCity1},
      {F::kAvoidedAirline3, "SHTAB", F::kAvoidedAirline2},
      {F::kAvoidedAirline3, "CTRLEND", F::kPreferredCity1},
      // preferred cities
      {F::kPreferredCity1, "TAB", F::kPreferredCity2},
      {F::kPreferredCity1, "ENTER", F::kAvoidedCity1},
      {F::kPreferredCity1, "\"YUMA\" ENTER", F::kPreferredCity2},
      {F::kPreferredCity1, "\"XQ\" ENTER", F::kPreferredCity1},
      {F::kPreferredCity1, "\"CHICAGO-A\" ENTER", F::kPreferredCity1},
      {F::kPreferredCity1, "DOWN", F::kAvoidedCity1},
      {F::kPreferredCity1, "SHTAB", F::kAvoidedAirline3},
      {F::kPreferredCity1, "UP", F::kAvoidedAirline1},
      {F::kPreferredCity1, "HOME", F::kStops},
      {F::kPreferredCity1, "END", F::kAvoidedCity1},
      {F::kPreferredCity1, "CTRLEND", F::kPreferredCity2},
      {F::kPreferredCity2, "TAB", F::kPreferredCity3},
      {F::kPreferredCity2, "ENTER", F::kAvoidedCity1},
      {F::kPreferredCity2, "\"YUMA\" ENTER", F::kPreferredCity3},
      {F::kPreferredCity2, "SHTAB", F::kPreferredCity1},
      {F::kPreferredCity2, "UP", F::kAvoidedAirline1},
      {F::kPreferredCity3, "TAB", F::kAvoidedCity1},
      {F::kPreferredCity3, "\"YUMA\" ENTER", F::kAvoidedCity1},
      {F::kPreferredCity3, "SHTAB", F::kPreferredCity2},
      {F::kPreferredCity3, "CTRLEND", F::kAvoidedCity1},
      // avoided city 1
      {F::kAvoidedCity1, "TAB", F::kAvoidedCity2},
      {F::kAvoidedCity1, "ENTER", F::kAvoidedCity2},
      {F::kAvoidedCity1, "\"YUMA\" ENTER", F::kAvoidedCity2},
      {F::kAvoidedCity1, "\"XQ\" ENTER", F::kAvoidedCity1},
      {F::kAvoidedCity1, "DOWN", F::kAvoidedCity1},
      {F::kAvoidedCity1, "SHTAB", F::kPreferredCity3},
      {F::kAvoidedCity1, "UP", F::kPreferredCity1},
      {F::kAvoidedCity1, "HOME", F::kStops},
      {F::kAvoidedCity1, "END", F::kAvoidedCity1},
      {F::kAvoidedCity1, "CTRLEND", F::kAvoidedCity2},
      // avoided city 2
      {F::kAvoidedCity2, "TAB", F::kAvoidedCity3},
      {F::kAvoidedCity2, "ENTER", F::kAvoidedCity3},
      {F::kAvoidedCity2, "DOWN", F::kAvoidedCity2},
      {F::kAvoidedCity2, "SHTAB", F::kAvoidedCity1},
      {F::kAvoidedCity2, "UP", F::kPreferredCity1},
      {F::kAvoidedCity2, "HOME", F::kStops},
      {F::kAvoidedCity2, "END", F::kAvoidedCity1},
      {F::kAvoidedCity2, "CTRLEND", F::kAvoidedCity3},
      // avoided city 3
      {F::kAvoidedCity3, "TAB", F::kAvoidedCity3},
      {F::kAvoidedCity3, "ENTER", F::kAvoidedCity3},
      {F::kAvoidedCity3, "\"YUMA\" ENTER", F::kTo},
      {F::kAvoidedCity3, "\"XQ\" ENTER", F::kAvoidedCity3},
      {F::kAvoidedCity3, "DOWN", F::kAvoidedCity3},
      {F::kAvoidedCity3, "SHTAB", F::kAvoidedCity2},
      {F::kAvoidedCity3, "UP", F::kPreferredCity1},
      {F::kAvoidedCity3, "HOME", F::kStops},
      {F::kAvoidedCity3, "END", F::kAvoidedCity1},
      // any other key runs the final validation, which finds TO blank
      {F::kAvoidedCity3, "CTRLEND", F::kTo},
  };
}

TEST(QueryFormMoves, EveryExitKeyOfEveryFieldLeadsWhereTheTableSays) {
  for (const MoveCase& c : MoveCases()) {
    // A new form for each row, because the paths count from TO with blank fields and typed text
    // would change what the next row's keys do.
    FormScenario form;
    // ONE-STOP is selected for every preset but the non-stop one; without it the paths could not
    // get beyond the stops choice.
    if (c.setup != Preset::kNonStop) {
      form.OneStop();
    }
    if (c.setup == Preset::kOneStopPlaneOk) {
      form.PlaneChangeOk();
    }
    // Date and weekday are set as a matching pair, as the form itself would leave them, so that
    // the only thing refused is the new day typed beside the date.
    if (c.setup == Preset::kDatePresent) {
      form.Set(Field::kDate, "12-25-26");
      form.Set(Field::kDay, "FRIDAY");
    }
    // No row of the table may leave the form. Even the last one, which starts the final
    // validation, ends waiting in TO because TO is blank.
    EXPECT_FALSE(form.Run(PathTo(c.from, c.setup) + c.keys));
    EXPECT_EQ(form.Current(), Name(c.to)) << Name(c.from) << " + " << c.keys;
  }
}

// Checks PathTo by itself. If a path went astray, the table test would press its keys in the wrong
// field, and its failures would point at the movement rather than at the path.
TEST(QueryFormMoves, ThePathsOfTheTableReachTheirFields) {
  for (const Preset setup : {Preset::kOneStopPlaneOk, Preset::kOneStopPlaneNo}) {
    for (int i = 0; i < form::kFieldCount; ++i) {
      const auto field = static_cast<Field>(i);
      // Interline is closed while plane change is NO, so there is no path to test.
      if (setup == Preset::kOneStopPlaneNo && field == Field::kInterline) {
        continue;
      }
      FormScenario form;
      form.OneStop();
      if (setup == Preset::kOneStopPlaneOk) {
        form.PlaneChangeOk();
      }
      EXPECT_FALSE(form.Run(PathTo(field, setup)));
      EXPECT_EQ(form.Current(), Name(field));
    }
  }
}

// A click on a field takes the moves the keys would: it reaches only what
// the table lets the keys reach, and runs the checks those moves run.
TEST(QueryFormClicks, AClickGoesWhereTheKeysCouldGo) {
  struct ClickCase {
    const char* keys;
    Field to;
    bool oneStop;
  };
  const ClickCase cases[] = {
      {"CLICK:7:40", Field::kTime, false},          // TO to the time
      {"\"DEN\" CLICK:4:50", Field::kFrom, false},  // the cell under any letter of the field
      {"CLICK:8:48", Field::kStops, false},         // a choice, on its second word
      {"CLICK:10:40", Field::kPreferredCity2, true},
      {"END TAB CLICK:3:40", Field::kTo, true},  // back up from the options
  };
  for (const ClickCase& c : cases) {
    FormScenario form;
    if (c.oneStop) {
      form.OneStop();
    }
    EXPECT_FALSE(form.Run(c.keys));
    EXPECT_EQ(form.Current(), Name(c.to)) << c.keys;
    EXPECT_TRUE(form.Messages().empty()) << c.keys;
  }
}

TEST(QueryFormClicks, AFieldTheKeysCannotReachLeavesTheCursorWhereItWas) {
  // With NON-STOP the options and preferences are out of the keys' reach;
  // a click beside the fields is on none.
  FormScenario form;
  EXPECT_FALSE(form.Run("\"DEN\" CLICK:8:20 CLICK:3:70 CLICK:1:1"));
  EXPECT_EQ(form.Current(), Name(Field::kTo));
  EXPECT_EQ(form.S().Screen().row, 3);
  EXPECT_EQ(form.S().Screen().col, 42);
  // The typing goes on where it stopped.
  FormScenario typing;
  EXPECT_FALSE(typing.Run("\"DEN\" CLICK:8:20 \"VER\" TAB"));
  EXPECT_EQ(typing.Text(Field::kTo), Padded("DENVER", 16));
  EXPECT_EQ(typing.Current(), Name(Field::kFrom));
}

TEST(QueryFormClicks, AClickGoesRoundACheckAsTheKeysCan) {
  // From the last avoided city Enter would check the city and go to TO;
  // Home and Home get there without the check, and so does the click. A
  // click on the field itself, where only "other" keys lead to the final
  // validation, does nothing.
  FormScenario form;
  form.OneStop();
  form.PlaneChangeOk();
  EXPECT_FALSE(
      form.Run(PathTo(Field::kAvoidedCity3, Preset::kOneStopPlaneOk) + "\"XYZZY\" CLICK:11:60 CLICK:3:40"));
  EXPECT_TRUE(form.Messages().empty());
  EXPECT_EQ(form.Current(), Name(Field::kTo));
  EXPECT_EQ(form.Text(Field::kAvoidedCity3), Padded("XYZZY", 16));
}

TEST(QueryFormMoves, EscapeLeavesFromAnyFieldAndAltPStays) {
  // A sample of the kinds of field: the first one, a text field with its own check, two choices
  // and the last field of the form.
  for (const Field field : {Field::kTo, Field::kDay, Field::kStops, Field::kLate, Field::kAvoidedCity3}) {
    FormScenario form;
    form.OneStop();
    form.PlaneChangeOk();
    EXPECT_TRUE(form.Run(PathTo(field, Preset::kOneStopPlaneOk) + "ESC")) << Name(field);

    // The first form has been left by now, so Alt-P gets a new one. It must be handled in place:
    // the form neither returns nor moves to another field.
    FormScenario printed;
    printed.OneStop();
    printed.PlaneChangeOk();
    EXPECT_FALSE(printed.Run(PathTo(field, Preset::kOneStopPlaneOk) + "ALTP"));
    EXPECT_EQ(printed.Current(), Name(field));
  }
}

}  // namespace
}  // namespace tq

namespace tq {
namespace {

// ------------------------------------------------------------------ messages

struct MessageCase {
  // Names the case in the failure trace.
  const char* what;
  std::function<void(FormScenario&)> before;  // may be empty
  const char* keys;
  // The text alone, without the window command around it. Its spacing differs from check to check
  // even where the words agree, so it also shows which check refused the entry.
  const char* message;
  Field back;  // the field edited after the message
};

// Five texts that pass the final validation together; a case then spoils one thing and knows what
// the refusal is about. The weekday has to match the date, as 12-25-26 is a Friday. City indexes
// are not set, so the validation has to look the names up itself.
void ValidRoute(FormScenario& f) {
  f.Set(Field::kTo, "DENVER");
  f.Set(Field::kFrom, "BOSTON");
  f.Set(Field::kDate, "12-25-26");
  f.Set(Field::kDay, "FRIDAY");
  f.Set(Field::kTime, "9A");
}

std::vector<MessageCase> MessageCases() {
  using F = Field;
  // Enough for the checks made inside option fields: they run as the field is left, so no route is
  // needed, only a way past the stops choice.
  auto oneStop = [](FormScenario& f) { f.OneStop(); };
  auto set = [](Field field, const std::string& text, bool oneStop = false) {
    // The captures are copies because the returned function runs long after this call has ended.
    // The route goes in first and the tested value last; the other way round, the route would
    // overwrite a spoiled TO, FROM, date, day or time.
    return [field, text, oneStop](FormScenario& f) {
      ValidRoute(f);
      if (oneStop) {
        f.OneStop();
      }
      f.Set(field, text);
    };
  };
  // Key scripts follow the movement table. END END UP UP UP goes to stops, avoided city 1,
  // preferred city 1, avoided airline 1 and preferred airline 1. For two equal entries the form
  // returns to the earlier field. The day-beside-a-date message returns to the date when the day's
  // own check gives it, but to the day when F10 does. A time of 9 is refused at F10 because only
  // the field's own check completes it to 9A.
  return {
      // field checks
      {"TO not found", nullptr, "\"XYZZY\" ENTER", "     CITY NOT FOUND-REENTER ", F::kTo},
      {"FROM not found", nullptr, "TAB \"QQ\" ENTER", "      CITY NOT FOUND-REENTER", F::kFrom},
      {"date invalid", nullptr, "TAB TAB \"2-30\" ENTER", "    DATE INVALID  -  REENTER", F::kDate},
      {"day beside a date", nullptr, "TAB TAB \"25\" ENTER SHTAB \"MO\" ENTER",
       "    BLANKOUT DATE TO ENTER DAY", F::kDate},
      {"day invalid", nullptr, "TAB TAB TAB \"TOX\" ENTER", "   DAY INVALID  -  REENTER", F::kDay},
      {"time invalid", nullptr, "TAB TAB TAB TAB \"P7\" ENTER", "        TIME INVALID-REENTER", F::kTime},
      {"airline not found (the third letter fills it)", oneStop, "END END UP UP UP \"ZZZ\"",
       "    AIRLINE NOT FOUND-REENTER", F::kPreferredAirline1},
      {"preferred city not found", oneStop, "END END UP \"XQ\" ENTER", "     CITY NOT FOUND-REENTER",
       F::kPreferredCity1},
      {"preferred -ALL", oneStop, "END END UP \"CHICAGO-A\" ENTER", "      -ALL CITY NOT ALLOWED ",
       F::kPreferredCity1},
      {"avoided city 1 not found", oneStop, "END END \"XQ\" ENTER", "     CITY NOT FOUND-REENTER",
       F::kAvoidedCity1},
      {"avoided city 2 not found", oneStop, "END END TAB \"XQ\" ENTER", "      CITY NOT FOUND-REENTER",
       F::kAvoidedCity2},
      {"avoided city 3 not found", oneStop, "END END TAB TAB \"XQ\" ENTER", "     CITY NOT FOUND-REENTER",
       F::kAvoidedCity3},
      {"avoided -ALL holding a preferred city", oneStop,
       "END END UP \"CHICAGO-O\" ENTER DOWN \"CHICAGO-A\" ENTER", "      CONFLICT -ALL REENTER",
       F::kAvoidedCity1},
      // final validation
      {"F10 TO blank", nullptr, "F10", "      CITY NOT FOUND-REENTER", F::kTo},
      {"F10 TO not found", set(F::kTo, "XYZZY"), "F10", "     CITY NOT FOUND-REENTER", F::kTo},
      {"F10 FROM blank", set(F::kFrom, ""), "F10", "     CITY NOT FOUND-REENTER", F::kFrom},
      {"F10 TO is FROM", set(F::kFrom, "DENVER"), "TAB TAB F10", "     DUPLICATE CITY - REENTER", F::kTo},
      {"F10 -ALL with one-stop", set(F::kTo, "CHICAGO-ALL", true), "F10", "    -ALL ONLY WITH NON-STOPS",
       F::kStops},
      {"F10 double -ALL",
       [](FormScenario& f) {
         // Both ends are changed here, which the one-field helper cannot do. NON-STOP stays
         // selected, so the refusal concerns the two -ALL entries and not the stops.
         ValidRoute(f);
         f.Set(F::kTo, "CHICAGO-ALL");
         f.Set(F::kFrom, "DALLAS-ALL");
       },
       "F10", "     DOUBLE -ALL   - REENTER", F::kTo},
      {"F10 date without year", set(F::kDate, "12-25"), "F10", "    DATE INCORRECT -  REENTER", F::kDate},
      {"F10 day not a name", set(F::kDay, "FR"), "F10", "     DAY INCORRECT -  REENTER", F::kDay},
      // Edited and left with Tab, neither field ran its own check.
      {"F10 date edited in and left with Tab", ValidRoute, "TAB TAB \"12-99\" TAB F10",
       "    DATE INCORRECT -  REENTER", F::kDate},
      {"F10 day typed over the date's weekday", ValidRoute, "TAB TAB TAB \"MONDAY\" TAB F10",
       "    BLANKOUT DATE TO ENTER DAY", F::kDay},
      {"F10 time typed but not checked", set(F::kTime, ""), "TAB TAB TAB TAB \"9\" F10",
       "     TIME INVALID-REENTER", F::kTime},
      {"F10 airline not found", set(F::kAvoidedAirline2, "ZZZ"), "F10", " AIRLINE NOT FOUND - REENTER",
       F::kAvoidedAirline2},
      {"F10 city not found", set(F::kPreferredCity3, "XQ"), "F10", "  CITY NOT FOUND  -  REENTER",
       F::kPreferredCity3},
      {"F10 avoided -ALL holding a preferred city",
       [](FormScenario& f) {
         // CHICAGO-ALL takes in CHICAGO-OHARE, so avoiding the one contradicts preferring the
         // other although the texts differ. The form returns to the -ALL entry, not to the
         // preferred city.
         ValidRoute(f);
         f.Set(F::kPreferredCity1, "CHICAGO-OHARE");
         f.Set(F::kAvoidedCity2, "CHICAGO-ALL");
       },
       "F10", "      CONFLICT -ALL REENTER", F::kAvoidedCity2},
      {"F10 duplicate airline",
       [](FormScenario& f) {
         // The same airline stands in both lists and in different positions, so the comparison
         // must cover the lists against each other and not just matching places. NON-STOP is
         // selected, which shows that F10 checks the options even then.
         ValidRoute(f);
         f.Set(F::kPreferredAirline3, "DEL");
         f.Set(F::kAvoidedAirline1, "DEL");
       },
       "F10", "   DUPLICATE AIRLINE - REENTER", F::kPreferredAirline3},
      {"F10 same preferred and avoided city",
       [](FormScenario& f) {
         // Equal names in the preferred and avoided lists count as a duplicate; the -ALL conflict
         // has its own message.
         ValidRoute(f);
         f.Set(F::kPreferredCity1, "RENO");
         f.Set(F::kAvoidedCity3, "RENO");
       },
       "F10", "     DUPLICATE CITY - REENTER", F::kPreferredCity1},
      {"F10 same avoided cities",
       [](FormScenario& f) {
         // The two equal entries have a blank one between them, so comparing neighbours alone
         // would not find them.
         ValidRoute(f);
         f.Set(F::kAvoidedCity1, "RENO");
         f.Set(F::kAvoidedCity3, "RENO");
       },
       "F10", "     DUPLICATE CITY - REENTER", F::kAvoidedCity1},
  };
}

TEST(QueryFormMessages, EachRefusalShowsItsExactMessageAndReturnsToItsField) {
  for (const MessageCase& c : MessageCases()) {
    SCOPED_TRACE(c.what);
    FormScenario form;
    // A case written with nullptr holds an empty std::function, and calling that would throw.
    if (c.before) {
      c.before(form);
    }
    EXPECT_FALSE(form.Run(c.keys));
    const auto messages = form.Messages();
    // Exactly one message: a second would mean that one mistake was reported twice. It is an
    // ASSERT because the next check reads the first element, which must exist.
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_EQ(messages[0], Message(c.message));
    // The window stays open while the form waits, since it is the next key that closes it.
    EXPECT_TRUE(form.S().State().errorWindowOpen);
    EXPECT_EQ(form.Current(), Name(c.back));
  }
}

// At F10 a preferred -ALL city only sends the user back to its field. The same kind of entry
// refused by the field's own check does show a message, so the two paths must stay separate.
TEST(QueryFormMessages, PreferredMinusAllAtF10GoesBackWithoutAMessage) {
  FormScenario form;
  ValidRoute(form);
  form.Set(Field::kPreferredCity2, "WASHINGTON-ALL");
  EXPECT_FALSE(form.Run("F10"));
  EXPECT_TRUE(form.Messages().empty());
  EXPECT_EQ(form.Current(), Name(Field::kPreferredCity2));
}

// Enter on XYZZY opens the message and leaves the form in TO. The Tab must then do two things:
// close the window and move to FROM. If closing used up the key, the form would still be in TO.
TEST(QueryFormMessages, TheNextKeyClosesTheMessageAndIsStillHandled) {
  FormScenario form;
  EXPECT_FALSE(form.Run("\"XYZZY\" ENTER TAB"));
  EXPECT_FALSE(form.S().State().errorWindowOpen);
  EXPECT_TRUE(form.Sent("~C=LAST/"));
  EXPECT_EQ(form.Current(), Name(Field::kFrom));
}

// ---------------------------------------------------------------- the screen

TEST(QueryFormScreen, ShowsEveryValueAtItsPlaceInItsColours) {
  FormScenario form;
  ValidRoute(form);
  form.OneStop();
  // Set directly while plane change is still NO. Drawing shows the values as stored; interline is
  // reset when plane change is edited, not when the form is drawn.
  form.Values().interlineOk = true;
  form.Values().connectMinutes = 45;
  form.Set(Field::kPreferredAirline2, "UAL");
  form.Set(Field::kAvoidedCity3, "YUMA");
  // An empty script lets the form draw itself and stop at its first wait, so nothing on the screen
  // comes from typing.
  EXPECT_FALSE(form.Run(""));
  EXPECT_EQ(form.Row(3, 39, 16), Padded("DENVER", 16));
  EXPECT_EQ(form.Row(4, 39, 16), Padded("BOSTON", 16));
  EXPECT_EQ(form.Row(5, 39, 8), "12-25-26");
  EXPECT_EQ(form.Row(6, 39, 9), "FRIDAY   ");
  // The time takes columns 39 to 41, 42 is a gap and 43 holds the time type letter, here D.
  EXPECT_EQ(form.Row(7, 39, 5), "9A  D");
  // NON-STOP starts at 39 and is eight wide; after one space ONE-STOP starts at 48. Both words are
  // on the screen whichever is selected, so the choice shows only in the attributes checked below.
  EXPECT_EQ(form.Row(8, 39, 17), "NON-STOP ONE-STOP");
  EXPECT_EQ(form.Row(3, 19, 5), "NO OK");
  EXPECT_EQ(form.Row(5, 19, 5), "30 45");
  EXPECT_EQ(form.Row(8, 23, 3), "UAL");
  EXPECT_EQ(form.Row(11, 53, 16), Padded("YUMA", 16));
  const auto& screen = form.S().Screen();
  EXPECT_EQ(screen.AttrAt(8, 48), 0x70);  // ONE-STOP selected: black on grey
  EXPECT_EQ(screen.AttrAt(8, 39), 0x07);
  EXPECT_EQ(screen.AttrAt(4, 22), 0x70);  // interline OK
  EXPECT_EQ(screen.AttrAt(5, 22), 0x70);  // 45 minutes
  EXPECT_EQ(screen.AttrAt(5, 19), 0x07);
  EXPECT_EQ(screen.AttrAt(3, 39), 0x0F);  // field text white on black
  EXPECT_EQ(screen.AttrAt(7, 43), 0x0F);
  EXPECT_EQ(form.Row(25, 3, 21), "F1-HLP F2-CIT F3-AIR ");
  EXPECT_EQ(screen.AttrAt(25, 3), 0x0E);
  // The labels of the border screen are beside the fields, not under them.
  EXPECT_EQ(form.Row(3, 35, 4), "TO: ");
  EXPECT_EQ(form.Row(5, 48, 8), "MM-DD-YY");
}

// Every field at the row, column and width of the field table (written out
// here, not taken from the form's own table), each with a value of its own.
TEST(QueryFormScreen, EveryFieldSitsAtItsPlace) {
  // The expected place of one text field and the value put there.
  struct Place {
    Field field;
    int row, column, width;
    const char* value;
  };
  // No value occurs twice, so two fields drawn in each other's place cannot pass unnoticed.
  // Airlines are 4 columns apart and cities 17, each width plus one space. WEDNESDAY does not fit
  // the date but fills all nine columns, and drawing does not compare the two.
  const std::vector<Place> texts = {
      {Field::kTo, 3, 39, 16, "DENVER"},
      {Field::kFrom, 4, 39, 16, "BOSTON"},
      {Field::kDate, 5, 39, 8, "12-25-26"},
      {Field::kDay, 6, 39, 9, "WEDNESDAY"},
      {Field::kTime, 7, 39, 3, "11P"},
      {Field::kPreferredAirline1, 8, 19, 3, "UAL"},
      {Field::kPreferredAirline2, 8, 23, 3, "DEL"},
      {Field::kPreferredAirline3, 8, 27, 3, "AAL"},
      {Field::kAvoidedAirline1, 9, 19, 3, "TWA"},
      {Field::kAvoidedAirline2, 9, 23, 3, "EAL"},
      {Field::kAvoidedAirline3, 9, 27, 3, "PAA"},
      {Field::kPreferredCity1, 10, 19, 16, "RENO"},
      {Field::kPreferredCity2, 10, 36, 16, "YUMA"},
      {Field::kPreferredCity3, 10, 53, 16, "AKRON"},
      {Field::kAvoidedCity1, 11, 19, 16, "ASPEN"},
      {Field::kAvoidedCity2, 11, 36, 16, "AUSTIN"},
      {Field::kAvoidedCity3, 11, 53, 16, "TAMPA"},
  };
  FormScenario form;
  for (const Place& p : texts) {
    form.Set(p.field, p.value);
  }
  // The second word of every choice selected.
  form.OneStop();
  form.PlaneChangeOk();
  auto& v = form.Values();
  v.interlineOk = v.alternativesOk = v.lateOk = true;
  v.connectMinutes = 45;
  EXPECT_FALSE(form.Run(""));
  for (const Place& p : texts) {
    EXPECT_EQ(form.Row(p.row, p.column, p.width), Padded(p.value, p.width)) << Name(p.field);
    // Only the first cell's attribute is looked at; the text check above covers the whole width.
    EXPECT_EQ(form.S().Screen().AttrAt(p.row, p.column), 0x0F) << Name(p.field);
  }
  // A two-word choice: where its words start and which text stands there.
  struct Choice {
    int row, column;
    const char* words;
    int second;  // column of the second word
  };
  // The second word begins one space after the first: 39 + 8 + 1 = 48 for the stops and 19 + 2 + 1
  // = 22 for the others.
  for (const Choice& c : std::vector<Choice>{{8, 39, "NON-STOP ONE-STOP", 48},
                                             {3, 19, "NO OK", 22},
                                             {4, 19, "NO OK", 22},
                                             {5, 19, "30 45", 22},
                                             {6, 19, "NO OK", 22},
                                             {7, 19, "NO OK", 22}}) {
    const int length = static_cast<int>(std::string(c.words).size());
    EXPECT_EQ(form.Row(c.row, c.column, length), c.words) << c.row;
    EXPECT_EQ(form.S().Screen().AttrAt(c.row, c.column), 0x07) << c.row;
    // With the second words selected, the first must have the plain attribute and the second the
    // reversed one. A choice drawn the wrong way round would fail both checks.
    EXPECT_EQ(form.S().Screen().AttrAt(c.row, c.second), 0x70) << c.row;
  }
}

TEST(QueryFormScreen, DateFillsTheWeekdayAndGoesStraightToTheTime) {
  FormScenario form;
  // A wrong weekday is put in first, to show that the date's check replaces it and does not merely
  // fill a blank.
  form.Set(Field::kDay, "MONDAY");
  EXPECT_FALSE(form.Run("TAB TAB \"25\" ENTER"));
  EXPECT_EQ(form.Row(5, 39, 8), "12-25-26");
  EXPECT_EQ(form.Row(6, 39, 9), "FRIDAY   ");
  // The stored value is checked beside the screen because the two are updated separately; it keeps
  // its padding to nine characters.
  EXPECT_EQ(form.Values().travelDay, "FRIDAY   ");
  // The weekday now follows from the date, so Enter passes over the day field. With a blank date
  // it would have stopped there.
  EXPECT_EQ(form.Current(), Name(Field::kTime));
}

TEST(QueryFormScreen, DayTypedBesideADateIsPutBackAsItWas) {
  FormScenario form;
  // 25 becomes 12-25-26, fills in FRIDAY and moves to the time; Shift-Tab goes back to the day,
  // where MO is refused. Neither the screen nor the stored day may keep any of the typed letters.
  EXPECT_FALSE(form.Run("TAB TAB \"25\" ENTER SHTAB \"MO\" ENTER"));
  EXPECT_EQ(form.Row(6, 39, 9), "FRIDAY   ");
  EXPECT_EQ(form.Values().travelDay, "FRIDAY   ");
  EXPECT_EQ(form.Current(), Name(Field::kDate));
}

TEST(QueryFormScreen, DayWordFillsTheDateAndTimeIsCompleted) {
  FormScenario form;
  // 2FR gives 01-01-27, the Friday one week after 12-25-26. The check fills the date from the day,
  // the reverse of what entering a date does, and the bare 9 is then completed to 9A.
  EXPECT_FALSE(form.Run("TAB TAB TAB \"2FR\" ENTER \"9\" ENTER"));
  EXPECT_EQ(form.Row(5, 39, 8), "01-01-27");
  EXPECT_EQ(form.Row(6, 39, 9), "FRIDAY   ");
  EXPECT_EQ(form.Row(7, 39, 3), "9A ");
  EXPECT_EQ(form.Current(), Name(Field::kStops));
}

TEST(QueryFormScreen, CityPrefixIsCompletedOnTheScreen) {
  FormScenario form;
  // A prefix is enough and small letters are accepted. Where several entries fit, one is taken:
  // chic gives CHICAGO-OHARE with index 29, the lowest of the three Chicago entries used in these
  // tests (29, 30 and 31).
  EXPECT_FALSE(form.Run("\"NEW YORK\" ENTER \"chic\" ENTER"));
  EXPECT_EQ(form.Row(3, 39, 16), "NEW YORK-JFK    ");
  EXPECT_EQ(form.Values().toIndex, 127);
  EXPECT_EQ(form.Row(4, 39, 16), "CHICAGO-OHARE   ");
  EXPECT_EQ(form.Values().fromIndex, 29);
}

TEST(QueryFormScreen, PlaneChangeNoResetsInterlineAndMinutes) {
  FormScenario form;
  form.OneStop();
  form.PlaneChangeOk();
  // interline OK gives 45 minutes; plane change back to NO gives 30 again
  EXPECT_FALSE(form.Run("END TAB TAB RIGHT SHTAB LEFT"));
  // After END TAB TAB the form is at interline; RIGHT selects OK, Shift-Tab goes back to plane
  // change and LEFT selects NO. Both dependent values must fall back, in the state and in the
  // colours.
  EXPECT_EQ(form.Values().connectMinutes, 30);
  EXPECT_FALSE(form.Values().interlineOk);
  const auto& screen = form.S().Screen();
  EXPECT_EQ(screen.AttrAt(5, 19), 0x70);
  EXPECT_EQ(screen.AttrAt(4, 19), 0x70);
  EXPECT_EQ(screen.AttrAt(4, 22), 0x07);

  // Stops the same script halfway to show that interline OK really raised the minutes to 45.
  // Without this, the checks above would also pass if nothing had ever changed.
  FormScenario interline;
  interline.OneStop();
  interline.PlaneChangeOk();
  EXPECT_FALSE(interline.Run("END TAB TAB RIGHT"));
  EXPECT_EQ(interline.Values().connectMinutes, 45);
  EXPECT_EQ(interline.S().Screen().AttrAt(5, 22), 0x70);
}

TEST(QueryFormScreen, EscapePutsTheSavedTextAndIndexBack) {
  FormScenario form;
  form.Set(Field::kTo, "DENVER");
  // Set by hand, because Set stores only the text and the test needs an index to see restored.
  form.Values().toIndex = 43;
  // Page Up discards the field's city, so the old text and index are gone by the time BOS is
  // typed. Escape can bring them back only from a copy saved when editing began.
  EXPECT_TRUE(form.Run("\"XX\" PGUP \"BOS\" ESC"));
  EXPECT_EQ(form.Row(3, 39, 16), Padded("DENVER", 16));
  EXPECT_EQ(form.Values().toCity, Padded("DENVER", 16));
  EXPECT_EQ(form.Values().toIndex, 43);
}

TEST(QueryFormScreen, PageUpForgetsOnlyTheCityOfItsField) {
  FormScenario form;
  form.Set(Field::kTo, "DENVER");
  form.Set(Field::kFrom, "BOSTON");
  form.Values().toIndex = 43;
  form.Values().fromIndex = 17;
  EXPECT_FALSE(form.Run("TAB PGUP TAB"));
  EXPECT_EQ(form.Values().fromIndex, 0);
  EXPECT_EQ(form.Values().toIndex, 43);
  EXPECT_FALSE(form.S().State().editing.fromFieldActive);
}

TEST(QueryFormScreen, EnteredToAndFromAreShownAgainAfterASearch) {
  FormScenario form;
  auto& v = form.Values();
  // Builds the state a search leaves when it has settled on one airport: the city used is
  // CHICAGO-MIDWAY, while the user's own entry, CHICAGO-ALL, is kept beside it with its index.
  v.toCity = Padded("CHICAGO-MIDWAY", 16);
  v.toIndex = 30;
  v.enteredTo = Padded("CHICAGO-ALL", 16);
  v.enteredToIndex = 31;
  v.fromCity = Padded("LOS ANGELES-BUR", 16);
  v.fromIndex = 97;
  v.enteredFrom = Padded("BURBANK", 16);
  v.enteredFromIndex = 19;
  EXPECT_FALSE(form.Run(""));
  EXPECT_EQ(form.Row(3, 39, 16), Padded("CHICAGO-ALL", 16));
  EXPECT_EQ(form.Row(4, 39, 16), Padded("BURBANK", 16));
  // The index must come back with the text; otherwise the form would show CHICAGO-ALL and still
  // search for CHICAGO-MIDWAY.
  EXPECT_EQ(v.toIndex, 31);
  EXPECT_EQ(v.fromIndex, 19);
  // The kept entry is used once and then emptied, so a later return to the form does not overwrite
  // what has been typed since.
  EXPECT_TRUE(v.enteredTo.empty());
}

TEST(QueryFormScreen, AValidF10FromAnyFieldStartsTheSearchAndComesBackToTo) {
  // The results window follows the search; Escape closes it.
  for (const char* keys : {"TAB TAB F10 ESC", "END F10 ESC", "TAB TAB TAB TAB \"1P \" F10 ESC"}) {
    FormScenario form;
    ValidRoute(form);
    form.Set(Field::kPreferredCity1, "YUMA");
    // Only a prefix, set without its own check, so the completion to RENO can come only from the
    // final validation.
    form.Set(Field::kAvoidedCity1, "REN");
    // False although Escape was pressed: that key closed the results window, and the form is
    // waiting again.
    EXPECT_FALSE(form.Run(keys)) << keys;
    EXPECT_TRUE(form.Messages().empty()) << keys;
    EXPECT_EQ(form.Current(), Name(Field::kTo)) << keys;
    EXPECT_EQ(form.Row(11, 19, 16), Padded("RENO", 16)) << keys;  // completed on the screen
    // The arrays count from 0, so element 0 belongs to avoided city 1. The indexes were not set by
    // the test; the validation found them from the names.
    EXPECT_EQ(form.Values().avoidedCityIndex[0], 155) << keys;
    EXPECT_EQ(form.Values().preferredCityIndex[0], 201) << keys;
  }
}

// Each text field passes its own mode, selection key and TO / FROM flags to
// the editor: what typing "a1-" leaves in it, and which status line F2 and
// F3 set (a pick is offered only where the field takes that kind of value).
TEST(QueryFormScreen, EachTextFieldEditsInItsModeWithItsSelectionKey) {
  const std::string cityPick = "Select PREFERRED/AVOID City From List";
  const std::string cityRef = "Cities For Reference Only";
  const std::string airlinePick = "Select AIRLINE From Menu";
  const std::string airlineRef = "AIRLINES For Reference Only";
  struct Case {
    Field field;
    const char* typed;  // what "a1-" becomes in the field
    std::string f2, f3;
  };
  const std::vector<Case> cases = {
      {Field::kTo, "A1-", "Select TO City From List", airlineRef},
      {Field::kFrom, "A1-", "Select FROM City From List", airlineRef},
      {Field::kDate, "1-", cityRef, airlineRef},
      {Field::kDay, "A1-", cityRef, airlineRef},
      {Field::kTime, "A1", cityRef, airlineRef},
      {Field::kPreferredAirline2, "A1-", cityRef, airlinePick},
      {Field::kAvoidedAirline1, "A1-", cityRef, airlinePick},
      {Field::kPreferredCity3, "A1-", cityPick, airlineRef},
      {Field::kAvoidedCity2, "A1-", cityPick, airlineRef},
  };
  auto trimmed = [](const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.field));
    const std::string path = PathTo(c.field, Preset::kOneStopPlaneOk);
    FormScenario city;
    city.OneStop();
    city.PlaneChangeOk();
    EXPECT_FALSE(city.Run(path + "F2"));
    EXPECT_EQ(trimmed(city.S().State().lists.statusText), c.f2);
    FormScenario form;
    form.OneStop();
    form.PlaneChangeOk();
    EXPECT_FALSE(form.Run(path + "F3 ESC \"a1-\""));
    EXPECT_EQ(trimmed(form.S().State().lists.statusText), c.f3);
    EXPECT_EQ(form.Text(c.field), Padded(c.typed, form::Layout(c.field).description.width));
    EXPECT_EQ(form.S().State().editing.toFieldActive, c.field == Field::kTo);
    EXPECT_EQ(form.S().State().editing.fromFieldActive, c.field == Field::kFrom);
  }
}

TEST(QueryFormScreen, F8TogglesTheTimeTypeLetter) {
  FormScenario once;
  // The letter changes from any field, since F8 is pressed here in TO. It starts as D, so one
  // press gives A.
  EXPECT_FALSE(once.Run("F8"));
  EXPECT_EQ(once.Row(7, 43, 1), "A");
  EXPECT_EQ(once.S().State().timeType, state::TimeType::kArrival);
  FormScenario twice;
  // One press in the date and one in the day: the toggle belongs to the form and not to a field,
  // so the two cancel out.
  EXPECT_FALSE(twice.Run("TAB TAB F8 TAB F8"));
  EXPECT_EQ(twice.Row(7, 43, 1), "D");
}

}  // namespace
}  // namespace tq

namespace tq {
namespace {

// ------------------------------------------------ through the main menu

TEST(QueryFormGuide, EscapeLeadsToTheMainMenuAndFlightsBringsTheFormBackUnchanged) {
  Scenario s;
  s.Dir().Write("fltdate.dat", "+-j");
  for (const char* name : app::kIndexFileNames) {
    s.Dir().Write(name, "+");
  }
  // "Flights", the form filled in, Escape from the stops choice, "Flights" again.
  s.Type("ENTER \"DEN\" ENTER \"BOS\" ENTER \"25\" ENTER \"7\" ENTER RIGHT ESC ENTER");
  EXPECT_FALSE(s.Run());
  const std::string menu = "~W=Mainmen,MOVE,NOESC,NOHELP,RECALL,NOCLEAR/";
  EXPECT_EQ(s.CountSent(menu), 2);
  const auto& log = s.Commands();
  const auto second = std::find(std::find(log.begin(), log.end(), menu) + 1, log.end(), menu);
  ASSERT_NE(second, log.end());
  ASSERT_NE(second + 1, log.end());
  EXPECT_EQ(*(second + 1), "~C=LAST/");  // later phase: the menu closes, no loading
  EXPECT_EQ(s.Row(3, 39, 16), Padded("DENVER", 16));
  EXPECT_EQ(s.Row(4, 39, 16), Padded("BOSTON", 16));
  EXPECT_EQ(s.Row(5, 39, 8), "12-25-26");
  EXPECT_EQ(s.Row(6, 39, 9), "FRIDAY   ");
  EXPECT_EQ(s.Row(7, 39, 3), "7P ");
  // RIGHT chose ONE-STOP and ended the choice; it is kept.
  EXPECT_TRUE(s.State().form.oneStop);
  EXPECT_EQ(s.Screen().AttrAt(8, 48), 0x70);
  EXPECT_EQ(s.Row(25, 3, 6), "F1-HLP");
  EXPECT_EQ(s.State().editing.fieldCursorRow, 3);
  EXPECT_EQ(s.State().editing.fieldCursorCol, 39);
}

// A whole query pasted at once reaches the fields in order, though every
// field discards the keys typed ahead of it; keys typed ahead outside a
// paste are still discarded.
TEST(QueryFormPaste, APastedQueryFillsTheFieldsInOrder) {
  FormScenario form;
  // From here on the script's keys count as already waiting when a field opens. Otherwise there
  // would be nothing to discard and the paste would prove nothing.
  form.S().Keys().SetTypedAhead(true);
  // The slash is accepted in the date, and 12/25 is completed to 12-25-26 with its weekday. That
  // check runs on the pasted Enter and moves the form to the time.
  EXPECT_FALSE(form.Run("PASTEBEGIN \"DENVER\" TAB \"BOSTON\" TAB \"12/25\" ENTER PASTEEND"));
  EXPECT_EQ(form.Text(Field::kTo), Padded("DENVER", 16));
  EXPECT_EQ(form.Text(Field::kFrom), Padded("BOSTON", 16));
  EXPECT_EQ(form.Text(Field::kDate), "12-25-26");
  EXPECT_EQ(form.Text(Field::kDay), Padded("FRIDAY", 9));
  EXPECT_EQ(form.Current(), Name(Field::kTime));

  // The counterpart without the paste markers: TO throws away everything waiting, so it stays
  // blank and the form has not moved.
  FormScenario typed;
  typed.S().Keys().SetTypedAhead(true);
  EXPECT_FALSE(typed.Run("\"DENVER\" TAB \"BOSTON\""));
  EXPECT_EQ(typed.Text(Field::kTo), std::string(16, ' '));
  EXPECT_EQ(typed.Current(), Name(Field::kTo));
}

}  // namespace
}  // namespace tq
