// The symbol alphabet of the coded data files: 218 distinct bytes in
// ascending order. A byte stands for its 1-based position (its value) or for
// that position minus one (its count), as each field of a file says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tq::data {

inline constexpr int kSymbolCount = 218;
// The last symbol marks the start of every index-file record.
inline constexpr int kMarkerValue = 218;

// The alphabet, ascending; its first symbol is "!".
inline constexpr std::array<std::uint8_t, kSymbolCount> kAlphabet = [] {
  std::array<std::uint8_t, kSymbolCount> a{};
  for (int i = 0; i < kSymbolCount; ++i) a[i] = static_cast<std::uint8_t>(0x21 + i);
  return a;
}();

// Position of the byte in the alphabet, 1 to 218; 0 for a byte outside it.
int SymbolValue(std::uint8_t byte);
// Symbol value minus one: 0 to 217, or -1 for a byte outside the alphabet.
int SymbolCount(std::uint8_t byte);
// The byte at position value; a value outside 1 to 218 gives a byte outside
// the alphabet (one that decodes to 0).
char EncodeSymbol(int value);
// The byte encoding count (value count + 1).
char EncodeCount(int count);
// Value of the byte at offset of a buffer; past the end reads as 1 (a read
// that yields no byte).
int ValueAt(std::string_view bytes, std::size_t offset);
// Count of the byte at offset (ValueAt minus one; past the end 0).
int CountAt(std::string_view bytes, std::size_t offset);
// True when every byte of the buffer is in the alphabet.
bool AllInAlphabet(std::string_view bytes);

}  // namespace tq::data
