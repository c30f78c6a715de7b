// The key wait common to the field editors. The flags byte is read once
// before every wait as well as while idle, so that a lock key read just
// before (Insert in particular, which is also the editors' insert mode)
// counts for the next key even when that key is already waiting.
#include "channel/field_input.h"

#include <string_view>

#include "channel/command.h"
#include "form/typing.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace tq::channel {

namespace {

constexpr int kPollMs = 50;
constexpr int kScanStart = 6, kScanEnd = 7;
constexpr int kTimeTypeRow = 7, kTimeTypeColumn = 43;
constexpr int kTimeTypeForeground = 15, kTimeTypeBackground = 0;

}  // namespace

void PlaceFieldCursor(state::State& state, const FieldCursor& cursor) {
  auto& screen = state.machine.screen;
  screen.SetColour(cursor.foreground, cursor.background);
  screen.Locate(cursor.row, cursor.column);
  if (cursor.visible) {
    screen.scanStart = kScanStart;
    screen.scanEnd = kScanEnd;
  }
  screen.ShowCursor(cursor.visible);
}

platform::Key ReadFieldKey(state::State& state, LockStates& remembered, const FieldCursor& cursor) {
  auto& keyboard = state.machine.keyboard;
  // The cursor shows where the next key goes while the user thinks.
  PlaceFieldCursor(state, cursor);
  for (;;) {
    if (RefreshLockIndicators(state, remembered)) {
      PlaceFieldCursor(state, cursor);
    }
    if (keyboard.WaitForKey(kPollMs)) {
      break;
    }
  }
  if (state.errorWindowOpen == 1) {
    SendCommand(state, "~C=LAST/");
    state.errorWindowOpen = 0;
  }
  PlaceFieldCursor(state, cursor);
  return keyboard.ReadKey();
}

std::optional<char> AcceptByMode(const std::string& mode, char ch) { return form::AcceptByMode(mode, ch); }

void ToggleTimeType(state::State& state) {
  state.timeType = state.timeType == "D" ? "A" : "D";
  auto& screen = state.machine.screen;
  screen.SetColour(kTimeTypeForeground, kTimeTypeBackground);
  screen.Locate(kTimeTypeRow, kTimeTypeColumn);
  screen.Print(state.timeType);
}

}  // namespace tq::channel
