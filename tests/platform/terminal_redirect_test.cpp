// The program's own terminal is refused when its input or output is
// redirected, instead of drawing into a pipe with echoing keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/display.h"

namespace tq::platform {
namespace {

TEST(OwnTerminal, RedirectedInputOrOutputIsRefusedWithAClearMessage) {
  if (isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0) {
    GTEST_SKIP() << "run from a terminal: the refusal needs redirected input or output";
  }
  const Terminal terminal = OpenTerminal();
  EXPECT_EQ(terminal.display, nullptr);
  EXPECT_EQ(terminal.keys, nullptr);
  EXPECT_EQ(terminal.error, "TQ must run in a terminal; its input or output is redirected.");
}

}  // namespace
}  // namespace tq::platform
