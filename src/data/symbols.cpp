// Symbol alphabet: decoding through a 256-entry table built from the
// alphabet itself, so that the alphabet stays the single source of truth.
#include "data/symbols.h"

namespace tq::data {
namespace {

constexpr std::array<std::uint8_t, 256> kValueOfByte = [] {
  std::array<std::uint8_t, 256> v{};
  for (int i = 0; i < kSymbolCount; ++i) {
    v[kAlphabet[i]] = static_cast<std::uint8_t>(i + 1);
  }
  return v;
}();

// A byte no alphabet position uses, for values that have no symbol.
constexpr char kOutsideByte = [] {
  for (int b = 0x20; b < 256; ++b) {
    if (kValueOfByte[b] == 0) {
      return static_cast<char>(b);
    }
  }
  return '\0';
}();

}  // namespace

int SymbolValue(std::uint8_t byte) { return kValueOfByte[byte]; }

int SymbolCount(std::uint8_t byte) { return SymbolValue(byte) - 1; }

char EncodeSymbol(int value) {
  if (value < 1 || value > kSymbolCount) {
    return kOutsideByte;
  }
  return static_cast<char>(kAlphabet[value - 1]);
}

char EncodeCount(int count) { return EncodeSymbol(count + 1); }

int ValueAt(std::string_view bytes, std::size_t offset) {
  if (offset >= bytes.size()) {
    return 1;
  }
  return SymbolValue(static_cast<std::uint8_t>(bytes[offset]));
}

int CountAt(std::string_view bytes, std::size_t offset) { return ValueAt(bytes, offset) - 1; }

bool AllInAlphabet(std::string_view bytes) {
  for (char c : bytes) {
    if (SymbolValue(static_cast<std::uint8_t>(c)) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace tq::data
