// Window-file text to code page 437. The file is written in UTF-8 so that a
// person sees the box-drawing characters as they will appear; each character
// is turned into its code page 437 byte here. "{NNN}" (decimal, 0 to 255)
// gives any byte directly, for codes that have no printable form.
#include "platform/cp437.h"

#include <array>
#include <cstdio>

#include "popup/window_file.h"

namespace tq::popup {

namespace {

// Unicode of the graphic forms of bytes 0x01 to 0x1F, and of 0x7F.
constexpr std::array<char32_t, 31> kLow = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
    0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t kHouse = 0x2302;

std::optional<std::uint8_t> ByteFor(char32_t code) {
  if (code >= 0x20 && code < 0x7F) {
    return static_cast<std::uint8_t>(code);
  }
  if (code == kHouse) {
    return 0x7F;
  }
  if (auto high = platform::UnicodeToCp437(code)) {
    return high;
  }
  for (std::size_t i = 0; i < kLow.size(); ++i) {
    if (kLow[i] == code) {
      return static_cast<std::uint8_t>(1 + i);
    }
  }
  return std::nullopt;
}

// Decodes one UTF-8 character at text[i]; advances i. nullopt when malformed.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (i + extra >= text.size()) {
    return std::nullopt;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += extra + 1;
  return code;
}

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

std::string Describe(char32_t code) {
  char text[48];
  std::snprintf(text, sizeof text, "character U+%04X has no code page 437 form", static_cast<unsigned>(code));
  return text;
}

}  // namespace

std::optional<std::string> ToCodePage437(std::string_view utf8, std::string* reason) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (utf8[i] == '{') {
      if (auto escaped = Escape(utf8, i)) {
        out.push_back(static_cast<char>(*escaped));
        continue;
      }
    }
    const std::optional<char32_t> code = NextUtf8(utf8, i);
    if (!code) {
      if (reason) {
        *reason = "text is not UTF-8 (write {NNN} for a code)";
      }
      return std::nullopt;
    }
    const std::optional<std::uint8_t> byte = ByteFor(*code);
    if (!byte) {
      if (reason) {
        *reason = *code < 0x20 ? "control character in text (write {NNN} for a code)" : Describe(*code);
      }
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace tq::popup
