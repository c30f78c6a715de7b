// The slow journey: the launcher's five-second wait in real time (the same
// wait is checked with virtual time in the launcher tests). Labelled slow,
// so the default run leaves it out; ./test --slow runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "terminal/journey.h"
#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace journey;

// A PC date never set: the message stays for five seconds, the run ends
// with status 0 and the message once more on standard error; the screen
// manager stays loaded (the session record is kept), nothing else runs.
TEST(TqJourney, UnsetDateShowsTheMessageAndEnds) {
  TQ_SKIP_WITHOUT_TMUX();
  JourneyFolder folder;
  ShellJourney shell(folder);
  ASSERT_TRUE(folder.DatabaseMade());
  ASSERT_TRUE(shell.Tmux().Started());
  ASSERT_TRUE(shell.ShellAnswers("ready")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.SaveModes("before")) << shell.Tmux().Screen();
  ASSERT_TRUE(shell.Type("TQ_TODAY=01-01-1980 '" + kBinDir + "/tq'; echo ended-$?"));
  auto& tmux = shell.Tmux();
  ASSERT_TRUE(tmux.WaitForText("SYSTEM DATE NOT SET")) << tmux.Screen();
  const auto rows = tmux.Capture();
  EXPECT_EQ(rows[16].substr(29, 19), "SYSTEM DATE NOT SET") << tmux.Screen();
  // Still shown a moment later: the launcher waits five seconds.
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(tmux.Capture()[16].substr(29, 19), "SYSTEM DATE NOT SET") << tmux.Screen();
  ASSERT_TRUE(tmux.WaitForText("ended-0", 10s)) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("tqstart: SYSTEM DATE NOT SET"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("MAIN MENU"), std::string::npos) << tmux.Screen();
  ExpectRunEnded(shell, folder, "ended-0", true);
}

}  // namespace
}  // namespace tq::testing
