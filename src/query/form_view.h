// What the query form puts on the screen over the border screen's labels:
// the field texts, the choices and connecting minutes in their colours, the
// time-type letter and the label bar; and reading the fields back.
#pragma once

#include <string>

#include "form/form_fields.h"
#include "platform/screen.h"
#include "state/state.h"

namespace tq::query {

// Shows the form as the values hold it, with the TO and FROM put back as
// the user entered them when a search had replaced them; draws the
// time-type letter and the label bar.
void ShowForm(platform::TextScreen& screen, state::FormValues& form, state::TimeType timeType);

// Draws one field's value: a text field's text, or a choice's two words.
void DrawField(platform::TextScreen& screen, const state::FormValues& values, form::Field field);

// Draws "30" and "45" on row 5, the one in force selected.
void DrawConnectMinutes(platform::TextScreen& screen, const state::FormValues& values);

// The text the screen shows at a text field.
std::string ReadField(const platform::TextScreen& screen, form::Field field);

// Takes every text field's text from the screen into the values.
void ReadFormFromScreen(const platform::TextScreen& screen, state::FormValues& values);

// Puts the entered TO and FROM (if a search left any) back into the values
// and forgets them.
void RestoreEnteredNames(state::FormValues& values);

}  // namespace tq::query
