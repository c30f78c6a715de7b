// Keys and their names: one table maps names to keys both ways, for
// key scripts, the window file and test messages.
#include "platform/keys.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ostream>

#include "platform/text.h"

namespace tq::platform {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

const std::vector<NamedKey>& NameTable() {
  static const std::vector<NamedKey> table = {
      {"ENTER", Character('\r')},
      {"TAB", Character('\t')},
      {"ESC", Character('\x1b')},
      {"BKSP", Character('\b')},
      {"SPACE", Character(' ')},
      {"F1", Extended(scan::kF1)},
      {"F2", Extended(scan::kF2)},
      {"F3", Extended(scan::kF3)},
      {"F4", Extended(scan::kF4)},
      {"F5", Extended(scan::kF5)},
      {"F6", Extended(scan::kF6)},
      {"F7", Extended(scan::kF7)},
      {"F8", Extended(scan::kF8)},
      {"F9", Extended(scan::kF9)},
      {"F10", Extended(scan::kF10)},
      {"F11", Extended(scan::kF11)},
      {"F12", Extended(scan::kF12)},
      {"HOME", Extended(scan::kHome)},
      {"END", Extended(scan::kEnd)},
      {"PGUP", Extended(scan::kPgUp)},
      {"PGDN", Extended(scan::kPgDn)},
      {"UP", Extended(scan::kUp)},
      {"DOWN", Extended(scan::kDown)},
      {"LEFT", Extended(scan::kLeft)},
      {"RIGHT", Extended(scan::kRight)},
      {"INS", Extended(scan::kIns)},
      {"DEL", Extended(scan::kDel)},
      {"SHTAB", Extended(scan::kShiftTab)},
      {"ALTP", Extended(scan::kAltP)},
      {"CTRLHOME", Extended(scan::kCtrlHome)},
      {"CTRLEND", Extended(scan::kCtrlEnd)},
      {"CTRLPGUP", Extended(scan::kCtrlPgUp)},
      {"CTRLPGDN", Extended(scan::kCtrlPgDn)},
      {"CTRL2", Extended(scan::kCtrl2)},
      {"SCROLLLOCK", Extended(scan::kScrollLock)},
      {"CTRLC", Character('\x03')},
      {"CTRLBACKSLASH", Character('\x1c')},
      {"PASTEBEGIN", Extended(scan::kPasteBegin)},
      {"PASTEEND", Extended(scan::kPasteEnd)},
  };
  return table;
}

// "ALTA" to "ALTZ" and "ALT0" to "ALT9" (Alt-P is in the table above).
std::optional<Key> AltKeyFromName(std::string_view name) {
  // The length test comes first because name[3] is read below. It also turns away "ALT" alone and
  // "ALT10".
  if (name.size() != 4 || !SameText(name.substr(0, 3), "ALT")) {
    return std::nullopt;
  }
  return AltKey(name[3]);
}

// Inverts AltKey by trying each letter, then each digit. An empty result means no Alt key, which
// KeyName tests for.
std::string AltKeyName(const Key& key) {
  for (char ch = 'A'; ch <= 'Z'; ++ch) {
    if (AltKey(ch) == key) {
      return std::string("ALT") + ch;
    }
  }
  for (char ch = '0'; ch <= '9'; ++ch) {
    if (AltKey(ch) == key) {
      return std::string("ALT") + ch;
    }
  }
  return {};
}

// Names of mouse reports; each is followed by ":row:column".
struct NamedMouse {
  std::string_view name;
  MouseEvent::Action action;
  MouseEvent::Button button;
};
constexpr std::array<NamedMouse, 7> kMouseNames = {{
    {"CLICK", MouseEvent::Action::kPress, MouseEvent::Button::kLeft},
    {"MCLICK", MouseEvent::Action::kPress, MouseEvent::Button::kMiddle},
    {"RCLICK", MouseEvent::Action::kPress, MouseEvent::Button::kRight},
    {"RELEASE", MouseEvent::Action::kRelease, MouseEvent::Button::kNone},
    {"DRAG", MouseEvent::Action::kDrag, MouseEvent::Button::kLeft},
    {"WHEELUP", MouseEvent::Action::kWheelUp, MouseEvent::Button::kNone},
    {"WHEELDOWN", MouseEvent::Action::kWheelDown, MouseEvent::Button::kNone},
}};

std::string MouseName(const MouseEvent& event) {
  std::string name = "MOUSE";
  for (const NamedMouse& entry : kMouseNames) {
    if (entry.action == event.action &&
        (entry.button == event.button || event.action == MouseEvent::Action::kRelease)) {
      name = entry.name;
      break;
    }
  }
  return name + ":" + std::to_string(event.row) + ":" + std::to_string(event.col);
}

// A number of one to three digits, 1 or more.
std::optional<int> CellNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) {
    return std::nullopt;
  }
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') {
      return std::nullopt;
    }
    value = value * 10 + (ch - '0');
  }
  return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

std::optional<Key> MouseFromName(std::string_view name) {
  const std::size_t first = name.find(':');
  const std::size_t second = first == std::string_view::npos ? first : name.find(':', first + 1);
  if (second == std::string_view::npos) {
    return std::nullopt;
  }
  const auto row = CellNumber(name.substr(first + 1, second - first - 1));
  const auto col = CellNumber(name.substr(second + 1));
  if (!row || !col) {
    return std::nullopt;
  }
  for (const NamedMouse& entry : kMouseNames) {
    if (SameText(entry.name, name.substr(0, first))) {
      return MouseEvent{entry.action, entry.button, *row, *col};
    }
  }
  return std::nullopt;
}

// BIOS scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> kLetterScans = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

std::optional<Key> AltKey(char ch) {
  // toupper is undefined for negative values, and a char above 127 may be negative, hence the cast
  // to unsigned char.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper >= 'A' && upper <= 'Z') {
    return Extended(kLetterScans[static_cast<std::size_t>(upper - 'A')]);
  }
  if (ch >= '1' && ch <= '9') {
    // '1' gives 0x78 and '9' gives 0x80. '0' comes after '9' in this numbering, so it has its own
    // case below.
    return Extended(static_cast<std::uint8_t>(0x78 + (ch - '1')));
  }
  if (ch == '0') {
    return Extended(0x81);
  }
  return std::nullopt;
}

std::string KeyName(const Key& key) {
  if (const MouseEvent* mouse = key.Mouse()) {
    return MouseName(*mouse);
  }
  for (const auto& entry : NameTable()) {
    if (entry.key == key) {
      return std::string(entry.name);
    }
  }
  if (const auto ch = key.Character()) {
    return "\"" + std::string(1, *ch) + "\"";
  }
  if (std::string alt = AltKeyName(key); !alt.empty()) {
    return alt;
  }
  if (IsExtended(key)) {
    char text[16];
    std::snprintf(text, sizeof text, "SCAN%02X", ScanCode(key));
    return text;
  }
  return "?";
}

void PrintTo(const Key& key, std::ostream* stream) { *stream << KeyName(key); }

std::optional<Key> KeyFromName(std::string_view name) {
  for (const auto& entry : NameTable()) {
    if (SameText(entry.name, name)) {
      return entry.key;
    }
  }
  if (auto mouse = MouseFromName(name)) {
    return mouse;
  }
  return AltKeyFromName(name);
}

std::optional<std::vector<Key>> ParseKeyScript(std::string_view script, std::string* error) {
  std::vector<Key> keys;
  std::size_t i = 0;
  auto fail = [&](std::string message) -> std::optional<std::vector<Key>> {
    if (error) {
      *error = std::move(message);
    }
    return std::nullopt;
  };
  while (i < script.size()) {
    const char ch = script[i];
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '"') {
      const std::size_t end = script.find('"', i + 1);
      if (end == std::string_view::npos) {
        return fail("unclosed quote at " + std::to_string(i));
      }
      for (std::size_t k = i + 1; k < end; ++k) {
        keys.push_back(Character(script[k]));
      }
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < script.size() && script[end] != ' ' && script[end] != '\t' && script[end] != '\n' &&
           script[end] != '\r' && script[end] != '"') {
      ++end;
    }
    const std::string_view name = script.substr(i, end - i);
    auto key = KeyFromName(name);
    if (!key) {
      return fail("unknown key name " + std::string(name));
    }
    keys.push_back(*key);
    i = end;
  }
  return keys;
}

}  // namespace tq::platform
