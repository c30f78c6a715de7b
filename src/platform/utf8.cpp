// The strict UTF-8 decoder: the lead byte gives the length and the range the
// second byte must fall in, which is what excludes the overlong forms, the
// surrogates and everything beyond U+10FFFF.
#include "platform/utf8.h"

#include <cstdint>

namespace tq::platform {

Utf8Char DecodeUtf8(std::string_view bytes) {
  using Status = Utf8Char::Status;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  if (lead < 0x80) {
    return {Status::kChar, lead, 1};
  }
  std::size_t length = 0;
  char32_t u = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, u = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, u = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, u = lead & 0x07;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return {Status::kMalformed, 0, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) {
      return {Status::kIncomplete, 0, bytes.size()};
    }
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) {
      return {Status::kMalformed, 0, i};
    }
    u = (u << 6) | (b & 0x3F);
  }
  return {Status::kChar, u, length};
}

}  // namespace tq::platform
