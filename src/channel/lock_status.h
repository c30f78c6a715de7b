// The lock-key indicators on the top frame line (row 1): NUM, CAP, INS and
// SCROLL, or horizontal-line characters when off.
#pragma once

#include "state/state.h"

namespace tq::channel {

struct LockStates {
  int caps = 0, num = 0, scroll = 0, insert = 0;
  friend bool operator==(const LockStates&, const LockStates&) = default;
};

// Reads the keyboard flags byte.
LockStates ReadLockStates(state::State& state);
// Draws all four indicators (Scroll, Num, Caps, Insert) and returns the states.
LockStates LockStatus(state::State& state);
// Redraws only the indicators whose state differs from remembered; updates
// remembered. True when anything was redrawn.
bool RefreshLockIndicators(state::State& state, LockStates& remembered);

}  // namespace tq::channel
