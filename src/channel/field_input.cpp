// The key wait common to the field editors. The flags byte is read once
// before every wait as well as while idle, so that a lock key read just
// before (Insert in particular, which is also the editors' insert mode)
// counts for the next key even when that key is already waiting.
#include "channel/field_input.h"

#include <string_view>

#include "channel/command.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace tq::channel {

namespace {

constexpr int kPollMs = 50;
constexpr int kScanStart = 6, kScanEnd = 7;
constexpr int kTimeTypeRow = 7, kTimeTypeColumn = 43;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool OneOf(char ch, std::string_view set) { return set.find(ch) != std::string_view::npos; }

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

platform::Key ReadFieldKey(state::State& state, LockStates& remembered, const FieldCursor& cursor) {
  auto& keyboard = state.machine.keyboard;
  // The cursor shows where the next key goes while the user thinks.
  PlaceFieldCursor(state.machine.screen, cursor);
  for (;;) {
    if (RefreshLockIndicators(state.machine, remembered)) {
      PlaceFieldCursor(state.machine.screen, cursor);
    }
    if (keyboard.WaitForKey(kPollMs)) {
      break;
    }
  }
  if (state.errorWindowOpen) {
    SendCommand(state, "~C=LAST/");
    state.errorWindowOpen = false;
  }
  PlaceFieldCursor(state.machine.screen, cursor);
  return keyboard.ReadKey();
}

std::optional<char> AcceptByMode(state::FieldMode mode, char ch) {
  const auto code = static_cast<unsigned char>(ch);
  const char up = platform::UpperChar(ch);
  switch (mode) {
    case state::FieldMode::kUpper:
      if (code >= 32 && code <= 127) {
        return up;
      }
      break;
    case state::FieldMode::kDigits:
      if (IsDigit(ch)) {
        return ch;
      }
      break;
    case state::FieldMode::kClock:
      if (IsDigit(up) || OneOf(up, ":AP ")) {
        return up;
      }
      break;
    case state::FieldMode::kTime:
      if (IsDigit(up) || OneOf(up, "APNM ")) {
        return up;
      }
      break;
    case state::FieldMode::kDate:
      if ((code >= 45 && code <= 58) || ch == ' ') {
        return ch;
      }
      break;
  }
  return std::nullopt;
}

void ToggleTimeType(platform::TextScreen& screen, state::TimeType& timeType) {
  timeType =
      timeType == state::TimeType::kDeparture ? state::TimeType::kArrival : state::TimeType::kDeparture;
  state::UseColour(screen, state::DisplayMode::kColour, state::ColourRole::kField);
  screen.Locate(kTimeTypeRow, kTimeTypeColumn);
  screen.Print(std::string(1, state::TimeTypeLetter(timeType)));
}

}  // namespace tq::channel
