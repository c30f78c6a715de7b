// The final validation on values (the way a caller without a screen runs
// it): the order of the checks, the message and the field of each failure,
// and what a passing form holds afterwards.
#include "form/final_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/form_fields.h"
#include "state/state.h"

namespace tq::form {
namespace {

using Edit = std::function<void(state::FormValues&)>;

// FinalValidation runs here on a FormValues built in memory, with a ValueFieldAccess in place of a
// screen. Most tests start from ValidForm, which passes, and use an Edit to spoil or vary it, then
// compare the outcome's field and message. The validation also writes to the form, completing
// texts and setting indexes, so each case takes a fresh one. The exception is the step test, which
// carries one form through all its runs and depends on what earlier mends left in it.
constexpr dates::Date kToday{12, 22, 2026};

// Writes through the reference FieldText returns, after padding to the width in the field's
// layout: a city is held as 16 characters, so "DENVER" gains ten blanks. Only the text changes.
// The field's index keeps its old value until a validation sets it.
void Set(state::FormValues& v, Field field, const std::string& text) {
  FieldText(v, field) = Padded(text, Layout(field).description.width);
}

// A complete non-stop query from BOSTON to DENVER.
state::FormValues ValidForm() {
  // Options, airlines and the preferred and avoided cities stay at their defaults. These have to
  // pass, or a case would stop at them and not at its own edit.
  state::FormValues v;
  Set(v, Field::kTo, "DENVER");
  Set(v, Field::kFrom, "BOSTON");
  Set(v, Field::kDate, "12-25-26");
  // Must be the weekday of the date above: 25 December 2026 is a Friday. Otherwise every later
  // check, from the time to the duplicate cities, would be out of reach.
  Set(v, Field::kDay, "FRIDAY");
  Set(v, Field::kTime, "9A");
  return v;
}

// The captures are copies because the edit runs long after the arguments of this call are gone.
Edit Text(Field field, const std::string& text) {
  return [field, text](state::FormValues& v) { Set(v, field, text); };
}
// The edits run in the order given, so if both set the same field the second one wins.
Edit Both(const Edit& a, const Edit& b) {
  return [a, b](state::FormValues& v) {
    a(v);
    b(v);
  };
}
// A plain function with the signature of an Edit, so rows can pass it to Both as it stands.
void OneStop(state::FormValues& v) { v.oneStop = true; }

// The message is compared character by character, leading blanks included.
struct Case {
  const char* what;
  Edit edit;
  Field field;
  const char* message;
};

// Each row spoils a passing form. Rows with two edits either need both for the failure or fix
// which check comes first: a blank date beside a one-stop -ALL query must still report the stops
// field. The blanks before a message matter too, as a blank TO has six and an unknown TO city
// five. Texts are completed before they are compared, so "DENV" clashes with DENVER and "UA" with
// UAL.
std::vector<Case> Failures() {
  using F = Field;
  return {
      {"TO blank", Text(F::kTo, ""), F::kTo, "      CITY NOT FOUND-REENTER"},
      {"TO not a city", Text(F::kTo, "XYZZY"), F::kTo, "     CITY NOT FOUND-REENTER"},
      {"FROM blank", Text(F::kFrom, ""), F::kFrom, "     CITY NOT FOUND-REENTER"},
      {"FROM not a city", Text(F::kFrom, "QQ"), F::kFrom, "     CITY NOT FOUND-REENTER"},
      {"TO is FROM once completed", Text(F::kFrom, "DENV"), F::kTo, "     DUPLICATE CITY - REENTER"},
      {"-ALL TO with one-stop", Both(Text(F::kTo, "CHICAGO-ALL"), OneStop), F::kStops,
       "    -ALL ONLY WITH NON-STOPS"},
      {"-AL FROM with one-stop", Both(Text(F::kFrom, "SAN FRANCISCO-AL"), OneStop), F::kStops,
       "    -ALL ONLY WITH NON-STOPS"},
      {"-ALL rule before the date", Both(Both(Text(F::kTo, "CHICAGO-A"), OneStop), Text(F::kDate, "")),
       F::kStops, "    -ALL ONLY WITH NON-STOPS"},
      {"double -ALL", Both(Text(F::kTo, "CHICAGO-ALL"), Text(F::kFrom, "DALLAS-ALL")), F::kTo,
       "     DOUBLE -ALL   - REENTER"},
      {"date required", Text(F::kDate, ""), F::kDate, "    DATE INCORRECT -  REENTER"},
      {"date without a year", Text(F::kDate, "12-25-"), F::kDate, "    DATE INCORRECT -  REENTER"},
      // A date or day edited and left with Tab never ran its field check.
      {"date that does not exist", Text(F::kDate, "12-99-89"), F::kDate, "    DATE INCORRECT -  REENTER"},
      {"30 February", Text(F::kDate, "02-30-27"), F::kDate, "    DATE INCORRECT -  REENTER"},
      {"date check before the day", Both(Text(F::kDate, "13-01-27"), Text(F::kDay, "FRI")), F::kDate,
       "    DATE INCORRECT -  REENTER"},
      {"day not the date's weekday", Text(F::kDay, "MONDAY"), F::kDay, "    BLANKOUT DATE TO ENTER DAY"},
      {"weekday of a date edited in", Text(F::kDate, "12-26-26"), F::kDay, "    BLANKOUT DATE TO ENTER DAY"},
      {"day abbreviated", Text(F::kDay, "FRI"), F::kDay, "     DAY INCORRECT -  REENTER"},
      {"day with a leading blank", Text(F::kDay, " FRIDAY"), F::kDay, "     DAY INCORRECT -  REENTER"},
      {"time without a letter", Text(F::kTime, "9"), F::kTime, "     TIME INVALID-REENTER"},
      {"time right-aligned", Text(F::kTime, " 9A"), F::kTime, "     TIME INVALID-REENTER"},
      {"time hour 13", Text(F::kTime, "13P"), F::kTime, "     TIME INVALID-REENTER"},
      {"time blank", Text(F::kTime, ""), F::kTime, "     TIME INVALID-REENTER"},
      {"airline not found", Text(F::kPreferredAirline2, "ZZZ"), F::kPreferredAirline2,
       " AIRLINE NOT FOUND - REENTER"},
      {"airlines before cities", Both(Text(F::kPreferredCity1, "XQ"), Text(F::kAvoidedAirline3, "ZZZ")),
       F::kAvoidedAirline3, " AIRLINE NOT FOUND - REENTER"},
      {"city not found", Text(F::kAvoidedCity2, "XQ"), F::kAvoidedCity2, "  CITY NOT FOUND  -  REENTER"},
      {"preferred -ALL, no message", Text(F::kPreferredCity2, "CHICAGO-ALL"), F::kPreferredCity2, ""},
      {"avoided -ALL holding a preferred city",
       Both(Text(F::kPreferredCity1, "CHICAGO-OHARE"), Text(F::kAvoidedCity3, "CHICAGO-ALL")),
       F::kAvoidedCity3, "      CONFLICT -ALL REENTER"},
      {"a twin counts in its metropolitan form",
       Both(Text(F::kPreferredCity3, "BURBANK"), Text(F::kAvoidedCity1, "LOS ANGELES-ALL")), F::kAvoidedCity1,
       "      CONFLICT -ALL REENTER"},
      {"duplicate airline, first of the pair",
       Both(Text(F::kPreferredAirline2, "UAL"), Text(F::kAvoidedAirline3, "UA")), F::kPreferredAirline2,
       "   DUPLICATE AIRLINE - REENTER"},
      {"duplicate preferred and avoided city",
       Both(Text(F::kPreferredCity1, "YUMA"), Text(F::kAvoidedCity3, "YUMA")), F::kPreferredCity1,
       "     DUPLICATE CITY - REENTER"},
      {"duplicate avoided cities", Both(Text(F::kAvoidedCity1, "RENO"), Text(F::kAvoidedCity3, "RENO")),
       F::kAvoidedCity1, "     DUPLICATE CITY - REENTER"},
  };
}

// Checks the first failure only. Where two fields form a duplicate pair, the one named is the
// earlier in the form's order, such as preferred airline 2 before avoided airline 3.
TEST(FinalValidation, FirstFailureNamesItsFieldAndMessage) {
  for (const Case& c : Failures()) {
    SCOPED_TRACE(c.what);
    // A new form for each row, since both the edit and the validation change it.
    state::FormValues values = ValidForm();
    c.edit(values);
    ValueFieldAccess access;
    const ValidationOutcome outcome = FinalValidation(values, access, kToday);
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(FieldName(outcome.field), FieldName(c.field));
    EXPECT_EQ(outcome.message, c.message);
  }
}

// A form that fails every step at once is mended one step at a time: each
// run must stop at the next step of the fixed order, never a later one.
TEST(FinalValidation, StepsRunInTheirFixedOrder) {
  using F = Field;
  // TO, the date and several other fields are left blank on purpose: a blank TO is the first stop
  // and a blank date a later one.
  state::FormValues values;
  // Harmless while TO is blank. It becomes a duplicate when the first mend puts "DENV" in TO.
  Set(values, F::kFrom, "DENVER");
  // Has no effect until the second mend makes FROM a -ALL city, which one-stop queries may not
  // have.
  OneStop(values);
  Set(values, F::kTime, "13P");
  Set(values, F::kDay, "FR");
  // Waits for the mend of avoided airline 3 to "UA", which completes to the same airline.
  Set(values, F::kPreferredAirline1, "UAL");
  Set(values, F::kAvoidedAirline3, "ZZZ");
  Set(values, F::kPreferredCity1, "XQ");
  // Conflicts later, once preferred city 1 has been mended to CHICAGO-MIDWAY, which CHICAGO-ALL
  // contains.
  Set(values, F::kAvoidedCity2, "CHICAGO-ALL");
  // Becomes half of a duplicate pair when avoided city 2 is mended to RENO.
  Set(values, F::kAvoidedCity3, "RENO");
  // The field and message are those expected before the mend is applied.
  struct Step {
    Field field;
    const char* message;
    Edit mend;
  };
  // Several mends cure one failure and bring in the next. FROM as CHICAGO-ALL ends the duplicate
  // but breaks the one-stop rule, and preferred city 1 goes from unknown to a refused -ALL to
  // CHICAGO-MIDWAY. The rows therefore cannot be reordered or dropped on their own.
  const std::vector<Step> steps = {
      {F::kTo, "      CITY NOT FOUND-REENTER", Text(F::kTo, "DENV")},
      {F::kTo, "     DUPLICATE CITY - REENTER", Text(F::kFrom, "CHICAGO-ALL")},
      {F::kStops, "    -ALL ONLY WITH NON-STOPS",
       [](state::FormValues& v) {
         // Clearing one-stop makes -ALL legal again, so a second -ALL city in TO is what the next
         // run must refuse.
         v.oneStop = false;
         Set(v, F::kTo, "DALLAS-ALL");
       }},
      {F::kTo, "     DOUBLE -ALL   - REENTER", Text(F::kTo, "DENVER")},
      {F::kDate, "    DATE INCORRECT -  REENTER", Text(F::kDate, "12-25-26")},
      {F::kDay, "     DAY INCORRECT -  REENTER", Text(F::kDay, "FRIDAY")},
      {F::kTime, "     TIME INVALID-REENTER", Text(F::kTime, "1P")},
      {F::kAvoidedAirline3, " AIRLINE NOT FOUND - REENTER", Text(F::kAvoidedAirline3, "UA")},
      {F::kPreferredCity1, "  CITY NOT FOUND  -  REENTER", Text(F::kPreferredCity1, "CHICAGO-ALL")},
      {F::kPreferredCity1, "", Text(F::kPreferredCity1, "CHICAGO-MIDWAY")},
      {F::kAvoidedCity2, "      CONFLICT -ALL REENTER", Text(F::kAvoidedCity2, "RENO")},
      {F::kPreferredAirline1, "   DUPLICATE AIRLINE - REENTER", Text(F::kAvoidedAirline3, "DEL")},
      {F::kAvoidedCity2, "     DUPLICATE CITY - REENTER", Text(F::kAvoidedCity2, "DALLAS-ALL")},
  };
  ValueFieldAccess access;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const ValidationOutcome outcome = FinalValidation(values, access, kToday);
    // Fatal, because the later steps mean nothing once a run has passed too early.
    ASSERT_FALSE(outcome.passed);
    EXPECT_EQ(FieldName(outcome.field), FieldName(steps[i].field));
    EXPECT_EQ(outcome.message, steps[i].message);
    // Applied after the checks, so it shapes the next run and not this one.
    steps[i].mend(values);
  }
  // An avoided -ALL city that holds no preferred city is allowed.
  const ValidationOutcome outcome = FinalValidation(values, access, kToday);
  EXPECT_TRUE(outcome.passed) << outcome.message;
  // The last mend left DALLAS-ALL in avoided city 2, and 40 is its index. The 30 below belongs to
  // CHICAGO-MIDWAY.
  EXPECT_EQ(values.avoidedCityIndex[1], 40);
  EXPECT_EQ(values.preferredCityIndex[0], 30);
}

// The accepted form of a time is an hour without a leading zero, then A or P, starting at the left
// edge. The failure rows hold the opposites, such as " 9A" and "13P".
TEST(FinalValidation, AcceptsEveryFormTimeAndDay) {
  for (const char* time : {"12A", "1A", "9A", "10A", "11A", "12P", "1P", "2P", "11P"}) {
    state::FormValues values = ValidForm();
    Set(values, Field::kTime, time);
    ValueFieldAccess access;
    EXPECT_TRUE(FinalValidation(values, access, kToday).passed) << time;
  }
  // 20 December 2026 is a Sunday.
  const char* days[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
  // The index serves both as weekday and as offset from the 20th: i = 5 gives "12-25-26" and
  // FRIDAY.
  for (int i = 0; i < 7; ++i) {
    const char* day = days[i];
    state::FormValues values = ValidForm();
    // Today is the 22nd, so the first two dates are already past. They pass as well: the final
    // validation does not refuse a date for lying before today.
    Set(values, Field::kDate, "12-" + std::to_string(20 + i) + "-26");
    Set(values, Field::kDay, day);
    ValueFieldAccess access;
    EXPECT_TRUE(FinalValidation(values, access, kToday).passed) << day;
  }
}

// Passing is only half of the contract. The caller goes on with the completed texts and the
// indexes, so both are checked.
TEST(FinalValidation, PassingFormIsCompletedWithIndexes) {
  state::FormValues values = ValidForm();
  Set(values, Field::kDate, "12/25/26");  // completed as the date field writes it
  Set(values, Field::kTo, "DENV");
  Set(values, Field::kFrom, "CHICAGO-ALL");  // -ALL is fine with non-stops only
  Set(values, Field::kPreferredAirline1, "UA");
  Set(values, Field::kAvoidedAirline2, "AIR");
  Set(values, Field::kPreferredCity1, "YUMA");
  Set(values, Field::kPreferredCity2, "BURBANK");
  Set(values, Field::kAvoidedCity3, "NEWARK");
  values.preferredCityIndex[2] = 55;  // stale index of a field now blank
  ValueFieldAccess access;
  const ValidationOutcome outcome = FinalValidation(values, access, kToday);
  // The values below are worth comparing only if the run got through all its steps.
  ASSERT_TRUE(outcome.passed) << outcome.message;
  EXPECT_EQ(values.toCity, Padded("DENVER", 16));
  EXPECT_EQ(values.travelDate, "12-25-26");
  EXPECT_EQ(values.toIndex, 43);
  EXPECT_EQ(values.fromIndex, 31);
  EXPECT_EQ(values.preferredAirlines[0], "UAL");
  EXPECT_EQ(values.preferredAirlineIndex[0], 104);
  EXPECT_EQ(values.avoidedAirlineIndex[1], 4);
  // YUMA is 201, BURBANK is stored as 97, the index of its metropolitan form, and the blank third
  // field gets 0 in place of the stale 55.
  EXPECT_EQ(values.preferredCityIndex, (std::array<int, 3>{201, 97, 0}));
  EXPECT_EQ(values.preferredCities[1], Padded("BURBANK", 16));  // the text stays as shown
  EXPECT_EQ(values.avoidedCityIndex[2], 129);
}

}  // namespace
}  // namespace tq::form
