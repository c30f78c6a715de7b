// ChoicePair: two words side by side, exactly one of them selected ("ON "),
// toggled with Space or chosen with the arrows. The selected word blinks
// while the field is edited; on leaving it is shown in reverse.
#include <string>

#include "channel/editors.h"
#include "channel/field_input.h"
#include "channel/lock_status.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "state/rooms.h"

namespace tq::channel {

namespace {

namespace scan = platform::scan;

constexpr const char* kOn = "ON ";
constexpr const char* kOff = "OFF";
constexpr int kEditingForeground = 16, kEditingBackground = 7;  // black on white, blinking
constexpr int kChosenForeground = 0, kChosenBackground = 7;
constexpr int kOtherForeground = 7, kOtherBackground = 0;

using Exit = std::optional<std::string>;

class Choice {
 public:
  Choice(state::State& state, std::string& state1, const std::string& label1, std::string& state2,
         const std::string& label2, int row, int column, int foreground, int background)
      : state_(state),
        state1_(state1),
        state2_(state2),
        label1_(label1),
        label2_(label2),
        row_(row),
        column_(column),
        column2_(column + static_cast<int>(label1.size()) + 1),
        foreground_(foreground),
        background_(background),
        entry1_(state1),
        entry2_(state2) {}

  std::string Run() {
    state_.fieldCursorRow = row_;
    state_.fieldCursorCol = column_;
    if (state1_ == kOn) {
      Label(label1_, column_, kEditingForeground, kEditingBackground);
    } else if (state2_ == kOn) {
      Label(label2_, column2_, kEditingForeground, kEditingBackground);
    }
    PlaceFieldCursor(state_, Cursor());
    LockStates locks = LockStatus(state_);
    Exit exit;
    while (!exit) {
      exit = Handle(ReadFieldKey(state_, locks, Cursor()));
    }
    ShowChoice();
    return *exit;
  }

 private:
  Exit Handle(const platform::Key& key) {
    if (platform::IsExtended(key)) {
      return Extended(platform::ScanCode(key));
    }
    if (key.size() != 1) {
      return std::nullopt;
    }
    switch (key[0]) {
      case ' ':
        if (state1_ == kOn) {
          Select(2);
        } else if (state2_ == kOn) {
          Select(1);
        }
        return keyname::kSpace;
      case '\r':
        return keyname::kEnter;
      case '\t':
        return keyname::kTab;
      case '\x1b':
        state1_ = entry1_;
        state2_ = entry2_;
        return keyname::kEsc;
      // Any other character is ignored: taking it as a choice would end the
      // field without a key name of its own.
      default:
        return std::nullopt;
    }
  }

  Exit Extended(std::uint8_t code) {
    const bool f5Mode = state_.f5Mode == 1;
    switch (code) {
      case scan::kAltP:
        return keyname::kAltP;
      case scan::kHome:
        return keyname::kHome;
      case scan::kEnd:
        return keyname::kEnd;
      case scan::kDown:
        return keyname::kDown;
      case scan::kUp:
        return keyname::kUp;
      case scan::kShiftTab:
        return keyname::kShiftTab;
      case scan::kF10:
        return keyname::kF10;
      case scan::kRight:
        Select(2);
        return keyname::kRight;
      case scan::kLeft:
        Select(1);
        return keyname::kLeft;
      case scan::kF2:
        Reference("F2");
        return std::nullopt;
      case scan::kF3:
        Reference("F3");
        return std::nullopt;
      case scan::kF4:
        Reference("F4");
        return std::nullopt;
      case scan::kF6:
        if (!f5Mode) {
          Panel(&state::Rooms::MiscReferenceMenu, "F6");
        }
        return std::nullopt;
      case scan::kF7:
        if (!f5Mode) {
          Panel(&state::Rooms::EquipmentListWindow, "F7");
        }
        return std::nullopt;
      case scan::kF8:
        if (!f5Mode) {
          ToggleTimeType(state_);
        }
        return std::nullopt;
      case scan::kF5:
        if (f5Mode) {
          return std::nullopt;
        }
        state_.f5Mode = 1;
        Reference("F5");
        state_.machine.screen.Locate(state_.fieldCursorRow, state_.fieldCursorCol);
        state_.f5Mode = 0;
        return keyname::kF5;
      default:
        return std::nullopt;
    }
  }

  // The windows opened from a choice take no pick.
  void Reference(const char* key) {
    int chainFlag = 0;
    state_.rooms.FunctionKeyWindow(state_, key, "NONE", chainFlag, state_.selectionResult);
  }

  using PanelWindow = void (state::Rooms::*)(state::State&, const std::string&, const std::string&, int&,
                                             std::string&);
  void Panel(PanelWindow window, const char* key) {
    int chainFlag = 0;
    (state_.rooms.*window)(state_, key, "", chainFlag, state_.selectionResult);
  }

  void Select(int option) {
    state1_ = option == 1 ? kOn : kOff;
    state2_ = option == 2 ? kOn : kOff;
  }

  void ShowChoice() {
    const bool first = state1_ == kOn, second = state2_ == kOn;
    Label(label1_, column_, first ? kChosenForeground : kOtherForeground,
          first ? kChosenBackground : kOtherBackground);
    Label(label2_, column2_, second ? kChosenForeground : kOtherForeground,
          second ? kChosenBackground : kOtherBackground);
    PlaceFieldCursor(state_, Cursor());
  }

  void Label(const std::string& label, int column, int foreground, int background) {
    auto& screen = state_.machine.screen;
    screen.SetColour(foreground, background);
    screen.Locate(row_, column);
    screen.Print(label);
  }

  FieldCursor Cursor() const { return {row_, column_, foreground_, background_, false}; }

  state::State& state_;
  std::string& state1_;
  std::string& state2_;
  const std::string& label1_;
  const std::string& label2_;
  const int row_, column_, column2_, foreground_, background_;
  const std::string entry1_, entry2_;
};

}  // namespace

std::string ChoicePair(state::State& state, std::string& state1, const std::string& label1,
                       std::string& state2, const std::string& label2, int row, int column, int foreground,
                       int background) {
  return Choice(state, state1, label1, state2, label2, row, column, foreground, background).Run();
}

}  // namespace tq::channel
