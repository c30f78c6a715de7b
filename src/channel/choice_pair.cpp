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

namespace tq::channel {

namespace {

namespace scan = platform::scan;

using Exit = std::optional<ExitKey>;

class Choice {
 public:
  Choice(const FieldScreen& on, const state::FieldDescription& field, bool& second, const ClickFilter& clicks)
      : on_(on),
        clicks_(clicks),
        second_(second),
        label1_(field.label1),
        label2_(field.label2),
        row_(field.row),
        column_(field.column),
        column2_(field.column + static_cast<int>(field.label1.size()) + 1),
        colour_(field.colour),
        entry_(second) {}

  ExitKey Run() {
    on_.editing.fieldCursorRow = row_;
    on_.editing.fieldCursorCol = column_;
    const state::ColourRole editing = state::ColourRole::kChoiceEditing;
    if (second_) {
      Label(label2_, column2_, editing);
    } else {
      Label(label1_, column_, editing);
    }
    PlaceFieldCursor(on_.machine.screen, Cursor());
    LockStates locks = LockStatus(on_.machine);
    Exit exit;
    while (!exit) {
      exit = Handle(ReadFieldKey(on_.machine, on_.errorWindowOpen, locks, Cursor(), bool(clicks_)));
    }
    ShowChoice();
    return *exit;
  }

 private:
  Exit Handle(const platform::Key& key) {
    if (platform::IsExtended(key)) {
      return Extended(platform::ScanCode(key));
    }
    if (TakesClick(key, clicks_)) {
      return ExitKey::kClick;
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
    const bool f5Mode = on_.editing.f5Mode;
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
          on_.rooms.MiscReferenceMenu(platform::keys::kF6);
        }
        return std::nullopt;
      case scan::kF7:
        if (!f5Mode) {
          on_.rooms.EquipmentListWindow(platform::keys::kF7);
        }
        return std::nullopt;
      case scan::kF8:
        if (!f5Mode) {
          ToggleTimeType(on_.machine.screen, on_.timeType);
        }
        return std::nullopt;
      case scan::kF5:
        if (f5Mode) {
          return std::nullopt;
        }
        on_.editing.f5Mode = true;
        Reference(platform::keys::kF5);
        on_.machine.screen.Locate(on_.editing.fieldCursorRow, on_.editing.fieldCursorCol);
        on_.editing.f5Mode = false;
        return ExitKey::kF5;
      default:
        return std::nullopt;
    }
  }

  // The windows opened from a choice take no pick: what is chosen there is
  // dropped.
  void Reference(platform::Key key) {
    bool chainFlag = false;
    on_.rooms.FunctionKeyWindow(key, std::nullopt, chainFlag);
  }

  void Select(int option) { second_ = option == 2; }

  void ShowChoice() {
    Label(label1_, column_, second_ ? state::ColourRole::kNormal : state::ColourRole::kChosen);
    Label(label2_, column2_, second_ ? state::ColourRole::kChosen : state::ColourRole::kNormal);
    PlaceFieldCursor(on_.machine.screen, Cursor());
  }

  void Label(std::string_view label, int column, state::ColourRole role) {
    auto& screen = on_.machine.screen;
    state::UseColour(screen, on_.display, role);
    screen.Locate(row_, column);
    screen.Print(label);
  }

  FieldCursor Cursor() const { return {row_, column_, colour_, false}; }

  const FieldScreen on_;
  const ClickFilter& clicks_;
  bool& second_;
  const std::string_view label1_, label2_;
  const int row_, column_, column2_;
  const state::ColourPair colour_;
  const bool entry_;
};

}  // namespace

ExitKey ChoicePair(const FieldScreen& on, const state::FieldDescription& field, bool& second,
                   const ClickFilter& clicks) {
  return Choice(on, field, second, clicks).Run();
}

}  // namespace tq::channel
