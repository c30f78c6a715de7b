// What the three field editors share: waiting for a key while the lock
// indicators stay current and a pending message is closed, the field modes,
// and the F8 time-type toggle.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "channel/lock_status.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "state/field_description.h"
#include "state/state.h"

namespace tq::channel {

// Where the cursor stands and how the field looks while an editor waits.
struct FieldCursor {
  int row = 1;
  int column = 1;
  state::ColourPair colour{15, 0};
  bool visible = true;  // shown with scan lines 6 to 7, or hidden
};

// Sets the field colour and puts the cursor at its place, shown or hidden.
void PlaceFieldCursor(platform::TextScreen& screen, const FieldCursor& cursor);

// Waits for a key, redrawing the lock indicators whose state changed
// (remembered is updated); closes a pending message window (errorWindowOpen,
// then cleared); restores the field colour and cursor; reads and returns the
// key. With mouse, a button press or a turn of the wheel is returned too.
platform::Key ReadFieldKey(platform::Machine& machine, bool& errorWindowOpen, LockStates& remembered,
                           const FieldCursor& cursor, bool mouse = false);

// True for a left click that clicks (not empty) takes.
bool TakesClick(const platform::Key& key, const std::function<bool(int row, int column)>& clicks);

// The character as a field mode takes it (upper-cased where the mode says
// so), or nullopt when the mode does not accept it.
std::optional<char> AcceptByMode(state::FieldMode mode, char ch);

// Switches the time type between departure and arrival and shows its
// letter at row 7, column 43 in the field colour.
void ToggleTimeType(platform::TextScreen& screen, state::TimeType& timeType);

}  // namespace tq::channel
