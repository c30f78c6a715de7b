// Lock-key indicators: the state comes from the emulated BIOS keyboard flags
// byte; each indicator is written on row 1 in 15 on 0 with the cursor hidden.
#include "channel/lock_status.h"

#include <string>

#include "platform/machine.h"
#include "state/colours.h"

namespace tq::channel {

namespace {

// The cast is needed because 196 does not fit a signed char.
constexpr char kLine = static_cast<char>(196);

struct Indicator {
  int column;
  // The off state prints width line characters over this word, so width must equal its length; a
  // smaller one would leave letters standing.
  const char* on;
  int width;
};
constexpr Indicator kNum{62, "NUM", 3};
constexpr Indicator kCaps{66, "CAP", 3};
constexpr Indicator kInsert{70, "INS", 3};
constexpr Indicator kScroll{74, "SCROLL", 6};

// Leaves the cursor hidden, moved to row 1 and the colour changed, so a caller in mid-edit must
// restore all three, as ReadFieldKey does with PlaceFieldCursor.
void Draw(platform::TextScreen& screen, const Indicator& indicator, bool on) {
  screen.ShowCursor(false);
  // The indicators look the same on both displays.
  state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kField);
  screen.Locate(1, indicator.column);
  screen.Print(on ? std::string(indicator.on)
                  : std::string(static_cast<std::size_t>(indicator.width), kLine));
}

}  // namespace

LockStates ReadLockStates(platform::Machine& machine) {
  const std::uint8_t flags = machine.BiosByte(platform::bios::kKeyboardFlags);
  LockStates states;
  states.scroll = (flags & platform::lock::kScroll) != 0;
  states.num = (flags & platform::lock::kNum) != 0;
  states.caps = (flags & platform::lock::kCaps) != 0;
  states.insert = (flags & platform::lock::kInsert) != 0;
  return states;
}

// Draws without comparing, which gives the screen a known start; the result serves as the
// remembered states for later RefreshLockIndicators calls.
LockStates LockStatus(platform::Machine& machine) {
  const LockStates states = ReadLockStates(machine);
  Draw(machine.screen, kScroll, states.scroll);
  Draw(machine.screen, kNum, states.num);
  Draw(machine.screen, kCaps, states.caps);
  Draw(machine.screen, kInsert, states.insert);
  return states;
}

// A true result also tells the caller that its cursor and colour were disturbed. When nothing
// changed the screen is not touched, so a polling loop can call this on every pass.
bool RefreshLockIndicators(platform::Machine& machine, LockStates& remembered) {
  const LockStates now = ReadLockStates(machine);
  if (now == remembered) {
    return false;
  }
  if (now.scroll != remembered.scroll) {
    Draw(machine.screen, kScroll, now.scroll);
  }
  if (now.num != remembered.num) {
    Draw(machine.screen, kNum, now.num);
  }
  if (now.caps != remembered.caps) {
    Draw(machine.screen, kCaps, now.caps);
  }
  if (now.insert != remembered.insert) {
    Draw(machine.screen, kInsert, now.insert);
  }
  // Stored only after the four comparisons, which need the old states.
  remembered = now;
  return true;
}

}  // namespace tq::channel
