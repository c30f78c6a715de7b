// Code page 437, the PC's 8-bit character set: every byte as the Unicode
// character the screen shows, an ASCII stand-in for terminals that cannot
// show Unicode, and the way back from Unicode for typed characters.
#pragma once

#include <cstdint>
#include <optional>

namespace tq::platform {

// The Unicode character a PC shows for byte b (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t b);
// A printable ASCII character that looks like byte b ("+", "-", "|" for
// line drawing), for terminals whose locale is not UTF-8.
char Cp437ToAscii(std::uint8_t b);
// The byte 128 to 255 of code page 437 that shows character u; nullopt when
// it has none. ASCII and the control glyphs are not mapped back, so that a
// typed symbol never turns into a control key.
std::optional<std::uint8_t> UnicodeToCp437(char32_t u);
// The byte 1 to 255 whose glyph is character u (printable ASCII included,
// the control glyphs too); nullopt when no byte shows it.
std::optional<std::uint8_t> GlyphToCp437(char32_t u);

}  // namespace tq::platform
