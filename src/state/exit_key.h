// The keys that end a field edit, as values; their names ("ent", "tab" ...)
// are made only where a key script, a test or a message spells them.
#pragma once

#include <optional>
#include <string_view>

namespace tq::state {

enum class ExitKey {
  kEnter,
  kTab,
  kEsc,
  kShiftTab,
  kAltP,
  kHome,
  kEnd,
  kUp,
  kDown,
  kLeft,
  kRight,
  kCtrlEnd,
  kCtrlHome,
  kCtrlPgUp,
  kCtrlPgDn,
  kF5,
  kF10,
  kSpace,
  kSelect,  // a pick from a list window filled the field
  kFull,    // typing filled the last cell
  kClick,   // a click on another field of the form
};
inline constexpr int kExitKeyCount = 21;

// The key's name: "ent", "tab", "esc", "shtab", "altp", "home", "endkey",
// "upar", "dnar", "lfar", "rtar", "ctrlend", "ctrlhome", "ctrlpgup",
// "ctrlpgdn", "F5", "F10", "sp", "select", "full", "click".
std::string_view ExitKeyName(ExitKey key);

// The key a name stands for; nullopt for a name that is none of them.
std::optional<ExitKey> ExitKeyNamed(std::string_view name);

}  // namespace tq::state
