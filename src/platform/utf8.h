// UTF-8 decoding, strict: overlong forms, surrogates and code points above
// U+10FFFF are malformed. Used for typed keys and for the window file.
#pragma once

#include <cstddef>
#include <string_view>

namespace tq::platform {

struct Utf8Char {
  enum class Status {
    kChar,        // code holds the character, length its bytes
    kIncomplete,  // the bytes end inside a character that may still be good
    kMalformed,   // length: the bytes up to the first that does not belong
  };
  Status status = Status::kMalformed;
  char32_t code = 0;
  std::size_t length = 0;
};

// Decodes the character at the front of bytes (which must not be empty).
Utf8Char DecodeUtf8(std::string_view bytes);

}  // namespace tq::platform
