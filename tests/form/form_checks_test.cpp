// The query form's field checks on the values alone (today 22 December
// 2026, a Tuesday): what each field accepts, how it is completed, and the
// exact message of every refusal.
#include "form/form_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/form_fields.h"
#include "state/state.h"

namespace tq::form {
namespace {

using Result = CheckOutcome::Result;
// CheckField is run on one field of a fresh FormValues, and its result, its message, the text it
// leaves and the index it sets are compared with a table row. It works in place on the values: it
// completes what was typed, stores the city or airline index, and lets the date and the day fill
// each other. ApplyOptionRules is tested on its own, for what a changed option does to the
// interline option and the connecting time.
const dates::Date kToday{12, 22, 2026};

// The preparation runs before the typed text is stored. The text and index are those expected
// afterwards, and they are checked for refused entries too.
struct Case {
  const char* what;
  Field field;
  const char* typed;
  std::function<void(state::FormValues&)> before;  // may be empty
  Result result;
  const char* message;
  const char* text;  // the field's text afterwards (padded)
  int index;         // the field's index afterwards (-1: no index)
};

// Gives rows without preparation a named function to pass.
void NoSetUp(state::FormValues&) {}

std::vector<Case> Cases() {
  // The saved day is what a refused day entry is put back to: "MO" typed beside this date must
  // leave FRIDAY in the field.
  auto datePresent = [](state::FormValues& v) {
    v.travelDate = "12-25-26";
    v.savedDay = "FRIDAY";
  };
  // Sets the index alone and leaves the text blank, so the row that uses it shows that the -ALL
  // conflict is judged by the index.
  auto preferredOhare = [](state::FormValues& v) { v.preferredCityIndex[1] = 29; };
  // An index left from an earlier entry. Blanking the field must bring it back to 0, or the form
  // would go on naming DENVER.
  auto toWasDenver = [](state::FormValues& v) { v.toIndex = 43; };
  auto airlineWasUnited = [](state::FormValues& v) { v.preferredAirlineIndex[0] = 104; };
  // A refusal does not undo the completion: "CHICAGO-A" in a preferred city is turned down but
  // stays as CHICAGO-ALL, with index 0. Refusals of the same kind differ in their blanks from
  // field to field, so a message cannot be copied from one row to another.
  return {
      {"TO prefix completed", Field::kTo, "DENV", NoSetUp, Result::kPassed, "", "DENVER", 43},
      {"TO not found", Field::kTo, "XYZZY", NoSetUp, Result::kFailed, "     CITY NOT FOUND-REENTER ", "XYZZY",
       0},
      {"TO one letter is too short", Field::kTo, "D", NoSetUp, Result::kFailed,
       "     CITY NOT FOUND-REENTER ", "D", 0},
      {"TO blank forgets the city", Field::kTo, "", toWasDenver, Result::kBlank, "", "", 0},
      {"FROM not found", Field::kFrom, "QQ", NoSetUp, Result::kFailed, "      CITY NOT FOUND-REENTER", "QQ",
       0},
      {"FROM first of the table order", Field::kFrom, "NEW YORK", NoSetUp, Result::kPassed, "",
       "NEW YORK-JFK", 127},
      {"date day alone", Field::kDate, "25", NoSetUp, Result::kPassed, "", "12-25-26", -1},
      {"date next month", Field::kDate, "15", NoSetUp, Result::kPassed, "", "01-15-27", -1},
      {"date no such day", Field::kDate, "2-30", NoSetUp, Result::kFailed, "    DATE INVALID  -  REENTER",
       "2-30", -1},
      {"date blank", Field::kDate, "", NoSetUp, Result::kBlank, "", "", -1},
      {"day word fills the date", Field::kDay, "FR", NoSetUp, Result::kPassed, "", "FRIDAY", -1},
      {"day tomorrow", Field::kDay, "TOM", NoSetUp, Result::kPassed, "", "WEDNESDAY", -1},
      {"day beside a date is put back", Field::kDay, "MO", datePresent, Result::kToDate,
       "    BLANKOUT DATE TO ENTER DAY", "FRIDAY", -1},
      {"day invalid", Field::kDay, "XYZ", NoSetUp, Result::kFailed, "   DAY INVALID  -  REENTER", "XYZ", -1},
      {"day blank", Field::kDay, "", datePresent, Result::kBlank, "", "", -1},
      {"time bare hour", Field::kTime, "7", NoSetUp, Result::kPassed, "", "7P", -1},
      {"time leading zero", Field::kTime, "07A", NoSetUp, Result::kPassed, "", "7A", -1},
      {"time midnight", Field::kTime, "M", NoSetUp, Result::kPassed, "", "12A", -1},
      {"time invalid", Field::kTime, "13", NoSetUp, Result::kFailed, "        TIME INVALID-REENTER", "13",
       -1},
      {"time blank", Field::kTime, "", NoSetUp, Result::kBlank, "", "", -1},
      {"airline prefix", Field::kPreferredAirline1, "UA", NoSetUp, Result::kPassed, "", "UAL", 104},
      {"airline one letter", Field::kAvoidedAirline3, "A", NoSetUp, Result::kPassed, "", "AAL", 1},
      {"airline AIR is entry 4", Field::kAvoidedAirline1, "AIR", NoSetUp, Result::kPassed, "", "AIR", 4},
      {"airline not found", Field::kPreferredAirline2, "ZZZ", NoSetUp, Result::kFailed,
       "    AIRLINE NOT FOUND-REENTER", "ZZZ", 0},
      {"airline blank sets index 0", Field::kPreferredAirline1, "", airlineWasUnited, Result::kBlank, "", "",
       0},
      {"preferred city", Field::kPreferredCity2, "YUMA", NoSetUp, Result::kPassed, "", "YUMA", 201},
      {"preferred city not found", Field::kPreferredCity1, "XQ", NoSetUp, Result::kFailed,
       "     CITY NOT FOUND-REENTER", "XQ", 0},
      {"preferred -ALL refused", Field::kPreferredCity3, "CHICAGO-A", NoSetUp, Result::kFailed,
       "      -ALL CITY NOT ALLOWED ", "CHICAGO-ALL", 0},
      {"avoided city 1 not found", Field::kAvoidedCity1, "XQ", NoSetUp, Result::kFailed,
       "     CITY NOT FOUND-REENTER", "XQ", 0},
      {"avoided city 2 not found", Field::kAvoidedCity2, "XQ", NoSetUp, Result::kFailed,
       "      CITY NOT FOUND-REENTER", "XQ", 0},
      {"avoided city 3 not found", Field::kAvoidedCity3, "XQ", NoSetUp, Result::kFailed,
       "     CITY NOT FOUND-REENTER", "XQ", 0},
      {"avoided -ALL allowed", Field::kAvoidedCity1, "CHICAGO-A", NoSetUp, Result::kPassed, "", "CHICAGO-ALL",
       31},
      {"avoided -ALL holding a preferred city", Field::kAvoidedCity2, "CHICAGO-A", preferredOhare,
       Result::kFailed, "      CONFLICT -ALL REENTER", "CHICAGO-ALL", 0},
  };
}

// Each row gets new values, so no index or text is carried over from the row before.
TEST(FormChecks, EachFieldAcceptsCompletesOrRefusesWithItsMessage) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    state::FormValues values;
    // Calling an empty std::function throws, so a row without a preparation has to be skipped
    // here.
    if (c.before) {
      c.before(values);
    }
    // Stored after the preparation, so the typed text replaces whatever that put in the same
    // field.
    FieldText(values, c.field) = Padded(c.typed, Layout(c.field).description.width);
    const CheckOutcome outcome = CheckField(c.field, values, kToday);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(FieldText(values, c.field), Padded(c.text, Layout(c.field).description.width));
    // Date, day and time have no index. Their rows carry -1, so the result of FieldIndex is not
    // dereferenced for them.
    if (c.index >= 0) {
      EXPECT_EQ(*FieldIndex(values, c.field), c.index);
    }
  }
}

TEST(FormChecks, DateAndDayFillEachOther) {
  state::FormValues values;
  values.travelDate = Padded("25", 8);
  ASSERT_EQ(CheckField(Field::kDate, values, kToday).result, Result::kPassed);
  // 25 December 2026 is a Friday, padded to the nine characters of the day field.
  EXPECT_EQ(values.travelDay, "FRIDAY   ");

  // A second form is needed because a day typed beside an existing date is refused, and the first
  // form now holds one.
  state::FormValues byDay;
  byDay.travelDay = Padded("2FR", 9);
  const CheckOutcome outcome = CheckField(Field::kDay, byDay, kToday);
  ASSERT_EQ(outcome.result, Result::kPassed);
  // The Fridays after 22 December 2026 are the 25th and 1 January, so a count of two crosses into
  // 2027.
  EXPECT_EQ(byDay.travelDate, "01-01-27");
  // The order counts in this comparison: the checked field comes first, then the one it filled.
  EXPECT_EQ(outcome.changed, (std::vector<Field>{Field::kDay, Field::kDate}));
}

// The option is changed first and the rules for it are applied afterwards, on the same values
// throughout, so each call starts from what the last one left.
TEST(FormChecks, ConnectingTimeFollowsPlaneChangeAndInterline) {
  state::FormValues values;
  values.planeChangeOk = true;
  values.interlineOk = true;
  EXPECT_TRUE(ApplyOptionRules(Field::kInterline, values));
  // With both plane change and interline allowed, the connecting time is 45 minutes.
  EXPECT_EQ(values.connectMinutes, 45);
  EXPECT_FALSE(ApplyOptionRules(Field::kPlaneChange, values));  // "OK" leaves interline alone
  EXPECT_TRUE(values.interlineOk);

  values.planeChangeOk = false;
  // Withdrawing plane change also withdraws interline and lowers the connecting time from 45 to 30
  // minutes.
  EXPECT_TRUE(ApplyOptionRules(Field::kPlaneChange, values));
  EXPECT_FALSE(values.interlineOk);
  EXPECT_FALSE(values.interlineOk);
  EXPECT_EQ(values.connectMinutes, 30);
  EXPECT_FALSE(ApplyOptionRules(Field::kStops, values));
}

}  // namespace
}  // namespace tq::form
