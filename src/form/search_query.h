// Between the query form's values and the search: the query the form's
// values ask, and what a search writes back into them.
#pragma once

#include <string_view>

#include "search/engine.h"
#include "search/query.h"
#include "state/form_values.h"

namespace tq::form {

// The query of the form's values with the time type in force.
search::Query QueryOfForm(const state::FormValues& values, search::TimeType timeType);
// Puts what the search changed into the values: TO and FROM as searched, the
// day in full, and the entered TO and FROM to be shown again.
void ApplySearchOutcome(const search::SearchOutcome& outcome, state::FormValues& values);

}  // namespace tq::form
