// The field editors: KeyField for the query form, EditField for the other
// forms, ChoicePair for two-option toggles, and CheckScreenField, which
// re-reads a field from the screen and looks it up.
#pragma once

#include <functional>
#include <string>

#include "lists/lookup.h"
#include "state/exit_key.h"
#include "state/field_description.h"
#include "state/rooms.h"
#include "state/state.h"

namespace tq::channel {

using state::ExitKey;

// Whether a click at a cell (row, column) ends the field with the exit key
// "click"; clicks anywhere else, and every click when empty, are ignored.
using ClickFilter = std::function<bool(int row, int column)>;

// What a field editor works on: the machine and the display, the message
// flag (a pending message closes at the first key), the editors' values, the
// form's route indices (clearing the TO or FROM field empties its index),
// F8's departure-or-arrival switch, and the rooms its function keys open
// their windows through.
struct FieldScreen {
  platform::Machine& machine;
  state::DisplayMode display;
  bool& errorWindowOpen;
  state::EditorValues& editing;
  state::FormValues& form;
  state::TimeType& timeType;
  state::Rooms& rooms;
};

// The editors' parts of the whole state, with the rooms: what a screen that
// holds the state hands its editors.
inline FieldScreen FieldScreenOf(state::State& state, state::Rooms& rooms) {
  return {state.machine,  state.display, state.errorWindowOpen, state.editing, state.form,
          state.timeType, rooms};
}

// Edits text (padded to field.width) at its place in its mode; returns the
// key that ended the edit. text is replaced on every exit except Esc. A pick
// from the list of field.selectKey fills the field; field.chain (the query
// form's TO field) makes the pick re-open the list in the next field.
// Typed-ahead keys are discarded on entry; a pending message window is
// closed at the first key, which is then handled.
ExitKey KeyField(const FieldScreen& on, const state::FieldDescription& field, std::string& text,
                 const ClickFilter& clicks = {});

// KeyField's reduced twin for the record editor, the print title and the
// flights-by-number window: no Ctrl exits, no F5, F6 or F8, F7 only in F5
// mode; its width is not limited to 16.
ExitKey EditField(const FieldScreen& on, const state::FieldDescription& field, std::string& text);

// Two-option toggle: field.label1 at the field's place, field.label2 one
// blank after it; second is true when the second word is selected. Returns
// the key; characters other than Space, Enter, Tab and Esc are ignored.
ExitKey ChoicePair(const FieldScreen& on, const state::FieldDescription& field, bool& second,
                   const ClickFilter& clicks = {});

// Reads field.width cells at the field's place into text and looks them up
// in the city table (wider than 3) or the airline table (3 or less) among
// the first count entries; a blank field is found. Not found: sends
// "~P=TEMP/" and the not-found message. index is set when an entry was
// found (a blank field leaves it as it was).
lists::LookupResult CheckScreenField(platform::Machine& machine, bool& errorWindowOpen,
                                     const state::FieldDescription& field, std::string& text, int count,
                                     int& index);

}  // namespace tq::channel
