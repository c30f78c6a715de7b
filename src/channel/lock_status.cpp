// Lock-key indicators: the state comes from the emulated BIOS keyboard flags
// byte; each indicator is written on row 1 in 15 on 0 with the cursor hidden.
#include "channel/lock_status.h"

#include <string>

#include "platform/machine.h"

namespace tq::channel {

namespace {

constexpr char kLine = static_cast<char>(196);

struct Indicator {
  int column;
  const char* on;
  int width;
};
constexpr Indicator kNum{62, "NUM", 3};
constexpr Indicator kCaps{66, "CAP", 3};
constexpr Indicator kInsert{70, "INS", 3};
constexpr Indicator kScroll{74, "SCROLL", 6};

void Draw(state::State& state, const Indicator& indicator, int on) {
  auto& screen = state.machine.screen;
  screen.ShowCursor(false);
  screen.SetColour(15, 0);
  screen.Locate(1, indicator.column);
  screen.Print(on ? std::string(indicator.on)
                  : std::string(static_cast<std::size_t>(indicator.width), kLine));
}

}  // namespace

LockStates ReadLockStates(state::State& state) {
  const std::uint8_t flags = state.machine.BiosByte(platform::bios::kKeyboardFlags);
  LockStates states;
  states.scroll = (flags & platform::lock::kScroll) ? 1 : 0;
  states.num = (flags & platform::lock::kNum) ? 1 : 0;
  states.caps = (flags & platform::lock::kCaps) ? 1 : 0;
  states.insert = (flags & platform::lock::kInsert) ? 1 : 0;
  return states;
}

LockStates LockStatus(state::State& state) {
  const LockStates states = ReadLockStates(state);
  Draw(state, kScroll, states.scroll);
  Draw(state, kNum, states.num);
  Draw(state, kCaps, states.caps);
  Draw(state, kInsert, states.insert);
  return states;
}

bool RefreshLockIndicators(state::State& state, LockStates& remembered) {
  const LockStates now = ReadLockStates(state);
  if (now == remembered) {
    return false;
  }
  if (now.scroll != remembered.scroll) {
    Draw(state, kScroll, now.scroll);
  }
  if (now.num != remembered.num) {
    Draw(state, kNum, now.num);
  }
  if (now.caps != remembered.caps) {
    Draw(state, kCaps, now.caps);
  }
  if (now.insert != remembered.insert) {
    Draw(state, kInsert, now.insert);
  }
  remembered = now;
  return true;
}

}  // namespace tq::channel
