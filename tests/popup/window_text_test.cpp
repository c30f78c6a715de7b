// Window-file text is decoded by the same strict UTF-8 rule as typed keys.
#include <gtest/gtest.h>

#include <string>

#include "popup/window_file.h"

namespace tq::popup {
namespace {

TEST(Utf8, TheWindowFileRefusesWhatTheKeyboardRefuses) {
  std::string reason;
  EXPECT_EQ(ToCodePage437("\xE2\x95\x90", &reason), std::string(1, '\xCD'));
  EXPECT_FALSE(ToCodePage437("\xC0\xAF", &reason));
  EXPECT_FALSE(ToCodePage437("\xED\xA0\x80", &reason));
  EXPECT_EQ(reason, "text is not UTF-8 (write {NNN} for a code)");
}

}  // namespace
}  // namespace tq::popup
