// The tmux harness itself: size, environment, folder, typed keys, the wait
// deadline, the exit status and the screen left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "terminal/tmux_harness.h"

namespace tq::testing {
namespace {

TEST(TmuxHarness, RunsAProgramInAnEightyByTwentyFiveTerminal) {
  TQ_SKIP_WITHOUT_TMUX();
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  TmuxSession session({.command = {"sh", "-c",
                                   "stty size; pwd; echo \"v=$HARNESS_VAR t=$TERM\"; stty -a | grep -o -- '-icanon' ;"
                                   "printf 'ready> '; read x; echo \"got:$x\"; exit 3"},
                       .env = {{"HARNESS_VAR", "a b"}},
                       .workDir = dir});
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitForText("ready> ")) << session.Screen();
  const auto rows = session.Capture();
  ASSERT_EQ(rows.size(), 25u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), 80u);
  EXPECT_EQ(rows[0].substr(0, 5), "25 80");
  EXPECT_EQ(rows[1].substr(0, dir.string().size()), dir.string());
  EXPECT_EQ(rows[2].substr(0, 24), "v=a b t=tmux-256color   ");
  EXPECT_EQ(session.Display("#{pane_width}x#{pane_height}"), "80x25");

  // A text that never comes: false at the deadline, not a hang.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(session.WaitForText("never shown", std::chrono::milliseconds(300)));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(session.WaitForExit(std::chrono::milliseconds(100)), std::nullopt);

  ASSERT_TRUE(session.SendText("hello; $HOME"));
  ASSERT_TRUE(session.SendKeys({"Enter"}));
  EXPECT_EQ(session.WaitForExit(), 3) << session.Screen();
  // The screen as the program left it, though tmux has written its notice.
  const auto left = session.Capture();
  EXPECT_EQ(left[0].substr(0, 5), "25 80");
  EXPECT_EQ(left[3].substr(0, 19), "ready> hello; $HOME");
  EXPECT_EQ(left[4].substr(0, 18), "got:hello; $HOME  ");
  EXPECT_EQ(session.Screen().find("Pane is dead"), std::string::npos);
}

TEST(TmuxHarness, ReportsADeathBySignal) {
  TQ_SKIP_WITHOUT_TMUX();
  TmuxSession session({.command = {"sleep", "30"}, .env = {}, .workDir = {}});
  ASSERT_TRUE(session.Started());
  ASSERT_GT(session.Pid(), 0);
  ::kill(session.Pid(), SIGTERM);
  EXPECT_EQ(session.WaitForExit(), 128 + SIGTERM);
}

}  // namespace
}  // namespace tq::testing
