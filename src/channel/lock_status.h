// The lock-key indicators on the top frame line (row 1): NUM, CAP, INS and
// SCROLL, or horizontal-line characters when off.
#pragma once

namespace tq::platform {
class Machine;
}  // namespace tq::platform

namespace tq::channel {

struct LockStates {
  bool caps = false, num = false, scroll = false, insert = false;
  friend bool operator==(const LockStates&, const LockStates&) = default;
};

// Reads the keyboard flags byte.
LockStates ReadLockStates(platform::Machine& machine);
// Draws all four indicators (Scroll, Num, Caps, Insert) and returns the states.
LockStates LockStatus(platform::Machine& machine);
// Redraws only the indicators whose state differs from remembered; updates
// remembered. True when anything was redrawn.
bool RefreshLockIndicators(platform::Machine& machine, LockStates& remembered);

}  // namespace tq::channel
