// The field readings that the source reader and the table lookups share
// (inline: the reader calls them for every field of millions of rows).
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tq::tools::source_fields {

// The meal letters by meal position (1 none, 2 to 5 B, L, D, S).
inline constexpr std::string_view kMeals = " BLDS";

// Without blanks at either end.
inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

// A whole number, blanks around it allowed.
inline std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) {
    return std::nullopt;
  }
  return value;
}

// Trimmed and upper-cased.
inline std::string Upper(std::string_view s) {
  std::string out(Trim(s));
  for (char& c : out) {
    // ASCII only, as toupper in the C locale the tool runs in.
    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

// "#N" names a table position directly.
inline std::optional<int> PositionText(std::string_view text) {
  text = Trim(text);
  if (text.size() < 2 || text[0] != '#') {
    return std::nullopt;
  }
  return ParseInt(text.substr(1));
}

}  // namespace tq::tools::source_fields
