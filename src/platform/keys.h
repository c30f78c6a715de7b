// Keys as the programs read them: a character (one byte of code page 437,
// control characters included) or an extended key (the BIOS scan code), as
// values. Key names map both ways through one table, used by key scripts,
// the window file and test messages; nowhere else is a key a text. Decoding
// terminal input into keys is a pure function over bytes and elapsed time.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tq::platform {

// A key that types a character: Enter is '\r', Tab '\t', Esc '\x1b'.
struct CharacterKey {
  char ch = '\0';
  constexpr bool operator==(const CharacterKey&) const = default;
};

// A key the BIOS reports as 0 and a scan code: function keys, arrows, Alt
// and a letter.
struct ExtendedKey {
  std::uint8_t scan = 0;
  constexpr bool operator==(const ExtendedKey&) const = default;
};

// A mouse report: a button pressed or released, a drag (moved with a
// button held), or a turn of the wheel, at a cell of the terminal (row and
// column from 1). Only terminals asked to report the mouse send these.
struct MouseEvent {
  enum class Action { kPress, kRelease, kDrag, kWheelUp, kWheelDown };
  enum class Button { kLeft, kMiddle, kRight, kNone };
  Action action = Action::kPress;
  Button button = Button::kLeft;
  int row = 1;
  int col = 1;
  constexpr bool operator==(const MouseEvent&) const = default;
};

// One input event. Each kind of event is one alternative of the variant, so
// that a new kind is added here and reaches only the code that asks for it:
// callers ask Character() or Scan() (or As<T>()), never the variant itself.
class Key {
 public:
  using Event = std::variant<CharacterKey, ExtendedKey, MouseEvent>;

  constexpr Key() = default;
  constexpr Key(CharacterKey key) : event_(key) {}    // NOLINT(google-explicit-constructor)
  constexpr Key(ExtendedKey key) : event_(key) {}     // NOLINT(google-explicit-constructor)
  constexpr Key(MouseEvent event) : event_(event) {}  // NOLINT(google-explicit-constructor)

  // The character typed; nullopt for any other event.
  constexpr std::optional<char> Character() const {
    const auto* key = std::get_if<CharacterKey>(&event_);
    return key ? std::optional<char>(key->ch) : std::nullopt;
  }
  // The scan code of an extended key; 0 for any other event.
  constexpr std::uint8_t Scan() const {
    const auto* key = std::get_if<ExtendedKey>(&event_);
    return key ? key->scan : 0;
  }
  constexpr bool IsExtended() const { return std::holds_alternative<ExtendedKey>(event_); }
  // The mouse report; null for a key.
  constexpr const MouseEvent* Mouse() const { return std::get_if<MouseEvent>(&event_); }
  template <typename T>
  constexpr const T* As() const {
    return std::get_if<T>(&event_);
  }

  constexpr bool operator==(const Key&) const = default;

 private:
  Event event_;
};

constexpr Key Character(char ch) { return CharacterKey{ch}; }
constexpr Key Extended(std::uint8_t scan) { return ExtendedKey{scan}; }
constexpr Key Click(int row, int col) {
  return MouseEvent{MouseEvent::Action::kPress, MouseEvent::Button::kLeft, row, col};
}
constexpr bool IsExtended(const Key& key) { return key.IsExtended(); }
constexpr std::uint8_t ScanCode(const Key& key) { return key.Scan(); }  // 0 for a character key

namespace scan {
inline constexpr std::uint8_t kShiftTab = 0x0F, kAltP = 0x19, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E,
                              kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43, kF10 = 0x44,
                              kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D,
                              kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53,
                              kCtrlEnd = 0x75, kCtrlPgDn = 0x76, kCtrlHome = 0x77, kF11 = 0x85, kF12 = 0x86,
                              kCtrlPgUp = 0x84,
                              kCtrl2 = 0x03;  // Ctrl-2 delivers NUL with scan 3
// Pseudo scan code for Scroll Lock where a terminal reports it; never
// delivered to the programs, it toggles the flag.
inline constexpr std::uint8_t kScrollLock = 0x46;
// Pseudo scan codes for the start and end of a bracketed paste; the
// keyboard takes them, they never reach the programs.
inline constexpr std::uint8_t kPasteBegin = 0xF0, kPasteEnd = 0xF1;
}  // namespace scan

// The keys the programs name.
namespace keys {
inline constexpr Key kEnter = Character('\r'), kTab = Character('\t'), kEsc = Character('\x1b'),
                     kBackspace = Character('\b'), kSpace = Character(' ');
inline constexpr Key kF1 = Extended(scan::kF1), kF2 = Extended(scan::kF2), kF3 = Extended(scan::kF3),
                     kF4 = Extended(scan::kF4), kF5 = Extended(scan::kF5), kF6 = Extended(scan::kF6),
                     kF7 = Extended(scan::kF7), kF8 = Extended(scan::kF8), kF9 = Extended(scan::kF9),
                     kF10 = Extended(scan::kF10), kF11 = Extended(scan::kF11), kF12 = Extended(scan::kF12);
inline constexpr Key kHome = Extended(scan::kHome), kEnd = Extended(scan::kEnd), kUp = Extended(scan::kUp),
                     kDown = Extended(scan::kDown), kLeft = Extended(scan::kLeft),
                     kRight = Extended(scan::kRight), kPgUp = Extended(scan::kPgUp),
                     kPgDn = Extended(scan::kPgDn), kIns = Extended(scan::kIns), kDel = Extended(scan::kDel),
                     kShiftTab = Extended(scan::kShiftTab), kAltP = Extended(scan::kAltP);
}  // namespace keys

// Alt and a letter or a digit as the BIOS codes it (Alt-A 0x1E, Alt-1
// 0x78); nullopt for any other character. Letters in either case.
std::optional<Key> AltKey(char ch);

// Name of a key: "ENTER", "TAB", "ESC", "BKSP", "SPACE", "F1".."F12", "HOME",
// "END", "PGUP", "PGDN", "UP", "DOWN", "LEFT", "RIGHT", "INS", "DEL", "SHTAB",
// "ALTP", "CTRLHOME", "CTRLEND", "CTRLPGUP", "CTRLPGDN", "CTRL2",
// "SCROLLLOCK", "ALTA" to "ALTZ", "ALT0" to "ALT9", "CTRLC", "CTRLBACKSLASH",
// "PASTEBEGIN", "PASTEEND"; a printable character is its own quoted text
// ("\"A\""). Mouse reports are named with their cell: "CLICK:5:20" (left
// button pressed at row 5, column 20), "RCLICK", "MCLICK", "RELEASE",
// "DRAG", "WHEELUP", "WHEELDOWN".
std::string KeyName(const Key& key);
// The key for a name of the table above (case-insensitive); nullopt if none.
std::optional<Key> KeyFromName(std::string_view name);

// Test messages name a key by the table above (found by GoogleTest).
void PrintTo(const Key& key, std::ostream* stream);

// A key script: names and double-quoted strings separated by blanks, e.g.
//   "DENVER" TAB F2 DOWN ENTER
// A quoted string stands for its characters one key each. Returns nullopt
// (and sets error) for an unknown name or an unclosed quote.
std::optional<std::vector<Key>> ParseKeyScript(std::string_view script, std::string* error = nullptr);

// Result of decoding the front of the terminal input.
struct Decoded {
  enum class Kind { kKey, kNeedMore, kNotMine } kind = Kind::kNotMine;
  Key key;                   // for kKey
  std::size_t consumed = 0;  // bytes used (kKey and kNotMine: at least 1)
};

// Decodes the first key in bytes. escTimedOut says the input has been idle
// long enough that a lone ESC (or an incomplete sequence) is final: then
// the answer is never kNeedMore (except for empty bytes). A lone ESC is the
// Esc key; ESC p and ESC P are Alt-P; an escape sequence of no key of ours
// is consumed whole as kNotMine. Mouse reports come as SGR sequences
// (ESC [ < b ; x ; y M or m) or in the older six-byte form (ESC [ M b x y).
// UTF-8 input of a character that code page
// 437 holds (in its upper half) decodes to that byte.
Decoded DecodeKey(std::string_view bytes, bool escTimedOut);

}  // namespace tq::platform
