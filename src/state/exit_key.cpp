// The one table of exit-key names, read both ways.
#include "state/exit_key.h"

#include <array>
#include <cstddef>

namespace tq::state {

namespace {

constexpr std::array<std::string_view, kExitKeyCount> kNames = {
    "ent",      "tab",  "esc",  "shtab", "altp",    "home",     "endkey",
    "upar",     "dnar", "lfar", "rtar",  "ctrlend", "ctrlhome", "ctrlpgup",
    "ctrlpgdn", "F5",   "F10",  "sp",    "select",  "full",     "click",
};

}  // namespace

std::string_view ExitKeyName(ExitKey key) { return kNames[static_cast<std::size_t>(key)]; }

std::optional<ExitKey> ExitKeyNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      return static_cast<ExitKey>(i);
    }
  }
  return std::nullopt;
}

}  // namespace tq::state
