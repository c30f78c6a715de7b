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

}  // namespace

void PlaceFieldCursor(platform::TextScreen& screen, const FieldCursor& cursor) {
  screen.SetColour(cursor.colour.foreground, cursor.colour.background);
  screen.Locate(cursor.row, cursor.column);
  if (cursor.visible) {
    screen.scanStart = kScanStart;
    screen.scanEnd = kScanEnd;
  }
  screen.ShowCursor(cursor.visible);
}

platform::Key ReadFieldKey(platform::Machine& machine, bool& errorWindowOpen, LockStates& remembered,
                           const FieldCursor& cursor, bool mouse) {
  auto& keyboard = machine.keyboard;
  // The cursor shows where the next key goes while the user thinks.
  PlaceFieldCursor(machine.screen, cursor);
  for (;;) {
    if (RefreshLockIndicators(machine, remembered)) {
      PlaceFieldCursor(machine.screen, cursor);
    }
    if (keyboard.WaitForKey(kPollMs, mouse)) {
      break;
    }
  }
  if (errorWindowOpen) {
    CloseLastWindow(machine);
    errorWindowOpen = false;
  }
  PlaceFieldCursor(machine.screen, cursor);
  return mouse ? keyboard.ReadKeyOrMouse() : keyboard.ReadKey();
}

bool TakesClick(const platform::Key& key, const std::function<bool(int row, int column)>& clicks) {
  const platform::MouseEvent* mouse = key.Mouse();
  return mouse != nullptr && clicks && mouse->action == platform::MouseEvent::Action::kPress &&
         mouse->button == platform::MouseEvent::Button::kLeft && clicks(mouse->row, mouse->col);
}

std::optional<char> AcceptByMode(state::FieldMode mode, char ch) { return form::AcceptByMode(mode, ch); }

void ToggleTimeType(platform::TextScreen& screen, state::TimeType& timeType) {
  timeType =
      timeType == state::TimeType::kDeparture ? state::TimeType::kArrival : state::TimeType::kDeparture;
  state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kField);
  screen.Locate(kTimeTypeRow, kTimeTypeColumn);
  screen.Print(std::string(1, state::TimeTypeLetter(timeType)));
}

}  // namespace tq::channel
