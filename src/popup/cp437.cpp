// Window-file text to code page 437. The file is written in UTF-8 so that a
// person sees the box-drawing characters as they will appear; each character
// is turned into its code page 437 byte here. "{NNN}" (decimal, 0 to 255)
// gives any byte directly, for codes that have no printable form.
#include "platform/cp437.h"

#include <array>
#include <cstdio>

#include "platform/utf8.h"
#include "popup/window_file.h"

namespace tq::popup {

namespace {

// "{NNN}" at text[i]: the byte, advancing i past it; nullopt otherwise.
std::optional<std::uint8_t> Escape(std::string_view text, std::size_t& i) {
  std::size_t k = i + 1;
  int value = 0;
  while (k < text.size() && k - i <= 3 && text[k] >= '0' && text[k] <= '9') {
    value = value * 10 + (text[k] - '0');
    ++k;
  }
  if (k == i + 1 || k >= text.size() || text[k] != '}' || value > 255) {
    return std::nullopt;
  }
  i = k + 1;
  return static_cast<std::uint8_t>(value);
}

constexpr bool IsPlain(unsigned char ch) { return ch >= 0x20 && ch < 0x7F && ch != '{'; }

std::string Describe(char32_t code) {
  char text[48];
  std::snprintf(text, sizeof text, "character U+%04X has no code page 437 form", static_cast<unsigned>(code));
  return text;
}

}  // namespace

std::optional<std::string> ToCodePage437(std::string_view utf8, std::string* reason) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Printable ASCII is its own byte: most of every screen.
    std::size_t run = i;
    while (run < utf8.size() && IsPlain(static_cast<unsigned char>(utf8[run]))) {
      ++run;
    }
    if (run > i) {
      out.append(utf8.substr(i, run - i));
      i = run;
      continue;
    }
    if (utf8[i] == '{') {
      if (auto escaped = Escape(utf8, i)) {
        out.push_back(static_cast<char>(*escaped));
        continue;
      }
    }
    const platform::Utf8Char c = platform::DecodeUtf8(utf8.substr(i));
    if (c.status != platform::Utf8Char::Status::kChar) {
      if (reason) {
        *reason = "text is not UTF-8 (write {NNN} for a code)";
      }
      return std::nullopt;
    }
    i += c.length;
    const std::optional<std::uint8_t> byte = platform::GlyphToCp437(c.code);
    if (!byte) {
      if (reason) {
        *reason = c.code < 0x20 ? "control character in text (write {NNN} for a code)" : Describe(c.code);
      }
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace tq::popup
