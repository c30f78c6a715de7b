// ChoicePair: two words side by side, exactly one of them selected,
// toggled with Space or chosen with the arrows. The selected word blinks
// while the field is edited; on leaving it is shown in reverse.
#include <optional>
#include <string>
#include <string_view>

#include "channel/editors.h"
#include "channel/field_input.h"
#include "channel/lock_status.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "state/rooms.h"

namespace tq::channel {

namespace {

namespace scan = platform::scan;

using Exit = std::optional<ExitKey>;

class Choice {
 public:
  Choice(state::State& state, state::Rooms& rooms, const state::FieldDescription& field, bool& second)
      : state_(state),
        rooms_(rooms),
        second_(second),
        label1_(field.label1),
        label2_(field.label2),
        row_(field.row),
        column_(field.column),
        column2_(field.column + static_cast<int>(field.label1.size()) + 1),
        colour_(field.colour),
        entry_(second) {}

  ExitKey Run() {
    state_.fieldCursorRow = row_;
    state_.fieldCursorCol = column_;
    const state::ColourRole editing = state::ColourRole::kChoiceEditing;
    if (second_) {
      Label(label2_, column2_, editing);
    } else {
      Label(label1_, column_, editing);
    }
    PlaceFieldCursor(state_.machine.screen, Cursor());
    LockStates locks = LockStatus(state_.machine);
    Exit exit;
    while (!exit) {
      exit = Handle(ReadFieldKey(state_.machine, state_.errorWindowOpen, locks, Cursor()));
    }
    ShowChoice();
    return *exit;
  }

 private:
  Exit Handle(const platform::Key& key) {
    if (platform::IsExtended(key)) {
      return Extended(platform::ScanCode(key));
    }
    const auto typed = key.Character();
    if (!typed) {
      return std::nullopt;
    }
    switch (*typed) {
      case ' ':
        second_ = !second_;
        return ExitKey::kSpace;
      case '\r':
        return ExitKey::kEnter;
      case '\t':
        return ExitKey::kTab;
      case '\x1b':
        second_ = entry_;
        return ExitKey::kEsc;
      // Any other character is ignored: taking it as a choice would end the
      // field without a key name of its own.
      default:
        return std::nullopt;
    }
  }

  Exit Extended(std::uint8_t code) {
    const bool f5Mode = state_.f5Mode;
    switch (code) {
      case scan::kAltP:
        return ExitKey::kAltP;
      case scan::kHome:
        return ExitKey::kHome;
      case scan::kEnd:
        return ExitKey::kEnd;
      case scan::kDown:
        return ExitKey::kDown;
      case scan::kUp:
        return ExitKey::kUp;
      case scan::kShiftTab:
        return ExitKey::kShiftTab;
      case scan::kF10:
        return ExitKey::kF10;
      case scan::kRight:
        Select(2);
        return ExitKey::kRight;
      case scan::kLeft:
        Select(1);
        return ExitKey::kLeft;
      case scan::kF2:
        Reference(platform::keys::kF2);
        return std::nullopt;
      case scan::kF3:
        Reference(platform::keys::kF3);
        return std::nullopt;
      case scan::kF4:
        Reference(platform::keys::kF4);
        return std::nullopt;
      case scan::kF6:
        if (!f5Mode) {
          rooms_.MiscReferenceMenu(platform::keys::kF6);
        }
        return std::nullopt;
      case scan::kF7:
        if (!f5Mode) {
          rooms_.EquipmentListWindow(platform::keys::kF7);
        }
        return std::nullopt;
      case scan::kF8:
        if (!f5Mode) {
          ToggleTimeType(state_.machine.screen, state_.timeType);
        }
        return std::nullopt;
      case scan::kF5:
        if (f5Mode) {
          return std::nullopt;
        }
        state_.f5Mode = true;
        Reference(platform::keys::kF5);
        state_.machine.screen.Locate(state_.fieldCursorRow, state_.fieldCursorCol);
        state_.f5Mode = false;
        return ExitKey::kF5;
      default:
        return std::nullopt;
    }
  }

  // The windows opened from a choice take no pick: what is chosen there is
  // dropped.
  void Reference(platform::Key key) {
    bool chainFlag = false;
    rooms_.FunctionKeyWindow(key, std::nullopt, chainFlag);
  }

  void Select(int option) { second_ = option == 2; }

  void ShowChoice() {
    Label(label1_, column_, second_ ? state::ColourRole::kNormal : state::ColourRole::kChosen);
    Label(label2_, column2_, second_ ? state::ColourRole::kChosen : state::ColourRole::kNormal);
    PlaceFieldCursor(state_.machine.screen, Cursor());
  }

  void Label(std::string_view label, int column, state::ColourRole role) {
    auto& screen = state_.machine.screen;
    state::UseColour(screen, state_.display, role);
    screen.Locate(row_, column);
    screen.Print(label);
  }

  FieldCursor Cursor() const { return {row_, column_, colour_, false}; }

  state::State& state_;
  state::Rooms& rooms_;
  bool& second_;
  const std::string_view label1_, label2_;
  const int row_, column_, column2_;
  const state::ColourPair colour_;
  const bool entry_;
};

}  // namespace

ExitKey ChoicePair(state::State& state, state::Rooms& rooms, const state::FieldDescription& field,
                   bool& second) {
  return Choice(state, rooms, field, second).Run();
}

}  // namespace tq::channel
