// Code page 437 tables: the glyph of every byte as Unicode, an ASCII look-alike
// of every byte, and the reverse lookup for the upper half, used to turn
// typed UTF-8 characters into the bytes the programs compare.
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tq::platform {

namespace {

// The glyphs of bytes 0 to 31 and 127 to 255; 32 to 126 are ASCII.
// clang-format off
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
// clang-format on

constexpr char32_t kHouse = 0x2302;  // byte 127

// clang-format off
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// ASCII look-alikes, 16 bytes a line; 32 to 126 stand for themselves.
constexpr std::string_view kAsciiLow =
    " oo****.#o#**dd*"
    "><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";

static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 128);

// Characters that people type for a glyph the table shows differently
// (Greek beta for the sharp s, the micro and ohm signs).
struct Alias {
  char32_t u;
  std::uint8_t b;
};
// clang-format off
constexpr std::array<Alias, 4> kAliases = {{
    {0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}, {0x2208, 0xEE},
}};
// clang-format on

// The upper half and the aliases by character, for the way back: window
// files are full of line drawing, and every cell of a screen is looked up.
// Where a character had two bytes, the table's own comes first.
struct Reverse {
  char32_t u;
  std::uint8_t b;
  int order;  // position in the upper half, then among the aliases
};

constexpr std::array<Reverse, kHigh.size() + kAliases.size()> kByCharacter = [] {
  std::array<Reverse, kHigh.size() + kAliases.size()> table{};
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    table[i] = {kHigh[i], static_cast<std::uint8_t>(128 + i), static_cast<int>(i)};
  }
  for (std::size_t i = 0; i < kAliases.size(); ++i) {
    table[kHigh.size() + i] = {kAliases[i].u, kAliases[i].b, static_cast<int>(kHigh.size() + i)};
  }
  std::sort(table.begin(), table.end(),
            [](const Reverse& a, const Reverse& b) { return a.u != b.u ? a.u < b.u : a.order < b.order; });
  return table;
}();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t b) {
  if (b < 32) {
    return kLow[b];
  }
  if (b < 127) {
    return b;
  }
  if (b == 127) {
    return kHouse;
  }
  return kHigh[b - 128];
}

char Cp437ToAscii(std::uint8_t b) {
  if (b < 32) {
    return kAsciiLow[b];
  }
  if (b < 127) {
    return static_cast<char>(b);
  }
  if (b == 127) {
    return '^';
  }
  return kAsciiHigh[b - 128];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t u) {
  if (u < 0x80) {
    return std::nullopt;
  }
  const auto* found = std::lower_bound(kByCharacter.begin(), kByCharacter.end(), u,
                                       [](const Reverse& entry, char32_t c) { return entry.u < c; });
  if (found == kByCharacter.end() || found->u != u) {
    return std::nullopt;
  }
  return found->b;
}

std::optional<std::uint8_t> GlyphToCp437(char32_t u) {
  if (u >= 0x20 && u < 0x7F) {
    return static_cast<std::uint8_t>(u);
  }
  if (u == kHouse) {
    return 0x7F;
  }
  if (auto high = UnicodeToCp437(u)) {
    return high;
  }
  // Byte 0 shows as a blank; blank is byte 32.
  for (std::size_t i = 1; i < kLow.size(); ++i) {
    if (kLow[i] == u) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return std::nullopt;
}

}  // namespace tq::platform
