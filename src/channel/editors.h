// The field editors: KeyField for the query form, EditField for the other
// forms, ChoicePair for two-option toggles, and CheckScreenField, which
// re-reads a field from the screen and looks it up.
#pragma once

#include <string>

#include "state/key_names.h"
#include "state/state.h"

namespace tq::channel {

// Key names the editors return.
namespace keyname = state::keyname;

// Edits text (padded to length) at (row, column) in mode "U", "N", "M", "T"
// or "D"; returns the key name that ended the edit. text is replaced on
// every exit except "esc". selectKey: "F2", "F3", "F7", or "NONE"/empty.
// chainFlag: 1 for the query form's TO field (a pick re-opens the list in
// the next field). Typed-ahead keys are discarded on entry; a pending
// message window is closed at the first key, which is then handled.
std::string KeyField(state::State& state, std::string& text, int row, int column, int length, int foreground,
                     int background, const std::string& mode, const std::string& selectKey, int& chainFlag);

// KeyField's reduced twin for the record editor, the print title and the
// flights-by-number window; length is not limited to 16.
std::string EditField(state::State& state, std::string& text, int row, int column, int length, int foreground,
                      int background, const std::string& mode, const std::string& selectKey, int& chainFlag);

// Two-option toggle: label1 at (row, column), label2 one blank after it;
// state1/state2 are "ON " / "OFF" (exactly one "ON "). Returns the key name;
// characters other than Space, Enter, Tab and Esc are ignored.
std::string ChoicePair(state::State& state, std::string& state1, const std::string& label1,
                       std::string& state2, const std::string& label2, int row, int column, int foreground,
                       int background);

// Reads length cells at (row, column) into text and looks them up in the
// city table (length above 3) or the airline table (3 or less); a blank
// field is "found". Not found: sends "~P=TEMP/" and the not-found message.
// Returns "found" or "notfound"; index is set when an entry was found (a
// blank field leaves it as it was).
std::string CheckScreenField(state::State& state, std::string& text, int count, int row, int column,
                             int length, int& index);

}  // namespace tq::channel
