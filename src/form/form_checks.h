// The checks a query-form field runs when it is left with Enter (or the
// day field with any key the movement table sends through its check), and
// the rules that tie the connecting time to the plane-change and interline
// options. They work on the form's values alone, so that a caller without a
// screen can run them; the form then shows what they changed.
#pragma once

#include <string>
#include <vector>

#include "dates/dates.h"
#include "form/form_fields.h"
#include "state/form_values.h"

namespace tq::form {

struct CheckOutcome {
  enum class Result {
    kPassed,  // the value is good (completed in the values)
    kBlank,   // a blank field, which passes
    kFailed,  // message shown, the same field is edited again
    kToDate,  // a day typed beside a date: message shown, back to the date
  };
  Result result = Result::kPassed;
  std::string message;         // kFailed and kToDate: the message text
  std::vector<Field> changed;  // fields whose text the check rewrote
};

// Runs the check of a text field on values (cities and airlines are looked
// up and completed, dates, days and times parsed against today). The day
// check puts back values.savedDay when it refuses a day typed beside a date.
CheckOutcome CheckField(Field field, state::FormValues& values, const dates::Date& today);

// After any exit from the plane-change or interline choice: plane change
// "NO" sets interline to "NO"; interline "NO" is 30 minutes, "OK" 45.
// Returns true when the interline choice and the minutes are to be redrawn.
bool ApplyOptionRules(Field field, state::FormValues& values);

// True when one of the preferred city indexes is a member airport of the
// -ALL entry allCity (entries allCity - n to allCity - 1).
bool PreferredCityInside(int allCity, const state::FormValues& values);

}  // namespace tq::form
