// The strict UTF-8 decoder serves the keyboard and the window file alike:
// overlong forms, surrogates and code points past U+10FFFF are malformed.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tq::platform {
namespace {

using Status = Utf8Char::Status;

struct Case {
  const char* what;
  std::string bytes;
  Status status;
  char32_t code;
  std::size_t length;
};

const std::vector<Case> kCases = {
    {"ASCII", "A", Status::kChar, U'A', 1},
    {"two bytes", "\xC3\xA9", Status::kChar, 0xE9, 2},
    {"three bytes", "\xE2\x95\x90", Status::kChar, 0x2550, 3},
    {"four bytes", "\xF0\x9F\x98\x80", Status::kChar, 0x1F600, 4},
    {"overlong two-byte form", "\xC0\x80", Status::kMalformed, 0, 1},
    {"overlong three-byte form", "\xE0\x80\x80", Status::kMalformed, 0, 1},
    {"surrogate", "\xED\xA0\x80", Status::kMalformed, 0, 1},
    {"past U+10FFFF", "\xF4\x90\x80\x80", Status::kMalformed, 0, 1},
    {"bad continuation", "\xE2\x95X", Status::kMalformed, 0, 2},
    {"stray continuation byte", "\x80", Status::kMalformed, 0, 1},
    {"cut short", "\xE2\x95", Status::kIncomplete, 0, 2},
};

TEST(Utf8, StrictDecoding) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const Utf8Char got = DecodeUtf8(c.bytes);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.length, c.length);
    if (c.status == Status::kChar) {
      EXPECT_EQ(got.code, c.code);
    }
  }
}

}  // namespace
}  // namespace tq::platform
