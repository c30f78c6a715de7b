// What the query form puts on the screen over the border screen's labels:
// the field texts, the choices and connecting minutes in their colours, the
// time-type letter and the label bar; and reading the fields back.
#pragma once

#include <string>

#include "form/form_fields.h"
#include "state/state.h"

namespace tq::query {

// form::Field texts, and the time-type letter.
inline constexpr state::ColourPair kFieldColour{15, 0};
// The selected word of a choice and of the connecting minutes, and the other.
inline constexpr state::ColourPair kSelectedColour{0, 7};
inline constexpr state::ColourPair kUnselectedColour{7, 0};

// Shows the form as the values hold it, with the TO and FROM put back as
// the user entered them when a search had replaced them; draws the label bar.
void ShowForm(state::State& state);

// Draws one field's value: a text field's text, or a choice's two words.
void DrawField(state::State& state, form::Field field);

// Draws "30" and "45" on row 5, the one in force selected.
void DrawConnectMinutes(state::State& state);

// The text the screen shows at a text field.
std::string ReadField(const state::State& state, form::Field field);

// Takes every text field's text from the screen into the values.
void ReadFormFromScreen(state::State& state);

// Puts the entered TO and FROM (if a search left any) back into the values
// and forgets them.
void RestoreEnteredNames(state::FormValues& values);

}  // namespace tq::query
