// KeyField and EditField: one fixed-width text field edited in place on the
// screen, cell by cell, until a key the caller must act on ends it. The two
// editors share this code; EditField is KeyField without the Ctrl exits and
// the F5, F6 and F8 panel keys, with F7 only in F5 mode, and with its own
// re-open markers.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channel/editors.h"
#include "channel/field_input.h"
#include "channel/lock_status.h"
#include "platform/keys.h"
#include "platform/machine.h"

namespace tq::channel {

namespace {

namespace scan = platform::scan;

// What tells the two editors apart.
struct Variant {
  bool ctrlExits;  // Ctrl-End, Ctrl-Home, Ctrl-PgUp, Ctrl-PgDn end the field
  bool panelKeys;  // F5, F6, F8, and F7 for reference outside F5 mode
  bool& f2Chain;
  bool& f3Chain;
  const ClickFilter* clicks = nullptr;  // a click that ends the field
};

// Extended keys that end the field at once.
struct ExtendedExit {
  std::uint8_t scan;
  ExitKey key;
  bool ctrl;  // only where the Ctrl exits are taken
};
constexpr ExtendedExit kExitKeys[] = {
    {scan::kCtrlEnd, ExitKey::kCtrlEnd, true},
    {scan::kCtrlHome, ExitKey::kCtrlHome, true},
    {scan::kCtrlPgUp, ExitKey::kCtrlPgUp, true},
    {scan::kCtrlPgDn, ExitKey::kCtrlPgDn, true},
    {scan::kAltP, ExitKey::kAltP, false},
    {scan::kShiftTab, ExitKey::kShiftTab, false},
    {scan::kHome, ExitKey::kHome, false},
    {scan::kEnd, ExitKey::kEnd, false},
    {scan::kUp, ExitKey::kUp, false},
    {scan::kDown, ExitKey::kDown, false},
};

using Exit = std::optional<ExitKey>;

class TextField {
 public:
  TextField(const FieldScreen& on, const state::FieldDescription& field, Variant variant)
      : on_(on),
        screen_(on.machine.screen),
        row_(field.row),
        column_(field.column),
        length_(std::max(field.width, 1)),
        colour_(field.colour),
        mode_(field.mode),
        selectKey_(field.selectKey),
        chainFlag_(field.chain),
        variant_(variant) {}

  ExitKey Run(std::string& text) {
    on_.editing.fieldCursorRow = screen_.row;
    on_.editing.fieldCursorCol = screen_.col;
    on_.machine.keyboard.Discard();
    Show(text);
    locks_ = LockStatus(on_.machine);
    Exit exit = Reopen();
    while (!exit) {
      exit = Handle(ReadFieldKey(on_.machine, on_.errorWindowOpen, locks_, Cursor(),
                                 variant_.clicks != nullptr && *variant_.clicks));
    }
    if (*exit != ExitKey::kEsc) {
      text = Cells(1, length_);
    }
    on_.editing.toFieldActive = false;
    on_.editing.fromFieldActive = false;
    return *exit;
  }

 private:
  // Cell i is character i of the text; past its end a cell is empty
  // (callers pad to the field width).
  void Show(const std::string& text) {
    cells_.assign(static_cast<std::size_t>(length_), " ");
    for (int i = 1; i <= length_; ++i) {
      Cell(i) =
          i <= static_cast<int>(text.size()) ? std::string(1, text[static_cast<std::size_t>(i - 1)]) : "";
    }
    screen_.SetColour(colour_.foreground, colour_.background);
    screen_.Locate(row_, column_);
    screen_.Print(Cells(1, length_));
    screen_.Locate(row_, column_);
    pos_ = 1;
  }

  // A pick made in the previous field re-opens its list here at once.
  Exit Reopen() {
    if (variant_.f2Chain) {
      return Handle(platform::Extended(scan::kF2));
    }
    if (variant_.f3Chain) {
      return Handle(platform::Extended(scan::kF3));
    }
    return std::nullopt;
  }

  Exit Handle(const platform::Key& key) {
    if (platform::IsExtended(key)) {
      return Extended(platform::ScanCode(key));
    }
    if (variant_.clicks != nullptr && TakesClick(key, *variant_.clicks)) {
      return ExitKey::kClick;
    }
    const auto typed = key.Character();
    if (!typed) {
      return std::nullopt;
    }
    if (const auto ch = AcceptByMode(mode_, *typed)) {
      return Type(*ch);
    }
    switch (*typed) {
      case '\r':
        return ExitKey::kEnter;
      case '\t':
        return ExitKey::kTab;
      case '\x1b':
        return ExitKey::kEsc;
      case '\b':
        Backspace();
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }

  Exit Type(char ch) {
    // Past the last cell (a blank inserted there) the field is full.
    if (pos_ > length_) {
      return ExitKey::kFull;
    }
    if (!locks_.insert) {
      Cell(pos_) = std::string(1, ch);
      Write(pos_, pos_);
      ++pos_;
      return pos_ > length_ ? Exit(ExitKey::kFull) : std::nullopt;
    }
    // A clock time keeps its A or P in the last cell: the shift stops before it.
    const int lastMoved = mode_ == state::FieldMode::kClock ? length_ - 1 : length_;
    for (int i = lastMoved; i > pos_; --i) {
      Cell(i) = Cell(i - 1);
    }
    Cell(pos_) = std::string(1, ch);
    Write(pos_, std::max(pos_, lastMoved));
    ++pos_;
    return Cell(length_) != " " ? Exit(ExitKey::kFull) : std::nullopt;
  }

  void Backspace() {
    if (pos_ == 1) {
      DeleteAt(1);
      return;
    }
    DeleteAt(pos_ - 1);
    --pos_;
  }

  // Cells after p move one place left; the last cell becomes a blank.
  void DeleteAt(int p) {
    for (int i = p; i < length_; ++i) {
      Cell(i) = Cell(i + 1);
    }
    Cell(length_) = " ";
    Write(p, length_);
  }

  void Clear() {
    std::fill(cells_.begin(), cells_.end(), " ");
    Write(1, length_);
    pos_ = 1;
    if (on_.editing.toFieldActive) {
      on_.form.toIndex = 0;
    }
    if (on_.editing.fromFieldActive) {
      on_.form.fromIndex = 0;
    }
    on_.editing.toFieldActive = false;
    on_.editing.fromFieldActive = false;
  }

  Exit Extended(std::uint8_t code) {
    for (const auto& exit : kExitKeys) {
      if (exit.scan == code) {
        return (!exit.ctrl || variant_.ctrlExits) ? Exit(exit.key) : std::nullopt;
      }
    }
    const bool f5Mode = on_.editing.f5Mode;
    switch (code) {
      case scan::kPgUp:
      case scan::kPgDn:
        Clear();
        return std::nullopt;
      case scan::kLeft:
        pos_ = pos_ == 1 ? length_ : pos_ - 1;
        return std::nullopt;
      case scan::kRight:
        pos_ = pos_ >= length_ ? 1 : pos_ + 1;
        return std::nullopt;
      case scan::kDel:
        if (pos_ <= length_) {
          DeleteAt(pos_);
        }
        return std::nullopt;
      case scan::kF2:
        return PickFromList(platform::keys::kF2, variant_.f2Chain);
      case scan::kF3:
        return PickFromList(platform::keys::kF3, variant_.f3Chain);
      case scan::kF4:
        Window(platform::keys::kF4);
        return std::nullopt;
      case scan::kF6:
        if (variant_.panelKeys && !f5Mode) {
          on_.rooms.MiscReferenceMenu(platform::keys::kF6);
        }
        return std::nullopt;
      case scan::kF8:
        if (variant_.panelKeys && !f5Mode) {
          ToggleTimeType(screen_, on_.timeType);
        }
        return std::nullopt;
      case scan::kF7:
        return Equipment(f5Mode);
      case scan::kF5:
        if (variant_.panelKeys && !f5Mode) {
          on_.editing.f5Mode = true;
          Window(platform::keys::kF5);
          on_.editing.f5Mode = false;
        }
        return std::nullopt;
      case scan::kF10:
        Window(platform::keys::kF10);
        return ExitKey::kF10;
      default:
        return std::nullopt;
    }
  }

  // The window of key; what was chosen in it waits for TakeSelection.
  void Window(platform::Key key) { picked_ = on_.rooms.FunctionKeyWindow(key, selectKey_, chainFlag_); }

  Exit PickFromList(platform::Key key, bool& chain) {
    Window(key);
    chain = false;
    if (!TakeSelection(key)) {
      return std::nullopt;
    }
    chain = chainFlag_;
    return ExitKey::kSelect;
  }

  // F7 is for reference outside F5 mode; in F5 mode its pick can fill an
  // equipment field.
  Exit Equipment(bool f5Mode) {
    if (!f5Mode && !variant_.panelKeys) {
      return std::nullopt;
    }
    picked_ = on_.rooms.EquipmentListWindow(platform::keys::kF7);
    if (f5Mode && TakeSelection(platform::keys::kF7)) {
      return ExitKey::kSelect;
    }
    return std::nullopt;
  }

  // The picked entry, cut to the field width, becomes the field when the
  // field takes picks from this key's window.
  bool TakeSelection(platform::Key key) {
    const std::string& picked = picked_;
    if (picked.empty() || selectKey_ != key) {
      return false;
    }
    for (int i = 1; i <= length_; ++i) {
      Cell(i) = i <= static_cast<int>(picked.size()) ? std::string(1, picked[static_cast<std::size_t>(i - 1)])
                                                     : " ";
    }
    state::UseColour(screen_, on_.display, state::ColourRole::kField);
    Write(1, length_);
    picked_.clear();
    return true;
  }

  std::string& Cell(int i) { return cells_[static_cast<std::size_t>(i - 1)]; }

  std::string Cells(int from, int to) const {
    std::string text;
    for (int i = from; i <= to; ++i) {
      text += cells_[static_cast<std::size_t>(i - 1)];
    }
    return text;
  }

  // Writes cells from..to at their place on the screen in the current colour.
  void Write(int from, int to) {
    screen_.Locate(row_, column_ + from - 1);
    screen_.Print(Cells(from, to));
  }

  FieldCursor Cursor() const { return {row_, column_ + pos_ - 1, colour_, true}; }

  const FieldScreen on_;
  platform::TextScreen& screen_;
  const int row_, column_, length_;
  const state::ColourPair colour_;
  const state::FieldMode mode_;
  const state::SelectKey selectKey_;
  std::string picked_;  // the entry the last window handed back
  bool chainFlag_;
  Variant variant_;
  std::vector<std::string> cells_;
  int pos_ = 1;
  LockStates locks_;
};

}  // namespace

ExitKey KeyField(const FieldScreen& on, const state::FieldDescription& field, std::string& text,
                 const ClickFilter& clicks) {
  return TextField(on, field, Variant{true, true, on.editing.f2Chain, on.editing.f3Chain, &clicks}).Run(text);
}

ExitKey EditField(const FieldScreen& on, const state::FieldDescription& field, std::string& text) {
  return TextField(on, field, Variant{false, false, on.editing.editF2Chain, on.editing.editF3Chain, nullptr})
      .Run(text);
}

}  // namespace tq::channel
