// The command language of the screen manager: "~" letter "=" operands "/".
// An operand is a bare word (NOWAIT, POS01) or a setting NAME=value whose
// value runs to the next "," or the final "/" and keeps its blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::popup {

struct Operand {
  std::string word;   // upper-cased option word or setting name
  std::string value;  // setting value, exactly as sent
  bool isSetting = false;
};

struct Command {
  char letter = 0;                // 'W', 'C', 'P', 'L', 'S' (for "s") or 'M', upper-cased
  std::string target;             // first operand: window, screen or file name, or key macro
  std::vector<Operand> operands;  // the further operands, in order
  // Lookups on the operands (names compared without regard to case).
  bool Has(std::string_view word) const;
  std::optional<std::string> Setting(std::string_view name) const;
};

// Longest command accepted; a longer one is ignored.
inline constexpr std::size_t kMaxCommandLength = 512;

// Parses one whole command from "~" to "/" inclusive; nullopt when it is
// malformed (no letter, unknown letter, no "=", no "/", too long).
std::optional<Command> ParseCommand(std::string_view text);

}  // namespace tq::popup
