// Field modes: "U" any code 32 to 127, "N" digits, "M" clock times, "T"
// short times, "D" dates (codes 45 to 58 and space, not upper-cased).
#include "form/typing.h"

#include "platform/text.h"

namespace tq::form {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool OneOf(char ch, std::string_view set) { return set.find(ch) != std::string_view::npos; }

}  // namespace

std::optional<char> AcceptByMode(std::string_view mode, char ch) {
  const auto code = static_cast<unsigned char>(ch);
  if (mode == "U") {
    if (code >= 32 && code <= 127) return platform::UpperChar(ch);
  } else if (mode == "N") {
    if (IsDigit(ch)) return ch;
  } else if (mode == "M") {
    const char up = platform::UpperChar(ch);
    if (IsDigit(up) || OneOf(up, ":AP ")) return up;
  } else if (mode == "T") {
    const char up = platform::UpperChar(ch);
    if (IsDigit(up) || OneOf(up, "APNM ")) return up;
  } else if (mode == "D") {
    if ((code >= 45 && code <= 58) || ch == ' ') return ch;
  }
  return std::nullopt;
}

std::string TypeInto(std::string_view current, std::string_view typed, std::string_view mode, int width) {
  std::string text(current.substr(0, std::min(current.size(), static_cast<std::size_t>(width))));
  text.resize(static_cast<std::size_t>(width), ' ');
  std::size_t pos = 0;
  for (char ch : typed) {
    if (pos >= text.size()) break;
    if (const auto accepted = AcceptByMode(mode, ch)) text[pos++] = *accepted;
  }
  return text;
}

}  // namespace tq::form
