// Letter case for DOS-style names and texts: ASCII only, as the code page
// 437 texts of the programs need.
#pragma once

#include <string>
#include <string_view>

namespace tq::platform {

// The upper-case letter of an ASCII lower-case letter, else ch itself.
constexpr char UpperChar(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The text with its ASCII letters upper-cased.
inline std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = UpperChar(ch);
  return out;
}

// Equal without regard to ASCII letter case.
constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  }
  return true;
}

}  // namespace tq::platform
