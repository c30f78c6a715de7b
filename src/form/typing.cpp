// Field modes: any code 32 to 127 upper-cased, digits, clock times, short
// times, dates (codes 45 to 58 and space, not upper-cased).
#include "form/typing.h"

#include "platform/text.h"

namespace tq::form {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool OneOf(char ch, std::string_view set) { return set.find(ch) != std::string_view::npos; }

}  // namespace

std::optional<char> AcceptByMode(state::FieldMode mode, char ch) {
  const auto code = static_cast<unsigned char>(ch);
  // Upper-cased before the tests, so a typed "p" passes the clock and time sets, which hold
  // capitals only.
  const char up = platform::UpperChar(ch);
  switch (mode) {
    case state::FieldMode::kUpper:
      if (code >= 32 && code <= 127) {
        return up;
      }
      break;
    case state::FieldMode::kDigits:
      if (IsDigit(ch)) {
        return ch;
      }
      break;
    case state::FieldMode::kClock:
      if (IsDigit(up) || OneOf(up, ":AP ")) {
        return up;
      }
      break;
    case state::FieldMode::kTime:
      if (IsDigit(up) || OneOf(up, "APNM ")) {
        return up;
      }
      break;
    case state::FieldMode::kDate:
      // Codes 45 to 58 are the hyphen, full stop, slash, the ten digits and the colon.
      if ((code >= 45 && code <= 58) || ch == ' ') {
        return ch;
      }
      break;
  }
  return std::nullopt;
}

// The current text is first cut or padded, so the result has exactly width characters; width must
// not be negative.
std::string TypeInto(std::string_view current, std::string_view typed, state::FieldMode mode, int width) {
  std::string text(current.substr(0, std::min(current.size(), static_cast<std::size_t>(width))));
  text.resize(static_cast<std::size_t>(width), ' ');
  std::size_t pos = 0;
  // A refused character does not move pos, so the next accepted one takes its cell: in digits
  // mode, "1a2" typed over "0930" gives "1230".
  for (char ch : typed) {
    if (pos >= text.size()) {
      break;
    }
    if (const auto accepted = AcceptByMode(mode, ch)) {
      text[pos++] = *accepted;
    }
  }
  return text;
}

}  // namespace tq::form
